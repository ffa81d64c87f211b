/*
 * Draws a language's label into a bitmap in memory and returns it as the bytes of a BMP file, and
 * tells beforehand whether a text would fit. Both functions take the font, the size, the left edge
 * and the drawing flags from the same definitions, so that the check measures what the picture
 * shows. A change to one of these therefore changes both.
 */
#include "checker/LabelPicture.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "checker/FontCoverage.h"
#include "window/DeviceContext.h"
#include "window/GdiObject.h"
#include "window/PointFont.h"
#include "window/Selection.h"

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 20;
constexpr int kTextLeft = 6;
// DT_NOPREFIX draws an ampersand as itself instead of underlining the next letter.
constexpr UINT kTextFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

// The selected label is drawn in bold.
CFont LabelFont(bool selected)
{
    return CreatePointFont(90, selected ? FW_BOLD : 0);
}

// Takes one UTF-16 unit: é gives U+00E9, and a character beyond U+FFFF is listed as its two
// halves. Six characters and the terminator fit the buffer.
std::wstring Hex(wchar_t character)
{
    wchar_t text[8] = {};
    swprintf(text, 8, L"U+%04X", static_cast<unsigned>(character));
    return text;
}

}  // namespace

// Returns an empty string when the bitmap cannot be created.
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
    const CFont font = LabelFont(selected);
    {
        const CSelection bitmap(dc.Get(), picture.Get());
        const CSelection selection(dc.Get(), font.Get());
        const COLORREF background = selected ? RGB(0, 84, 147) : RGB(255, 255, 255);
        const COLORREF ink = selected ? RGB(255, 255, 255) : RGB(32, 32, 32);
        RECT area{0, 0, kWidth, kHeight};
        SetBkColor(dc.Get(), background);
        // With no characters to draw, ETO_OPAQUE just fills the area with the background colour,
        // so no brush is needed.
        ExtTextOutW(dc.Get(), 0, 0, ETO_OPAQUE, &area, L"", 0, nullptr);
        SetTextColor(dc.Get(), ink);
        SetBkMode(dc.Get(), TRANSPARENT);
        area.left = kTextLeft;
        DrawTextW(dc.Get(), text.c_str(), static_cast<int>(text.size()), &area, kTextFormat);
        // GDI may hold drawing calls back; without the flush the copy of the bits below could lack
        // the text.
        GdiFlush();
    }
    // Rows of a BMP are padded to a multiple of 4 bytes. 200 pixels take 600 bytes, which needs no
    // padding; 201 would take 603 and be rounded up to 604.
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

// Tries the regular font, then the bold one, and returns the first problem found, so a text too
// wide in both is reported for the regular one.
std::wstring LabelTextProblem(const std::wstring& text)
{
    const CClientDC screen(nullptr);
    const CMemoryDC dc(screen.Get());
    for (const bool selected : {false, true}) {
        const CFont font = LabelFont(selected);
        const CSelection selection(dc.Get(), font.Get());
        const std::wstring missing = CharactersWithoutGlyph(dc.Get(), text);
        if (!missing.empty()) {
            std::wstring listed;
            for (const wchar_t character : missing)
                listed += (listed.empty() ? L"" : L", ") + std::wstring(1, character) + L" (" + Hex(character) + L")";
            return L"holds characters that the labels' font on this system cannot draw, nor any font linked to it: " +
                   listed + L": the launcher's list would show a box for each (assemble the medium on a system with "
                   L"a font for that script)";
        }
        RECT needed{kTextLeft, 0, kWidth, kHeight};
        // DT_CALCRECT draws nothing and moves the right edge to the end of the text; the ellipsis
        // flag is taken out so that the full width is measured. A text 194 pixels wide ends at 6 +
        // 194 = 200 and fits, one of 195 is reported.
        DrawTextW(dc.Get(), text.c_str(), static_cast<int>(text.size()), &needed,
                  (kTextFormat & ~DT_END_ELLIPSIS) | DT_CALCRECT);
        if (needed.right <= kWidth)
            continue;
        // DrawTextW writes what it shows, the ellipsis included, into a buffer with room for it.
        std::vector<wchar_t> shown(text.begin(), text.end());
        // DrawTextW may add up to four characters; the fifth stays null, as the buffer is read
        // below as a terminated string.
        shown.resize(text.size() + 5, L'\0');
        RECT area{kTextLeft, 0, kWidth, kHeight};
        DrawTextW(dc.Get(), shown.data(), static_cast<int>(text.size()), &area, kTextFormat | DT_MODIFYSTRING);
        return L"is " + std::to_wstring(needed.right - kTextLeft) + L" pixels wide in the label's font" +
               (selected ? L" when selected (bold)" : L"") + L", and the label has room for " +
               std::to_wstring(kWidth - kTextLeft) + L": the launcher's list would show '" + shown.data() + L"'";
    }
    return std::wstring();
}
