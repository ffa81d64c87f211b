#pragma once

#include <windows.h>

// The contract between PressKey and the hook library that it places in a program's thread to
// hold Shift there. A thread's key state (GetKeyState) changes only as the thread itself takes
// keyboard input from its queue, and PostMessage does not count as such; SendInput does, but
// it reaches only the foreground window and is taken after every posted message, so it cannot
// be ordered with them. The hook runs inside the program's thread as each posted message is
// taken, so the state it sets is in force exactly while the keys posted after it are handled.
namespace leaftest::keyhook {

// The hook procedure exported by the library (a WH_GETMESSAGE hook).
const char kProcedureName[] = "LeafTestGetMessageHook";

// Posted to the focused window: wParam 1 holds Shift down from now on, 0 lets it go.
const wchar_t kShiftMessageName[] = L"LeafTest.KeyHook.Shift";

// Posted after the keys: the hook sets the event named by FenceEventName(lParam, wParam) when
// the thread takes it, which is after it has handled everything posted before.
const wchar_t kFenceMessageName[] = L"LeafTest.KeyHook.Fence";

// "LeafTest.KeyHook.Fence.<process id>.<number>", at most 64 characters with its end.
void FenceEventName(DWORD processId, DWORD number, wchar_t* name, size_t capacity);

}  // namespace leaftest::keyhook
