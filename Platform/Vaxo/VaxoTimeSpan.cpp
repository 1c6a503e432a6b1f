/*
 * Does checked arithmetic, conversion, comparison and text output on time spans held as a signed
 * 64-bit count of ticks. Results that do not fit raise OverflowException instead of wrapping
 * round.
 */
#include "Platform/Vaxo/VaxoTimeSpan.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

namespace
{
[[noreturn]] void RaiseTooLong()
{
    Vaxo::RaiseCoreException("OverflowException", "TimeSpan overflowed because the duration is too long.");
}
}

VTimeSpan VSystemTimeSpan::Interval(double value, double millisecondsPerUnit)
{
    // NaN fails every comparison, so it would slip through the range test below and reach the
    // integer cast.
    if (std::isnan(value))
        Vaxo::RaiseCoreException("ArgumentException", "TimeSpan does not accept floating point Not-a-Number values.");
    // Adding half a millisecond away from zero makes the truncating cast round to the nearest one:
    // 1.0006 with 1000 per unit becomes 1001.1 and then 1001.
    const double milliseconds = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    // The limit is the largest tick count in whole milliseconds, so the multiplication in the
    // return cannot overflow. Infinite values fail the test too.
    constexpr double kMaxMilliseconds = static_cast<double>(std::numeric_limits<int64_t>::max() / kTicksPerMillisecond);
    if (milliseconds > kMaxMilliseconds || milliseconds < -kMaxMilliseconds)
        RaiseTooLong();
    return VTimeSpan { static_cast<int64_t>(milliseconds) * kTicksPerMillisecond };
}

VTimeSpan VSystemTimeSpan::op_Addition(VTimeSpan a, VTimeSpan b)
{
    int64_t sum = 0;
    if (__builtin_add_overflow(a._ticks, b._ticks, &sum))
        RaiseTooLong();
    return VTimeSpan { sum };
}

VTimeSpan VSystemTimeSpan::op_Subtraction(VTimeSpan a, VTimeSpan b)
{
    int64_t difference = 0;
    if (__builtin_sub_overflow(a._ticks, b._ticks, &difference))
        RaiseTooLong();
    return VTimeSpan { difference };
}

VTimeSpan VSystemTimeSpan::op_UnaryNegation(VTimeSpan a)
{
    // The minimum has no positive counterpart in 64 bits, so negating it would overflow.
    if (a._ticks == std::numeric_limits<int64_t>::min())
        Vaxo::RaiseCoreException("OverflowException", "Negating the minimum value of a twos complement number is invalid.");
    return VTimeSpan { -a._ticks };
}

VTimeSpan VSystemTimeSpan::Duration()
{
    if (value._ticks == std::numeric_limits<int64_t>::min())
        Vaxo::RaiseCoreException("OverflowException", "The duration cannot be returned for TimeSpan.MinValue because the absolute value of TimeSpan.MinValue exceeds the value of TimeSpan.MaxValue.");
    return VTimeSpan { value._ticks < 0 ? -value._ticks : value._ticks };
}

bool VSystemTimeSpan::Equals(VObject* other)
{
    return other != nullptr && other->klass == VClassOf<VSystemTimeSpan>::Get() && static_cast<VSystemTimeSpan*>(other)->value._ticks == value._ticks;
}

VString* VSystemTimeSpan::ToString()
{
    const int64_t ticks = value._ticks;
    // The magnitude as unsigned, so the minimum value has one too.
    const uint64_t magnitude = ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
    const uint64_t days = magnitude / kTicksPerDay;
    const uint64_t rest = magnitude % kTicksPerDay;
    char text[64];
    // `length` is the running write offset, and each later piece starts on the previous
    // terminator.
    int length = std::snprintf(text, sizeof(text), "%s", ticks < 0 ? "-" : "");
    // Days appear only when there are some, and the fraction likewise: one day, two hours and half
    // a second give "1.02:00:00.5000000".
    if (days != 0)
        length += std::snprintf(text + length, sizeof(text) - length, "%llu.", static_cast<unsigned long long>(days));
    length += std::snprintf(text + length, sizeof(text) - length, "%02llu:%02llu:%02llu", static_cast<unsigned long long>(rest / kTicksPerHour),
                            static_cast<unsigned long long>(rest / kTicksPerMinute % 60), static_cast<unsigned long long>(rest / kTicksPerSecond % 60));
    // The zero padding keeps the place value of the ticks; without it, 5 ticks would read as half
    // a second.
    if (const uint64_t fraction = rest % kTicksPerSecond; fraction != 0)
        std::snprintf(text + length, sizeof(text) - length, ".%07llu", static_cast<unsigned long long>(fraction));
    return Vaxo::NewStringUtf8(text);
}
