#include "window/PictureFile.h"

CBitmap LoadPictureFile(const std::wstring& path, int width, int height)
{
    CBitmap bitmap(static_cast<HBITMAP>(
        path.empty() ? nullptr : LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
    BITMAP size{};
    if (!bitmap || !GetObjectW(bitmap.Get(), sizeof size, &size) || size.bmWidth != width ||
        size.bmHeight != height)
        return CBitmap();
    return bitmap;
}
