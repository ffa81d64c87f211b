/*
 * Raises the stored peak from a process's memory counters; a failed, zero or lower reading leaves
 * it unchanged.
 */
#include "bench/PeakWorkingSet.h"

#include <psapi.h>

void CPeakWorkingSet::Sample(HANDLE process)
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (GetProcessMemoryInfo(process, &counters, sizeof counters) &&
        counters.PeakWorkingSetSize > m_bytes)
        m_bytes = counters.PeakWorkingSetSize;
}
