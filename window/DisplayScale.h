#pragma once

#include <windows.h>

// The programs' geometry is given at 96 dots per inch; a display scale turns it into pixels of a
// window's resolution, rounding as MulDiv does, so that at 96 dots per inch nothing moves.
class CDisplayScale {
public:
    explicit CDisplayScale(int dotsPerInch) : m_dotsPerInch(dotsPerInch) {}

    // The resolution `window` is shown at: GetDpiForWindow where the system has it (Windows 10
    // 1607 and later, looked up at run time), else the screen's, which a null window also gives.
    static CDisplayScale Of(HWND window);

    int DotsPerInch() const { return m_dotsPerInch; }
    int operator()(int pixels) const { return MulDiv(pixels, m_dotsPerInch, 96); }
    SIZE operator()(SIZE size) const { return SIZE{(*this)(size.cx), (*this)(size.cy)}; }
    // Each edge on its own: neighbouring boxes stay neighbours.
    RECT operator()(const RECT& rect) const;
    // The origin and the size each on their own: a box of a picture's size stays that size.
    RECT Box(int left, int top, SIZE size) const;

private:
    int m_dotsPerInch;
};
