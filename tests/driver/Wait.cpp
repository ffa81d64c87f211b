#include "tests/driver/Wait.h"

#include "tests/driver/Input.h"

namespace leaftest {

namespace {

// Short enough for snappy tests, long enough not to busy-spin on another process.
const DWORD kPollMilliseconds = 10;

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

}  // namespace leaftest
