/*
 * Invalidates a window and has WM_PAINT sent without waiting for the message loop.
 */
#include "window/RepaintNow.h"

void RepaintNow(HWND window)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
