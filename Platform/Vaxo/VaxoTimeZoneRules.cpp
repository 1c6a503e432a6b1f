/*
 * Turns TZif bytes into a list of transitions plus an optional POSIX rule, and finds the UTC
 * offset in force at an instant. The reader checks counts and sizes before it touches a block, and
 * hands the footer text to the rule parser. A lookup searches the transitions by bisection and
 * moves to the rule for instants from the last transition on, or for all instants when there are
 * none. The rule's dates are evaluated per year with calendar arithmetic that counts days from
 * 1970. Nothing is shared between calls.
 */
#include "Platform/Vaxo/VaxoTimeZoneRules.h"

#include <algorithm>
#include <cctype>

namespace Vaxo
{
namespace
{
constexpr int64_t kSecondsPerDay = 86400;

// Rounds toward negative infinity for instants before 1970: second -1 belongs to day -1, while
// plain division would give day 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int64_t year, int32_t month, int32_t day)
{
    // Years are counted from March here, which puts the leap day at a year's end; January and
    // February therefore belong to the year before.
    year -= month <= 2 ? 1 : 0;
    const int64_t era = FloorDiv(year, 400);
    const int64_t yearOfEra = year - era * 400;
    // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: April gives
    // 155 / 5 = 31.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days. For 1970-01-01 the era is 4 and dayOfEra 135080, so
    // 584388 + 135080 - 719468 gives 0.
    return era * 146097 + dayOfEra - 719468;
}

int64_t YearOfDays(int64_t days)
{
    days += 719468;
    const int64_t era = FloorDiv(days, 146097);
    const int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days passed so far, so that dividing by 365 cannot run into the next
    // year.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    // Month indexes 10 and 11 are January and February, which belong to the next calendar year.
    // Day 0 gives era 4, yearOfEra 369 and monthIndex 10, hence 1970.
    return yearOfEra + era * 400 + (monthIndex >= 10 ? 1 : 0);
}

bool IsLeapYear(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int32_t DaysInMonth(int64_t year, int32_t month)
{
    static const int32_t kDays[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    // The month must be 1 to 12, which the rule parser ensures; it indexes the table directly.
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The local midnight, in seconds since 1970 as if local time were UTC, of the rule's day in the year.
int64_t RuleDaySeconds(int64_t year, const PosixRuleDate& date)
{
    const int64_t january1 = DaysFromCivil(year, 1, 1);
    int64_t days = 0;
    switch (date.kind)
    {
        // This form never counts February 29, so day 60 is March 1 in every year; in a leap year
        // one day is added from there on.
        case PosixRuleDate::JulianNoLeap: days = january1 + date.day - 1 + (IsLeapYear(year) && date.day >= 60 ? 1 : 0); break;
        // This form counts February 29: day 59 is that date in a leap year and March 1 in others.
        case PosixRuleDate::ZeroBasedDay: days = january1 + date.day; break;
        case PosixRuleDate::MonthWeekDay:
        {
            const int64_t first = DaysFromCivil(year, date.month, 1);
            // The second remainder step keeps the weekday in 0 to 6 for days before 1970, where
            // the first one can be negative.
            const int64_t weekdayOfFirst = ((first + 4) % 7 + 7) % 7;   // 1970-01-01 was a Thursday
            // Finds the first such weekday and adds whole weeks. M10.5.0 in 2024: October 1 is a
            // Tuesday (2), so the first Sunday is October 6 and four weeks more pass the month's
            // end; the loop steps back to October 27.
            days = first + (date.day - weekdayOfFirst + 7) % 7 + (date.week - 1) * 7;
            while (days >= first + DaysInMonth(year, date.month))
                days -= 7;
            break;
        }
    }
    // The rule's own time of day is added here, and it can move the result to a neighbouring day.
    return days * kSecondsPerDay + date.time;
}

// A small reader over the rule text.
struct RuleText
{
    // Held by reference, so the string must outlive the reader. A failed read does not move the
    // position back; the callers give up instead.
    const std::string& text;
    size_t at = 0;

    bool AtEnd() const { return at >= text.size(); }
    // The null character at the end fails the digit and letter tests and matches no character the
    // parser takes, so the loops need no end test of their own.
    char Peek() const { return AtEnd() ? '\0' : text[at]; }
    bool Take(char c)
    {
        if (Peek() != c)
            return false;
        ++at;
        return true;
    }
    bool Number(int32_t& value, int32_t maximum)
    {
        if (!std::isdigit(static_cast<unsigned char>(Peek())))
            return false;
        value = 0;
        // Stops as soon as the value passes the maximum, so a long run of digits cannot overflow.
        while (std::isdigit(static_cast<unsigned char>(Peek())) && value <= maximum)
            value = value * 10 + (text[at++] - '0');
        return value <= maximum;
    }
    bool Name()
    {
        size_t start = at;
        if (Take('<'))
        {
            while (!AtEnd() && Peek() != '>')
                ++at;
            // The length includes both brackets, so "<+03>" passes and "<>" does not.
            return Take('>') && at - start > 2;
        }
        while (std::isalpha(static_cast<unsigned char>(Peek())))
            ++at;
        return at - start >= 3;
    }
    // [+-]hh[:mm[:ss]] in seconds.
    bool Time(int32_t& seconds, int32_t maximumHours)
    {
        const int32_t sign = Take('-') ? -1 : 1;
        if (sign > 0)
            Take('+');
        int32_t hours = 0;
        int32_t minutes = 0;
        int32_t secs = 0;
        if (!Number(hours, maximumHours))
            return false;
        // Minutes and seconds are optional, but a colon must be followed by a number: "5:30" gives
        // 19800 seconds and "5:" fails.
        if (Take(':') && (!Number(minutes, 59) || (Take(':') && !Number(secs, 59))))
            return false;
        seconds = sign * (hours * 3600 + minutes * 60 + secs);
        return true;
    }
    bool Date(PosixRuleDate& date)
    {
        bool read = false;
        if (Take('J'))
        {
            date.kind = PosixRuleDate::JulianNoLeap;
            read = Number(date.day, 365) && date.day >= 1;
        }
        else if (Take('M'))
        {
            date.kind = PosixRuleDate::MonthWeekDay;
            read = Number(date.month, 12) && date.month >= 1 && Take('.') && Number(date.week, 5) && date.week >= 1 && Take('.') && Number(date.day, 6);
        }
        else
        {
            date.kind = PosixRuleDate::ZeroBasedDay;
            read = Number(date.day, 365);
        }
        // Two o'clock holds unless a "/time" follows; that time may have up to 167 hours either
        // way.
        date.time = 7200;
        return read && (!Take('/') || Time(date.time, 167));
    }
};

uint32_t ReadU32(const std::string& bytes, size_t at)
{
    // The file is big-endian. The casts to uint8_t stop a byte above 127 from being sign-extended,
    // and callers check the bounds first.
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24 | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16
         | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8 | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3]));
}

int64_t ReadTime(const std::string& bytes, size_t at, size_t width)
{
    // The cast to a signed 32-bit value keeps times before 1970 negative when they are widened.
    if (width == 4)
        return static_cast<int32_t>(ReadU32(bytes, at));
    return static_cast<int64_t>(static_cast<uint64_t>(ReadU32(bytes, at)) << 32 | ReadU32(bytes, at + 4));
}

struct TzifCounts
{
    // Stands in the order of the header's fields; ReadCounts fills it by position, so the order
    // must not change.
    uint32_t isUtc, isStandard, leaps, times, types, chars;

