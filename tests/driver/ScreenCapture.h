#pragma once

#include "tests/driver/Image.h"

#include <windows.h>

namespace leaftest {

// What the screen shows, read from the screen's device context: PrintWindow of another
// process's window gives black under Wine. The window must be visible and not covered, and
// painted: wait for a colour you expect rather than capturing once.

// The rectangle, in screen coordinates.
CImage CaptureScreen(const RECT& area);
// The whole window, (0, 0) at its top-left corner.
CImage Capture(HWND window);
// The client area, in client coordinates.
CImage CaptureClient(HWND window);

// The pixels of a bitmap (such as one loaded from a file or a program's resources), top row first;
// an empty image when it cannot be read.
CImage ImageOfBitmap(HBITMAP bitmap);

}  // namespace leaftest
