#include "Runtime/ScriptSerialization/UTFConversion.h"

namespace
{
constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr char32_t kMaxBmp = 0xFFFF;
constexpr char32_t kMaxLegalUtf32 = 0x10FFFF;
constexpr uint8_t kFirstByteMark[5] = { 0x00, 0x00, 0xC0, 0xE0, 0xF0 };

int TrailingBytesFor(uint8_t lead)
{
    if (lead < 0xC0)
        return 0;
    if (lead < 0xE0)
        return 1;
    if (lead < 0xF0)
        return 2;
    if (lead < 0xF8)
        return 3;
    if (lead < 0xFC)
        return 4;
    return 5;
}

bool IsSurrogate(char32_t codePoint) { return codePoint >= 0xD800 && codePoint <= 0xDFFF; }
bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The three-byte form ED A0-BF 80-BF: a lone surrogate as the lenient UTF-16 writer encodes it.
bool IsEncodedSurrogate(const uint8_t* source, int trailing)
{
    return trailing == 2 && source[0] == 0xED && source[1] >= 0xA0 && source[1] <= 0xBF && source[2] >= 0x80 && source[2] <= 0xBF;
}

char32_t DecodeSequence(const uint8_t* source, int trailing)
{
    char32_t codePoint = source[0] & (0x7F >> (trailing + 1));
    if (trailing == 0)
        return source[0];
    for (int i = 1; i <= trailing; ++i)
        codePoint = (codePoint << 6) | (source[i] & 0x3F);
    return codePoint;
}

int EncodedLength(char32_t codePoint)
{
    if (codePoint < 0x80)
        return 1;
    if (codePoint < 0x800)
        return 2;
    if (codePoint < 0x10000)
        return 3;
    return 4;
}

void EncodeSequence(char32_t codePoint, int length, uint8_t* out)
{
    for (int i = length - 1; i > 0; --i)
    {
        out[i] = static_cast<uint8_t>(0x80 | (codePoint & 0x3F));
        codePoint >>= 6;
    }
    out[0] = static_cast<uint8_t>(codePoint | kFirstByteMark[length]);
}
}

bool IsLegalUtf8(const uint8_t* source, int length)
{
    if (length < 1 || length > 4)
        return false;
    for (int i = length - 1; i >= 1; --i)
        if (source[i] < 0x80 || source[i] > 0xBF)
            return false;
    uint8_t lead = source[0];
    if (length > 1)
    {
        uint8_t second = source[1];
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90)
            || (lead == 0xF4 && second > 0x8F))
            return false;
    }
    return !((lead >= 0x80 && lead < 0xC2) || lead > 0xF4);
}

ConversionResult ConvertUtf8ToUtf16(const uint8_t** sourceStart, const uint8_t* sourceEnd, char16_t** targetStart, ConversionFlags flags)
{
    const uint8_t* source = *sourceStart;
    char16_t* target = *targetStart;
    ConversionResult result = kConversionOK;
    while (source < sourceEnd)
    {
        int trailing = TrailingBytesFor(*source);
        if (trailing >= sourceEnd - source)
        {
            result = kSourceExhausted;
            break;
        }
        // Lenient text round-trips: a lone surrogate written by the lenient writer reads back as
        // that same unit. Any other ill-formed sequence is illegal in both modes.
        if (flags == kLenientConversion && IsEncodedSurrogate(source, trailing))
        {
            *target++ = static_cast<char16_t>(DecodeSequence(source, trailing));
            source += trailing + 1;
            continue;
        }
        if (!IsLegalUtf8(source, trailing + 1))
        {
            result = kSourceIllegal;
            break;
        }
        char32_t codePoint = DecodeSequence(source, trailing);
        bool outOfRange = codePoint > kMaxLegalUtf32 || IsSurrogate(codePoint);
        if (outOfRange && flags == kStrictConversion)
        {
            result = kSourceIllegal;
            break;
        }
        source += trailing + 1;
        *target++ = outOfRange || codePoint > kMaxBmp ? kReplacementCharacter : static_cast<char16_t>(codePoint);
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

ConversionResult ConvertUtf16ToUtf8(const char16_t** sourceStart, const char16_t* sourceEnd, uint8_t** targetStart, uint8_t* targetEnd, ConversionFlags flags)
{
    const char16_t* source = *sourceStart;
    uint8_t* target = *targetStart;
    ConversionResult result = kConversionOK;
    while (source < sourceEnd)
    {
        const char16_t* characterStart = source;
        char32_t codePoint = *source++;
        if (IsHighSurrogate(codePoint) && source < sourceEnd)
        {
            if (IsLowSurrogate(*source))
                codePoint = ((codePoint - 0xD800) << 10) + (*source++ - 0xDC00) + 0x10000;
            else if (flags == kStrictConversion)
            {
                source = characterStart;
                result = kSourceIllegal;
                break;
            }
        }
        else if (IsLowSurrogate(codePoint) && flags == kStrictConversion)
        {
            source = characterStart;
            result = kSourceIllegal;
            break;
        }
        int length = EncodedLength(codePoint);
        if (length > targetEnd - target)
        {
            source = characterStart;
            result = kTargetExhausted;
            break;
        }
        EncodeSequence(codePoint, length, target);
        target += length;
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

bool Utf8ToUtf16(const char* bytes, size_t byteCount, char16_t* out, size_t& unitsWritten)
{
    const uint8_t* source = reinterpret_cast<const uint8_t*>(bytes);
    char16_t* target = out;
    ConversionResult result = ConvertUtf8ToUtf16(&source, source + byteCount, &target, kLenientConversion);
    bool ok = result == kConversionOK || result == kSourceExhausted;
    unitsWritten = ok ? static_cast<size_t>(target - out) : 0;
    return ok;
}

bool Utf16ToUtf8(const char16_t* units, size_t unitCount, char* out, size_t& bytesWritten)
{
    const char16_t* source = units;
    uint8_t* target = reinterpret_cast<uint8_t*>(out);
    ConversionResult result = ConvertUtf16ToUtf8(&source, units + unitCount, &target, target + unitCount * 4, kLenientConversion);
    bool ok = result == kConversionOK;
    bytesWritten = ok ? static_cast<size_t>(target - reinterpret_cast<uint8_t*>(out)) : 0;
    return ok;
}
