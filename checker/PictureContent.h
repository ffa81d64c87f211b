#pragma once

#include <windows.h>

#include <string>

// How many pixels of the BMP file at `path` its alpha channel makes transparent or partly so: 0 but
// for a 32-bit picture whose fourth byte (or alpha mask) holds values other than all 0, which
// leaves it unused, or all 255. The programs draw every pixel opaque.
size_t TransparentPixels(const std::wstring& path);

// The contrast ratio of black text against the pixels of `bitmap` within `area`, as the WCAG
// reckons it from relative luminance ((L1 + 0.05) / (L2 + 0.05)), taken for their mean luminance:
// 1 on black, 21 on white.
double BlackTextContrast(HBITMAP bitmap, const RECT& area);
