/*
 * Draws text into an off-screen bitmap and measures how wide the ink in an image is, so that a
 * test can compare expected text with what a program shows. DrawnText measures the text first,
 * because the bitmap's size depends on it, then draws and copies the pixels into an image of their
 * own. InkWidth takes any CImage, so the same measure serves both sides of a comparison.
 */
#include "tests/driver/DrawnText.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "window/DeviceContext.h"
#include "window/GdiObject.h"
#include "window/Selection.h"

namespace leaftest {

namespace {

// Against black ink (48, 48, 48) still matches and (49, 0, 0) does not.
bool IsNear(COLORREF pixel, COLORREF ink)
{
    return std::abs(GetRValue(pixel) - GetRValue(ink)) <= 48 && std::abs(GetGValue(pixel) - GetGValue(ink)) <= 48
           && std::abs(GetBValue(pixel) - GetBValue(ink)) <= 48;
}

} // namespace

CImage DrawnText(const std::wstring& text, HFONT font, UINT format, COLORREF colour, COLORREF background)
{
    const CClientDC screen(nullptr);
    const CMemoryDC dc(screen.Get());
    SIZE extent{};
    {
        const CSelection fontSelection(dc.Get(), font);
        GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &extent);
    }
    // Room for overhangs on either side of the extent.
    const int width = extent.cx + 40;
    // Text of 100 by 16 gets a bitmap of 140 by 24; drawn from (20, 4), it has 20 pixels free on
    // either side and 4 above and below.
    const int height = extent.cy + 8;
    const BITMAPINFO info = TopDownFormat(width, height);
    void* bits = nullptr;
    const CBitmap bitmap(CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap)
        return CImage();
    {
        const CSelection bitmapSelection(dc.Get(), bitmap.Get());
        const CSelection fontSelection(dc.Get(), font);
        RECT area{0, 0, width, height};
        SetBkColor(dc.Get(), background);
        // Without characters, ETO_OPAQUE just fills the area with the background colour.
        ExtTextOutW(dc.Get(), 0, 0, ETO_OPAQUE, &area, L"", 0, nullptr);
        SetBkMode(dc.Get(), TRANSPARENT);
        SetTextColor(dc.Get(), colour);
        // Right and bottom stay at the bitmap's edges, so a `format` that aligns right or centres
        // works against those.
        area.left = 20;
        area.top = 4;
        DrawTextW(dc.Get(), text.c_str(), static_cast<int>(text.size()), &area, DT_SINGLELINE | DT_NOCLIP | format);
        // GDI may batch its calls; the drawing must be finished before `bits` is read directly.
        GdiFlush();
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    std::memcpy(pixels.data(), bits, pixels.size());
    return CImage(width, height, std::move(pixels));
}

int InkWidth(const CImage& image, const RECT& area, COLORREF ink)
{
    int first = -1;
    int last = -1;
    for (int x = area.left; x < area.right; ++x) {
        for (int y = area.top; y < area.bottom; ++y) {
            if (IsNear(image.Pixel(x, y), ink)) {
                if (first < 0)
                    first = x;
                last = x;
                // One pixel is enough for a column. Gaps between inked columns count too: ink in
                // columns 5 and 9 alone gives 9 - 5 + 1 = 5.
                break;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

}  // namespace leaftest
