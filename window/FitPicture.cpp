/*
 * Copies pictures between device contexts, stretching only where sizes differ, and builds resized
 * bitmaps that way.
 */
#include "window/FitPicture.h"

#include <utility>

#include "window/DeviceContext.h"
#include "window/Selection.h"

void DrawPicture(HDC dc, const RECT& to, HDC source, const RECT& from)
{
    const int width = to.right - to.left;
    const int height = to.bottom - to.top;
    const int sourceWidth = from.right - from.left;
    const int sourceHeight = from.bottom - from.top;
    // Equal sizes take the plain copy, which keeps every pixel exact.
    if (width == sourceWidth && height == sourceHeight) {
        BitBlt(dc, to.left, to.top, width, height, source, from.left, from.top, SRCCOPY);
        return;
    }
    // Restores the caller's stretch mode and brush origin on return.
    const CSavedDCState saved(dc);
    // The halftone mode needs its brush origin set again after the mode is chosen.
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchBlt(dc, to.left, to.top, width, height, source, from.left, from.top, sourceWidth, sourceHeight, SRCCOPY);
}

// Takes over the picture and returns it unchanged if it is null, unreadable, already of the right
// size, or if no new bitmap can be created.
CBitmap FitPicture(CBitmap picture, SIZE size)
{
    BITMAP info{};
    if (!picture || !GetObjectW(picture.Get(), sizeof(info), &info) ||
        (info.bmWidth == size.cx && info.bmHeight == size.cy))
        return picture;
    const CClientDC screen(nullptr);
    CBitmap fitted(CreateCompatibleBitmap(screen.Get(), size.cx, size.cy));
    if (!fitted)
        return picture;
    {
        // The inner scope ends the selections before the bitmap is returned; being declared after
        // the DCs, they also end before these are deleted.
        const CMemoryDC target(screen.Get());
        const CMemoryDC source(screen.Get());
        const CSelection targetSelection(target.Get(), fitted.Get());
        const CSelection sourceSelection(source.Get(), picture.Get());
        DrawPicture(target.Get(), RECT{0, 0, size.cx, size.cy}, source.Get(), RECT{0, 0, info.bmWidth, info.bmHeight});
    }
    return fitted;
}
