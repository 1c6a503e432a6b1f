#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/Vaxo/VaxoObject.h"

// Number formatting of the class library, in the invariant culture: the standard specifiers D, X,
// F, N, P, E, G and R with an optional precision, and custom patterns of "0", "#", ".", ",", "%",
// quoted literals and up to three ";" sections. Fractions round half away from zero on the
// value's 15 (Double) or 7 (Single) significant digits, as scripts expect of "F2" and "N0".
namespace Vaxo
{
struct FormattableNumber
{
    enum class Kind : uint8_t { Signed, Unsigned, Single, Double };
    Kind kind = Kind::Signed;
    int32_t byteSize = 4;   // for "X" of negative integers: the two's complement of this width
    int64_t signedValue = 0;
    uint64_t unsignedValue = 0;
    double floatValue = 0;

    static FormattableNumber Of(int64_t value, int32_t byteSize) { return { Kind::Signed, byteSize, value, 0, 0 }; }
    static FormattableNumber OfUnsigned(uint64_t value, int32_t byteSize) { return { Kind::Unsigned, byteSize, 0, value, 0 }; }
    static FormattableNumber Of(float value) { return { Kind::Single, 4, 0, 0, value }; }
    static FormattableNumber Of(double value) { return { Kind::Double, 8, 0, 0, value }; }
};

// Raises System.FormatException for a standard specifier the value's kind does not accept.
std::string FormatNumber(const FormattableNumber& number, std::string_view format);
// The number inside a boxed integer or floating-point primitive; false for other objects.
bool NumberOfBoxed(const VObject* boxed, FormattableNumber& number);
}
