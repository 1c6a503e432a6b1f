/*
 * Represents a span of time as one signed 64-bit tick count, held bare in a value struct and boxed
 * in an object. The factories that take a double share one conversion, which gets the unit's
 * length in milliseconds. The getters derive their results from the same count by dividing by the
 * tick constants, and the instance arithmetic forwards to the static operators.
 */
#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"

// System.TimeSpan: a signed count of 100 ns ticks.
struct VTimeSpan
{
    int64_t _ticks;
};

// Its members, on the boxed form. From* round to whole milliseconds (FromTicks excepted); NaN
// raises System.ArgumentException and a span past the tick range System.OverflowException. The
// text is "[-][d.]hh:mm:ss[.fffffff]".
struct VSystemTimeSpan : VObject
{
    VTimeSpan value;

    static constexpr int64_t kTicksPerMillisecond = 10000;
    static constexpr int64_t kTicksPerSecond = 10000000;
    static constexpr int64_t kTicksPerMinute = 600000000;
    static constexpr int64_t kTicksPerHour = 36000000000;
    static constexpr int64_t kTicksPerDay = 864000000000;

    // Takes the count as it is, with no rounding and no range check.
    static VTimeSpan FromTicks(int64_t ticks) { return VTimeSpan { ticks }; }
    static VTimeSpan FromMilliseconds(double value) { return Interval(value, 1); }
    static VTimeSpan FromSeconds(double value) { return Interval(value, 1000); }
    static VTimeSpan FromMinutes(double value) { return Interval(value, 60000); }
    static VTimeSpan FromHours(double value) { return Interval(value, 3600000); }
    static VTimeSpan FromDays(double value) { return Interval(value, 86400000); }

    int64_t get_Ticks() { return value._ticks; }
    // Integer division truncates toward zero and a remainder keeps the dividend's sign, so the
    // parts of a negative span are negative or zero: -90 minutes reads as Hours -1 and Minutes
    // -30.
    int32_t get_Days() { return static_cast<int32_t>(value._ticks / kTicksPerDay); }
    int32_t get_Hours() { return static_cast<int32_t>(value._ticks / kTicksPerHour % 24); }
    int32_t get_Minutes() { return static_cast<int32_t>(value._ticks / kTicksPerMinute % 60); }
    int32_t get_Seconds() { return static_cast<int32_t>(value._ticks / kTicksPerSecond % 60); }
    int32_t get_Milliseconds() { return static_cast<int32_t>(value._ticks / kTicksPerMillisecond % 1000); }
    // The count becomes a double before the division, which keeps the fraction: 90 minutes gives
    // TotalHours 1.5, where get_Hours gives 1.
    double get_TotalDays() { return static_cast<double>(value._ticks) / kTicksPerDay; }
    double get_TotalHours() { return static_cast<double>(value._ticks) / kTicksPerHour; }
    double get_TotalMinutes() { return static_cast<double>(value._ticks) / kTicksPerMinute; }
    double get_TotalSeconds() { return static_cast<double>(value._ticks) / kTicksPerSecond; }
    double get_TotalMilliseconds() { return static_cast<double>(value._ticks) / kTicksPerMillisecond; }

    static VTimeSpan op_Addition(VTimeSpan a, VTimeSpan b);
    static VTimeSpan op_Subtraction(VTimeSpan a, VTimeSpan b);
    static VTimeSpan op_UnaryNegation(VTimeSpan a);
    static bool op_Equality(VTimeSpan a, VTimeSpan b) { return a._ticks == b._ticks; }
    static bool op_Inequality(VTimeSpan a, VTimeSpan b) { return a._ticks != b._ticks; }
    static bool op_LessThan(VTimeSpan a, VTimeSpan b) { return a._ticks < b._ticks; }
    static bool op_GreaterThan(VTimeSpan a, VTimeSpan b) { return a._ticks > b._ticks; }
    // Compares instead of subtracting, since the difference of two distant counts could overflow.
    static int32_t Compare(VTimeSpan a, VTimeSpan b) { return a._ticks < b._ticks ? -1 : a._ticks > b._ticks ? 1 : 0; }
    VTimeSpan Add(VTimeSpan other) { return op_Addition(value, other); }
    VTimeSpan Subtract(VTimeSpan other) { return op_Subtraction(value, other); }
    VTimeSpan Duration();

    bool Equals(VObject* other);
    // Folds the high half onto the low one, so equal spans hash alike; a count of -1 gives 0.
    int32_t GetHashCode() { return static_cast<int32_t>(value._ticks) ^ static_cast<int32_t>(value._ticks >> 32); }
    VString* ToString();

private:
    static VTimeSpan Interval(double value, double millisecondsPerUnit);
};
