#pragma once

#include <vector>

// The median and the range of repeated measurements.
struct Summary {
    int Count = 0;
    double Median = 0;
    double Min = 0;
    double Max = 0;
};

// The median of an even count is the mean of the two middle values.
Summary Summarize(std::vector<double> samples);
