/*
 * Tests CreatePointFontToFit by measuring text with the fonts it returns. Measure selects a font
 * into a screen DC and reports the cell height and the wrapped extent; the tests derive boxes from
 * the measurements of the unshrunk font, so they are too small at whatever resolution the tests
 * run. A result must fit its box, and a font one pixel higher must not.
 */
#include <gtest/gtest.h>

#include <string>

#include "window/DeviceContext.h"
#include "window/PointFont.h"
#include "window/PointFontToFit.h"
#include "window/Selection.h"

namespace {

// The height comes back negative for a point font, so a larger font has the smaller number.
LONG HeightOf(const CFont& font)
{
    LOGFONTW shape{};
    GetObjectW(font.Get(), sizeof(shape), &shape);
    return shape.lfHeight;
}

struct Measured {
    LONG cellHeight;
    RECT wrapped;
};

Measured Measure(const CFont& font, const std::wstring& text, int width)
{
    const CClientDC screen(nullptr);
    const CSelection selection(screen.Get(), font.Get());
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen.Get(), &metrics);
    RECT wrapped{0, 0, width, 0};
    // DT_CALCRECT draws nothing and adjusts the rectangle instead: bottom becomes the height of
    // the wrapped lines, and right grows beyond the given width when a single word is wider.
    DrawTextW(screen.Get(), text.c_str(), static_cast<int>(text.size()), &wrapped,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    return {metrics.tmHeight, wrapped};
}

const std::wstring kHeading = L"Select manual language";

// A text that fits keeps the point size exactly, whatever the screen's resolution.
TEST(PointFontToFit, KeepsThePointSizeWhereTheTextFits)
{
    const CFont point = CreatePointFont(120, FW_BOLD);
    // A box of 2000 by 2000 has room to spare, so no shrinking may take place.
    const CFont fitted = CreatePointFontToFit(120, FW_BOLD, kHeading, SIZE{2000, 2000}, 1);
    ASSERT_TRUE(fitted);
    EXPECT_EQ(HeightOf(fitted), HeightOf(point));
}

// A box as a screen of higher resolution would overflow, from either side.
TEST(PointFontToFit, ShrinksUntilTheLinesFitTheBox)
{
    // At a width of 2000 the heading stays on one line, so right is its natural width.
    const Measured point = Measure(CreatePointFont(120, FW_BOLD), kHeading, 2000);
    const struct {
        const char* name;
        SIZE box;
        int lines;
    } cases[] = {
        {"lower than the cell", SIZE{2000, point.cellHeight - 4}, 1},
        {"narrower than the line", SIZE{point.wrapped.right - 30, 2000}, 1},
        {"two lines, narrower than the line and lower than two cells",
         SIZE{point.wrapped.right / 2, 2 * point.cellHeight - 4}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CFont fitted = CreatePointFontToFit(120, FW_BOLD, kHeading, c.box, c.lines);
        ASSERT_TRUE(fitted);
        const Measured shown = Measure(fitted, kHeading, c.box.cx);
        // The permitted lines must fit by cell height, no word may stick out to the right, and the
        // text may not wrap into more lines than permitted.
        EXPECT_LE(shown.cellHeight * c.lines, c.box.cy);
        EXPECT_LE(shown.wrapped.right, c.box.cx);
        EXPECT_LE(shown.wrapped.bottom, shown.cellHeight * c.lines);
        // Negated to compare sizes: a fitted -14 against -16 reads 14 < 16.
        EXPECT_LT(-HeightOf(fitted), -HeightOf(CreatePointFont(120, FW_BOLD)));
        // The largest that fits: a pixel more would not.
        LOGFONTW larger{};
        GetObjectW(fitted.Get(), sizeof(larger), &larger);
        // One pixel larger, as the height is negative: -14 becomes -15.
        --larger.lfHeight;
        const Measured over = Measure(CFont(CreateFontIndirectW(&larger)), kHeading, c.box.cx);
        // Breaking one of the three limits is enough, since the cases overflow in different
        // directions.
        EXPECT_TRUE(over.cellHeight * c.lines > c.box.cy || over.wrapped.right > c.box.cx
                    || over.wrapped.bottom > over.cellHeight * c.lines);
    }
}

}  // namespace
