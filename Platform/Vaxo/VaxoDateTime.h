#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoTimeSpan.h"

// System.DateTimeKind.
enum class VDateTimeKind : int32_t
{
    Unspecified = 0,
    Utc = 1,
    Local = 2,
};

// System.DateTime: ticks of 100 ns since 0001-01-01 with the kind in the top two bits. Arithmetic
// keeps the kind; a result outside 0001-01-01 to 9999-12-31 raises ArgumentOutOfRangeException.
// Comparisons look at the ticks only. The binary form of a local time is its UTC ticks with the
// top bit set, so it reads back in the reader's time zone.
struct VSystemDateTime : VObject
{
    VDateTime value;

    static constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;
    static constexpr uint64_t kKindUtc = 1ull << 62;
    static constexpr uint64_t kKindLocal = 2ull << 62;
    static constexpr int64_t kUnixEpochTicks = 621355968000000000ll;
    static constexpr int64_t kMaxTicks = 3155378975999999999ll;

    // A date and time of the given kind; fields out of range raise ArgumentOutOfRangeException.
    static VDateTime New(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second, int32_t millisecond, VDateTimeKind kind);
    static VDateTime FromTicks(int64_t ticks, VDateTimeKind kind);
    static VDateTime get_UtcNow();
    static VDateTime get_Now();
    static VDateTime SpecifyKind(VDateTime value, VDateTimeKind kind);
    static VDateTime FromBinary(int64_t data);
    static bool IsLeapYear(int32_t year);
    static int32_t DaysInMonth(int32_t year, int32_t month);

    int64_t get_Ticks() { return static_cast<int64_t>(value.dateData & kTicksMask); }
    VDateTimeKind get_Kind();
    int32_t get_Year();
    int32_t get_Month();
    int32_t get_Day();
    int32_t get_DayOfYear();
    int32_t get_DayOfWeek() { return static_cast<int32_t>((get_Ticks() / VSystemTimeSpan::kTicksPerDay + 1) % 7); }
    int32_t get_Hour() { return static_cast<int32_t>(get_Ticks() / VSystemTimeSpan::kTicksPerHour % 24); }
    int32_t get_Minute() { return static_cast<int32_t>(get_Ticks() / VSystemTimeSpan::kTicksPerMinute % 60); }
    int32_t get_Second() { return static_cast<int32_t>(get_Ticks() / VSystemTimeSpan::kTicksPerSecond % 60); }
    int32_t get_Millisecond() { return static_cast<int32_t>(get_Ticks() / VSystemTimeSpan::kTicksPerMillisecond % 1000); }
    VDateTime get_Date();
    int64_t ToBinary();
    VDateTime ToUniversalTime();
    VDateTime ToLocalTime();

    VDateTime AddTicks(int64_t ticks);
    VDateTime AddMilliseconds(double value) { return AddScaled(value, 1); }
    VDateTime AddSeconds(double value) { return AddScaled(value, 1000); }
    VDateTime AddMinutes(double value) { return AddScaled(value, 60000); }
    VDateTime AddHours(double value) { return AddScaled(value, 3600000); }
    VDateTime AddDays(double value) { return AddScaled(value, 86400000); }
    VDateTime Add(VTimeSpan span) { return AddTicks(span._ticks); }
    VTimeSpan SubtractDate(VDateTime other);
    VDateTime SubtractSpan(VTimeSpan span);
    static VDateTime op_Addition(VDateTime date, VTimeSpan span);
    static VDateTime op_SubtractionSpan(VDateTime date, VTimeSpan span);
    static VTimeSpan op_Subtraction(VDateTime a, VDateTime b);
    static bool op_Equality(VDateTime a, VDateTime b) { return TicksOf(a) == TicksOf(b); }
    static bool op_Inequality(VDateTime a, VDateTime b) { return TicksOf(a) != TicksOf(b); }
    static bool op_LessThan(VDateTime a, VDateTime b) { return TicksOf(a) < TicksOf(b); }
    static bool op_GreaterThan(VDateTime a, VDateTime b) { return TicksOf(a) > TicksOf(b); }
    static int32_t Compare(VDateTime a, VDateTime b) { return TicksOf(a) < TicksOf(b) ? -1 : TicksOf(a) > TicksOf(b) ? 1 : 0; }

    bool Equals(VObject* other);
    int32_t GetHashCode() { return static_cast<int32_t>(get_Ticks()) ^ static_cast<int32_t>(get_Ticks() >> 32); }
    // The invariant culture's general form, "MM/dd/yyyy HH:mm:ss".
    VString* ToString();
    // A standard (d D f F g G M o O r R s t T u U Y) or custom format (VaxoDateTimeFormat.h).
    VString* ToStringWithFormat(VString* format);

    static int64_t TicksOf(VDateTime date) { return static_cast<int64_t>(date.dateData & kTicksMask); }

private:
    VDateTime AddScaled(double value, int64_t millisecondsPerUnit);
};

// A UTC value stays; a local or unspecified one is taken as local time and shifted by the time
// zone's offset at that time.
VDateTime DateTimeToUniversalTime(VDateTime value);
// The local time zone's offset from UTC, in ticks, at the UTC instant.
int64_t LocalOffsetTicksAtUtc(int64_t utcTicks);
