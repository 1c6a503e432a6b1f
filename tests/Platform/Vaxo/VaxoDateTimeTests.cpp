/*
 * Tests dates, their binary and text forms, and time spans against fixed values and the C
 * library's calendar. The static operations work on plain VDateTime and VTimeSpan values, while
 * instance members need the boxed structs that Date and Span build around a value. Failures are
 * checked through Raised, by the exception's type name at the start of its text. Ticks are the
 * shared unit: 10,000 to a millisecond and 10,000,000 to a second.
 */
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include "Platform/Vaxo/VaxoDateTime.h"
#include "Platform/Vaxo/VaxoDateTimeFormat.h"
#include "Platform/Vaxo/VaxoTimeSpan.h"
#include "VaxoTestRuntime.h"

namespace
{
// Boxed forms to call instance members on a value.
VSystemDateTime Date(VDateTime value)
{
    VSystemDateTime date {};
    date.value = value;
    return date;
}

VSystemTimeSpan Span(VTimeSpan value)
{
    VSystemTimeSpan span {};
    span.value = value;
    return span;
}

std::string Formatted(VDateTime value, const char16_t* format) { return Vaxo::StringToUtf8(FormatDateTime(value, format)); }

// The text, or what formatting raised.
std::string FormattedOrRaised(VDateTime value, const char16_t* format)
{
    // Raised answers "nothing" when the call did not raise, and only then is text filled in.
    // Returning the exception's text otherwise lets a failed row show it beside the expected
    // string.
    std::string text;
    const std::string raised = Raised([&] { text = Formatted(value, format); });
    return raised == "nothing" ? text : raised;
}
}

TEST_F(VaxoTest, DateTimeFieldsComeFromTheTicksOfTheProlepticCalendar)
{
    // Days of the week count from Sunday as 0, so Thursday 1 January 1970 is 4, and days of the
    // year count from 1, so 29 February 2000 is 31 + 29 = 60. The last row stops at 999
    // milliseconds, which leaves 9,999 ticks before the largest value.
    const struct
    {
        int32_t year, month, day, hour, minute, second, millisecond;
        int64_t ticks;
        int32_t dayOfWeek, dayOfYear;
    } cases[] = {
        { 1, 1, 1, 0, 0, 0, 0, 0, 1, 1 },
        { 1970, 1, 1, 0, 0, 0, 0, VSystemDateTime::kUnixEpochTicks, 4, 1 },
        { 2000, 2, 29, 12, 0, 0, 0, 630874224000000000, 2, 60 },
        { 2009, 6, 15, 13, 45, 30, 62, 633806703300620000, 1, 166 },
        { 9999, 12, 31, 23, 59, 59, 999, VSystemDateTime::kMaxTicks - 9999, 5, 365 },
    };
    for (const auto& c : cases)
    {
        VSystemDateTime date = Date(VSystemDateTime::New(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond, VDateTimeKind::Utc));
        EXPECT_EQ(date.get_Ticks(), c.ticks) << c.year;
        EXPECT_EQ(date.get_Year(), c.year);
        EXPECT_EQ(date.get_Month(), c.month);
        EXPECT_EQ(date.get_Day(), c.day);
        EXPECT_EQ(date.get_Hour(), c.hour);
        EXPECT_EQ(date.get_Minute(), c.minute);
        EXPECT_EQ(date.get_Second(), c.second);
        EXPECT_EQ(date.get_Millisecond(), c.millisecond);
        EXPECT_EQ(date.get_DayOfWeek(), c.dayOfWeek) << c.year;
        EXPECT_EQ(date.get_DayOfYear(), c.dayOfYear) << c.year;
        EXPECT_EQ(date.get_Kind(), VDateTimeKind::Utc);
    }
    // Outside check: the C library's calendar for every first of a month across four centuries.
    for (int32_t year = 1900; year < 2300; year += 7)
        for (int32_t month = 1; month <= 12; ++month)
        {
            tm civil {};
            civil.tm_year = year - 1900;
            civil.tm_mon = month - 1;
            civil.tm_mday = 1;
            // timegm reads the fields as UTC whatever the machine's time zone, and gives negative
            // seconds before 1970, which the sum below takes off the epoch.
            const int64_t seconds = timegm(&civil);
            EXPECT_EQ(Date(VSystemDateTime::New(year, month, 1, 0, 0, 0, 0, VDateTimeKind::Utc)).get_Ticks(), VSystemDateTime::kUnixEpochTicks + seconds * 10000000)
                << year << "-" << month;
        }
    // 2001 has no 29 February, the years 0 and 10000 lie just outside 1 to 9999, and hour 24 is
    // not accepted as the next day's midnight.
    const struct
    {
        int32_t year, month, day, hour;
    } unrepresentable[] = { { 2001, 2, 29, 0 }, { 0, 1, 1, 0 }, { 10000, 1, 1, 0 }, { 2000, 13, 1, 0 }, { 2000, 1, 1, 24 } };
    // rfind with position 0 can only match at the start, so a result of 0 means that the text
    // begins with this type name, whatever message follows.
    for (const auto& bad : unrepresentable)
        EXPECT_EQ(Raised([&] { VSystemDateTime::New(bad.year, bad.month, bad.day, bad.hour, 0, 0, 0, VDateTimeKind::Utc); }).rfind("System.ArgumentOutOfRangeException", 0), 0u)
            << bad.year << "-" << bad.month << "-" << bad.day << " " << bad.hour;
}

