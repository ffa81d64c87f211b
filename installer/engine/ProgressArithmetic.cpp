/*
 * Maps entry counts to percentages.
 */
#include "installer/engine/ProgressArithmetic.h"

#include <algorithm>
#include <cmath>

int ListingProgress(size_t entries)
{
    // 2500 entries give root 50, hence 10.
    const double root = std::min(std::sqrt(static_cast<double>(entries)), 100.0);
    return static_cast<int>(root * 20.0 / 100.0);
}

int TransferProgress(size_t done, size_t total)
{
    // total must not be 0; 1 of 4 gives 40.
    return static_cast<int>(20 + (80 * done) / total);
}
