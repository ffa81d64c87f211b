#include "tests/driver/Wait.h"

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

}  // namespace leaftest
