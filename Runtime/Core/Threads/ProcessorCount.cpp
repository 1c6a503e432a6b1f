#include "Runtime/Core/Threads/ProcessorCount.h"

#include <atomic>
#include <sched.h>
#include <unistd.h>

namespace
{
std::atomic<int> g_ProcessorCountOverride { 0 };
}

int GetProcessorCount()
{
    int overridden = g_ProcessorCountOverride.load(std::memory_order_relaxed);
    if (overridden > 0)
        return overridden;
    // A process held to some processors (taskset, a container's cpuset) has only those: threads
    // for the others would only take turns on them.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(getpid(), sizeof(allowed), &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return CPU_COUNT(&allowed);
    long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

void SetProcessorCountOverride(int count)
{
    g_ProcessorCountOverride.store(count, std::memory_order_relaxed);
}
