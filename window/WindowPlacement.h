#pragma once

#include <windows.h>

// Moves a top-level window to the centre of the desktop's work area, keeping its size.
void CenterOnWorkArea(HWND window);

// Gives a top-level window without a caption or menu a client area of `client` pixels at 96 dots
// per inch, at the scale of the display it is on, keeping its position. Its children are laid
// out at that scale already (they ask the same display when they are made).
void SizeToScale(HWND window, SIZE client);
