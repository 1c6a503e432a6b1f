/*
 * Implements calendar dates on a single 64-bit value, with 100 ns ticks in the low 62 bits and the
 * kind in the top two. Construction and arithmetic check the tick range and then put the kind bits
 * back, while the calendar getters split the ticks into year, month and day on each call.
 * Conversions between UTC and local time, the clock reading for Now and the binary form all take
 * their offset from LocalOffsetTicksAtUtc, which asks the C library for the system time zone.
 */
#include "Platform/Vaxo/VaxoDateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>

#include "Platform/Vaxo/VaxoDateTimeFormat.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoList.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

namespace
{
constexpr int64_t kTicksPerDay = VSystemTimeSpan::kTicksPerDay;
// Entry m - 1 holds the days before month m and entry m the days through its end, so a month's
// length is the difference of neighbours. The thirteenth entry is the year's length, which ends
// the month search in CivilDateOf.
constexpr int32_t kDaysToMonth365[13] = { 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365 };
constexpr int32_t kDaysToMonth366[13] = { 0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366 };
// The binary form of a local time: its UTC ticks, negative ones wrapped below this ceiling.
constexpr int64_t kTicksCeiling = 0x4000000000000000ll;
constexpr uint64_t kLocalBinaryMask = 0x8000000000000000ull;

int64_t UnixTicksNow()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return VSystemDateTime::kUnixEpochTicks + static_cast<int64_t>(now.tv_sec) * 10000000 + now.tv_nsec / 100;
}

// Days from 0001-01-01 to 1 January of the year, counting leap days of the completed years only.
// For 2001, y is 2000: 730000 + 500 - 20 + 5 = 730485.
int64_t DaysBeforeYear(int32_t year)
{
    const int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400;
}

const int32_t* DaysToMonth(int32_t year) { return VSystemDateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365; }

struct CivilDate
{
    int32_t year;
    int32_t month;
    int32_t day;
    int32_t dayOfYear;
};

// Takes whole periods of `length` days (at most `most`) off the days; answers how many.
int64_t TakePeriods(int64_t& days, int64_t length, int64_t most)
{
    const int64_t periods = std::min(days / length, most);
    days -= periods * length;
    return periods;
}

CivilDate CivilDateOf(int64_t ticks)
{
    // The last day of a 400-year or 4-year cycle is the leap day that the 100- and 1-year periods leave over.
    int64_t days = ticks / kTicksPerDay;
    const int64_t quadCenturies = TakePeriods(days, 146097, INT64_MAX);
    // The cap of 3 matters on a cycle's last day. For 31 December 400, days is 146096, which
    // divides by 36524 exactly 4 times; capped, it leaves 36524, then 24 four-year cycles leave
    // 1460, and 3 years leave 365. The year is 300 + 96 + 3 + 1 = 400, and day index 365 is its 31
    // December.
    const int64_t centuries = TakePeriods(days, 36524, 3);
    const int64_t quadYears = TakePeriods(days, 1461, INT64_MAX);
    const int64_t years = TakePeriods(days, 365, 3);
    const int32_t year = static_cast<int32_t>(quadCenturies * 400 + centuries * 100 + quadYears * 4 + years + 1);
    const int32_t* toMonth = DaysToMonth(year);
    int32_t month = 1;
    // Here days is the zero-based day of the year. Index 59 stops at month 2 in a leap year (59 <
    // 60), giving 29 February, but moves on to month 3 otherwise, giving 1 March.
    while (days >= toMonth[month])
        ++month;
    return CivilDate { year, month, static_cast<int32_t>(days - toMonth[month - 1] + 1), static_cast<int32_t>(days + 1) };
}

[[noreturn]] void RaiseUnrepresentable()
{
    Vaxo::RaiseCoreException("ArgumentOutOfRangeException", "The added or subtracted value results in an un-representable DateTime.");
}

// Range-checks before combining, because a negative or oversized tick count would spill into the
// kind bits. The result keeps the kind of kindOf.
VDateTime WithTicks(VDateTime kindOf, int64_t ticks)
{
    if (ticks < 0 || ticks > VSystemDateTime::kMaxTicks)
        RaiseUnrepresentable();
    return VDateTime { static_cast<uint64_t>(ticks) | (kindOf.dateData & ~VSystemDateTime::kTicksMask) };
}

uint64_t KindBits(VDateTimeKind kind)
{
    // The unsigned comparison also rejects negative values, which become very large.
    if (static_cast<uint32_t>(kind) > static_cast<uint32_t>(VDateTimeKind::Local))
        Vaxo::RaiseCoreException("ArgumentException", "Invalid DateTimeKind value.");
    return static_cast<uint64_t>(kind) << 62;
}
}

