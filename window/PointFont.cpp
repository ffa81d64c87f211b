/*
 * Makes a font from a size in tenths of a point.
 */
#include "window/PointFont.h"

#include <cwchar>

#include "window/DisplayScale.h"

CFont CreatePointFont(int tenths, LONG weight, int dotsPerInch)
{
    LOGFONTW font{};
    // An inch has 72 points, so 720 tenths; the negative sign asks for character height, without
    // internal leading.
    font.lfHeight = -MulDiv(dotsPerInch, tenths, 720);
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(font.lfFaceName, L"MS Shell Dlg", LF_FACESIZE - 1);
    return CFont(CreateFontIndirectW(&font));
}

CFont CreatePointFont(int tenths, LONG weight)
{
    return CreatePointFont(tenths, weight, CDisplayScale::Of(nullptr).DotsPerInch());
}
