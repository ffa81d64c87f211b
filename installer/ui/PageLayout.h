#pragma once

#include <windows.h>

#include "window/DisplayScale.h"

// Where a page's text blocks stand, from the metrics of their fonts; the geometry is given at 96
// dots per inch and shown at the page's scale.

// The title: two lines of the title font between x 212 and 556, its bottom at y 67 above the rule.
RECT TitleBlockRect(const TEXTMETRICW& titleFont, const CDisplayScale& scale = CDisplayScale(96));

// A title this wide fits on one line of the title block.
bool TitleFitsOneLine(int width, const CDisplayScale& scale = CDisplayScale(96));

// The box that the title's two lines must fit in: as wide as the block, and as high as two lines
// of the title font at 96 dots per inch, both at `scale`.
SIZE TitleBoxSize(const CDisplayScale& scale = CDisplayScale(96));

// A block whose first baseline is at `baseline`, with room for `furtherLines` lines below the
// first (all in pixels of the page).
RECT MessageBlockRect(const TEXTMETRICW& bodyFont, int baseline, int left, int right, int furtherLines);
