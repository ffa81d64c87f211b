#include "installer/ui/PageLayout.h"

namespace {

constexpr int kTextLeft = 212;
constexpr int kTextRight = 556;
constexpr int kTitleBottom = 67;
constexpr int kTitleTop = 20;

} // namespace

RECT TitleBlockRect(const TEXTMETRICW& titleFont)
{
    return RECT{kTextLeft, kTitleBottom - 2 * titleFont.tmHeight - titleFont.tmExternalLeading, kTextRight,
                kTitleBottom};
}

bool TitleFitsOneLine(int width)
{
    return width <= kTextRight - kTextLeft;
}

SIZE TitleBoxSize()
{
    return SIZE{kTextRight - kTextLeft, kTitleBottom - kTitleTop};
}

RECT MessageBlockRect(const TEXTMETRICW& bodyFont, int baseline, int left, int right, int furtherLines)
{
    const int lineStep = bodyFont.tmHeight + bodyFont.tmExternalLeading;
    return RECT{left, baseline - bodyFont.tmAscent, right,
                baseline + furtherLines * lineStep + bodyFont.tmDescent};
}
