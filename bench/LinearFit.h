#pragma once

#include <vector>

// The straight line y = Intercept + Slope * x nearest to the points by least squares.
struct LineFit {
    double Intercept = 0;
    double Slope = 0;
};

// `x` and `y` have the same length, and at least two different x.
LineFit FitLine(const std::vector<double>& x, const std::vector<double>& y);
