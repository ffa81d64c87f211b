#pragma once

#include <windows.h>

#include "installer/contract/InstallerGeometry.h"
#include "window/DisplayScale.h"

// Where a page's text blocks stand, from the metrics of their fonts; the geometry
// (InstallerGeometry.h) is given at 96 dots per inch and shown at the page's scale.

// The title: two lines of the title font across the text column, its bottom on kTitleBottom above the
// rule.
RECT TitleBlockRect(const TEXTMETRICW& titleFont, const CDisplayScale& scale = CDisplayScale(96));

// A title this wide fits on one line of the title block.
bool TitleFitsOneLine(int width, const CDisplayScale& scale = CDisplayScale(96));

// The box that the title's two lines must fit in: as wide as the block, and as high as two lines
// of the title font at 96 dots per inch, both at `scale`.
SIZE TitleBoxSize(const CDisplayScale& scale = CDisplayScale(96));
