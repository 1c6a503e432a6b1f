#include "Runtime/Core/Utilities/MonotonicTicks.h"

#include <ctime>

uint64_t GetMonotonicTicks()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000000000ull + uint64_t(now.tv_nsec);
}

uint64_t MachAbsoluteToNanoseconds(uint64_t ticks)
{
    return ticks;
}