TEST_F(VaxoTest, DateTimeBinaryFormRoundTripsWithTheKindInTheTopBits)
{
    const VDateTime utc = VSystemDateTime::New(2009, 6, 15, 13, 45, 30, 62, VDateTimeKind::Utc);
    const VDateTime unspecified = VSystemDateTime::SpecifyKind(utc, VDateTimeKind::Unspecified);
    // Ticks fit below bit 62, which leaves the top two bits for the kind: UTC sets bit 62 and an
    // unspecified kind sets neither.
    EXPECT_EQ(Date(utc).ToBinary(), static_cast<int64_t>(633806703300620000ull | 1ull << 62));
    EXPECT_EQ(Date(unspecified).ToBinary(), 633806703300620000);
    for (VDateTime value : { utc, unspecified })
    {
        const VDateTime back = VSystemDateTime::FromBinary(Date(value).ToBinary());
        EXPECT_EQ(back.dateData, value.dateData);
    }
    // A local time is stored as its UTC instant with the top bit set and read back as local time.
    const VDateTime local = Date(utc).ToLocalTime();
    const int64_t binary = Date(local).ToBinary();
    EXPECT_LT(binary, 0);
    EXPECT_EQ(binary & static_cast<int64_t>(VSystemDateTime::kTicksMask), Date(utc).get_Ticks());
    EXPECT_EQ(VSystemDateTime::FromBinary(binary).dateData, local.dateData);
    EXPECT_EQ(Date(VSystemDateTime::FromBinary(binary)).get_Kind(), VDateTimeKind::Local);
    // Ticks past the last day are refused.
    EXPECT_EQ(Raised([] { VSystemDateTime::FromBinary(VSystemDateTime::kMaxTicks + 1); }).rfind("System.ArgumentException", 0), 0u);
}

