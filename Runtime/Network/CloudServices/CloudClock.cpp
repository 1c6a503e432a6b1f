#include "Runtime/Network/CloudServices/CloudClock.h"

#include <atomic>
#include <ctime>

namespace
{
int64_t SystemSeconds() { return static_cast<int64_t>(std::time(nullptr)); }

std::atomic<CloudClockSource> s_Source { &SystemSeconds };
} // namespace

int64_t GetCloudTimeSeconds() { return s_Source.load(std::memory_order_acquire)(); }

CloudClockSource SetCloudClockSource(CloudClockSource source)
{
    return s_Source.exchange(source != nullptr ? source : &SystemSeconds, std::memory_order_acq_rel);
}
