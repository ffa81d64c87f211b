#pragma once

#include <windows.h>

// Tells the top-level `window` of `process` that it now stands on a display of `dotsPerInch`
// and suggests `rect` for it, as the system does when the window is moved there. The message's
// rectangle is written into the program's own memory, since the message carries a pointer that
// is not copied between processes. False when the message could not be delivered.
bool SendScaleChange(HANDLE process, HWND window, int dotsPerInch, const RECT& rect);
