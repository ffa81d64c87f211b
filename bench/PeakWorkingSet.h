#pragma once

#include <windows.h>

#include <cstddef>

// The peak working set of another process, from its own memory counters. Under Wine the counters
// read as 0 once the process has ended, so the caller samples while it runs and keeps the last
// reading: the peak only grows.
class CPeakWorkingSet {
public:
    void Sample(HANDLE process);
    size_t Bytes() const { return m_bytes; }

private:
    size_t m_bytes = 0;
};
