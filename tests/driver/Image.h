#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace leaftest {

// Pixels taken from the screen, with (0, 0) at the top-left of the area taken.
class CImage {
public:
    CImage() = default;
    // `bgrx`: rows top to bottom, 4 bytes a pixel (blue, green, red, unused), as a 32-bit DIB holds them.
    CImage(int width, int height, std::vector<uint8_t> bgrx);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Empty() const { return m_width == 0 || m_height == 0; }

    // CLR_INVALID outside the image.
    COLORREF Pixel(int x, int y) const;

    // How many pixels of the rectangle [left, right) x [top, bottom) have the colour.
    int CountColour(const RECT& area, COLORREF colour) const;

    // Writes the image as a PNG file.
    bool SavePng(const std::wstring& path) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_bgrx;
};

// The format of a CImage's pixels as a 32-bit DIB: `width` x `height`, top row first, no
// compression; for CreateDIBSection and GetDIBits.
BITMAPINFO TopDownFormat(int width, int height);

}  // namespace leaftest
