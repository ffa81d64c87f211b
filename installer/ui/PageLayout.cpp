#include "installer/ui/PageLayout.h"

namespace {

constexpr int kTextLeft = 212;
constexpr int kTextRight = 556;
constexpr int kTitleBottom = 67;
constexpr int kTitleTop = 20;

} // namespace

RECT TitleBlockRect(const TEXTMETRICW& titleFont, const CDisplayScale& scale)
{
    const int bottom = scale(kTitleBottom);
    return RECT{scale(kTextLeft), bottom - 2 * titleFont.tmHeight - titleFont.tmExternalLeading, scale(kTextRight),
                bottom};
}

bool TitleFitsOneLine(int width, const CDisplayScale& scale)
{
    return width <= scale(kTextRight) - scale(kTextLeft);
}

SIZE TitleBoxSize(const CDisplayScale& scale)
{
    return SIZE{scale(kTextRight) - scale(kTextLeft), scale(kTitleBottom) - scale(kTitleTop)};
}

RECT MessageBlockRect(const TEXTMETRICW& bodyFont, int baseline, int left, int right, int furtherLines)
{
    const int lineStep = bodyFont.tmHeight + bodyFont.tmExternalLeading;
    return RECT{left, baseline - bodyFont.tmAscent, right,
                baseline + furtherLines * lineStep + bodyFont.tmDescent};
}
