/*
 * Checks the installer's layout and timer arithmetic with plain numbers, so that no window or real
 * font is needed. The tests feed chosen inputs to the calculations and compare the outcome
 * exactly, which pins down rounding, boundaries and overflow. The RECT operators let the test
 * macros compare and print rectangles.
 */
#include <gtest/gtest.h>

#include <climits>

#include "installer/engine/CallerNotifier.h"
#include "installer/ui/CaptionBox.h"
#include "installer/ui/PageLayout.h"

namespace {

TEXTMETRICW Metrics(LONG height, LONG ascent, LONG descent, LONG externalLeading)
{
    TEXTMETRICW metrics{};
    metrics.tmHeight = height;
    metrics.tmAscent = ascent;
    metrics.tmDescent = descent;
    metrics.tmExternalLeading = externalLeading;
    return metrics;
}

} // namespace

// Found by argument-dependent lookup, which for RECT is the global namespace.
static bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Without this a failed comparison would print a RECT as raw bytes; the caption test also streams
// its item through it.
static std::ostream& operator<<(std::ostream& out, const RECT& r)
{
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

TEST(CaptionBox, CentredByTruncatedHalvesAndGrownByTwo)
{
    // For the 51 x 17 caption, half of 135 is 67 and half of 51 is 25, so the text starts at 42.
    // Two pixels more on each side give 40 and 42 + 51 + 2 = 95.
    const struct {
        RECT item;
        SIZE caption;
        RECT box;
    } cases[] = {
        {{0, 0, 135, 36}, {0, 0}, {65, 16, 69, 20}},        // empty caption: 4 x 4 in the centre
        {{0, 0, 135, 36}, {51, 17}, {40, 8, 95, 29}},       // odd extents: 67 - 25, 18 - 8
        {{0, 0, 135, 36}, {52, 16}, {39, 8, 95, 28}},
        {{-10, -10, 5, 5}, {3, 3}, {-5, -5, 2, 2}},         // -5 / 2 is -2, not -3
        {{0, 0, 135, 36}, {200, 40}, {-35, -4, 169, 40}},   // wider than the button
    };
    for (const auto& test : cases)
        EXPECT_EQ(CaptionBox(test.item, test.caption), test.box) << test.item << " " << test.caption.cx;
}

TEST(PageLayout, TitleAndMessageBlocksFollowTheFontMetrics)
{
    // Both blocks are two lines high with the leading once between them: 2 * 21 = 42 rows from 25
    // to 67, and 20 + 3 + 20 = 43 rows from 24 to 67.
    EXPECT_EQ(TitleBlockRect(Metrics(21, 17, 4, 0)), (RECT{212, 25, 556, 67}));
    EXPECT_EQ(TitleBlockRect(Metrics(20, 16, 4, 3)), (RECT{212, 24, 556, 67}));
    EXPECT_TRUE(TitleFitsOneLine(0));
    // 344 is the block's width, 556 - 212: a title exactly that wide still fits, one pixel more
    // does not.
    EXPECT_TRUE(TitleFitsOneLine(344));
    EXPECT_FALSE(TitleFitsOneLine(345));

    // The top is the baseline less the ascent, 110 - 13 = 97. The bottom adds one height, then a
    // height plus leading per further line: 97 + 16 + 3 * (16 + 2) = 167.
    const struct {
        TEXTMETRICW font;
        int baseline, left, right, furtherLines;
        RECT block;
    } cases[] = {
        {Metrics(16, 13, 3, 0), 110, 212, 556, 3, {212, 97, 556, 161}},
        {Metrics(16, 13, 3, 2), 110, 212, 556, 3, {212, 97, 556, 167}},
        {Metrics(16, 13, 3, 0), 110, 212, 556, 1, {212, 97, 556, 129}},
        {Metrics(16, 13, 3, 1), 202, 228, 556, 1, {228, 189, 556, 222}},
        {Metrics(16, 13, 3, 0), 50, 0, 10, 0, {0, 37, 10, 53}},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(MessageBlockRect(test.font, test.baseline, test.left, test.right, test.furtherLines), test.block)
            << test.baseline << " k=" << test.furtherLines;
    }
}

TEST(AlivePeriod, SecondsBecomeMillisecondsWithoutWrapping)
{
    // 2147484 s would be 2147484000 ms, above USER_TIMER_MAXIMUM (2147483647), so the period stops
    // there; one second less still converts exactly.
    const struct {
        int seconds;
        UINT milliseconds;
    } cases[] = {
        {1, 1000},
        {10, 10000},
        {2147483, 2147483000u},
        {2147484, USER_TIMER_MAXIMUM},  // past the timer's range
        {4294968, USER_TIMER_MAXIMUM},  // 32 bits would wrap this to 704 ms
        {INT_MAX, USER_TIMER_MAXIMUM},
    };
    for (const auto& test : cases)
        EXPECT_EQ(CCallerNotifier(0, 0, 0, test.seconds).GetAlivePeriod(), test.milliseconds) << test.seconds;
}
