/*
 * Fits the line in two passes: first the means, then the squared and mixed deviations from them.
 */
#include "bench/LinearFit.h"

#include <cstddef>

LineFit FitLine(const std::vector<double>& x, const std::vector<double>& y)
{
    const double n = static_cast<double>(x.size());
    double sumX = 0;
    double sumY = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sumX += x[i];
        sumY += y[i];
    }
    const double meanX = sumX / n;
    const double meanY = sumY / n;
    double spread = 0;
    double together = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        spread += (x[i] - meanX) * (x[i] - meanX);
        together += (x[i] - meanX) * (y[i] - meanY);
    }
    LineFit fit;
    // The points (1,3), (2,5), (3,7) give 4 / 2 = 2, then the intercept 5 - 2 * 2 = 1.
    fit.Slope = together / spread;
    fit.Intercept = meanY - fit.Slope * meanX;
    return fit;
}
