/*
 * Copies pixels from the screen or from a bitmap into CImage values of four bytes per pixel. The
 * two window captures only work out a screen rectangle and pass it to CaptureScreen, while
 * ImageOfBitmap reads a bitmap directly. A failed step gives a default-made CImage.
 */
#include "tests/driver/ScreenCapture.h"

#include "tests/driver/WindowFinder.h"
#include "window/DeviceContext.h"
#include "window/GdiObject.h"
#include "window/Selection.h"

#include <cstring>

namespace leaftest {

CImage CaptureScreen(const RECT& area)
{
    int width = area.right - area.left;
    int height = area.bottom - area.top;
    if (width <= 0 || height <= 0)
        return CImage();
    const CClientDC screen(nullptr);
    const CMemoryDC memory(screen.Get());
    if (!screen.Get() || !memory.Get())
        return CImage();

    const BITMAPINFO info = TopDownFormat(width, height);
    void* bits = nullptr;
    const CBitmap bitmap(CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap.Get() || !bits)
        return CImage();
    {
        const CSelection selected(memory.Get(), bitmap.Get());
        if (!BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), area.left, area.top, SRCCOPY))
            return CImage();
    }
    // GDI may still hold the BitBlt in its batch, so it is flushed before the section's memory is
    // read directly.
    GdiFlush();
    // Widening the first factor makes the whole product size_t; 320 by 200 pixels give 256000
    // bytes.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    std::memcpy(pixels.data(), bits, pixels.size());
    return CImage(width, height, std::move(pixels));
}

CImage Capture(HWND window)
{
    return CaptureScreen(ScreenRectOf(window));
}

CImage CaptureClient(HWND window)
{
    return CaptureScreen(ClientScreenRectOf(window));
}

CImage ImageOfBitmap(HBITMAP bitmap)
{
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info))
        return CImage();
    BITMAPINFO format = TopDownFormat(info.bmWidth, info.bmHeight);
    std::vector<uint8_t> pixels(static_cast<size_t>(info.bmWidth) * info.bmHeight * 4);
    const CClientDC screen(nullptr);
    // GetDIBits returns the number of rows it copied, so a partial copy counts as failure too.
    if (GetDIBits(screen.Get(), bitmap, 0, info.bmHeight, pixels.data(), &format, DIB_RGB_COLORS) != info.bmHeight)
        return CImage();
    return CImage(info.bmWidth, info.bmHeight, std::move(pixels));
}

}  // namespace leaftest
