#pragma once

#include <windows.h>

#include "window/GdiObject.h"

// Copies `from` of `source` into `to` of `dc`: a plain copy where both have one size, else scaled
// with the system's halftone filter, which averages the pixels it shrinks and blends those it
// grows, instead of repeating or dropping whole pixels.
void DrawPicture(HDC dc, const RECT& to, HDC source, const RECT& from);

// `picture` at `size`: itself where it has that size, else a copy scaled as DrawPicture scales;
// empty for an empty picture.
CBitmap FitPicture(CBitmap picture, SIZE size);
