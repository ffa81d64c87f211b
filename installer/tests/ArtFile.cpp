/*
 * Turns the installer's bitmap files into images, cuts parts out of them and counts the pixels in
 * which two images differ. A test can so hold a picture's cell against what a window shows.
 */
#include "installer/tests/ArtFile.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include "tests/driver/ProgramPaths.h"
#include "tests/driver/ScreenCapture.h"
#include "window/GdiObject.h"

leaftest::CImage LoadArt(const std::wstring& fileName)
{
    const std::wstring path = leaftest::ToWindowsPath(LEAF_ART_DIR) + L"\\" + fileName;
    // A DIB section keeps the file's own pixel format instead of one matched to the display, so
    // the colours read do not depend on the screen.
    const CBitmap bitmap(static_cast<HBITMAP>(
        LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
    return leaftest::ImageOfBitmap(bitmap.Get());
}

leaftest::CImage Crop(const leaftest::CImage& image, const RECT& area)
{
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<size_t>(width) * height * 4);
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF colour = image.Pixel(x, y);
            // Four bytes a pixel: blue, green, red and a zero, rows from the top.
            pixels.insert(pixels.end(), {GetBValue(colour), GetGValue(colour), GetRValue(colour), 0});
        }
    }
    return leaftest::CImage(width, height, std::move(pixels));
}

int CountDifferences(const leaftest::CImage& actual, int left, int top, const leaftest::CImage& expected)
{
    int differences = 0;
    // The size of `expected` sets the area compared; the rest of `actual` is not looked at.
    for (int y = 0; y < expected.Height(); ++y) {
        for (int x = 0; x < expected.Width(); ++x) {
            if (actual.Pixel(left + x, top + y) != expected.Pixel(x, y))
                ++differences;
        }
    }
    return differences;
}
