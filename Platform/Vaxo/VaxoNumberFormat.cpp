/*
 * Turns numbers into text by .NET-style format strings. FormatNumber sends a letter with an
 * optional precision to Standard and anything else to Custom, which picks a section of the pattern
 * by sign and zero. Both work on a DecimalNumber, a string of decimal digits with an exponent, so
 * that rounding, scaling and grouping are done on digits rather than in binary floating point.
 * NumberOfBoxed supplies the number from a boxed managed value.
 */
#include "Platform/Vaxo/VaxoNumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoSystemObject.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

namespace Vaxo
{
namespace
{
[[noreturn]] void RaiseBadSpecifier()
{
    RaiseCoreException("FormatException", "Format specifier was invalid.");
}

// value = 0.digits x 10^exponent; digits has no leading or trailing zeros and is empty for zero.
struct DecimalNumber
{
    bool negative = false;
    // 1234.5 is digits "12345" with exponent 4, and 0.05 is digits "5" with exponent -1.
    std::string digits;
    int32_t exponent = 0;

    bool IsZero() const { return digits.empty(); }

    void Trim()
    {
        // Trailing zeros go without touching the exponent, as they lie behind the last digit that
        // counts.
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        size_t leading = digits.find_first_not_of('0');
        if (leading == std::string::npos)
        {
            digits.clear();
            exponent = 0;
            return;
        }
        // Each leading zero removed moves the point by one: "0012" with exponent 1 becomes "12"
        // with exponent -1, both 0.012.
        digits.erase(0, leading);
        exponent -= static_cast<int32_t>(leading);
    }

    // Keeps `count` significant digits, rounding half away from zero.
    void RoundToSignificant(int32_t count)
    {
        // Nothing to round when the number has no more digits than asked for; a negative count is
        // ignored as well.
        if (count < 0 || static_cast<size_t>(count) >= digits.size())
            return;
        bool up = digits[static_cast<size_t>(count)] >= '5';
        digits.resize(static_cast<size_t>(count));
        // Carries leftwards through nines. 9.99 to two digits: "999" is cut to "99", both nines
        // turn to zero and up is still set after the loop.
        for (size_t i = digits.size(); up && i-- > 0;)
        {
            up = digits[i] == '9';
            digits[i] = up ? '0' : static_cast<char>(digits[i] + 1);
        }
        // The carry ran off the front, so a 1 goes before the digits and the exponent grows: "100"
        // with exponent 2, which Trim shortens to "1", the value 10.
        if (up)
        {
            digits.insert(digits.begin(), '1');
            ++exponent;
        }
        Trim();
    }

    // Keeps `places` digits after the point.
    void RoundToPlaces(int32_t places)
    {
        // The number of significant digits that lie before the rounding position; negative when
        // the first digit starts beyond the place after it.
        int32_t kept = exponent + places;
        if (kept < 0 || IsZero())
            digits.clear();
        else if (kept == 0)
        {
            // No digit is kept, but the first one decides whether the last place becomes 1: 0.07
            // to one place has digits "7" and exponent -1, and becomes "1" with exponent 0, which
            // is 0.1.
            bool up = digits[0] >= '5';
            digits = up ? "1" : "";
            ++exponent;
        }
        else
            RoundToSignificant(kept);
        // Zero has to have exponent 0. Rounding 0.4 to no places leaves exponent 1 at this point,
        // and IntegerDigits would then return "0" where a "#" pattern should show nothing.
        if (IsZero())
            exponent = 0;
    }

    // Positions before the first digit or after the last read as zero, which lets the two methods
    // below pad without special cases.
    char DigitAt(int32_t index) const
    {
        return index >= 0 && static_cast<size_t>(index) < digits.size() ? digits[static_cast<size_t>(index)] : '0';
    }

    // Empty for values below 1, so callers that want a leading "0" add it themselves. Digits "12"
    // with exponent 4 give "1200".
    std::string IntegerDigits() const
    {
        std::string text;
        for (int32_t i = 0; i < exponent; ++i)
            text += DigitAt(i);
        return text;
    }

