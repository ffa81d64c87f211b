#pragma once

#include <windows.h>

// The alive timer's period for a report every `seconds` (> 0), in milliseconds: computed in 64 bits
// and held at the longest period a timer accepts, so that a large value cannot wrap to a short one.
UINT AlivePeriod(int seconds);
