/*
 * Tries the sources of a picture in order of preference, each one only while the picture is still
 * empty, and hands the result to FitPicture for the final size.
 */
#include "window/ScaledPicture.h"

#include <utility>

#include "window/FitPicture.h"
#include "window/PictureFile.h"

int NearestArtDotsPerInch(int dotsPerInch)
{
    // The limits are the midpoints: 120 between 96 and 144, 168 between 144 and 192.
    if (dotsPerInch < 120)
        return 96;
    return dotsPerInch < 168 ? 144 : 192;
}

CBitmap LoadArt(int id, int artDotsPerInch)
{
    const int offset = artDotsPerInch == 144 ? 10 : artDotsPerInch == 192 ? 20 : 0;
    return CBitmap(LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id + offset)));
}

CBitmap LoadScaledPicture(const std::wstring& file, int id, SIZE size, const CDisplayScale& scale)
{
    const int art = NearestArtDotsPerInch(scale.DotsPerInch());
    CBitmap picture;
    if (!file.empty()) {
        // At 96 the file itself is the right version, so only the load below is tried.
        if (art != 96)
            picture = LoadPictureFile(ScaledPictureFile(file, art), CDisplayScale(art)(size.cx),
                                      CDisplayScale(art)(size.cy));
        if (!picture)
            picture = LoadPictureFile(file, size.cx, size.cy);
    }
    if (!picture)
        picture = LoadArt(id, art);
    return FitPicture(std::move(picture), scale(size));
}
