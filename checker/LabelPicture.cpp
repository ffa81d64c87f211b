#include "checker/LabelPicture.h"

#include <windows.h>

#include <cstring>

#include "window/DeviceContext.h"
#include "window/GdiObject.h"
#include "window/PointFont.h"
#include "window/Selection.h"

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 20;
constexpr int kTextLeft = 6;

}  // namespace

std::string LabelPictureFile(const std::wstring& text, bool selected)
{
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = kWidth;
    format.bmiHeader.biHeight = kHeight;  // bottom row first, as the file keeps it
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 24;
    format.bmiHeader.biCompression = BI_RGB;
    const CClientDC screen(nullptr);
    void* bits = nullptr;
    const CBitmap picture(CreateDIBSection(screen.Get(), &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!picture)
        return std::string();
    const CMemoryDC dc(screen.Get());
    const CFont font = CreatePointFont(90, selected ? FW_BOLD : 0);
    {
        const CSelection bitmap(dc.Get(), picture.Get());
        const CSelection selection(dc.Get(), font.Get());
        const COLORREF background = selected ? RGB(0, 84, 147) : RGB(255, 255, 255);
        const COLORREF ink = selected ? RGB(255, 255, 255) : RGB(32, 32, 32);
        RECT area{0, 0, kWidth, kHeight};
        SetBkColor(dc.Get(), background);
        ExtTextOutW(dc.Get(), 0, 0, ETO_OPAQUE, &area, L"", 0, nullptr);
        SetTextColor(dc.Get(), ink);
        SetBkMode(dc.Get(), TRANSPARENT);
        area.left = kTextLeft;
        DrawTextW(dc.Get(), text.c_str(), static_cast<int>(text.size()), &area,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        GdiFlush();
    }
    const DWORD stride = (kWidth * 3 + 3) / 4 * 4;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof format.bmiHeader;
    file.bfSize = file.bfOffBits + stride * kHeight;
    std::string bytes(file.bfSize, '\0');
    std::memcpy(&bytes[0], &file, sizeof file);
    std::memcpy(&bytes[sizeof file], &format.bmiHeader, sizeof format.bmiHeader);
    std::memcpy(&bytes[file.bfOffBits], bits, stride * kHeight);
    return bytes;
}
