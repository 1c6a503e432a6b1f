/*
 * Checks time zone conversion at three levels: the managed zone class using the system's zone
 * database, the parser for POSIX rule strings, and the reader for binary zone files. The
 * conversion cases come mostly in pairs, one just before a change of offset and one at it, so an
 * error of one second or a wrong direction shows. The last test builds its file byte by byte and
 * so does not depend on the installed database.
 */
#include <cstdlib>
#include <string>

#include "Platform/Vaxo/VaxoTimeZoneInfo.h"
#include "Platform/Vaxo/VaxoTimeZoneRules.h"
#include "VaxoTestRuntime.h"

namespace
{
VDateTime Utc(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second)
{
    return VSystemDateTime::New(year, month, day, hour, minute, second, 0, VDateTimeKind::Utc);
}

// Formatting is a member of the managed DateTime, so the raw value is placed in one on the stack.
// The text leaves out the kind, which tests must check separately.
std::string Shown(VDateTime value)
{
    VSystemDateTime boxed {};
    boxed.value = value;
    return Vaxo::StringToUtf8(boxed.ToStringWithFormat(Utf8("yyyy-MM-dd HH:mm:ss")));
}

// Zone files store numbers with the highest byte first. Shifting gives that order on any host:
// 1000 becomes 00 00 03 E8.
std::string BigEndian(uint32_t value)
{
    return { static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8), static_cast<char>(value) };
}
}

TEST_F(VaxoTest, TimeZonesConvertAcrossTheirDaylightChanges)
{
    struct Case
    {
        const char* zone;
        VDateTime utc;
        const char* local;
    };
    // Berlin changes at 01:00 UTC: in March the local clock jumps from 01:59:59 to 03:00:00, and
    // in October it goes from 02:59:59 back to 02:00:00, so that local hour occurs twice. New York
    // changes at 02:00 local time, which is 07:00 UTC in March and 06:00 UTC in November.
    const Case cases[] = {
        { "Europe/Berlin", Utc(2024, 3, 31, 0, 59, 59), "2024-03-31 01:59:59" },
        { "Europe/Berlin", Utc(2024, 3, 31, 1, 0, 0), "2024-03-31 03:00:00" },
        { "Europe/Berlin", Utc(2024, 10, 27, 0, 59, 59), "2024-10-27 02:59:59" },
        { "Europe/Berlin", Utc(2024, 10, 27, 1, 0, 0), "2024-10-27 02:00:00" },
        { "America/New_York", Utc(2024, 3, 10, 6, 59, 59), "2024-03-10 01:59:59" },
        { "America/New_York", Utc(2024, 3, 10, 7, 0, 0), "2024-03-10 03:00:00" },
        { "America/New_York", Utc(2024, 11, 3, 5, 59, 59), "2024-11-03 01:59:59" },
        { "America/New_York", Utc(2024, 11, 3, 6, 0, 0), "2024-11-03 01:00:00" },
        // Southern summer spans the new year.
        { "Australia/Sydney", Utc(2024, 4, 6, 15, 59, 59), "2024-04-07 02:59:59" },
        { "Australia/Sydney", Utc(2024, 4, 6, 16, 0, 0), "2024-04-07 02:00:00" },
        { "Australia/Sydney", Utc(2025, 1, 1, 0, 0, 0), "2025-01-01 11:00:00" },
        // Past the listed transitions the zone's rule decides.
        { "Europe/Berlin", Utc(2100, 7, 1, 12, 0, 0), "2100-07-01 14:00:00" },
        { "Europe/Berlin", Utc(2100, 1, 1, 12, 0, 0), "2100-01-01 13:00:00" },
        { "America/New_York", Utc(2100, 7, 1, 12, 0, 0), "2100-07-01 08:00:00" },
        // Before them, the zone's first local time (Berlin's mean solar time).
        { "Europe/Berlin", Utc(1800, 1, 1, 0, 0, 0), "1800-01-01 00:53:28" },
        { "Asia/Kolkata", Utc(2024, 6, 1, 0, 0, 0), "2024-06-01 05:30:00" },
        { "UTC", Utc(2024, 6, 1, 0, 0, 0), "2024-06-01 00:00:00" },
    };
    for (const Case& c : cases)
    {
        VSystemTimeZoneInfo* zone = VSystemTimeZoneInfo::FindSystemTimeZoneById(Utf8(c.zone));
        VDateTime local = VSystemTimeZoneInfo::ConvertTimeFromUtc(c.utc, zone);
        EXPECT_EQ(Shown(local), c.local) << c.zone << " " << Shown(c.utc);
        // The bits above the ticks hold the kind; all zero means unspecified.
        EXPECT_EQ(local.dateData & ~VSystemDateTime::kTicksMask, 0u) << "an unspecified kind";
    }
    // An unspecified time is taken as UTC, so midnight becomes 02:00 in Berlin's summer. A time
    // marked Local is refused, as is a null zone.
    VDateTime unspecified = VSystemDateTime::New(2024, 7, 1, 0, 0, 0, 0, VDateTimeKind::Unspecified);
    EXPECT_EQ(Shown(VSystemTimeZoneInfo::ConvertTimeFromUtc(unspecified, VSystemTimeZoneInfo::FindSystemTimeZoneById(Utf8("Europe/Berlin")))), "2024-07-01 02:00:00");
    VDateTime local = VSystemDateTime::New(2024, 7, 1, 0, 0, 0, 0, VDateTimeKind::Local);
    EXPECT_THROW(VSystemTimeZoneInfo::ConvertTimeFromUtc(local, VSystemTimeZoneInfo::get_Utc()), VaxoExceptionWrapper);
    EXPECT_THROW(VSystemTimeZoneInfo::ConvertTimeFromUtc(unspecified, nullptr), VaxoExceptionWrapper);
    EXPECT_EQ(VSystemTimeZoneInfo::FindSystemTimeZoneById(Utf8("America/New_York"))->GetUtcOffset(Utc(2024, 1, 1, 0, 0, 0))._ticks, -5 * VSystemTimeSpan::kTicksPerHour);
}

