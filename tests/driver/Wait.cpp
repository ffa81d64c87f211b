#include "tests/driver/Wait.h"

#include "tests/driver/Input.h"

namespace leaftest {

namespace {

// Short enough for snappy tests, long enough not to busy-spin on another process.
const DWORD kPollMilliseconds = 10;

BOOL CALLBACK NoteUpdate(HWND child, LPARAM waiting)
{
    if (GetUpdateRect(child, nullptr, FALSE))
        *reinterpret_cast<bool*>(waiting) = true;
    return TRUE;
}

// Whether the window or any window in it, however deep, has a region still to be painted.
bool HasUpdateRegion(HWND window)
{
    bool waiting = GetUpdateRect(window, nullptr, FALSE) != FALSE;
    EnumChildWindows(window, NoteUpdate, reinterpret_cast<LPARAM>(&waiting));
    return waiting;
}

}  // namespace

void PumpMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool WaitUntil(const std::function<bool()>& done, DWORD milliseconds)
{
    ULONGLONG deadline = GetTickCount64() + milliseconds;
    for (;;) {
        PumpMessages();
        if (done())
            return true;
        ULONGLONG now = GetTickCount64();
        if (now >= deadline) {
            PumpMessages();
            return done();
        }
        DWORD remaining = static_cast<DWORD>(deadline - now);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, remaining < kPollMilliseconds ? remaining : kPollMilliseconds,
                                  QS_ALLINPUT);
    }
}

void PumpFor(DWORD milliseconds)
{
    WaitUntil([] { return false; }, milliseconds);
}

bool WaitUntilHandled(DWORD threadId)
{
    // Shift alone means nothing to the programs' windows, and with Shift PressKey returns once
    // the key is handled. The first press returns once everything posted before it has been
    // handled; the second, posted only then, queues behind whatever that handling posted.
    return PressKey(threadId, VK_SHIFT, true) && PressKey(threadId, VK_SHIFT, true);
}

bool WaitUntilPainted(HWND window, DWORD milliseconds)
{
    // A paint message comes only when nothing else waits, so the keys of WaitUntilHandled are
    // taken before any pending paint: first every region must have been taken for painting, then
    // the keys show that the one painting meanwhile is over.
    const DWORD threadId = GetWindowThreadProcessId(window, nullptr);
    return WaitUntil(
        [&] { return !HasUpdateRegion(window) && WaitUntilHandled(threadId) && !HasUpdateRegion(window); },
        milliseconds);
}

}  // namespace leaftest
