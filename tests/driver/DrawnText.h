#pragma once

#include "tests/driver/Image.h"

#include <windows.h>

#include <string>

namespace leaftest {

// Text as GDI draws it, to hold against what a program shows.

// `text` drawn by DrawTextW with `font` and `format` (added to DT_SINGLELINE | DT_NOCLIP) at the
// top-left of a `background` area big enough for it, in `colour`.
CImage DrawnText(const std::wstring& text, HFONT font, UINT format, COLORREF colour, COLORREF background);

// The columns of `area` from the first to the last that holds a pixel of `ink` (each channel
// within 48 of it); 0 when none does.
int InkWidth(const CImage& image, const RECT& area, COLORREF ink);

}  // namespace leaftest
