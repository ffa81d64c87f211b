#pragma once

#include <windows.h>

namespace leaftest {

// Keys and the mouse for a program under test, as its windows would receive them from the user.

// A key press for the window that has the keyboard focus in thread `threadId`: WM_KEYDOWN and
// WM_KEYUP posted to it, so that the thread's message loop and its pre-translate filter see them
// and TranslateMessage turns them into WM_CHAR, as with typed keys. Keys pressed one after the
// other are handled in that order. Without Shift it returns once the key is queued: wait for its
// effect. With `shift`, GetKeyState(VK_SHIFT) in that thread reports Shift held while the key is
// handled (see KeyStateHook.h), and it returns once the thread has handled the key, false when
// that takes more than 5 seconds. It first waits up to 5 seconds for the thread to have a focus
// window (Wine gives a new window the focus only once the X server has shown it, and gives it back
// to a window only once a message box over it has gone); false when none comes.
bool PressKey(DWORD threadId, UINT virtualKey, bool shift = false);
// The same for the thread that owns `window`, once the focus is in `window`'s top-level window.
bool PressKey(HWND window, UINT virtualKey, bool shift = false);

// Moves the mouse pointer to a point of the screen; the window below receives WM_MOUSEMOVE. The
// pointer stays where the last test left it: move it away first where hovering matters.
bool MoveMouse(int screenX, int screenY);
// Moves there and clicks the left button.
bool Click(int screenX, int screenY);
// Moves there and presses the left button, which stays down.
bool PressMouseButton(int screenX, int screenY);
// Releases the left button with the pointer at a point, both in one input event.
bool ReleaseMouseButton(int screenX, int screenY);

// A close request from outside, as the system's close (Alt+F4, the taskbar) makes it: WM_CLOSE,
// posted.
bool CloseRequest(HWND window);

}  // namespace leaftest
