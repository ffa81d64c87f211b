/*
 * Finds a fitting font by trial: it starts at the wanted point size, measures the text on a screen
 * DC and makes the font one pixel smaller until the text fits.
 */
#include "window/PointFontToFit.h"

#include "window/DeviceContext.h"
#include "window/DisplayScale.h"
#include "window/PointFont.h"
#include "window/Selection.h"

#include <utility>

namespace {

bool Fits(HDC dc, HFONT font, const std::wstring& text, SIZE box, int lines)
{
    const CSelection selection(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    if (metrics.tmHeight * lines > box.cy)
        return false;
    // DT_CALCRECT widens the rectangle when a single word is wider than the box, so the width is
    // checked as well as the height.
    RECT wrapped{0, 0, box.cx, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &wrapped,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    return wrapped.right <= box.cx && wrapped.bottom <= metrics.tmHeight * lines;
}

} // namespace

CFont CreatePointFontToFit(int tenths, LONG weight, const std::wstring& text, SIZE box, int lines, int dotsPerInch)
{
    CFont font = CreatePointFont(tenths, weight, dotsPerInch);
    LOGFONTW shape{};
    if (!font || !GetObjectW(font.Get(), sizeof(shape), &shape))
        return font;
    const CClientDC screen(nullptr);
    // Heights are negative, so -16 steps to -15. The search stops at -1, because 0 would ask for a
    // default height; the font of -1 is returned even if the text still overflows.
    while (shape.lfHeight < -1 && !Fits(screen.Get(), font.Get(), text, box, lines)) {
        ++shape.lfHeight;
        CFont smaller(CreateFontIndirectW(&shape));
        if (!smaller)
            break;
        // Fits has deselected the old font by now, so it can be replaced.
        font = std::move(smaller);
    }
    return font;
}

CFont CreatePointFontToFit(int tenths, LONG weight, const std::wstring& text, SIZE box, int lines)
{
    return CreatePointFontToFit(tenths, weight, text, box, lines, CDisplayScale::Of(nullptr).DotsPerInch());
}
