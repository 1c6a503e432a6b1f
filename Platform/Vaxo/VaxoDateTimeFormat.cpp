/*
 * Turns a date value into text by reducing a one-character format to a longer custom pattern, then
 * walking that pattern field by field. FormatDateTime picks the pattern and, for formats shown in
 * UTC, shifts the value before the formatter receives it. CustomFormatter keeps the value for the
 * whole walk, while its field routines append to one output string and the walk moves on by the
 * number of pattern characters taken. A malformed pattern raises FormatException partway, so no
 * partial text is returned.
 */
#include "Platform/Vaxo/VaxoDateTimeFormat.h"

#include <cstdlib>

#include "Platform/Vaxo/VaxoDateTime.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoString.h"

namespace
{
// Indexed by get_DayOfWeek, which counts from Sunday as 0, so the order matters.
constexpr const char* kDayNames[7] = { "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday" };
constexpr const char* kMonthNames[12] = { "January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November", "December" };

// Being noreturn, it lets the default case of StandardPatternOf end without a value.
[[noreturn]] void RaiseBadFormat()
{
    Vaxo::RaiseCoreException("FormatException", "Input string was not in a correct format.");
}

// The pattern of a standard format and whether it shows the time in UTC.
struct StandardPattern
{
    const char16_t* pattern;
    bool universal;
};

StandardPattern StandardPatternOf(char16_t name)
{
    switch (name)
    {
        case u'd': return { u"MM/dd/yyyy", false };
        case u'D': return { u"dddd, dd MMMM yyyy", false };
        case u'f': return { u"dddd, dd MMMM yyyy HH:mm", false };
        case u'F': return { u"dddd, dd MMMM yyyy HH:mm:ss", false };
        case u'g': return { u"MM/dd/yyyy HH:mm", false };
        case u'G': return { u"MM/dd/yyyy HH:mm:ss", false };
        case u'M':
        case u'm': return { u"MMMM dd", false };
        case u'o':
        // Seven fraction digits keep the full 100 ns tick, and K adds the suffix for the kind.
        case u'O': return { u"yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK", false };
        case u'r':
        // GMT is quoted because a bare M would print the month. The text is fixed, so it holds
        // only because the value is converted to UTC first.
        case u'R': return { u"ddd, dd MMM yyyy HH':'mm':'ss 'GMT'", true };
        case u's': return { u"yyyy'-'MM'-'dd'T'HH':'mm':'ss", false };
        case u't': return { u"HH:mm", false };
        case u'T': return { u"HH:mm:ss", false };
        case u'u': return { u"yyyy'-'MM'-'dd HH':'mm':'ss'Z'", true };
        case u'U': return { u"dddd, dd MMMM yyyy HH:mm:ss", true };
        case u'Y':
        case u'y': return { u"yyyy MMMM", false };
        default: RaiseBadFormat();
    }
}

void AppendAscii(std::u16string& out, const char* text)
{
    while (*text != '\0')
        out += static_cast<char16_t>(*text++);
}

// Zero still yields one digit, because the loop runs while the string is empty. minDigits pads but
// never cuts: 5 with 2 gives "05", while 2024 with 2 stays "2024".
void AppendNumber(std::u16string& out, int64_t value, int32_t minDigits)
{
    std::u16string digits;
    for (uint64_t v = static_cast<uint64_t>(value < 0 ? -value : value); v != 0 || digits.empty(); v /= 10)
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + v % 10));
    if (value < 0)
        out += u'-';
    for (int32_t i = static_cast<int32_t>(digits.size()); i < minDigits; ++i)
        out += u'0';
    out += digits;
}

// The sign is written on its own, so hours and minutes come from the absolute offset. Minus 210
// minutes gives "-3", "-03" or "-03:30" for one, two or three letters.
void AppendOffset(std::u16string& out, int64_t offsetTicks, int32_t letters)
{
    out += offsetTicks < 0 ? u'-' : u'+';
    const int64_t minutes = std::llabs(offsetTicks) / VSystemTimeSpan::kTicksPerMinute;
    AppendNumber(out, minutes / 60, letters == 1 ? 1 : 2);
    if (letters >= 3)
    {
        out += u':';
        AppendNumber(out, minutes % 60, 2);
    }
}

// The number of repeats of the character at `i`.
int32_t RunLength(const std::u16string& format, size_t i)
{
    size_t end = i;
    while (end < format.size() && format[end] == format[i])
        ++end;
    return static_cast<int32_t>(end - i);
}

class CustomFormatter
{
public:
    explicit CustomFormatter(VDateTime value) { m_Date.value = value; }

