#pragma once

#include <windows.h>

// Moves a top-level window to the centre of the desktop's work area, keeping its size.
void CenterOnWorkArea(HWND window);
