#include "Runtime/Objects/Time/MonotonicClock.h"

#include <ctime>

static double SystemMonotonicSeconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

static MonotonicClockSource s_ClockSource = &SystemMonotonicSeconds;

double GetMonotonicSeconds()
{
    return s_ClockSource();
}

void SetMonotonicClockSource(MonotonicClockSource source)
{
    s_ClockSource = source != nullptr ? source : &SystemMonotonicSeconds;
}
