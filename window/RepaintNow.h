#pragma once

#include <windows.h>

// Paints the whole of `window` again, background included, before returning: a look that changed
// in answer to a key or a click shows at once.
void RepaintNow(HWND window);
