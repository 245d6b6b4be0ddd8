// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstdio>
#include <vector>

// The middle of the values (the upper one of an even count); 0 for none.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Prints "ratio WHAT = R (target <= T: met)", or MISSED when R is above T.
inline void printRatio(const char *what, double measured, double floor, double target)
{
    const double ratio = measured / floor;
    std::printf("ratio %s = %.2f (target <= %.1f: %s)\n", what, ratio, target, ratio <= target ? "met" : "MISSED");
}