VDateTime VSystemDateTime::New(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second, int32_t millisecond, VDateTimeKind kind)
{
    // The year and month tests come first so that DaysInMonth is reached only with values it
    // accepts, and the error stays this one rather than its own.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        Vaxo::RaiseCoreException("ArgumentOutOfRangeException", "Year, Month, and Day parameters describe an un-representable DateTime.");
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        Vaxo::RaiseCoreException("ArgumentOutOfRangeException", "Hour, Minute, and Second parameters describe an un-representable DateTime.");
    if (millisecond < 0 || millisecond > 999)
        Vaxo::RaiseArgumentOutOfRange("millisecond");
    // The month table already counts the leap day. For 1 March 2024: 738885 + 60 + 1 - 1 = 738945
    // days.
    const int64_t days = DaysBeforeYear(year) + DaysToMonth(year)[month - 1] + day - 1;
    const int64_t ticks = days * kTicksPerDay + hour * VSystemTimeSpan::kTicksPerHour + minute * VSystemTimeSpan::kTicksPerMinute
                        + second * VSystemTimeSpan::kTicksPerSecond + millisecond * VSystemTimeSpan::kTicksPerMillisecond;
    return VDateTime { static_cast<uint64_t>(ticks) | KindBits(kind) };
}

VDateTime VSystemDateTime::FromTicks(int64_t ticks, VDateTimeKind kind)
{
    if (ticks < 0 || ticks > kMaxTicks)
        Vaxo::RaiseArgumentOutOfRange("ticks");
    return VDateTime { static_cast<uint64_t>(ticks) | KindBits(kind) };
}

VDateTime VSystemDateTime::get_UtcNow() { return VDateTime { static_cast<uint64_t>(UnixTicksNow()) | kKindUtc }; }

VDateTime VSystemDateTime::get_Now()
{
    // The clock is read once, so the ticks and the offset belong to the same instant.
    const int64_t utc = UnixTicksNow();
    return VDateTime { static_cast<uint64_t>(utc + LocalOffsetTicksAtUtc(utc)) | kKindLocal };
}

VDateTime VSystemDateTime::SpecifyKind(VDateTime value, VDateTimeKind kind) { return VDateTime { (value.dateData & kTicksMask) | KindBits(kind) }; }

