#pragma once

#include <windows.h>

// The box of a hot button's caption: the caption's extent centred in the item rectangle (integer
// halves, truncated toward zero) and grown by 2 pixels on every side.
RECT CaptionBox(const RECT& item, SIZE caption);
