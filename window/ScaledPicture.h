#pragma once

#include <windows.h>

#include <string>

#include "common/ScaledPictureFile.h"
#include "window/DisplayScale.h"
#include "window/GdiObject.h"

// The programs' pictures are drawn for 100 %, 150 % and 200 % (96, 144 and 192 dots per inch);
// a display of another scale gets the nearest of them, scaled with a good filter.

// 96, 144 or 192: the one nearest to `dotsPerInch`, the larger of two as near.
int NearestArtDotsPerInch(int dotsPerInch);

// The built-in picture `id` drawn for `artDotsPerInch` (NearestArtDotsPerInch): the resources
// id, id + 10 and id + 20 hold it at 100 %, 150 % and 200 %.
CBitmap LoadArt(int id, int artDotsPerInch);

// A picture of `size` pixels at 96 dots per inch, for a window at `scale`: the publisher's `file`
// (a full path; empty for none) in its version for the nearest scale when that loads at its size,
// else the file itself at `size`, else the built-in picture `id` for the nearest scale; scaled to
// the display's size with DrawPicture's filter where that differs.
CBitmap LoadScaledPicture(const std::wstring& file, int id, SIZE size, const CDisplayScale& scale);
