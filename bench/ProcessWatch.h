#pragma once

#include <functional>

#include <windows.h>

#include "bench/PeakWorkingSet.h"
#include "bench/Stopwatch.h"

// Waits for a started process to end while handling this thread's messages (a caller window's
// notifications arrive that way) and sampling the process's peak working set; `step` runs at every
// wake-up, at least every 10 ms. False when it has not ended `limit` seconds after `clock` started.
bool WatchUntilEnd(HANDLE process, const CStopwatch& clock, double limit, CPeakWorkingSet& peak,
                   const std::function<void()>& step = nullptr);