TEST_F(VaxoTest, SystemTimeZonesAreTheDatabaseFilesById)
{
    VList<VSystemTimeZoneInfo*>* zones = VSystemTimeZoneInfo::GetSystemTimeZones();
    std::vector<std::string> ids;
    for (int32_t i = 0; i < zones->get_Count(); ++i)
        ids.push_back(Vaxo::StringToUtf8(zones->get_Item(i)->get_Id()));
    EXPECT_GT(ids.size(), 300u);
    // The binary searches below are valid only on a sorted list, so this check comes first.
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    for (const char* id : { "Europe/Berlin", "America/New_York", "America/Argentina/Buenos_Aires", "UTC" })
        EXPECT_TRUE(std::binary_search(ids.begin(), ids.end(), id)) << id;
    for (const char* notZone : { "posix/Europe/Berlin", "right/UTC", "localtime", "posixrules", "zone.tab", "tzdata.zi" })
        EXPECT_FALSE(std::binary_search(ids.begin(), ids.end(), notZone)) << notZone;
    // Path-like ids, a folder of zones and an empty id raise the same exception as an unknown
    // name.
    for (const char* bad : { "Nowhere/City", "../../etc/passwd", "/usr/share/zoneinfo/UTC", "Europe", "" })
        EXPECT_EQ(Raised([bad] { VSystemTimeZoneInfo::FindSystemTimeZoneById(Utf8(bad)); }).rfind("System.TimeZoneNotFoundException", 0), 0u) << bad;

    const char* savedTz = std::getenv("TZ");
    // The text is copied before setenv, which may invalidate the pointer from getenv. Afterwards
    // the pointer is only compared with null, to tell an unset variable from an empty one.
    const std::string saved = savedTz != nullptr ? savedTz : "";
    setenv("TZ", "Asia/Tokyo", 1);
    VSystemTimeZoneInfo* tokyo = VSystemTimeZoneInfo::get_Local();
    EXPECT_EQ(Vaxo::StringToUtf8(tokyo->get_Id()), "Asia/Tokyo");
    VDateTime converted = VSystemTimeZoneInfo::ConvertTimeFromUtc(Utc(2024, 1, 1, 0, 0, 0), tokyo);
    EXPECT_EQ(Shown(converted), "2024-01-01 09:00:00");
    // Converting to the local zone marks the result as Local, unlike the unspecified results for
    // the named zones above.
    EXPECT_EQ(converted.dateData & ~VSystemDateTime::kTicksMask, VSystemDateTime::kKindLocal);
    if (savedTz != nullptr)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
}

