#include "Platform/Vaxo/VaxoDateTime.h"

#include <ctime>

namespace
{
int64_t UnixTicksNow()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return VSystemDateTime::kUnixEpochTicks + static_cast<int64_t>(now.tv_sec) * 10000000 + now.tv_nsec / 100;
}
}

VDateTime VSystemDateTime::get_UtcNow() { return VDateTime { static_cast<uint64_t>(UnixTicksNow()) | kKindUtc }; }

VDateTime VSystemDateTime::get_Now()
{
    time_t seconds = time(nullptr);
    tm local {};
    localtime_r(&seconds, &local);
    int64_t ticks = UnixTicksNow() + static_cast<int64_t>(local.tm_gmtoff) * 10000000;
    return VDateTime { static_cast<uint64_t>(ticks) | kKindLocal };
}

VDateTime VSystemDateTime::ToUniversalTime() { return DateTimeToUniversalTime(value); }

VDateTime DateTimeToUniversalTime(VDateTime value)
{
    if ((value.dateData & ~VSystemDateTime::kTicksMask) == VSystemDateTime::kKindUtc)
        return value;
    const int64_t ticks = static_cast<int64_t>(value.dateData & VSystemDateTime::kTicksMask);
    const time_t seconds = static_cast<time_t>((ticks - VSystemDateTime::kUnixEpochTicks) / 10000000);
    tm local {};
    localtime_r(&seconds, &local);
    const int64_t utcTicks = ticks - static_cast<int64_t>(local.tm_gmtoff) * 10000000;
    return VDateTime { static_cast<uint64_t>(utcTicks) | VSystemDateTime::kKindUtc };
}
