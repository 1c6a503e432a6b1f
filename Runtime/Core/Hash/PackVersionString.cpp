/*
 * Walks the text once with a single pointer and puts each part into its own 4-bit fields, the
 * major version highest, so packed values can be compared as plain integers. A character that is
 * not a digit counts as 0 where a digit is expected.
 */
#include "Runtime/Core/Hash/PackVersionString.h"

#include <cctype>

namespace
{
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

uint32_t DigitValue(char c)
{
    return IsDigit(c) ? uint32_t(c - '0') : 0;
}

uint32_t ReleaseLetterCode(char letter)
{
    switch (std::tolower(static_cast<unsigned char>(letter)))
    {
        case 'a': return 0x4;
        case 'b': return 0x6;
        case 'd': return 0x2;
        case 'f': return 0x8;
        case 'p': return 0xA;
        case 'r': return 0x8;
        default: return 0;
    }
}

// Up to three decimal digits as three BCD digits (hundreds, tens, units).
uint32_t PackBuildNumber(const char* p)
{
    uint32_t value = 0;
    for (int i = 0; i < 3 && IsDigit(p[i]); ++i)
        value = value * 10 + DigitValue(p[i]);
    // Splits the number into its decimal digits, one per four bits: 21 becomes 0x021.
    return (value / 100) << 8 | (value / 10 % 10) << 4 | (value % 10);
}
}

uint32_t PackVersionString(const char* text)
{
    if (text == nullptr || *text == '\0')
        return 0;

    const char* p = text;
    uint32_t tens = 0;
    uint32_t units = DigitValue(*p++);
    // A second digit moves the first one to the tens, so "12" gives 0x12000000.
    if (IsDigit(*p))
    {
        tens = units;
        units = DigitValue(*p++);
    }
    uint32_t packed = tens << 28 | units << 24;

    if (*p == '.')
    {
        ++p;
        if (*p == '\0')
            return packed;
        packed |= DigitValue(*p++) << 20;
        if (*p == '.')
        {
            ++p;
            if (*p == '\0')
                return packed;
            packed |= DigitValue(*p++) << 16;
        }
    }

    // Text that ends without a release letter gets the same code as 'f': "5.4.0" gives 0x05408000.
    if (*p == '\0')
        return packed | 0x8 << 12;
    packed |= ReleaseLetterCode(*p++) << 12;
    return packed | PackBuildNumber(p);
}
