/*
 * Sorts its own copy of the samples and reads the figures off it; an empty set gives a zero
 * Summary.
 */
#include "bench/Samples.h"

#include <algorithm>

Summary Summarize(std::vector<double> samples)
{
    Summary summary;
    if (samples.empty())
        return summary;
    std::sort(samples.begin(), samples.end());
    const size_t middle = samples.size() / 2;
    summary.Count = static_cast<int>(samples.size());
    // Samples 1, 2, 4, 9 have middle 2, so the median is (2 + 4) / 2 = 3.
    summary.Median =
        samples.size() % 2 != 0 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
    summary.Min = samples.front();
    summary.Max = samples.back();
    return summary;
}
