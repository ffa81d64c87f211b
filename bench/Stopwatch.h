/*
 * Measures elapsed time by storing a start count once; readings leave it unchanged, so they can be
 * repeated.
 */
#pragma once

#include <windows.h>

// Seconds since construction, from the performance counter.
class CStopwatch {
public:
    CStopwatch()
    {
        QueryPerformanceFrequency(&m_frequency);
        QueryPerformanceCounter(&m_start);
    }

    double Seconds() const
    {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        // Subtracts as integers before converting, to keep precision: 5,000,000 ticks at
        // 10,000,000 per second give 0.5.
        return static_cast<double>(now.QuadPart - m_start.QuadPart) /
               static_cast<double>(m_frequency.QuadPart);
    }

private:
    LARGE_INTEGER m_frequency;
    LARGE_INTEGER m_start;
};
