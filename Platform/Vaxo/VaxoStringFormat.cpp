/*
 * Expands composite formats such as "{0,8:F2}" into text. AppendFormat walks the format, copies
 * literal units and has ReadPlaceholder parse what follows an opening brace. The argument is then
 * written by AppendFormattedNumber if it is a number with a format, and otherwise through
 * ObjectToString and AppendAligned. The parsing helpers share the position i, which each moves
 * past what it has read. Malformed input raises FormatException, by which time out may already
 * hold the text before it.
 */
#include "Platform/Vaxo/VaxoStringFormat.h"

#include <string>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoNumberFormat.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoSystemObject.h"
#include "Platform/Vaxo/VaxoUtf.h"

namespace Vaxo
{
namespace
{
[[noreturn]] void RaiseBadFormat()
{
    RaiseCoreException("FormatException", "Input string was not in a correct format.");
}

// Alignments and indices past this are refused as malformed, so no format builds a huge string.
constexpr int64_t kLargestPlaceholderNumber = 1000000;

// One parsed placeholder; "{1,-6:X}" gives index 1, alignment -6 and format "X".
struct Placeholder
{
    int32_t index = 0;
    int32_t alignment = 0;   // positive pads on the left, negative on the right
    std::u16string format;
};

int32_t ReadNumber(const char16_t* text, int32_t length, int32_t& i)
{
    int64_t number = 0;
    int32_t start = i;
    while (i < length && text[i] >= u'0' && text[i] <= u'9')
    {
        number = number * 10 + (text[i++] - u'0');
        // Checked after each digit, so number stays small enough for both the multiplication and
        // the final cast. 1000000 is accepted and 1000001 raises.
        if (number > kLargestPlaceholderNumber)
            RaiseBadFormat();
    }
    // At least one digit is required, so "{}" and "{ 0}" both raise.
    if (i == start)
        RaiseBadFormat();
    return static_cast<int32_t>(number);
}

void SkipSpaces(const char16_t* text, int32_t length, int32_t& i)
{
    while (i < length && text[i] == u' ')
        ++i;
}

// Reads "index[,alignment][:format]}" after an opening brace.
Placeholder ReadPlaceholder(const char16_t* text, int32_t length, int32_t& i)
{
    Placeholder placeholder;
    placeholder.index = ReadNumber(text, length, i);
    SkipSpaces(text, length, i);
    if (i < length && text[i] == u',')
    {
        ++i;
        SkipSpaces(text, length, i);
        // The sign must touch its digits: "{0, -5}" is read as -5, while "{0,- 5}" raises.
        bool left = i < length && text[i] == u'-';
        i += left ? 1 : 0;
        placeholder.alignment = ReadNumber(text, length, i) * (left ? -1 : 1);
        SkipSpaces(text, length, i);
    }
    if (i < length && text[i] == u':')
        for (++i; i < length && text[i] != u'}'; ++i)
            placeholder.format += text[i];
    if (i == length || text[i] != u'}')
        RaiseBadFormat();
    // Steps over the closing brace, so the caller goes on with the text after it.
    ++i;
    return placeholder;
}

void AppendAligned(std::u16string& out, const char16_t* value, int32_t length, int32_t alignment)
{
    int32_t width = alignment < 0 ? -alignment : alignment;
    // Text wider than the alignment is kept whole. "ab" gets three spaces before it for 5 and
    // three after it for -5.
    int32_t padding = width > length ? width - length : 0;
    if (alignment > 0)
        out.append(static_cast<size_t>(padding), u' ');
    out.append(value, static_cast<size_t>(length));
    if (alignment < 0)
        out.append(static_cast<size_t>(padding), u' ');
}
}

namespace
{
// Numbers under a format are written straight into the output, without a string object between.
bool AppendFormattedNumber(std::u16string& out, VObject* value, const std::u16string& format, int32_t alignment)
{
    FormattableNumber number;
    // On false nothing has been appended, so the caller can still write the value another way.
    if (format.empty() || !NumberOfBoxed(value, number))
        return false;
    std::string utf8;
    // FormatNumber takes and returns UTF-8, so the format is converted on the way in and the
    // result on the way out.
    AppendUtf16AsUtf8(format.data(), format.size(), utf8);
    std::u16string text;
    std::string formatted = FormatNumber(number, utf8);
    AppendUtf8AsUtf16(formatted.data(), formatted.size(), text);
    AppendAligned(out, text.data(), static_cast<int32_t>(text.size()), alignment);
    return true;
}
}

VString* FormatObject(VObject* value, const std::u16string& format)
{
    std::u16string text;
    if (AppendFormattedNumber(text, value, format, 0))
        return NewString(text.data(), static_cast<int32_t>(text.size()));
    return ObjectToString(value);
}

void AppendFormat(std::u16string& out, VString* format, VArray* args)
{
    if (format == nullptr)
        RaiseArgumentNullException("format");
    const char16_t* text = StringChars(format);
    int32_t length = format->length;
    for (int32_t i = 0; i < length;)
    {
        char16_t unit = text[i++];
        bool doubled = i < length && text[i] == unit;
        // Must be tested before the single braces: "{{0}}" gives the literal text "{0}" and reads
        // no argument.
        if ((unit == u'{' || unit == u'}') && doubled)
        {
            out += unit;
            ++i;
            continue;
        }
        if (unit == u'}')
            RaiseBadFormat();
        if (unit != u'{')
        {
            out += unit;
            continue;
        }
        Placeholder placeholder = ReadPlaceholder(text, length, i);
        // Null args count as length 0, so a format without placeholders works with them and any
        // placeholder raises.
        if (placeholder.index >= ArrayLengthOrZero(args))
            RaiseBadFormat();
        VObject* argument = VArrayElements<VObject*>(args)[placeholder.index];
        if (AppendFormattedNumber(out, argument, placeholder.format, placeholder.alignment))
            continue;
        // Reached also when a format was given for something that is not a number; the format is
        // then ignored but the alignment still applies. For 42, "{0,4}" gives two spaces and "42".
        VString* value = ObjectToString(argument);
        AppendAligned(out, StringChars(value), StringLength(value), placeholder.alignment);
    }
}

VString* FormatString(VString* format, VArray* args)
{
    std::u16string out;
    AppendFormat(out, format, args);
    return NewString(out.data(), static_cast<int32_t>(out.size()));
}

VString* ConcatObjects(VObject* a, VObject* b) { return StringConcat(ObjectToString(a), ObjectToString(b)); }
}
