#pragma once
#include <cstdint>

// The platform's tick counter and its conversion to nanoseconds. Linux ticks are nanoseconds of
// the monotonic clock, so the timebase is 1/1.
uint64_t GetMonotonicTicks();
uint64_t MachAbsoluteToNanoseconds(uint64_t ticks);
