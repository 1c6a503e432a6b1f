/*
 * Converts between UTF-8 and UTF-16 one code point at a time, putting U+FFFD in place of malformed
 * input instead of failing. AppendUtf8AsUtf16 takes code points from DecodeUtf8, which advances
 * the shared index, and splits large ones into surrogate pairs. AppendUtf16AsUtf8 joins pairs and
 * passes the result to EncodeUtf8. Both append to the output and keep what it already holds.
 */
#include "Platform/Vaxo/VaxoUtf.h"

#include <cstdint>

namespace Vaxo
{
namespace
{
constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// Decodes one well-formed sequence at `i`; malformed input consumes one byte and gives U+FFFD.
char32_t DecodeUtf8(const uint8_t* bytes, size_t count, size_t& i)
{
    uint8_t lead = bytes[i++];
    if (lead < 0x80)
        return lead;
    int trailing = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    // Rejects stray continuation bytes, the overlong leads C0 and C1, leads past U+10FFFF, and
    // sequences cut off by the end of the input, which also keeps the reads below in bounds.
    if (lead < 0xC2 || lead > 0xF4 || i + trailing > count)
        return kReplacement;
    // The second byte's range excludes overlong forms, surrogates and values past U+10FFFF.
    uint8_t low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    uint8_t high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    if (bytes[i] < low || bytes[i] > high)
        return kReplacement;
    // The mask keeps the lead's payload bits. E2 82 AC has two trailing bytes, so the lead gives
    // 2, then 0x82, then 0x20AC.
    char32_t codePoint = lead & (0x3F >> trailing);
    for (int k = 0; k < trailing; ++k)
    {
        if (!IsContinuation(bytes[i + k]))
            return kReplacement;
        codePoint = (codePoint << 6) | (bytes[i + k] & 0x3F);
    }
    // The index moves only once all trailing bytes have passed, so after a failure they are
    // decoded afresh as possible leads.
    i += trailing;
    return codePoint;
}

// Does not check its argument; the caller must replace lone surrogates first.
void EncodeUtf8(char32_t codePoint, std::string& out)
{
    if (codePoint < 0x80)
        out += static_cast<char>(codePoint);
    else if (codePoint < 0x800)
    {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else if (codePoint < 0x10000)
    {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
}

void AppendUtf8AsUtf16(const char* bytes, size_t byteCount, std::u16string& out)
{
    const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < byteCount;)
    {
        char32_t codePoint = DecodeUtf8(data, byteCount, i);
        if (codePoint < 0x10000)
        {
            out += static_cast<char16_t>(codePoint);
            continue;
        }
        // U+1F600 leaves 0xF600, whose upper ten bits give D83D and lower ten DE00.
        codePoint -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (codePoint >> 10));
        out += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
    }
}

void AppendUtf16AsUtf8(const char16_t* units, size_t unitCount, std::string& out)
{
    for (size_t i = 0; i < unitCount; ++i)
    {
        char16_t unit = units[i];
        if (IsHighSurrogate(unit) && i + 1 < unitCount && IsLowSurrogate(units[i + 1]))
        {
            EncodeUtf8(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00), out);
            // Skips the low surrogate, which the pair has already used.
            ++i;
        }
        else if (IsHighSurrogate(unit) || IsLowSurrogate(unit))
            EncodeUtf8(kReplacement, out);
        else
            EncodeUtf8(unit, out);
    }
}
}