bool VSystemDateTime::IsLeapYear(int32_t year)
{
    if (year < 1 || year > 9999)
        Vaxo::RaiseArgumentOutOfRange("year");
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int32_t VSystemDateTime::DaysInMonth(int32_t year, int32_t month)
{
    if (month < 1 || month > 12)
        Vaxo::RaiseArgumentOutOfRange("month");
    const int32_t* toMonth = DaysToMonth(year);
    return toMonth[month] - toMonth[month - 1];
}

VDateTimeKind VSystemDateTime::get_Kind() { return static_cast<VDateTimeKind>(value.dateData >> 62 & 3); }

int32_t VSystemDateTime::get_Year() { return CivilDateOf(get_Ticks()).year; }
int32_t VSystemDateTime::get_Month() { return CivilDateOf(get_Ticks()).month; }
int32_t VSystemDateTime::get_Day() { return CivilDateOf(get_Ticks()).day; }
int32_t VSystemDateTime::get_DayOfYear() { return CivilDateOf(get_Ticks()).dayOfYear; }

// Drops the time of day and keeps the kind.
VDateTime VSystemDateTime::get_Date() { return WithTicks(value, get_Ticks() - get_Ticks() % kTicksPerDay); }

// Values that aren't local are stored as they are. Local ones are stored as UTC ticks with the top
// bit set, so reading them under another time zone gives the same instant in that zone's time.
int64_t VSystemDateTime::ToBinary()
{
    if (get_Kind() != VDateTimeKind::Local)
        return static_cast<int64_t>(value.dateData);
    int64_t ticks = get_Ticks() - LocalOffsetTicksAtUtc(TicksOf(DateTimeToUniversalTime(value)));
    // A local time near year 1 can fall before tick 0 in UTC. Adding 2^62 keeps it within the low
    // 62 bits, clear of the flag; -1 becomes 2^62 - 1.
    if (ticks < 0)
        ticks += kTicksCeiling;
    return static_cast<int64_t>(static_cast<uint64_t>(ticks) | kLocalBinaryMask);
}

VDateTime VSystemDateTime::FromBinary(int64_t data)
{
    const uint64_t bits = static_cast<uint64_t>(data);
    if ((bits & kLocalBinaryMask) != 0)
    {
        int64_t utc = static_cast<int64_t>(bits & kTicksMask);
        // Undoes the wrap made by ToBinary: values within one day of the ceiling stand for
        // negative ticks.
        if (utc > kTicksCeiling - kTicksPerDay)
            utc -= kTicksCeiling;
        // The offset applied is the current system's, which can push the result past either end of
        // the range; it is then clamped instead of raising.
        int64_t local = utc + LocalOffsetTicksAtUtc(utc);
        if (local < 0)
            local = 0;
        else if (local > kMaxTicks)
            local = kMaxTicks;
        return VDateTime { static_cast<uint64_t>(local) | kKindLocal };
    }
    if (static_cast<int64_t>(bits & kTicksMask) > kMaxTicks)
        Vaxo::RaiseCoreException("ArgumentException", "The binary data must result in a DateTime with ticks between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    return VDateTime { bits };
}

VDateTime VSystemDateTime::ToUniversalTime() { return DateTimeToUniversalTime(value); }

// A value of unspecified kind is taken as UTC here, whereas DateTimeToUniversalTime takes it as
// local. Results past the range are clamped to its ends.
VDateTime VSystemDateTime::ToLocalTime()
{
    if (get_Kind() == VDateTimeKind::Local)
        return value;
    const int64_t local = get_Ticks() + LocalOffsetTicksAtUtc(get_Ticks());
    return VDateTime { static_cast<uint64_t>(local < 0 ? 0 : local > kMaxTicks ? kMaxTicks : local) | kKindLocal };
}

VDateTime VSystemDateTime::AddTicks(int64_t ticks)
{
    int64_t sum = 0;
    // Catches 64-bit wraparound, which could otherwise land back inside the range that WithTicks
    // accepts.
    if (__builtin_add_overflow(get_Ticks(), ticks, &sum))
        RaiseUnrepresentable();
    return WithTicks(value, sum);
}

VDateTime VSystemDateTime::AddScaled(double amount, int64_t millisecondsPerUnit)
{
    // Rounds to whole milliseconds, halves away from zero, since the later cast truncates: 1.5 ms
    // becomes 2.0 and gives 2, -1.5 becomes -2.0 and gives -2.
    const double milliseconds = amount * static_cast<double>(millisecondsPerUnit) + (amount >= 0 ? 0.5 : -0.5);
    constexpr double kMaxMilliseconds = static_cast<double>(kMaxTicks / VSystemTimeSpan::kTicksPerMillisecond);
    // Written as a negated test so that NaN, for which both comparisons are false, is rejected
    // too. The bound also keeps the cast and the multiplication below from overflowing.
    if (!(milliseconds > -kMaxMilliseconds && milliseconds < kMaxMilliseconds))
        Vaxo::RaiseArgumentOutOfRange("value");
    return AddTicks(static_cast<int64_t>(milliseconds) * VSystemTimeSpan::kTicksPerMillisecond);
}

VTimeSpan VSystemDateTime::SubtractDate(VDateTime other) { return op_Subtraction(value, other); }
VDateTime VSystemDateTime::SubtractSpan(VTimeSpan span) { return op_SubtractionSpan(value, span); }

VDateTime VSystemDateTime::op_Addition(VDateTime date, VTimeSpan span)
{
    int64_t sum = 0;
    if (__builtin_add_overflow(TicksOf(date), span._ticks, &sum))
        RaiseUnrepresentable();
    return WithTicks(date, sum);
}

VDateTime VSystemDateTime::op_SubtractionSpan(VDateTime date, VTimeSpan span)
{
    int64_t difference = 0;
    // Subtracts directly rather than adding the negated span, because the smallest 64-bit value
    // has no negation.
    if (__builtin_sub_overflow(TicksOf(date), span._ticks, &difference))
        RaiseUnrepresentable();
    return WithTicks(date, difference);
}

// Compares raw ticks without converting kinds, so a UTC and a local operand differ by their clock
// readings, not by elapsed time. Both fit in 62 bits, so the difference can't overflow.
VTimeSpan VSystemDateTime::op_Subtraction(VDateTime a, VDateTime b) { return VTimeSpan { TicksOf(a) - TicksOf(b) }; }

// Kind is ignored: a UTC and a local value with the same ticks are equal. An object of another
// class is unequal, not an error.
bool VSystemDateTime::Equals(VObject* other)
{
    return other != nullptr && other->klass == VClassOf<VSystemDateTime>::Get() && TicksOf(static_cast<VSystemDateTime*>(other)->value) == get_Ticks();
}

VString* VSystemDateTime::ToString() { return FormatDateTime(value, u"G"); }

VString* VSystemDateTime::ToStringWithFormat(VString* format)
{
    return FormatDateTime(value, std::u16string(Vaxo::StringChars(format), static_cast<size_t>(Vaxo::StringLength(format))));
}

VDateTime DateTimeToUniversalTime(VDateTime value)
{
    // Only values already marked UTC pass through; unspecified ones are converted as if local.
    if ((value.dateData & ~VSystemDateTime::kTicksMask) == VSystemDateTime::kKindUtc)
        return value;
    // The offset at the local reading of the ticks: exact but for the hour a clock change repeats or skips.
    const int64_t ticks = static_cast<int64_t>(value.dateData & VSystemDateTime::kTicksMask);
    const int64_t utcTicks = ticks - LocalOffsetTicksAtUtc(ticks);
    return VDateTime { static_cast<uint64_t>(utcTicks) | VSystemDateTime::kKindUtc };
}

// The offset is positive east of UTC and includes daylight saving time in force at that instant,
// so it must be looked up for each date. Two hours ahead gives 7200 s, or 72,000,000,000 ticks.
int64_t LocalOffsetTicksAtUtc(int64_t utcTicks)
{
    const time_t seconds = static_cast<time_t>((utcTicks - VSystemDateTime::kUnixEpochTicks) / VSystemTimeSpan::kTicksPerSecond);
    tm local {};
    localtime_r(&seconds, &local);
    return static_cast<int64_t>(local.tm_gmtoff) * VSystemTimeSpan::kTicksPerSecond;
}
