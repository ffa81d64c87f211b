#pragma once

#include "window/GdiObject.h"

// "MS Shell Dlg" with the default character set at `tenths` of a point for `dotsPerInch`:
// 120 tenths are -16 pixels at 96 dots per inch. Weight 0 is the font's regular weight.
CFont CreatePointFont(int tenths, LONG weight, int dotsPerInch);

// The same for the screen's resolution.
CFont CreatePointFont(int tenths, LONG weight);
