/*
 * Reads time through a replaceable pointer that starts at the system clock and never becomes null,
 * so GetMonotonicSeconds can call it unchecked.
 */
#include "Runtime/Objects/Time/MonotonicClock.h"

#include "Runtime/Core/Utilities/MonotonicTicks.h"

static double SystemMonotonicSeconds()
{
    return static_cast<double>(MachAbsoluteToNanoseconds(GetMonotonicTicks())) * 1e-9;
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
