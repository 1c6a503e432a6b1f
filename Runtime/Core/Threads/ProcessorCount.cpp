#include "Runtime/Core/Threads/ProcessorCount.h"

#include <atomic>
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
    long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
}

void SetProcessorCountOverride(int count)
{
    g_ProcessorCountOverride.store(count, std::memory_order_relaxed);
}