    std::string FractionDigits(int32_t places) const
    {
        std::string text;
        // A negative exponent yields the zeros after the point: 0.05 to two places reads positions
        // -1 and 0 and gives "05".
        for (int32_t i = 0; i < places; ++i)
            text += DigitAt(exponent + i);
        return text;
    }
};

DecimalNumber FromScientificText(bool negative, const char* text)
{
    // "d.ddde+XX" as printf and to_chars write it.
    DecimalNumber number { negative, {}, 0 };
    const char* p = text;
    for (; *p != '\0' && *p != 'e'; ++p)
        if (*p != '.')
            number.digits += *p;
    // One more than the printed exponent, because the point here stands before the first digit:
    // "1.2345e+03" becomes digits "12345" with exponent 4.
    number.exponent = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;
    number.Trim();
    return number;
}

bool IsFloat(const FormattableNumber& number)
{
    return number.kind == FormattableNumber::Kind::Single || number.kind == FormattableNumber::Kind::Double;
}

int32_t DefaultPrecision(const FormattableNumber& number)
{
    return number.kind == FormattableNumber::Kind::Single ? 7 : 15;
}

uint64_t Magnitude(const FormattableNumber& number)
{
    if (number.kind == FormattableNumber::Kind::Unsigned)
        return number.unsignedValue;
    // Negating as unsigned also works for the smallest 64-bit value, whose magnitude does not fit
    // in a signed one.
    return number.signedValue < 0 ? 0 - static_cast<uint64_t>(number.signedValue) : static_cast<uint64_t>(number.signedValue);
}

bool IsNegative(const FormattableNumber& number)
{
    // The sign bit is set for -0.0 too; Sign drops the minus for a zero later.
    return IsFloat(number) ? std::signbit(number.floatValue) : number.kind == FormattableNumber::Kind::Signed && number.signedValue < 0;
}

// Integers exactly; floating-point values on their 15 or 7 significant digits.
DecimalNumber ToDecimal(const FormattableNumber& number)
{
    if (!IsFloat(number))
    {
        DecimalNumber decimal { IsNegative(number), std::to_string(Magnitude(number)), 0 };
        // Taken before Trim drops trailing zeros: 1200 has exponent 4 and keeps it when its digits
        // shrink to "12".
        decimal.exponent = static_cast<int32_t>(decimal.digits.size());
        decimal.Trim();
        return decimal;
    }
    // to_chars writes no terminator, so one byte is held back for it. Limiting the digits hides
    // binary noise: 0.1 + 0.2 as a double comes out as 0.3.
    char text[64];
    *std::to_chars(text, text + sizeof(text) - 1, std::fabs(number.floatValue), std::chars_format::scientific, DefaultPrecision(number) - 1).ptr = '\0';
    return FromScientificText(IsNegative(number), text);
}

// The fewest digits that read back as the same value.
DecimalNumber ToShortestDecimal(const FormattableNumber& number)
{
    char text[64];
    double magnitude = std::fabs(number.floatValue);
    // A Single has to be converted as a float; as a double, 0.1f would need the digits of
    // 0.10000000149011612 to read back.
    auto result = number.kind == FormattableNumber::Kind::Single
                      ? std::to_chars(text, text + sizeof(text) - 1, static_cast<float>(magnitude), std::chars_format::scientific)
                      : std::to_chars(text, text + sizeof(text) - 1, magnitude, std::chars_format::scientific);
    *result.ptr = '\0';
    return FromScientificText(IsNegative(number), text);
}

// Tested on the number as rounded, so -0.001 to two places prints "0.00" without a minus.
std::string Sign(const DecimalNumber& number) { return number.negative && !number.IsZero() ? "-" : ""; }

std::string Grouped(const std::string& integer)
{
    std::string text;
    for (size_t i = 0; i < integer.size(); ++i)
    {
        // A comma goes in wherever a multiple of three digits remains: "1234567" becomes
        // "1,234,567".
        if (i > 0 && (integer.size() - i) % 3 == 0)
            text += ',';
        text += integer[i];
    }
    return text;
}

std::string Fixed(DecimalNumber number, int32_t places, bool grouped)
{
    // Rounding comes before the split into integer and fraction, because a carry can lengthen the
    // integer: 9.996 to two places gives "10.00".
    number.RoundToPlaces(places);
    std::string integer = number.IntegerDigits();
    if (integer.empty())
        integer = "0";
    std::string text = Sign(number) + (grouped ? Grouped(integer) : integer);
    if (places > 0)
        text += "." + number.FractionDigits(places);
    return text;
}

std::string Exponent(int32_t exponent, char symbol, int32_t minimumDigits)
{
    std::string digits = std::to_string(std::abs(exponent));
    // Pads but never cuts: with a minimum of 2, exponent -5 gives "E-05" and 100 gives "E+100".
    if (digits.size() < static_cast<size_t>(minimumDigits))
        digits.insert(0, static_cast<size_t>(minimumDigits) - digits.size(), '0');
    return std::string(1, symbol) + (exponent < 0 ? "-" : "+") + digits;
}

std::string Mantissa(const DecimalNumber& number, int32_t places)
{
    std::string text = Sign(number) + number.DigitAt(0);
    // The digits after the first are padded with zeros and then cut to exactly the places asked
    // for.
    if (places > 0)
        text += "." + std::string(number.digits.size() > 1 ? number.digits.substr(1) : "").append(static_cast<size_t>(places), '0').substr(0, static_cast<size_t>(places));
    return text;
}

std::string Scientific(DecimalNumber number, int32_t places, char symbol)
{
    // One digit stands before the point, hence places + 1. 1234.5 with two places keeps "123" and
    // gives "1.23E+003".
    number.RoundToSignificant(places + 1);
    return Mantissa(number, places) + Exponent(number.IsZero() ? 0 : number.exponent - 1, symbol, 3);
}

// Fixed notation while the exponent is within [-4, threshold), scientific beyond.
std::string General(const DecimalNumber& number, int32_t threshold, char symbol)
{
    if (number.IsZero())
        return "0";
    int32_t exponent = number.exponent - 1;
    int32_t digitCount = static_cast<int32_t>(number.digits.size());
    // 0.0001 has exponent -4 and stays fixed, with as many places as its digits need; 0.00001
    // turns into "1E-05".
    if (exponent > -5 && exponent < threshold)
        return Fixed(number, std::max(0, digitCount - number.exponent), false);
    return Mantissa(number, digitCount - 1) + Exponent(exponent, symbol, 2);
}

std::string SpecialFloat(double value)
{
    if (std::isnan(value))
        return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

std::string Hexadecimal(const FormattableNumber& number, int32_t precision, bool upper)
{
    // Signed values go through their two's complement bits.
    uint64_t bits = number.kind == FormattableNumber::Kind::Unsigned ? number.unsignedValue : static_cast<uint64_t>(number.signedValue);
    // Cuts the sign extension to the type's own width, so an Int32 of -1 gives FFFFFFFF.
    // Eight-byte values skip this because shifting by 64 is undefined.
    if (number.byteSize < 8)
        bits &= (uint64_t(1) << (number.byteSize * 8)) - 1;
    char text[32];
    // The padding by snprintf stops at 20 so that the text fits the buffer; the rest of a longer
    // precision is added below.
    std::snprintf(text, sizeof(text), upper ? "%0*llX" : "%0*llx", std::min(precision, 20), static_cast<unsigned long long>(bits));
    std::string hex = text;
    if (precision > 20)
        hex.insert(0, static_cast<size_t>(precision - 20), '0');
    return hex;
}

// A precision of -1 means none was given, and each specifier then applies its own default.
std::string Standard(const FormattableNumber& number, char specifier, int32_t precision)
{
    bool hasPrecision = precision >= 0;
    // Clearing this bit makes an ASCII letter upper case; specifier itself is kept because x, e
    // and g carry their case into the output.
    char upper = static_cast<char>(specifier & ~0x20);
    // NaN and the infinities have no digits to format. D and X are let through so that they raise
    // for these values as for other floating-point ones.
    if (IsFloat(number) && !std::isfinite(number.floatValue) && upper != 'D' && upper != 'X')
        return SpecialFloat(number.floatValue);
    switch (upper)
    {
    case 'D':
    {
        if (IsFloat(number))
            RaiseBadSpecifier();
        std::string digits = std::to_string(Magnitude(number));
        // The precision counts digits only, so -5 with D3 gives "-005".
        if (hasPrecision && digits.size() < static_cast<size_t>(precision))
            digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
        return (IsNegative(number) ? "-" : "") + digits;
    }
    case 'X':
        if (IsFloat(number))
            RaiseBadSpecifier();
        return Hexadecimal(number, hasPrecision ? precision : 0, specifier == 'X');
    case 'F':
        return Fixed(ToDecimal(number), hasPrecision ? precision : 2, false);
    case 'N':
        return Fixed(ToDecimal(number), hasPrecision ? precision : 2, true);
    case 'P':
    {
        DecimalNumber percent = ToDecimal(number);
        // Multiplies by 100 through the exponent: 0.1234 becomes "12.34 %". Zero keeps exponent 0,
        // or it would gain integer digits.
        percent.exponent += percent.IsZero() ? 0 : 2;
        return Fixed(percent, hasPrecision ? precision : 2, true) + " %";
    }
    case 'E':
        return Scientific(ToDecimal(number), hasPrecision ? precision : 6, specifier);
    case 'G':
    {
        char symbol = specifier == 'g' ? 'e' : 'E';
        DecimalNumber decimal = ToDecimal(number);
        // Without a precision an integer never turns scientific, as its threshold is INT32_MAX; G0
        // behaves the same as G.
        if (!hasPrecision || precision == 0)
            return General(decimal, IsFloat(number) ? DefaultPrecision(number) : INT32_MAX, symbol);
        // The precision is both the digit count and the threshold: 12345 with G3 gives "1.23E+04".
        decimal.RoundToSignificant(precision);
        return General(decimal, precision, symbol);
    }
    case 'R':
    {
        if (!IsFloat(number))
            return Standard(number, 'D', -1);
        DecimalNumber decimal = ToShortestDecimal(number);
        // The threshold grows with the digits, so a Double that needs 17 digits is not pushed into
        // scientific notation at exponent 15 or 16.
        return General(decimal, std::max(DefaultPrecision(number), static_cast<int32_t>(decimal.digits.size())), 'E');
    }
    default:
        RaiseBadSpecifier();
    }
}

// A standard specifier is one letter and an optional precision of up to two digits.
bool ReadStandard(std::string_view format, char& specifier, int32_t& precision)
{
    // False sends the format on to Custom. A single unknown letter still counts as standard and
    // raises in Standard.
    if (format.empty() || format.size() > 3 || !std::isalpha(static_cast<unsigned char>(format[0])))
        return false;
    precision = -1;
    if (format.size() > 1)
    {
        precision = 0;
        for (char c : format.substr(1))
        {
            if (c < '0' || c > '9')
                return false;
            precision = precision * 10 + (c - '0');
        }
    }
    specifier = format[0];
    return true;
}

// Moves i to the end of a quoted literal or escaped character starting at i; false for others.
bool SkipLiteral(std::string_view pattern, size_t& i)
{
    char c = pattern[i];
    // Leaves i on the last character of the literal, so the caller's own increment steps past it.
    // An unclosed quote runs to the end of the pattern and ends the caller's loop.
    if (c == '\'' || c == '"')
        i = std::min(pattern.find(c, i + 1), pattern.size());
    else if (c == '\\')
        ++i;
    else
        return false;
    return true;
}

// One section of a custom pattern, read before formatting.
struct CustomPattern
{
    // A view into the caller's format string, which has to outlive this object.
    std::string_view text;
    int32_t integerPlaceholders = 0;
    // Counts every integer placeholder from the first "0" on, so "#0##" asks for at least three
    // digits.
    int32_t minimumIntegerDigits = 0;
    int32_t fractionPlaceholders = 0;
    // The position of the last "0" in the fraction: "0.0#0#" shows at least three places and at
    // most four.
    int32_t minimumFractionDigits = 0;
    int32_t scaleExponent = 0;   // + 2 per "%", - 3 per "," that ends the integer part
    bool grouped = false;
    bool hasPoint = false;

    explicit CustomPattern(std::string_view section) : text(section)
    {
        bool inFraction = false;
        bool seenZero = false;
        // What a comma means depends on what follows: another placeholder makes it grouping, the
        // end of the integer part makes it a division by 1000.
        int32_t pendingCommas = 0;
        for (size_t i = 0; i < text.size(); ++i)
        {
            char c = text[i];
            if (SkipLiteral(text, i))
                continue;
            if (c == '%')
                scaleExponent += 2;
            else if (c == '.' && !inFraction)
            {
                inFraction = hasPoint = true;
                scaleExponent -= 3 * pendingCommas;
                pendingCommas = 0;
            }
            else if (c == ',' && !inFraction && integerPlaceholders > 0)
                ++pendingCommas;
            else if (c == '0' || c == '#')
            {
                if (inFraction)
                {
                    ++fractionPlaceholders;
                    if (c == '0')
                        minimumFractionDigits = fractionPlaceholders;
                    continue;
                }
                // "#,##0" sets grouped here, while the comma in "0," stays pending and scales
                // 12345 down to "12".
                grouped = grouped || pendingCommas > 0;
                pendingCommas = 0;
                ++integerPlaceholders;
                seenZero = seenZero || c == '0';
                if (seenZero)
                    ++minimumIntegerDigits;
            }
        }
        // A pattern without a point ends its integer part here, so commas still pending are
        // counted now.
        if (!inFraction)
            scaleExponent -= 3 * pendingCommas;
    }

    std::string Format(DecimalNumber number, bool showSign) const
    {
        // Scaling goes before rounding, so the places apply to the number as shown: 0.1256 with
        // "0.0%" becomes 12.56 and prints "12.6%".
        if (!number.IsZero())
            number.exponent += scaleExponent;
        number.RoundToPlaces(fractionPlaceholders);
        std::string integer = number.IntegerDigits();
        if (integer.size() < static_cast<size_t>(minimumIntegerDigits))
            integer.insert(0, static_cast<size_t>(minimumIntegerDigits) - integer.size(), '0');
        std::string fraction = number.FractionDigits(fractionPlaceholders);
        // Optional places show no trailing zeros: 1.5 with "0.0##" gives "1.5".
        while (fraction.size() > static_cast<size_t>(minimumFractionDigits) && fraction.back() == '0')
            fraction.pop_back();
        return (showSign ? Sign(number) : "") + Emit(integer, fraction);
    }

private:
    // Integer digits fill the placeholders from the right; the first placeholder takes any extra.
    void EmitIntegerDigit(std::string& out, const std::string& integer, int32_t fromRight) const
    {
        out += integer[integer.size() - 1 - static_cast<size_t>(fromRight)];
        // Digits are counted from the right, so a comma after each third one groups correctly even
        // when the first placeholder emits several digits.
        if (grouped && fromRight > 0 && fromRight % 3 == 0)
            out += ',';
    }

    std::string Emit(const std::string& integer, const std::string& fraction) const
    {
        std::string out;
        int32_t placeholder = 0;
        int32_t fractionIndex = 0;
        bool inFraction = false;
        for (size_t i = 0; i < text.size(); ++i)
        {
            // Walks the same text as the constructor and has to read literals, points and
            // placeholders the same way, or the digits would fall on the wrong placeholders.
            char c = text[i];
            if (c == '\'' || c == '"')
            {
                size_t end = std::min(text.find(c, i + 1), text.size());
                out.append(text.substr(i + 1, end - i - 1));
                i = end;
            }
            else if (c == '\\')
            {
                if (i + 1 < text.size())
                    out += text[++i];
            }
            else if (c == '.' && !inFraction)
            {
                inFraction = true;
                // The point appears only when fraction digits follow, so 5 with "0.##" gives "5".
                if (!fraction.empty())
                    out += '.';
            }
            else if (c == ',' && !inFraction)
                continue;
            else if ((c == '0' || c == '#') && inFraction)
            {
                if (static_cast<size_t>(fractionIndex) < fraction.size())
                    out += fraction[static_cast<size_t>(fractionIndex)];
                ++fractionIndex;
            }
            else if (c == '0' || c == '#')
            {
                int32_t fromRight = integerPlaceholders - 1 - placeholder++;
                // 1234567 with "#,##0" has four placeholders: the first emits the digits from 6
                // down to 3 places from the right, "1,234,", and the others one digit each.
                int32_t first = placeholder == 1 ? static_cast<int32_t>(integer.size()) - 1 : fromRight;
                for (int32_t digit = first; digit >= fromRight; --digit)
                    if (static_cast<size_t>(digit) < integer.size())
                        EmitIntegerDigit(out, integer, digit);
            }
            else
                out += c;
        }
        return out;
    }
};

std::vector<std::string_view> SplitSections(std::string_view format)
{
    std::vector<std::string_view> sections;
    size_t start = 0;
    for (size_t i = 0; i < format.size(); ++i)
    {
        // A semicolon inside quotes or after a backslash is text and does not split.
        if (SkipLiteral(format, i))
            continue;
        if (format[i] == ';')
        {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last section is always added, even when empty, so callers can rely on sections[0].
    sections.push_back(format.substr(std::min(start, format.size())));
    return sections;
}

std::string Custom(const FormattableNumber& number, std::string_view format)
{
    if (IsFloat(number) && !std::isfinite(number.floatValue))
        return SpecialFloat(number.floatValue);
    DecimalNumber decimal = ToDecimal(number);
    std::vector<std::string_view> sections = SplitSections(format);
    // Zero is tested before rounding, so 0.001 with "0.0;-0.0;none" uses the first section and
    // prints "0.0". An empty zero section falls back on the first.
    if (decimal.IsZero() && sections.size() >= 3 && !sections[2].empty())
        return CustomPattern(sections[2]).Format(decimal, false);
    // The negative section writes its own sign, so none is added: -5 with "0;(0)" gives "(5)".
    if (decimal.negative && sections.size() >= 2 && !sections[1].empty())
        return CustomPattern(sections[1]).Format(decimal, false);
    return CustomPattern(sections[0]).Format(decimal, true);
}
}

std::string FormatNumber(const FormattableNumber& number, std::string_view format)
{
    char specifier = 0;
    int32_t precision = -1;
    // An empty format means general notation, and the test also keeps Custom from seeing an empty
    // pattern.
    if (format.empty())
        return Standard(number, 'G', -1);
    if (ReadStandard(format, specifier, precision))
        return Standard(number, specifier, precision);
    return Custom(number, format);
}

// Returns false, leaving number untouched, for null, for reference objects and for value types
// that are none of the kinds listed below.
bool NumberOfBoxed(const VObject* boxed, FormattableNumber& number)
{
    if (boxed == nullptr || !boxed->klass->isValueType)
        return false;
    const void* value = reinterpret_cast<const unsigned char*>(boxed) + kVObjectHeaderSize;
    // The parameter only selects the type. Copying the bytes out avoids reading the storage
    // through a pointer of another type.
    auto read = [value]<class T>(T) {
        T v;
        std::memcpy(&v, value, sizeof(T));
        return v;
    };
    switch (boxed->klass->byValType.kind)
    {
    case kVTypeI1: number = FormattableNumber::Of(read(int8_t {}), 1); return true;
    case kVTypeU1: number = FormattableNumber::OfUnsigned(read(uint8_t {}), 1); return true;
    case kVTypeI2: number = FormattableNumber::Of(read(int16_t {}), 2); return true;
    case kVTypeU2: number = FormattableNumber::OfUnsigned(read(uint16_t {}), 2); return true;
    case kVTypeI4: number = FormattableNumber::Of(read(int32_t {}), 4); return true;
    case kVTypeU4: number = FormattableNumber::OfUnsigned(read(uint32_t {}), 4); return true;
    case kVTypeI8: number = FormattableNumber::Of(read(int64_t {}), 8); return true;
    case kVTypeU8: number = FormattableNumber::OfUnsigned(read(uint64_t {}), 8); return true;
    case kVTypeR4: number = FormattableNumber::Of(read(float {})); return true;
    case kVTypeR8: number = FormattableNumber::Of(read(double {})); return true;
    default: return false;
    }
}
}
