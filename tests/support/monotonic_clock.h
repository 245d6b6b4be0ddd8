// SPDX-License-Identifier: MIT
#pragma once

#include <time.h>

// Nanoseconds on the system's monotonic clock. Every process reads the same
// clock, so a time one process prints can be compared with another's.
inline long long monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}
