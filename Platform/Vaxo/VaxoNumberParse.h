#pragma once
#include <cstdint>
#include <limits>
#include <type_traits>

#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoObject.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

// Number parsing of the class library, in the invariant culture. Integers take surrounding white
// space and a leading sign, or with the hexadecimal style only hexadecimal digits; doubles also
// take a point, "," thousands separators, an exponent, "NaN" and "Infinity". Parse raises
// System.ArgumentNullException, FormatException or OverflowException; TryParse returns false.
namespace Vaxo
{
// System.Globalization.NumberStyles.AllowHexSpecifier.
constexpr int32_t kNumberStyleHexadecimal = 0x200;

struct IntegerRange
{
    const char* typeName;   // for the overflow message: "Int32"
    int64_t minimum;
    uint64_t maximum;
};

enum class ParseResult : uint8_t { Parsed, BadFormat, Overflow };

// The value is signed when range.minimum < 0, otherwise its bits are the unsigned value.
ParseResult ParseInteger(const VString* text, const IntegerRange& range, int32_t styles, int64_t& value);
ParseResult ParseDouble(const VString* text, double& value);
// Raises the exception of a failed parse.
void CheckParsed(ParseResult result, const VString* text, const char* typeName);

// Parse and TryParse of the primitive T, as its static members.
template<class T>
struct NumberParsing
{
    static ParseResult Read(const VString* text, int32_t styles, T& value)
    {
        if constexpr (std::is_floating_point_v<T>)
        {
            double parsed = 0;
            ParseResult result = ParseDouble(text, parsed);
            if (result == ParseResult::Parsed && std::is_same_v<T, float> && parsed == parsed
                && (parsed > std::numeric_limits<float>::max() || parsed < -std::numeric_limits<float>::max())
                && parsed != std::numeric_limits<double>::infinity() && parsed != -std::numeric_limits<double>::infinity())
                return ParseResult::Overflow;
            value = static_cast<T>(parsed);
            return result;
        }
        else
        {
            IntegerRange range { nullptr, static_cast<int64_t>(std::numeric_limits<T>::min()), static_cast<uint64_t>(std::numeric_limits<T>::max()) };
            int64_t parsed = 0;
            ParseResult result = ParseInteger(text, range, styles, parsed);
            value = static_cast<T>(parsed);
            return result;
        }
    }

    static T ParseStyled(VString* text, int32_t styles)
    {
        T value {};
        CheckParsed(Read(text, styles, value), text, ClassOfType<T>()->name);
        return value;
    }
    static T Parse(VString* text) { return ParseStyled(text, 0); }
    static bool TryParse(VString* text, T& result)
    {
        T value {};
        bool parsed = Read(text, 0, value) == ParseResult::Parsed;
        result = parsed ? value : T {};
        return parsed;
    }
};
}
