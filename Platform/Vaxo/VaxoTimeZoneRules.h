#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A time zone's offsets from UTC as the system's time-zone database (TZif files, RFC 8536) holds
// them: the transitions it lists, then its POSIX rule for the instants after the last one.
namespace Vaxo
{
struct PosixRuleDate
{
    enum Kind : uint8_t { JulianNoLeap, ZeroBasedDay, MonthWeekDay } kind = MonthWeekDay;
    int32_t day = 0;    // Jn: 1-365; n: 0-365; Mm.w.d: the weekday 0 (Sunday) - 6
    int32_t month = 0;  // Mm.w.d
    int32_t week = 0;   // Mm.w.d: 1-5, 5 the last
    int32_t time = 7200;   // seconds after local midnight, may be negative or past a day
};

// "CET-1CEST,M3.5.0,M10.5.0/3": the offsets are seconds east of UTC (the text counts west).
struct PosixTimeZone
{
    int32_t standardOffset = 0;
    bool hasDaylight = false;
    int32_t daylightOffset = 0;
    PosixRuleDate start;
    PosixRuleDate end;
};

struct TimeZoneRules
{
    std::vector<int64_t> transitions;   // UTC seconds since 1970, ascending
    std::vector<int32_t> offsets;       // the offset from each transition on
    int32_t initialOffset = 0;          // before the first transition
    bool hasRule = false;
    PosixTimeZone rule;                 // after the last transition
};

// False for text that is no POSIX time-zone rule.
bool ParsePosixTimeZone(const std::string& text, PosixTimeZone& zone);
int32_t PosixOffsetAt(const PosixTimeZone& zone, int64_t utcSeconds);

// False for bytes that are no TZif data (a bad magic, counts past the end).
bool ReadTimeZoneRules(const std::string& bytes, TimeZoneRules& rules);
int32_t UtcOffsetAt(const TimeZoneRules& rules, int64_t utcSeconds);
}
