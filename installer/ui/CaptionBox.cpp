/*
 * Centres, then grows: item 0 to 75, caption 40 wide, gives 17 to 57, then 15 to 59.
 */
#include "installer/ui/CaptionBox.h"

RECT CaptionBox(const RECT& item, SIZE caption)
{
    const int left = (item.left + item.right) / 2 - caption.cx / 2;
    const int top = (item.top + item.bottom) / 2 - caption.cy / 2;
    RECT box{left, top, left + caption.cx, top + caption.cy};
    InflateRect(&box, 2, 2);
    return box;
}
