#pragma once

#include "tests/driver/Wait.h"

#include <windows.h>

#include <string>
#include <vector>

namespace leaftest {

// Finding the windows of a program under test and reading them. Only visible windows count.
// A process id of 0 stands for any process.

std::vector<HWND> TopLevelWindows(DWORD processId);
HWND FindTopLevel(DWORD processId, const std::wstring& className);
// Null when none appeared within the limit.
HWND WaitForTopLevel(DWORD processId, const std::wstring& className, DWORD milliseconds);

// True once `window` is destroyed or hidden, within the limit.
bool WaitUntilGone(HWND window, DWORD milliseconds);

// The class name; the text, asked of the window itself (WM_GETTEXT, so an edit control's
// contents too), empty when the window does not answer within a second.
std::wstring ClassOf(HWND window);
std::wstring TextOf(HWND window);

// The first visible descendant of `root` with control id `id`, depth first, or null.
HWND FindControl(HWND root, int id);
// The visible descendants of `root` of a class, depth first.
std::vector<HWND> FindControls(HWND root, const std::wstring& className);

// A window's rectangle on the screen, and its client area's.
RECT ScreenRectOf(HWND window);
RECT ClientScreenRectOf(HWND window);
// `child`'s rectangle in the client coordinates of `topLevel`, as the window lays it out.
RECT RectInClient(HWND child, HWND topLevel);

// A message box: a top-level dialog (class "#32770") of the program, its caption, its message
// and the control ids of its buttons in creation order (IDOK 1, IDCANCEL 2, IDRETRY 4, ...).
struct MessageBoxInfo {
    HWND window = nullptr;
    std::wstring caption;
    std::wstring text;
    std::vector<int> buttons;
};

MessageBoxInfo ReadMessageBox(HWND dialog);
// window is null when there is none (or none appeared within the limit).
MessageBoxInfo FindMessageBox(DWORD processId);
MessageBoxInfo WaitForMessageBox(DWORD processId, DWORD milliseconds);

// Presses button `id` of a dialog as a click would (WM_COMMAND BN_CLICKED to the dialog, posted).
// False when the dialog has no such button.
bool PressDialogButton(HWND dialog, int id);

// Presses a message box's button and waits until the box has gone.
bool AnswerMessageBox(const MessageBoxInfo& box, int id, DWORD milliseconds);

}  // namespace leaftest
