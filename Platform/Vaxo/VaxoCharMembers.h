#pragma once
#include <cstdint>

struct VString;

// System.Char's tests and case mapping in the invariant culture. Digits are '0'-'9'; letters are
// the ASCII and Latin-1 letters; white space is Unicode's space separators, the line and paragraph
// separators, U+0009-U+000D, U+0085 and U+00A0. Case maps ASCII letters, as String's does.
struct VCharMembers
{
    static bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
    static bool IsUpper(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7); }
    static bool IsLower(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7) || c == 0xAA || c == 0xB5 || c == 0xBA; }
    static bool IsLetter(char16_t c) { return IsUpper(c) || IsLower(c); }
    static bool IsLetterOrDigit(char16_t c) { return IsLetter(c) || IsDigit(c); }
    static bool IsWhiteSpace(char16_t c)
    {
        return c == u' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028
            || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
    }
    static char16_t ToUpper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }
    static char16_t ToLower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }
    // The one or two UTF-16 units of the code point; ArgumentOutOfRangeException for a surrogate
    // (D800-DFFF) or a value outside 0-10FFFF.
    static VString* ConvertFromUtf32(int32_t codePoint);
};
