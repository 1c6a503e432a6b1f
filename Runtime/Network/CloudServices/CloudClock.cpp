/*
 * Reads the time through an atomic function pointer, so the source can be swapped while other
 * threads are asking.
 */
#include "Runtime/Network/CloudServices/CloudClock.h"

#include <atomic>
#include <sys/time.h>

namespace
{
// 0 when the clock cannot be read.
int64_t SystemMilliseconds()
{
    timeval now;
    if (gettimeofday(&now, nullptr) != 0)
        return 0;
    // The seconds are widened first so the product is computed in 64 bits; 5 s and 250999 µs give
    // 5250.
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_usec / 1000;
}

std::atomic<CloudClockSource> s_Source { &SystemMilliseconds };
} // namespace

int64_t GetCloudTimeMilliseconds() { return s_Source.load(std::memory_order_acquire)(); }

int64_t GetCloudTimeSeconds() { return GetCloudTimeMilliseconds() / 1000; }

CloudClockSource SetCloudClockSource(CloudClockSource source)
{
    return s_Source.exchange(source != nullptr ? source : &SystemMilliseconds, std::memory_order_acq_rel);
}
