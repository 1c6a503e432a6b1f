#include <charconv>
#include <cmath>
#include <cstdio>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoNumberFormat.h"
#include "Platform/Vaxo/VaxoNumberParse.h"
#include "Platform/Vaxo/VaxoStringFormat.h"
#include "Platform/Vaxo/VaxoSystemObject.h"
#include "VaxoTestRuntime.h"

namespace
{
using Vaxo::FormattableNumber;

struct FormatCase
{
    FormattableNumber number;
    const char* format;
    const char* text;
};

FormattableNumber Int(int64_t value) { return FormattableNumber::Of(value, 4); }
}

// Derived by hand from the rules of the standard and custom specifiers.
TEST_F(VaxoTest, NumberFormatGoldenTable)
{
    const FormatCase cases[] = {
        { FormattableNumber::Of(1.5), "F2", "1.50" },
        { FormattableNumber::Of(2.5), "F0", "3" },
        { FormattableNumber::Of(-2.5), "F0", "-3" },
        { FormattableNumber::Of(0.125), "F2", "0.13" },
        { FormattableNumber::Of(1.005), "F2", "1.01" },
        { FormattableNumber::Of(-0.001), "F2", "0.00" },
        { FormattableNumber::Of(3.14159), "F", "3.14" },
        { Int(7), "F1", "7.0" },
        { Int(7), "D2", "07" },
        { Int(-7), "D3", "-007" },
        { Int(1234), "D", "1234" },
        { Int(255), "X4", "00FF" },
        { Int(255), "x", "ff" },
        { Int(-1), "X", "FFFFFFFF" },
        { FormattableNumber::Of(-1, 1), "X", "FF" },
        { FormattableNumber::OfUnsigned(UINT64_MAX, 8), "X", "FFFFFFFFFFFFFFFF" },
        { FormattableNumber::Of(1234567.891), "N2", "1,234,567.89" },
        { Int(-1234567), "N0", "-1,234,567" },
        { Int(999), "N1", "999.0" },
        { FormattableNumber::Of(1234.5678), "E", "1.234568E+003" },
        { FormattableNumber::Of(0.00012), "e2", "1.20e-004" },
        { Int(0), "E1", "0.0E+000" },
        { FormattableNumber::Of(1e7f), "", "1E+07" },
        { FormattableNumber::Of(1e7f), "G", "1E+07" },
        { FormattableNumber::Of(123456.7f), "", "123456.7" },
        { FormattableNumber::Of(0.1f), "", "0.1" },
        { FormattableNumber::Of(0.1), "", "0.1" },
        { FormattableNumber::Of(1.0 / 3.0), "", "0.333333333333333" },
        { FormattableNumber::Of(1e15), "", "1E+15" },
        { FormattableNumber::Of(123456789012345.0), "", "123456789012345" },
        { FormattableNumber::Of(0.0001), "", "0.0001" },
        { FormattableNumber::Of(0.00001), "", "1E-05" },
        { FormattableNumber::Of(-0.0), "", "0" },
        { FormattableNumber::Of(12345.678), "G3", "1.23E+04" },
        { FormattableNumber::Of(12.345), "g4", "12.35" },
        { Int(12345), "G", "12345" },
        { Int(12345), "G2", "1.2E+04" },
        { FormattableNumber::Of(0.1 + 0.2), "R", "0.30000000000000004" },
        { FormattableNumber::Of(0.1f), "R", "0.1" },
        { FormattableNumber::Of(1.7976931348623157e308), "R", "1.7976931348623157E+308" },
        { FormattableNumber::Of(NAN), "F2", "NaN" },
        { FormattableNumber::Of(-INFINITY), "", "-Infinity" },
        { FormattableNumber::Of(INFINITY), "0.00", "Infinity" },
        { FormattableNumber::Of(3.14159), "0.00", "3.14" },
        { FormattableNumber::Of(3.1), "0.##", "3.1" },
        { FormattableNumber::Of(3.0), "0.##", "3" },
        { FormattableNumber::Of(0.5), "#.00", ".50" },
        { Int(0), "#", "" },
        { Int(7), "000", "007" },
        { Int(12345), "00", "12345" },
        { Int(1234567), "#,##0", "1,234,567" },
        { Int(1234567), "#,#", "1,234,567" },
        { Int(1234567), "#,##0,", "1,235" },
        { FormattableNumber::Of(0.256), "0.0%", "25.6%" },
        { Int(-5), "0;(0)", "(5)" },
        { Int(0), "0;(0);zero", "zero" },
        { Int(-5), "0", "-5" },
        { Int(5551234), "###-####", "555-1234" },
        { Int(42), "'#'0 \\# \"x;\"", "#42 # x;" },
        { Int(9), "Score: 00", "Score: 09" },
        { FormattableNumber::Of(-0.1234), "P1", "-12.3 %" },
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(Vaxo::FormatNumber(c.number, c.format), c.text) << c.format << " of " << c.number.floatValue << "/" << c.number.signedValue;
}

TEST_F(VaxoTest, NumberFormatRefusesSpecifiersTheKindLacks)
{
    for (const char* format : { "D", "X2" })
        EXPECT_THROW(Vaxo::FormatNumber(FormattableNumber::Of(1.5), format), VaxoExceptionWrapper) << format;
    EXPECT_THROW(Vaxo::FormatNumber(Int(1), "Q"), VaxoExceptionWrapper);
}

// Outside checks: "R" is the shortest round trip, and "F" and "E" agree with glibc on values whose
// 15 significant digits hold no tie at the cut.
TEST_F(VaxoTest, NumberFormatAgreesWithLibraryConversions)
{
    for (double value : { 1.5, -273.15, 6.02214076e13, 1.0 / 7.0, 9.999e-7, 123456.789 })
    {
        double parsed = std::strtod(Vaxo::FormatNumber(FormattableNumber::Of(value), "R").c_str(), nullptr);
        EXPECT_EQ(parsed, value);
        char shortest[64];
        *std::to_chars(shortest, shortest + 63, value, std::chars_format::scientific).ptr = '\0';
        std::string mantissa = shortest;
        mantissa = mantissa.substr(0, mantissa.find('e'));
        std::string r = Vaxo::FormatNumber(FormattableNumber::Of(value), "R");
        std::string rDigits;
        for (char c : r.substr(0, r.find('E')))
            if (c >= '0' && c <= '9')
                rDigits += c;
        std::string cDigits;
        for (char c : mantissa)
            if (c >= '0' && c <= '9')
                cDigits += c;
        EXPECT_NE(rDigits.find(cDigits), std::string::npos) << r << " vs " << shortest;

        char fixed[512];
        std::snprintf(fixed, sizeof(fixed), "%.3f", value);
        EXPECT_EQ(Vaxo::FormatNumber(FormattableNumber::Of(value), "F3"), fixed);
        char scientific[64];
        std::snprintf(scientific, sizeof(scientific), "%.4e", value);
        std::string glibc = scientific;
        size_t e = glibc.find('e');
        int exponent = std::atoi(glibc.c_str() + e + 1);
        char expected[64];
        std::snprintf(expected, sizeof(expected), "%sE%c%03d", glibc.substr(0, e).c_str(), exponent < 0 ? '-' : '+', std::abs(exponent));
        EXPECT_EQ(Vaxo::FormatNumber(FormattableNumber::Of(value), "E4"), expected);
    }
}

TEST_F(VaxoTest, BoxedNumbersFormatThroughToStringAndComposite)
{
    float single = 1e7f;
    EXPECT_EQ(Vaxo::StringToUtf8(Vaxo::ObjectToString(Vaxo::Box(VClassOf<float>::Get(), &single))), "1E+07");
    double third = 1.0 / 3.0;
    VObject* boxed = Vaxo::Box(VClassOf<double>::Get(), &third);
    EXPECT_EQ(Vaxo::StringToUtf8(static_cast<VBoxed<double>*>(boxed)->ToStringWithFormat(Vaxo::NewStringUtf8("0.0000"))), "0.3333");
    auto args = Vaxo::NewArrayOf<VObject*>(1);
    Vaxo::ArrayAt<VObject*>(args, 0) = boxed;
    EXPECT_EQ(Vaxo::StringToUtf8(Vaxo::FormatString(Vaxo::NewStringUtf8("[{0,8:F2}][{0,-9:P}]"), args)), "[    0.33][33.33 %  ]");
}

namespace
{
struct ParseCase
{
    const char* text;
    int32_t styles;
    Vaxo::ParseResult result;
    int64_t value;
};
}

TEST_F(VaxoTest, IntegerParseTable)
{
    const Vaxo::IntegerRange int32 { "Int32", INT32_MIN, INT32_MAX };
    const ParseCase cases[] = {
        { "42", 0, Vaxo::ParseResult::Parsed, 42 },
        { "  -17\t", 0, Vaxo::ParseResult::Parsed, -17 },
        { "+5", 0, Vaxo::ParseResult::Parsed, 5 },
        { "2147483647", 0, Vaxo::ParseResult::Parsed, INT32_MAX },
        { "-2147483648", 0, Vaxo::ParseResult::Parsed, INT32_MIN },
        { "2147483648", 0, Vaxo::ParseResult::Overflow, 0 },
        { "99999999999999999999999", 0, Vaxo::ParseResult::Overflow, 0 },
        { "ff", Vaxo::kNumberStyleHexadecimal, Vaxo::ParseResult::Parsed, 255 },
        { "FFFFFFFF", Vaxo::kNumberStyleHexadecimal, Vaxo::ParseResult::Parsed, -1 },
        { "1FFFFFFFF", Vaxo::kNumberStyleHexadecimal, Vaxo::ParseResult::Overflow, 0 },
        { "-ff", Vaxo::kNumberStyleHexadecimal, Vaxo::ParseResult::BadFormat, 0 },
        { "", 0, Vaxo::ParseResult::BadFormat, 0 },
        { "   ", 0, Vaxo::ParseResult::BadFormat, 0 },
        { "-", 0, Vaxo::ParseResult::BadFormat, 0 },
        { "1 2", 0, Vaxo::ParseResult::BadFormat, 0 },
        { "12a", 0, Vaxo::ParseResult::BadFormat, 0 },
        { "1.0", 0, Vaxo::ParseResult::BadFormat, 0 },
        { "0x10", 0, Vaxo::ParseResult::BadFormat, 0 },
    };
    for (const ParseCase& c : cases)
    {
        int64_t value = 0;
        EXPECT_EQ(Vaxo::ParseInteger(Vaxo::NewStringUtf8(c.text), int32, c.styles, value), c.result) << c.text;
        if (c.result == Vaxo::ParseResult::Parsed)
        {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
    const Vaxo::IntegerRange byte { "Byte", 0, 255 };
    int64_t value = 1;
    EXPECT_EQ(Vaxo::ParseInteger(Vaxo::NewStringUtf8("-0"), byte, 0, value), Vaxo::ParseResult::Parsed);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(Vaxo::ParseInteger(Vaxo::NewStringUtf8("-1"), byte, 0, value), Vaxo::ParseResult::Overflow);
}

TEST_F(VaxoTest, DoubleParseTableAndManagedMembers)
{
    const std::pair<const char*, double> parsed[] = {
        { "1.5", 1.5 }, { " -2.25e2 ", -225.0 }, { "1,234.5", 1234.5 }, { ".5", 0.5 }, { "5.", 5.0 },
        { "+1E-3", 0.001 }, { "Infinity", INFINITY }, { "-Infinity", -INFINITY },
    };
    for (const auto& [text, expected] : parsed)
    {
        double value = 0;
        EXPECT_EQ(Vaxo::ParseDouble(Vaxo::NewStringUtf8(text), value), Vaxo::ParseResult::Parsed) << text;
        EXPECT_EQ(value, expected) << text;
    }
    double nan = 0;
    EXPECT_EQ(Vaxo::ParseDouble(Vaxo::NewStringUtf8("NaN"), nan), Vaxo::ParseResult::Parsed);
    EXPECT_TRUE(std::isnan(nan));
    for (const char* bad : { "", ".", "1e", "e5", ",1", "1.2.3", "0x1p3", "inf", "nan", "1e+", "--1" })
    {
        double value = 0;
        EXPECT_EQ(Vaxo::ParseDouble(Vaxo::NewStringUtf8(bad), value), Vaxo::ParseResult::BadFormat) << bad;
    }
    double huge = 0;
    EXPECT_EQ(Vaxo::ParseDouble(Vaxo::NewStringUtf8("1e400"), huge), Vaxo::ParseResult::Overflow);

    EXPECT_EQ(Vaxo::NumberParsing<int32_t>::Parse(Vaxo::NewStringUtf8(" 12 ")), 12);
    EXPECT_EQ(Vaxo::NumberParsing<float>::Parse(Vaxo::NewStringUtf8("0.25")), 0.25f);
    EXPECT_THROW(Vaxo::NumberParsing<int32_t>::Parse(Vaxo::NewStringUtf8("x")), VaxoExceptionWrapper);
    EXPECT_THROW(Vaxo::NumberParsing<uint8_t>::Parse(Vaxo::NewStringUtf8("256")), VaxoExceptionWrapper);
    EXPECT_THROW(Vaxo::NumberParsing<int32_t>::Parse(nullptr), VaxoExceptionWrapper);
    EXPECT_THROW(Vaxo::NumberParsing<float>::Parse(Vaxo::NewStringUtf8("1e39")), VaxoExceptionWrapper);
    int32_t result = 3;
    EXPECT_FALSE(Vaxo::NumberParsing<int32_t>::TryParse(Vaxo::NewStringUtf8("1e3"), result));
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(Vaxo::NumberParsing<int32_t>::TryParse(Vaxo::NewStringUtf8("-8"), result));
    EXPECT_EQ(result, -8);
}