TEST_F(VaxoTest, DateTimeArithmeticKeepsTheKindAndStaysInsideTheCalendar)
{
    const VDateTime start = VSystemDateTime::New(2009, 12, 31, 23, 59, 59, 0, VDateTimeKind::Utc);
    VSystemDateTime date = Date(start);
    EXPECT_EQ(Formatted(date.AddSeconds(1.0), u"yyyy-MM-dd HH:mm:ss"), "2010-01-01 00:00:00");
    EXPECT_EQ(Formatted(date.AddDays(-365.0), u"yyyy-MM-dd"), "2008-12-31");
    // Fractions round to the millisecond.
    EXPECT_EQ(Date(date.AddSeconds(0.0004)).get_Ticks(), date.get_Ticks());
    // 0.0006 seconds is 0.6 ms and becomes 1 ms, or 10,000 ticks; the 0.4 ms above becomes none.
    EXPECT_EQ(Date(date.AddSeconds(0.0006)).get_Ticks(), date.get_Ticks() + 10000);
    EXPECT_EQ(Date(date.AddHours(1.5)).get_Kind(), VDateTimeKind::Utc);
    const VDateTime later = date.Add(VSystemTimeSpan::FromMinutes(90));
    EXPECT_EQ(VSystemDateTime::op_Subtraction(later, start)._ticks, 90 * VSystemTimeSpan::kTicksPerMinute);
    EXPECT_TRUE(VSystemDateTime::op_LessThan(start, later));
    // Comparisons ignore the kind.
    EXPECT_TRUE(VSystemDateTime::op_Equality(start, VSystemDateTime::SpecifyKind(start, VDateTimeKind::Local)));
    // Ten million days is more than 27,000 years, well past year 9999; the next line steps one
    // tick below the first.
    EXPECT_EQ(Raised([&] { Date(start).AddDays(1e7); }).rfind("System.ArgumentOutOfRangeException", 0), 0u);
    EXPECT_EQ(Raised([] { Date(VSystemDateTime::FromTicks(0, VDateTimeKind::Utc)).AddTicks(-1); }).rfind("System.ArgumentOutOfRangeException", 0), 0u);
}