    std::u16string Format(const std::u16string& format)
    {
        std::u16string out;
        // Each field takes at least one character, so the walk ends.
        for (size_t i = 0; i < format.size();)
            i += AppendField(out, format, i);
        return out;
    }

private:
    // Appends the field starting at `i`; answers the characters it took.
    size_t AppendField(std::u16string& out, const std::u16string& format, size_t i)
    {
        const char16_t c = format[i];
        const int32_t run = RunLength(format, i);
        switch (c)
        {
            case u'd':
                if (run <= 2)
                    AppendNumber(out, m_Date.get_Day(), run);
                else
                    AppendDayName(out, run);
                return run;
            case u'M':
                if (run <= 2)
                    AppendNumber(out, m_Date.get_Month(), run);
                else
                    AppendMonthName(out, run);
                return run;
            // Padding cannot shorten a number, so the century is removed first: 2005 gives "5" for
            // y, "05" for yy and "2005" for yyyy.
            case u'y': AppendNumber(out, run <= 2 ? m_Date.get_Year() % 100 : m_Date.get_Year(), run); return run;
            // Midnight must show as 12: (0 + 11) % 12 + 1 is 12, and hour 13 gives 1. A longer run
            // is taken whole but still pads to two digits.
            case u'h': AppendNumber(out, (m_Date.get_Hour() + 11) % 12 + 1, run >= 2 ? 2 : 1); return run;
            case u'H': AppendNumber(out, m_Date.get_Hour(), run >= 2 ? 2 : 1); return run;
            case u'm': AppendNumber(out, m_Date.get_Minute(), run >= 2 ? 2 : 1); return run;
            case u's': AppendNumber(out, m_Date.get_Second(), run >= 2 ? 2 : 1); return run;
            case u'f':
            case u'F': AppendFraction(out, run, c == u'F'); return run;
            case u't': AppendAscii(out, m_Date.get_Hour() < 12 ? (run == 1 ? "A" : "AM") : (run == 1 ? "P" : "PM")); return run;
            case u'K': AppendKind(out); return 1;
            // LocalOffsetTicksAtUtc takes a UTC instant, so the value is converted before the
            // lookup.
            case u'z': AppendOffset(out, LocalOffsetTicksAtUtc(VSystemDateTime::TicksOf(DateTimeToUniversalTime(m_Date.value))), run); return run;
            case u'\'':
            case u'"': return AppendQuoted(out, format, i);
            case u'\\':
                if (i + 1 >= format.size())
                    RaiseBadFormat();
                out += format[i + 1];
                return 2;
            case u'%':
                // A lone custom specifier: the next field, without its own run.
                if (i + 1 >= format.size() || format[i + 1] == u'%')
                    RaiseBadFormat();
                // Cutting the format right after the specifier limits its run to 1. On the 5th,
                // "%dd" prints "5" and takes two characters, then the second d prints another "5".
                return 1 + AppendField(out, format.substr(0, i + 2), i + 1);
            default: out += c; return 1;
        }
    }

    void AppendDayName(std::u16string& out, int32_t run)
    {
        const std::string name = kDayNames[m_Date.get_DayOfWeek()];
        AppendAscii(out, run == 3 ? name.substr(0, 3).c_str() : name.c_str());
    }

    void AppendMonthName(std::u16string& out, int32_t run)
    {
        const std::string name = kMonthNames[m_Date.get_Month() - 1];
        AppendAscii(out, run == 3 ? name.substr(0, 3).c_str() : name.c_str());
    }

    void AppendFraction(std::u16string& out, int32_t run, bool trimZeros)
    {
        if (run > 7)
            RaiseBadFormat();
        int64_t fraction = m_Date.get_Ticks() % VSystemTimeSpan::kTicksPerSecond;
        // Drops digits without rounding: 1234567 ticks become 123 for fff. Padding then restores
        // leading zeros, so 500000 ticks become 50 and print as "050".
        for (int32_t i = run; i < 7; ++i)
            fraction /= 10;
        // A separate string keeps the trimming from eating zeros that are already in the output.
        std::u16string digits;
        AppendNumber(digits, fraction, run);
        if (trimZeros)
        {
            while (!digits.empty() && digits.back() == u'0')
                digits.pop_back();
            // A fraction that vanished takes its decimal point with it.
            if (digits.empty() && !out.empty() && out.back() == u'.')
                out.pop_back();
        }
        out += digits;
    }

    void AppendKind(std::u16string& out)
    {
        // An unspecified kind matches neither branch and adds nothing.
        if (m_Date.get_Kind() == VDateTimeKind::Utc)
            out += u'Z';
        else if (m_Date.get_Kind() == VDateTimeKind::Local)
            AppendOffset(out, LocalOffsetTicksAtUtc(VSystemDateTime::TicksOf(DateTimeToUniversalTime(m_Date.value))), 3);
    }

    static size_t AppendQuoted(std::u16string& out, const std::u16string& format, size_t i)
    {
        const char16_t quote = format[i];
        size_t j = i + 1;
        for (; j < format.size() && format[j] != quote; ++j)
        {
            // An escaped character is copied even when it is the quote itself.
            if (format[j] == u'\\' && j + 1 < format.size())
                ++j;
            out += format[j];
        }
        if (j >= format.size())
            Vaxo::RaiseCoreException("FormatException", "Cannot find a matching quote character for the character '%c'.", static_cast<char>(quote));
        // The count covers both quotes, so 'GMT' takes 5 characters.
        return j + 1 - i;
    }

    VSystemDateTime m_Date {};
};
}

VString* FormatDateTime(VDateTime value, const std::u16string& format)
{
    std::u16string pattern = format.empty() ? u"G" : format;
    // A single character is read as a standard format, so a lone custom letter needs '%' in front:
    // "d" prints the whole date, "%d" just the day.
    if (pattern.size() == 1)
    {
        const StandardPattern standard = StandardPatternOf(pattern[0]);
        pattern = standard.pattern;
        if (standard.universal)
            value = DateTimeToUniversalTime(value);
    }
    const std::u16string text = CustomFormatter(value).Format(pattern);
    return Vaxo::NewString(text.data(), static_cast<int32_t>(text.size()));
}
