/*
 * Keeps captured pixels as one block of BGRX rows, for colour checks and for saving as PNG. The
 * constructor takes a buffer only when its size fits the dimensions, so Pixel and SavePng index it
 * without a further size check.
 */
#include "tests/driver/Image.h"

#include "tests/driver/FileSystem.h"
#include "tests/driver/PngEncoder.h"

namespace leaftest {

BITMAPINFO TopDownFormat(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // The minus sign makes the DIB top-down, so the buffer starts with the top row, where Pixel
    // looks for y = 0.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

CImage::CImage(int width, int height, std::vector<uint8_t> bgrx)
{
    if (width > 0 && height > 0 && bgrx.size() == static_cast<size_t>(width) * height * 4) {
        m_width = width;
        m_height = height;
        m_bgrx = std::move(bgrx);
    }
}

COLORREF CImage::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return CLR_INVALID;
    // In an image 10 wide, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* pixel = &m_bgrx[(static_cast<size_t>(y) * m_width + x) * 4];
    return RGB(pixel[2], pixel[1], pixel[0]);
}

int CImage::CountColour(const RECT& area, COLORREF colour) const
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            // Points outside the image yield CLR_INVALID, so they match no real colour.
            if (Pixel(x, y) == colour)
                ++count;
        }
    }
    return count;
}

bool CImage::SavePng(const std::wstring& path) const
{
    if (Empty())
        return false;
    std::vector<uint8_t> rgb;
    rgb.reserve(static_cast<size_t>(m_width) * m_height * 3);
    for (size_t i = 0; i < m_bgrx.size(); i += 4) {
        rgb.push_back(m_bgrx[i + 2]);
        rgb.push_back(m_bgrx[i + 1]);
        rgb.push_back(m_bgrx[i]);
    }
    return WriteBytes(path, EncodePng(static_cast<uint32_t>(m_width), static_cast<uint32_t>(m_height), rgb));
}

}  // namespace leaftest
