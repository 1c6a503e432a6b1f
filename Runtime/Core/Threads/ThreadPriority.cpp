/*
 * Maps engine priorities to scheduler values, with the range coming from an override while one is
 * set and from the system otherwise. The mapping keeps no state and uses only the range passed in.
 */
#include "Runtime/Core/Threads/ThreadPriority.h"

#include <atomic>
#include <sched.h>

#include "Runtime/Core/Threads/Thread.h"

namespace
{
std::atomic<bool> g_HasRangeOverride { false };
SchedulingPriorityRange g_RangeOverride { 0, 0 };
}

SchedulingPriorityRange GetSchedulingPriorityRange(int policy)
{
    if (g_HasRangeOverride.load(std::memory_order_acquire))
        return g_RangeOverride;
    return { sched_get_priority_min(policy), sched_get_priority_max(policy) };
}

void SetSchedulingPriorityRangeOverride(const SchedulingPriorityRange* range)
{
    g_HasRangeOverride.store(false, std::memory_order_release);
    if (range == nullptr)
        return;
    g_RangeOverride = *range;
    // Raised after the range is written, so a thread that sees this store also sees the new range.
    g_HasRangeOverride.store(true, std::memory_order_release);
}

int ComputeSchedulingPriority(int32_t priority, int creationPriority, SchedulingPriorityRange range)
{
    switch (priority)
    {
        case Thread::kHighPriority: return range.maximum;
        case Thread::kNormalPriority: return creationPriority;
        // With minimum 1 and creation priority 50 this gives 1 + 49 / 2 = 25.
        case Thread::kBelowNormalPriority: return range.minimum + (creationPriority - range.minimum) / 2;
        default: return range.minimum;
    }
}
