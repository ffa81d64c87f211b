/*
 * Composes 24-bit bitmap files in memory, headers first and then the rows, asking a function for
 * the colour of each pixel.
 */
#include "launcher/tests/LabelBitmap.h"

#include <cstring>

std::string BitmapFile(int width, int height, const std::function<COLORREF(int x, int y)>& colourAt, bool topDown)
{
    // Rows are padded to a multiple of 4 bytes: 201 pixels take 603 bytes, stored as 604.
    const int stride = (width * 3 + 3) / 4 * 4;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + stride * height;
    info.biSize = sizeof(info);
    info.biWidth = width;
    // A negative height stores the rows from the top down, as some editors write them.
    info.biHeight = topDown ? -height : height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;

    // Filled with zeros, which also sets the padding.
    std::string bytes(file.bfSize, '\0');
    std::memcpy(&bytes[0], &file, sizeof(file));
    std::memcpy(&bytes[sizeof(file)], &info, sizeof(info));
    for (int y = 0; y < height; ++y) {
        // Bottom-up, y = 0 of 20 rows goes to stored row 19.
        char* row = &bytes[file.bfOffBits + (topDown ? y : height - 1 - y) * stride];
        for (int x = 0; x < width; ++x) {
            const COLORREF colour = colourAt(x, y);
            // A bitmap file stores blue first, then green and red.
            row[x * 3] = static_cast<char>(GetBValue(colour));
            row[x * 3 + 1] = static_cast<char>(GetGValue(colour));
            row[x * 3 + 2] = static_cast<char>(GetRValue(colour));
        }
    }
    return bytes;
}

std::string SolidBitmapFile(int width, int height, COLORREF colour)
{
    return BitmapFile(width, height, [colour](int, int) { return colour; });
}
