#include "Platform/Vaxo/VaxoNumberParse.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoString.h"

namespace Vaxo
{
namespace
{
bool IsWhiteSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// The text without surrounding white space, as ASCII; false when it holds any other character.
bool TrimmedAscii(const VString* text, std::string& out)
{
    const char16_t* chars = StringChars(text);
    int32_t begin = 0;
    int32_t end = StringLength(text);
    while (begin < end && IsWhiteSpace(chars[begin]))
        ++begin;
    while (end > begin && IsWhiteSpace(chars[end - 1]))
        --end;
    for (int32_t i = begin; i < end; ++i)
    {
        if (chars[i] > 0x7e)
            return false;
        out += static_cast<char>(chars[i]);
    }
    return !out.empty();
}

int32_t DigitValue(char c, int32_t base)
{
    int32_t digit = c >= '0' && c <= '9' ? c - '0' : (c | 0x20) >= 'a' && (c | 0x20) <= 'f' ? (c | 0x20) - 'a' + 10 : 99;
    return digit < base ? digit : -1;
}

bool IsDigits(const std::string& text, size_t begin, size_t end)
{
    if (begin >= end)
        return false;
    for (size_t i = begin; i < end; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// [sign] digits with "," between them [. digits] [e [sign] digits], at least one mantissa digit.
bool IsDecimalGrammar(const std::string& text, std::string& plain)
{
    size_t i = text[0] == '+' || text[0] == '-' ? 1 : 0;
    plain = text.substr(0, i);
    bool anyDigit = false;
    for (; i < text.size() && ((text[i] >= '0' && text[i] <= '9') || (text[i] == ',' && anyDigit)); ++i)
        if (text[i] != ',')
        {
            plain += text[i];
            anyDigit = true;
        }
    if (i < text.size() && text[i] == '.')
        for (plain += text[i++]; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        {
            plain += text[i];
            anyDigit = true;
        }
    if (!anyDigit)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        size_t exponent = i + 1 + (i + 1 < text.size() && (text[i + 1] == '+' || text[i + 1] == '-') ? 1 : 0);
        if (!IsDigits(text, exponent, text.size()))
            return false;
        plain += text.substr(i);
        i = text.size();
    }
    return i == text.size();
}
}

ParseResult ParseInteger(const VString* text, const IntegerRange& range, int32_t styles, int64_t& value)
{
    std::string ascii;
    if (text == nullptr || !TrimmedAscii(text, ascii))
        return ParseResult::BadFormat;
    bool hex = (styles & kNumberStyleHexadecimal) != 0;
    bool negative = !hex && ascii[0] == '-';
    size_t i = !hex && (ascii[0] == '-' || ascii[0] == '+') ? 1 : 0;
    if (i == ascii.size())
        return ParseResult::BadFormat;
    int32_t base = hex ? 16 : 10;
    uint64_t magnitude = 0;
    bool overflow = false;
    for (; i < ascii.size(); ++i)
    {
        int32_t digit = DigitValue(ascii[i], base);
        if (digit < 0)
            return ParseResult::BadFormat;
        overflow = overflow || magnitude > (UINT64_MAX - static_cast<uint64_t>(digit)) / static_cast<uint64_t>(base);
        magnitude = magnitude * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    }
    if (hex)
    {
        // Hexadecimal text is the type's bits: "FFFFFFFF" is -1 for Int32.
        uint64_t bits = range.minimum < 0 ? range.maximum * 2 + 1 : range.maximum;
        if (overflow || magnitude > bits)
            return ParseResult::Overflow;
        bool wraps = range.minimum < 0 && magnitude > range.maximum;
        value = wraps ? static_cast<int64_t>(magnitude - bits - 1) : static_cast<int64_t>(magnitude);
        return ParseResult::Parsed;
    }
    uint64_t limit = negative ? (range.minimum < 0 ? 0 - static_cast<uint64_t>(range.minimum) : 0) : range.maximum;
    if (overflow || magnitude > limit)
        return negative && magnitude == 0 ? (value = 0, ParseResult::Parsed) : ParseResult::Overflow;
    value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    return ParseResult::Parsed;
}

ParseResult ParseDouble(const VString* text, double& value)
{
    std::string ascii;
    if (text == nullptr || !TrimmedAscii(text, ascii))
        return ParseResult::BadFormat;
    std::string plain;
    if (ascii == "NaN")
        value = std::numeric_limits<double>::quiet_NaN();
    else if (ascii == "Infinity" || ascii == "+Infinity" || ascii == "-Infinity")
        value = ascii[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    else if (!IsDecimalGrammar(ascii, plain))
        return ParseResult::BadFormat;
    else
    {
        errno = 0;
        value = std::strtod(plain.c_str(), nullptr);
        if (errno == ERANGE && std::isinf(value))
            return ParseResult::Overflow;
    }
    return ParseResult::Parsed;
}

void CheckParsed(ParseResult result, const VString* text, const char* typeName)
{
    if (text == nullptr)
        RaiseArgumentNullException("s");
    if (result == ParseResult::BadFormat)
        RaiseCoreException("FormatException", "Input string was not in a correct format.");
    if (result == ParseResult::Overflow)
        RaiseCoreException("OverflowException", "Value was either too large or too small for %s %s.",
                           typeName[0] == 'I' || typeName[0] == 'U' ? "an" : "a", typeName);
}
}