    size_t DataSize(size_t timeWidth) const
    {
        // Per transition a time and a one-byte type index, per type six bytes, then the name
        // characters, the leap records and one flag byte per indicator. One type with four
        // characters and nothing else takes 10 bytes.
        return times * timeWidth + times + types * 6u + chars + leaps * (timeWidth + 4) + isStandard + isUtc;
    }
};

bool ReadCounts(const std::string& bytes, size_t at, TzifCounts& counts)
{
    if (bytes.size() < at + 44 || bytes.compare(at, 4, "TZif") != 0)
        return false;
    counts = { ReadU32(bytes, at + 20), ReadU32(bytes, at + 24), ReadU32(bytes, at + 28), ReadU32(bytes, at + 32), ReadU32(bytes, at + 36), ReadU32(bytes, at + 40) };
    // These limits keep DataSize small enough not to wrap, on which the size check in ReadBlock
    // relies.
    return counts.types > 0 && counts.times < (1u << 20) && counts.types < 256 && counts.chars < (1u << 16) && counts.leaps < (1u << 16)
        && counts.isUtc <= counts.types && counts.isStandard <= counts.types;
}

bool ReadBlock(const std::string& bytes, size_t at, const TzifCounts& counts, size_t timeWidth, TimeZoneRules& rules)
{
    // This one check covers the reads of times, indices and types below.
    if (bytes.size() < at + counts.DataSize(timeWidth))
        return false;
    const size_t typeIndices = at + counts.times * timeWidth;
    const size_t types = typeIndices + counts.times;
    auto offsetOfType = [&](uint32_t type) { return static_cast<int32_t>(ReadU32(bytes, types + type * 6u)); };
    rules.transitions.clear();
    rules.offsets.clear();
    for (uint32_t i = 0; i < counts.times; ++i)
    {
        const uint32_t type = static_cast<uint8_t>(bytes[typeIndices + i]);
        // A larger index would read past the type table.
        if (type >= counts.types)
            return false;
        rules.transitions.push_back(ReadTime(bytes, at + i * timeWidth, timeWidth));
        rules.offsets.push_back(offsetOfType(type));
    }
    rules.initialOffset = offsetOfType(0);
    // UtcOffsetAt bisects the list, so unsorted times are refused.
    return std::is_sorted(rules.transitions.begin(), rules.transitions.end());
}
}

bool ParsePosixTimeZone(const std::string& text, PosixTimeZone& zone)
{
    RuleText rule { text };
    zone = PosixTimeZone {};
    int32_t westOffset = 0;
    if (!rule.Name() || !rule.Time(westOffset, 24))
        return false;
    // The text counts west as positive: "CET-1" reads as -3600 and becomes 3600 east.
    zone.standardOffset = -westOffset;
    if (rule.AtEnd())
        return true;
    if (!rule.Name())
        return false;
    zone.hasDaylight = true;
    // Daylight time is one hour ahead unless the text gives its own offset.
    zone.daylightOffset = zone.standardOffset + 3600;
    if (rule.Peek() != ',' && !rule.AtEnd())
    {
        if (!rule.Time(westOffset, 24))
            return false;
        zone.daylightOffset = -westOffset;
    }
    if (rule.AtEnd())
    {
        // No dates: the United States' rule, as POSIX leaves it to the implementation.
        zone.start = { PosixRuleDate::MonthWeekDay, 0, 3, 2, 7200 };
        zone.end = { PosixRuleDate::MonthWeekDay, 0, 11, 1, 7200 };
        return true;
    }
    // Both dates are needed and nothing may follow them. A failed parse can leave the zone partly
    // filled, so the result has to be checked.
    return rule.Take(',') && rule.Date(zone.start) && rule.Take(',') && rule.Date(zone.end) && rule.AtEnd();
}

int32_t PosixOffsetAt(const PosixTimeZone& zone, int64_t utcSeconds)
{
    if (!zone.hasDaylight)
        return zone.standardOffset;
    const int64_t year = YearOfDays(FloorDiv(utcSeconds + zone.standardOffset, kSecondsPerDay));
    // The start is read on the standard clock, the end on the daylight clock.
    const int64_t start = RuleDaySeconds(year, zone.start) - zone.standardOffset;
    // For "CET-1CEST,M3.5.0,M10.5.0/3" in 2024, the start is March 31 02:00 less one hour and the
    // end October 27 03:00 less two, both 01:00 UTC.
    const int64_t end = RuleDaySeconds(year, zone.end) - zone.daylightOffset;
    // South of the equator the start comes later in the year than the end, so daylight time is
    // everything outside the stretch from end to start.
    const bool daylight = start < end ? (utcSeconds >= start && utcSeconds < end) : !(utcSeconds >= end && utcSeconds < start);
    return daylight ? zone.daylightOffset : zone.standardOffset;
}

bool ReadTimeZoneRules(const std::string& bytes, TimeZoneRules& rules)
{
    rules = TimeZoneRules {};
    TzifCounts counts;
    if (!ReadCounts(bytes, 0, counts))
        return false;
    // A zero version byte means there is only the block with 32-bit times and no footer.
    if (bytes[4] == '\0')
        return ReadBlock(bytes, 44, counts, 4, rules);
    // Version 2 and later repeat the data with 64-bit times, then give the rule as a footer.
    const size_t second = 44 + counts.DataSize(4);
    if (!ReadCounts(bytes, second, counts) || !ReadBlock(bytes, second + 44, counts, 8, rules))
        return false;
    const size_t footer = second + 44 + counts.DataSize(8);
    // The footer is a rule between two newlines. With nothing between them footerEnd equals footer
    // + 1, and hasRule stays false; the transitions are still used.
    const size_t footerEnd = footer + 1 < bytes.size() ? bytes.find('\n', footer + 1) : std::string::npos;
    if (footer < bytes.size() && bytes[footer] == '\n' && footerEnd != std::string::npos && footerEnd > footer + 1)
        rules.hasRule = ParsePosixTimeZone(bytes.substr(footer + 1, footerEnd - footer - 1), rules.rule);
    return true;
}

int32_t UtcOffsetAt(const TimeZoneRules& rules, int64_t utcSeconds)
{
    if (rules.transitions.empty() || utcSeconds < rules.transitions.front())
        return rules.transitions.empty() && rules.hasRule ? PosixOffsetAt(rules.rule, utcSeconds) : rules.initialOffset;
    // Without a rule the last listed offset stays in force, through the search below.
    if (utcSeconds >= rules.transitions.back() && rules.hasRule)
        return PosixOffsetAt(rules.rule, utcSeconds);
    // Finds the first transition later than the instant, so the one before it applies, and an
    // instant equal to a transition already has the new offset. The test against the first
    // transition above keeps the index from falling below 0.
    const size_t after = static_cast<size_t>(std::upper_bound(rules.transitions.begin(), rules.transitions.end(), utcSeconds) - rules.transitions.begin());
    return rules.offsets[after - 1];
}
}
