/*
 * Measures two properties of pictures: how many pixels of a BMP file are not fully opaque, and how
 * well black text stands out on part of a bitmap. The first reads the file's bytes itself, because
 * it needs the headers and the alpha values as they are stored. The second lets GDI convert a
 * loaded bitmap to 32-bit pixels and averages their light. Both return 0 for input they cannot
 * measure, so 0 from the contrast means no result, as a real ratio is at least 1.
 */
#include "checker/PictureContent.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/KernelHandle.h"
#include "window/DeviceContext.h"

namespace {

// Reads the whole file, up to 64 MB; a larger one, or one that comes back short, fails. An empty
// file succeeds with no bytes, so callers check the size themselves.
bool ReadBytes(const std::wstring& path, std::vector<unsigned char>& bytes)
{
    const CKernelHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file.IsValid() || !GetFileSizeEx(file.Get(), &size) || size.QuadPart > 64LL * 1024 * 1024)
        return false;
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    return bytes.empty() || (ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
                             read == bytes.size());
}

// The linear light of one sRGB channel.
double Linear(BYTE channel)
{
    // Channels 0 to 10 lie on the straight part (10 / 255 is about 0.039), and from 11 on the
    // power applies. Channel 128 gives about 0.22 and not 0.5, which is why light must be averaged
    // after this step.
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

}  // namespace

size_t TransparentPixels(const std::wstring& path)
{
    std::vector<unsigned char> bytes;
    BITMAPFILEHEADER file{};
    BITMAPV4HEADER info{};
    if (!ReadBytes(path, bytes) || bytes.size() < sizeof file + sizeof(BITMAPINFOHEADER))
        return 0;
    std::memcpy(&file, bytes.data(), sizeof file);
    // The header in the file may be shorter than version 4 or cut off; what is not there stays
    // zero from the initialization.
    std::memcpy(&info, bytes.data() + sizeof file,
                std::min<size_t>(sizeof info, bytes.size() - sizeof file));
    if (file.bfType != 0x4D42 || info.bV4BitCount != 32 || info.bV4Width <= 0 ||
        (info.bV4V4Compression != BI_RGB && info.bV4V4Compression != BI_BITFIELDS))
        return 0;
    // Without masks the fourth byte is the alpha; with masks, the alpha mask of a version 4 header.
    DWORD mask = 0xFF000000;
    if (info.bV4V4Compression == BI_BITFIELDS)
        mask = info.bV4Size >= sizeof(BITMAPV4HEADER) ? info.bV4AlphaMask : 0;
    // Without an alpha mask there is no transparency to count, and the loop below would find no
    // set bit to stop at.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    // Mask 0xFF000000 gives shift 24 and opaque 0xFF. The pixel 0x80FFFFFF then has alpha 0x80 and
    // is counted.
    const DWORD opaque = mask >> shift;
    // The height is negative in a picture stored top row first; only its size matters here.
    const size_t pixels = static_cast<size_t>(info.bV4Width) * static_cast<size_t>(std::abs(info.bV4Height));
    // Every pixel must lie within the bytes read. Rows of 32-bit pixels need no padding, so four
    // bytes a pixel is the whole sum.
    if (file.bfOffBits > bytes.size() || (bytes.size() - file.bfOffBits) / 4 < pixels)
        return 0;
    size_t transparent = 0;
    bool anyAlpha = false;
    for (size_t index = 0; index < pixels; ++index) {
        DWORD pixel = 0;
        std::memcpy(&pixel, bytes.data() + file.bfOffBits + index * 4, sizeof pixel);
        const DWORD alpha = (pixel & mask) >> shift;
        anyAlpha = anyAlpha || alpha != 0;
        if (alpha != opaque)
            ++transparent;
    }
    // Alpha that is 0 throughout means a fourth byte nobody filled in, not a picture that cannot
    // be seen.
    return anyAlpha ? transparent : 0;
}

double BlackTextContrast(HBITMAP bitmap, const RECT& area)
{
    BITMAP size{};
    // An area that is empty or reaches past the right or bottom edge gives 0 before any pixel is
    // read.
    if (!GetObjectW(bitmap, sizeof size, &size) || area.right > size.bmWidth || area.bottom > size.bmHeight ||
        area.left >= area.right || area.top >= area.bottom)
        return 0;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = size.bmWidth;
    format.bmiHeader.biHeight = -size.bmHeight;  // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<RGBQUAD> pixels(static_cast<size_t>(size.bmWidth) * size.bmHeight);
    const CClientDC screen(nullptr);
    // GetDIBits returns the number of rows it copied, so fewer than all is a failure. The bitmap
    // must not be selected into a device context during this call.
    if (GetDIBits(screen.Get(), bitmap, 0, size.bmHeight, pixels.data(), &format, DIB_RGB_COLORS) != size.bmHeight)
        return 0;
    double luminance = 0;
    for (LONG y = area.top; y < area.bottom; ++y) {
        for (LONG x = area.left; x < area.right; ++x) {
            const RGBQUAD& pixel = pixels[static_cast<size_t>(y) * size.bmWidth + x];
            luminance += 0.2126 * Linear(pixel.rgbRed) + 0.7152 * Linear(pixel.rgbGreen) + 0.0722 * Linear(pixel.rgbBlue);
        }
    }
    luminance /= static_cast<double>((area.right - area.left) * (area.bottom - area.top));
    // Black has luminance 0, hence the 0.05 below the line. An area half black and half white has
    // the mean 0.5 and gives 0.55 / 0.05 = 11.
    return (luminance + 0.05) / 0.05;
}
