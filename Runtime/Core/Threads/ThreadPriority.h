#pragma once
#include <cstdint>

// The scheduler's priority range for a policy. Linux's default scheduler has the single value 0,
// so engine priorities there are kept as stored values; tests inject a wider range.
struct SchedulingPriorityRange
{
    int minimum;
    int maximum;
};

SchedulingPriorityRange GetSchedulingPriorityRange(int policy);
// Null returns to the platform's own range.
void SetSchedulingPriorityRangeOverride(const SchedulingPriorityRange* range);

// The scheduling priority for an engine priority (Thread::Priority): highest gets the maximum,
// normal keeps the priority the thread was created with, below normal lies halfway between the
// minimum and that, and lowest (and any unknown value) gets the minimum.
int ComputeSchedulingPriority(int32_t priority, int creationPriority, SchedulingPriorityRange range);
