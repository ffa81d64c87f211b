#pragma once

#include <windows.h>

#include <functional>

namespace leaftest {

// Handles every message now waiting for the calling thread, so that the thread's own windows
// (a CCallerWindow) receive what other processes post to them.
void PumpMessages();

// Asks `done` until it answers true or `milliseconds` have passed, handling the calling thread's
// messages meanwhile; `done` is asked once more at the limit. True when it answered true.
bool WaitUntil(const std::function<bool()>& done, DWORD milliseconds);

// Handles the calling thread's messages for `milliseconds`, for tests that must show that
// something does not happen within a time.
void PumpFor(DWORD milliseconds);

// Returns once thread `threadId` of a program has handled what was posted to it so far (keys
// pressed with PressKey, close requests) and what that handling posted in turn, so that a check
// that nothing happened comes after the input it is about. False when that takes the thread more
// than 5 seconds, or when it has no focus window to take a key (see PressKey).
bool WaitUntilHandled(DWORD threadId);

// Returns once top-level `window` and every window in it have nothing left to paint and their
// thread has gone back to its messages after painting, so that a picture taken afterwards shows
// the whole window as painted, not a parent painted while its children still wait for their turn
// (a busy machine leaves that state on the screen long enough for two pictures to agree). False
// when that takes longer than `milliseconds`, or as WaitUntilHandled.
bool WaitUntilPainted(HWND window, DWORD milliseconds);

}  // namespace leaftest
