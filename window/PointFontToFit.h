#pragma once

#include "window/GdiObject.h"

#include <windows.h>

#include <string>

// CreatePointFont's font for a text in a box of fixed pixels, made smaller where the text would
// overflow the box (a translation longer than the English text, or a font whose metrics grow
// faster than the display's scale): the largest size up to `tenths` at `dotsPerInch` at which
// `lines` lines fit in the box's height and `text`, wrapped at its width as a static control
// wraps it, takes at most that many lines.
CFont CreatePointFontToFit(int tenths, LONG weight, const std::wstring& text, SIZE box, int lines, int dotsPerInch);

// The same for the screen's resolution.
CFont CreatePointFontToFit(int tenths, LONG weight, const std::wstring& text, SIZE box, int lines);
