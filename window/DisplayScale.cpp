/*
 * Finds a window's resolution and scales rectangles by it, either edge by edge or by origin and
 * size.
 */
#include "window/DisplayScale.h"

#include "window/DeviceContext.h"

namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

GetDpiForWindowFunction SystemGetDpiForWindow()
{
    // Looked up once; a null result is kept too.
    static const auto function = reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    return function;
}

}  // namespace

CDisplayScale CDisplayScale::Of(HWND window)
{
    if (window) {
        if (const GetDpiForWindowFunction function = SystemGetDpiForWindow()) {
            // A result of 0, as for an invalid window, falls through to the screen's resolution.
            if (const UINT dotsPerInch = function(window))
                return CDisplayScale(static_cast<int>(dotsPerInch));
        }
    }
    const CClientDC screen(nullptr);
    return CDisplayScale(GetDeviceCaps(screen.Get(), LOGPIXELSY));
}

RECT CDisplayScale::operator()(const RECT& rect) const
{
    return RECT{(*this)(rect.left), (*this)(rect.top), (*this)(rect.right), (*this)(rect.bottom)};
}

// At 144 dots per inch, left 1 and width 1 give 2 to 4, whereas scaling the edges 1 and 2 gives 2
// to 3.
RECT CDisplayScale::Box(int left, int top, SIZE size) const
{
    const int x = (*this)(left);
    const int y = (*this)(top);
    return RECT{x, y, x + (*this)(size.cx), y + (*this)(size.cy)};
}