TEST_F(VaxoTest, PosixTimeZoneRulesGiveTheirOffsets)
{
    struct Case
    {
        const char* rule;
        VDateTime utc;
        int32_t offsetHours;
    };
    // POSIX offsets count westwards, so "-3" means three hours ahead of UTC. J60 skips the leap
    // day and is always 1 March, while a plain 59 counts from zero with the leap day, making it 29
    // February in 2024. A rule without dates, such as "EST5EDT", still has summer time in July.
    const Case cases[] = {
        { "<+03>-3", Utc(2024, 6, 1, 0, 0, 0), 3 },
        { "EST5EDT,M3.2.0,M11.1.0", Utc(2024, 3, 10, 7, 0, 0), -4 },
        { "EST5EDT,M3.2.0,M11.1.0", Utc(2024, 3, 10, 6, 59, 0), -5 },
        { "EST5EDT", Utc(2024, 7, 1, 0, 0, 0), -4 },
        // Israel: the Friday before the last Sunday of March, written as Thursday 26:00.
        { "IST-2IDT,M3.4.4/26,M10.5.0", Utc(2024, 3, 29, 0, 0, 0), 3 },
        { "IST-2IDT,M3.4.4/26,M10.5.0", Utc(2024, 3, 28, 23, 59, 0), 2 },
        // Greenland: changes at -1:00 and -2:00 local time.
        { "<-02>2<-01>,M3.5.0/-1,M10.5.0/0", Utc(2024, 3, 31, 0, 59, 0), -2 },
        { "<-02>2<-01>,M3.5.0/-1,M10.5.0/0", Utc(2024, 3, 31, 1, 0, 0), -1 },
        { "XXX-1YYY,J60/0,J300/0", Utc(2023, 3, 1, 0, 0, 0), 2 },
        { "XXX-1YYY,59/0,300/0", Utc(2024, 2, 29, 12, 0, 0), 2 },
        { "XXX-1YYY,59/0,300/0", Utc(2024, 2, 28, 12, 0, 0), 1 },
    };
    for (const Case& c : cases)
    {
        Vaxo::PosixTimeZone zone;
        ASSERT_TRUE(Vaxo::ParsePosixTimeZone(c.rule, zone)) << c.rule;
        // Ticks are counted from the DateTime origin and the rules work in Unix seconds, so the
        // epoch is subtracted before dividing.
        const int64_t seconds = (VSystemDateTime::TicksOf(c.utc) - VSystemDateTime::kUnixEpochTicks) / VSystemTimeSpan::kTicksPerSecond;
        EXPECT_EQ(Vaxo::PosixOffsetAt(zone, seconds), c.offsetHours * 3600) << c.rule << " " << Shown(c.utc);
    }
    Vaxo::PosixTimeZone zone;
    // Covers a missing or short name, a missing offset, month 13, a start of summer time without
    // its end, trailing text and an unclosed bracket.
    for (const char* bad : { "", "AB", "CET", "CET-1CEST,M13.1.0,M10.5.0", "CET-1CEST,M3.5.0", "CET-1CEST,M3.5.0,M10.5.0x", "<+03-3" })
        EXPECT_FALSE(Vaxo::ParsePosixTimeZone(bad, zone)) << bad;
}

TEST_F(VaxoTest, VersionOneTimeZoneFilesAndDamagedFilesAreRead)
{
    // One transition at 1000 s to type 1 (+3600); type 0 is +1800.
    std::string file = "TZif" + std::string(16, '\0');
    // The magic and 16 zero bytes make 20, and six counts of 4 bytes bring the header to 44. The
    // last three counts announce one transition, two types and 4 bytes of abbreviations.
    for (uint32_t count : { 0u, 0u, 0u, 1u, 2u, 4u })
        file += BigEndian(count);
    file += BigEndian(1000);
    file += '\1';
    // A type record is a 4-byte offset, a daylight flag and an index into the abbreviations. The
    // explicit lengths keep the zero bytes, which would otherwise end the literals.
    file += BigEndian(1800) + std::string("\0\0", 2) + BigEndian(3600) + std::string("\1\0", 2);
    file += std::string("LMT", 4);
    Vaxo::TimeZoneRules rules;
    ASSERT_TRUE(Vaxo::ReadTimeZoneRules(file, rules));
    // Before the first transition type 0 applies; the new offset holds from the transition second
    // itself, and after the last one it stays in force.
    EXPECT_EQ(Vaxo::UtcOffsetAt(rules, 999), 1800);
    EXPECT_EQ(Vaxo::UtcOffsetAt(rules, 1000), 3600);
    EXPECT_EQ(Vaxo::UtcOffsetAt(rules, 1 << 30), 3600);
    // The cuts leave nothing, part of the header, the header alone, and a file one byte short.
    for (size_t cut : { size_t(0), size_t(10), size_t(44), file.size() - 1 })
        EXPECT_FALSE(Vaxo::ReadTimeZoneRules(file.substr(0, cut), rules)) << cut;
    std::string badType = file;
    // Byte 48 follows the 44-byte header and the 4-byte transition time, so it is the transition's
    // type index; 7 is out of range with two types.
    badType[44 + 4] = '\7';
    EXPECT_FALSE(Vaxo::ReadTimeZoneRules(badType, rules));
}
