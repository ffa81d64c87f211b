/*
 * Alternates sampling, the optional step and a wait of at most 10 ms, pumping messages between
 * waits, until the process handle signals or the clock passes the limit.
 */
#include "bench/ProcessWatch.h"

#include "tests/driver/Wait.h"

bool WatchUntilEnd(HANDLE process, const CStopwatch& clock, double limit, CPeakWorkingSet& peak,
                   const std::function<void()>& step)
{
    while (clock.Seconds() < limit) {
        peak.Sample(process);
        if (step)
            step();
        if (MsgWaitForMultipleObjects(1, &process, FALSE, 10, QS_ALLINPUT) == WAIT_OBJECT_0)
            return true;
        leaftest::PumpMessages();
    }
    return false;
}
