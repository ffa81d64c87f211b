#include "window/PointFont.h"

#include <cstdlib>
#include <cwchar>

#include "window/DeviceContext.h"

CFont CreatePointFont(int tenths, LONG weight)
{
    const CClientDC screen(nullptr);
    POINT size{0, MulDiv(GetDeviceCaps(screen.Get(), LOGPIXELSY), tenths, 720)};
    POINT origin{0, 0};
    DPtoLP(screen.Get(), &size, 1);
    DPtoLP(screen.Get(), &origin, 1);

    LOGFONTW font{};
    font.lfHeight = -std::abs(size.y - origin.y);
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(font.lfFaceName, L"MS Shell Dlg", LF_FACESIZE - 1);
    return CFont(CreateFontIndirectW(&font));
}
