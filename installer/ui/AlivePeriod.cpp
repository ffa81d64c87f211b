/*
 * Turns seconds into timer milliseconds; 3000000 seconds gives USER_TIMER_MAXIMUM, not 3000000000.
 */
#include "installer/ui/AlivePeriod.h"

#include <cstdint>

UINT AlivePeriod(int seconds)
{
    const int64_t milliseconds = static_cast<int64_t>(seconds) * 1000;
    return milliseconds > USER_TIMER_MAXIMUM ? USER_TIMER_MAXIMUM : static_cast<UINT>(milliseconds);
}
