/*
 * Anchors the title at its bottom edge and measures upwards in the font's real line height, while
 * the width is the difference of two separately scaled edges, as in the block itself.
 */
#include "installer/ui/PageLayout.h"

using InstallerGeometry::kTextLeft;
using InstallerGeometry::kTextRight;
using InstallerGeometry::kTitleBottom;
using InstallerGeometry::kTitleTop;

RECT TitleBlockRect(const TEXTMETRICW& titleFont, const CDisplayScale& scale)
{
    const int bottom = scale(kTitleBottom);
    // With tmHeight 30 and tmExternalLeading 2 the top stands 62 above the bottom.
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
