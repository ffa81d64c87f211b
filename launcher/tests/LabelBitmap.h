#pragma once

#include <windows.h>

#include <functional>
#include <string>

// The bytes of a 24-bit bitmap file of the given size, pixel (x, y) coloured by `colourAt`
// ((0, 0) is the top-left corner), its rows stored bottom-up as usual or top-down.
std::string BitmapFile(int width, int height, const std::function<COLORREF(int x, int y)>& colourAt,
                       bool topDown = false);

// The same, in one colour.
std::string SolidBitmapFile(int width, int height, COLORREF colour);