TEST_F(VaxoTest, DateTimeFormatsStandardAndCustomPatterns)
{
    const VDateTime utc = VSystemDateTime::New(2009, 6, 15, 13, 45, 30, 62, VDateTimeKind::Utc);
    const VDateTime plain = VSystemDateTime::SpecifyKind(utc, VDateTimeKind::Unspecified);
    const VDateTime morning = VSystemDateTime::New(2009, 6, 1, 9, 5, 7, 0, VDateTimeKind::Unspecified);
    // A single character is looked up as a standard format; a longer text is a custom pattern. A
    // leading % makes one letter custom, so %K gives Z. In 'o''clock' two quoted runs meet and
    // yield oclock without an apostrophe. The f letters keep trailing zeros and the F letters drop
    // them, along with the dot when nothing is left, so 7 seconds flat prints as 07. K prints Z
    // for UTC and nothing for an unspecified kind.
    const struct
    {
        VDateTime value;
        const char16_t* format;
        const char* text;
    } cases[] = {
        { plain, u"", "06/15/2009 13:45:30" },
        { plain, u"d", "06/15/2009" },
        { plain, u"D", "Monday, 15 June 2009" },
        { plain, u"f", "Monday, 15 June 2009 13:45" },
        { plain, u"F", "Monday, 15 June 2009 13:45:30" },
        { plain, u"g", "06/15/2009 13:45" },
        { plain, u"G", "06/15/2009 13:45:30" },
        { plain, u"M", "June 15" },
        { plain, u"o", "2009-06-15T13:45:30.0620000" },
        { utc, u"O", "2009-06-15T13:45:30.0620000Z" },
        { utc, u"R", "Mon, 15 Jun 2009 13:45:30 GMT" },
        { plain, u"s", "2009-06-15T13:45:30" },
        { plain, u"t", "13:45" },
        { plain, u"T", "13:45:30" },
        { utc, u"u", "2009-06-15 13:45:30Z" },
        { plain, u"Y", "2009 June" },
        { morning, u"d/M/yy h:m:s tt", "1/6/09 9:5:7 AM" },
        { plain, u"hh 'o''clock' t", "01 oclock P" },
        { plain, u"ddd dd MMM MMMM yyyyy", "Mon 15 Jun June 02009" },
        { plain, u"ss.fff ss.FFFF ss.fffffff", "30.062 30.062 30.0620000" },
        { morning, u"ss.FFF|", "07|" },
        { plain, u"\\y\\e\\a\\r: yyyy \"is\" %y", "year: 2009 is 9" },
        { plain, u"HH:mm:ssK", "13:45:30" },
        { utc, u"%K", "Z" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormattedOrRaised(c.value, c.format), c.text) << Vaxo::StringToUtf8(Vaxo::NewString(c.format, static_cast<int32_t>(std::char_traits<char16_t>::length(c.format))));
    // In turn: an unknown standard letter, K alone, which is taken for a standard letter, a quote
    // left open, a backslash with nothing after it, and eight f letters where seven digits are the
    // finest.
    for (const char16_t* bad : { u"q", u"K", u"yyyy 'open", u"HH\\", u"ffffffff" })
        EXPECT_EQ(Raised([&] { FormatDateTime(plain, bad); }).rfind("System.FormatException", 0), 0u);
}

TEST_F(VaxoTest, TimeSpanRoundsToMillisecondsAndPrintsDaysAndFractions)
{
    EXPECT_EQ(VSystemTimeSpan::FromSeconds(1.5)._ticks, 15000000);
    EXPECT_EQ(VSystemTimeSpan::FromSeconds(0.0004)._ticks, 0);
    EXPECT_EQ(VSystemTimeSpan::FromSeconds(-0.0006)._ticks, -10000);
    EXPECT_EQ(VSystemTimeSpan::FromDays(1.25)._ticks, 30 * VSystemTimeSpan::kTicksPerHour);
    // 26 hours and 1.5 seconds carry into 1 day, 2 hours, 1 second and 500 ms, while the total
    // stays 93,600 + 1.5 seconds.
    VSystemTimeSpan span = Span(VSystemTimeSpan::op_Addition(VSystemTimeSpan::FromHours(26), VSystemTimeSpan::FromMilliseconds(1500)));
    EXPECT_EQ(span.get_Days(), 1);
    EXPECT_EQ(span.get_Hours(), 2);
    EXPECT_EQ(span.get_Seconds(), 1);
    EXPECT_EQ(span.get_Milliseconds(), 500);
    EXPECT_DOUBLE_EQ(span.get_TotalSeconds(), 93601.5);
    // A fraction is printed with seven digits or not at all, and days only when there are some.
    // The smallest int64 has no positive counterpart, so its text cannot come from simply negating
    // the ticks.
    const struct
    {
        int64_t ticks;
        const char* text;
    } texts[] = {
        { 0, "00:00:00" },
        { 15000000, "00:00:01.5000000" },
        { -VSystemTimeSpan::kTicksPerMinute, "-00:01:00" },
        { 2 * VSystemTimeSpan::kTicksPerDay + 3 * VSystemTimeSpan::kTicksPerHour + 1, "2.03:00:00.0000001" },
        { std::numeric_limits<int64_t>::min(), "-10675199.02:48:05.4775808" },
    };
    for (const auto& t : texts)
        EXPECT_EQ(Vaxo::StringToUtf8(Span(VTimeSpan { t.ticks }).ToString()), t.text);
    // NaN is a bad argument, while a result that does not fit 64 bits of ticks is an overflow and
    // must not wrap round.
    EXPECT_EQ(Raised([] { VSystemTimeSpan::FromSeconds(std::nan("")); }).rfind("System.ArgumentException", 0), 0u);
    EXPECT_EQ(Raised([] { VSystemTimeSpan::FromDays(1e20); }).rfind("System.OverflowException", 0), 0u);
    EXPECT_EQ(Raised([] { VSystemTimeSpan::op_Addition(VTimeSpan { std::numeric_limits<int64_t>::max() }, VTimeSpan { 1 }); }).rfind("System.OverflowException", 0), 0u);
    EXPECT_EQ(Raised([] { VSystemTimeSpan::op_UnaryNegation(VTimeSpan { std::numeric_limits<int64_t>::min() }); }).rfind("System.OverflowException", 0), 0u);
}
