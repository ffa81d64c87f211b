#pragma once

#include "window/GdiObject.h"

#include <windows.h>

#include <string>

// CreatePointFont's font for a text in a box laid out in fixed pixels, made smaller where the
// screen's resolution would have the text overflow the box (a prefix at 144 dots per inch under
// Wine, which gives the programs its resolution although they are not DPI-aware): the largest
// size up to `tenths` at which `lines` lines fit in the box's height and `text`, wrapped at its
// width as a static control wraps it, takes at most that many lines.
CFont CreatePointFontToFit(int tenths, LONG weight, const std::wstring& text, SIZE box, int lines);
