#include "Runtime/Core/Utilities/StringUtilities.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

char ToLowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool BeginsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool EndsWith(const char* text, size_t length, const char* suffix, size_t suffixLength)
{
    return length >= suffixLength && std::memcmp(text + length - suffixLength, suffix, suffixLength) == 0;
}

bool EndsWithIgnoreCase(const char* text, size_t length, const char* suffix, size_t suffixLength)
{
    if (length < suffixLength)
        return false;
    const char* tail = text + length - suffixLength;
    for (size_t i = 0; i < suffixLength; ++i)
    {
        if (ToLowerAscii(tail[i]) != ToLowerAscii(suffix[i]))
            return false;
    }
    return true;
}

int CompareCString(const char* a, const char* b)
{
    for (; *a != 0 && *a == *b; ++a, ++b) {}
    return int(static_cast<unsigned char>(*a)) - int(static_cast<unsigned char>(*b));
}

int CompareIgnoreCase(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        const unsigned char ca = static_cast<unsigned char>(ToLowerAscii(*a));
        const unsigned char cb = static_cast<unsigned char>(ToLowerAscii(*b));
        if (ca != cb || ca == 0)
            return int(ca) - int(cb);
    }
}

std::string JoinWithSeparator(const std::string& a, const char* separator, const std::string& b)
{
    if (a.empty() || b.empty())
        return a + b;
    return a + separator + b;
}

std::string TrimCharacters(const std::string& text, const char* set)
{
    const size_t first = text.find_first_not_of(set);
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(set);
    return text.substr(first, last - first + 1);
}

void SplitByCharacter(const std::string& text, char separator, std::vector<std::string>& pieces, int maxPieces)
{
    int taken = 0;
    size_t start = 0;
    while (start < text.size())
    {
        if (maxPieces > 0 && taken == maxPieces - 1)
        {
            pieces.push_back(text.substr(start));
            return;
        }
        size_t end = text.find(separator, start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
        {
            pieces.push_back(text.substr(start, end - start));
            ++taken;
        }
        start = end + 1;
    }
}

std::string FormatStringV(const char* format, va_list arguments)
{
    char buffer[10240];
    std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    return buffer;
}

std::string FormatString(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string result = FormatStringV(format, arguments);
    va_end(arguments);
    return result;
}

std::string IntToString(int32_t value)
{
    return FormatString("%i", value);
}

std::string UIntToString(uint32_t value)
{
    return FormatString("%u", value);
}

std::string UInt64ToString(uint64_t value)
{
    return FormatString("%llu", static_cast<unsigned long long>(value));
}

int64_t ParseInt64(const char* text)
{
    return std::atol(text);
}

uint64_t ParseUInt64(const char* text)
{
    return std::strtoull(text, nullptr, 10);
}

float SimpleStringToFloat(const char* text, int* consumed)
{
    const char* p = text;
    double sign = 1.0;
    if (*p == '-' || *p == '+')
        sign = (*p++ == '-') ? -1.0 : 1.0;
    double value = 0.0;
    for (; *p >= '0' && *p <= '9'; ++p)
        value = value * 10.0 + (*p - '0');
    if (*p == '.')
    {
        ++p;
        double scale = 0.1;
        for (; *p >= '0' && *p <= '9'; ++p, scale *= 0.1)
            value += (*p - '0') * scale;
    }
    if (consumed != nullptr)
        *consumed = int(p - text);
    return float(sign * value);
}

namespace
{
uint8_t HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return uint8_t(c - '0');
    if (c >= 'a' && c <= 'f')
        return uint8_t(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return uint8_t(c - 'A' + 10);
    return 0;
}
}

void HexToBytes(const char* text, size_t byteCount, uint8_t* out)
{
    for (size_t i = 0; i < byteCount; ++i)
        out[i] = uint8_t(HexDigitValue(text[2 * i]) << 4 | HexDigitValue(text[2 * i + 1]));
}

std::string BytesToHexString(const void* bytes, size_t count)
{
    static const char kDigits[] = "0123456789abcdef";
    const uint8_t* data = static_cast<const uint8_t*>(bytes);
    std::string text(count * 2, '0');
    for (size_t i = 0; i < count; ++i)
    {
        text[2 * i] = kDigits[data[i] >> 4];
        text[2 * i + 1] = kDigits[data[i] & 0xF];
    }
    return text;
}

std::string FormatBytesReadable(int64_t size)
{
    if (size < 0)
        return "Unknown";
    if (size < 512)
        return FormatString("%lld B", static_cast<long long>(size));
    if (size < 524288)
        return FormatString("%01.1f KB", double(size) / 1024.0);
    if (size <= 0x1FFFFFFF)
        return FormatString("%01.1f MB", double(size / 1024) / 1024.0);
    return FormatString("%01.2f GB", double(size / 1048576) / 1024.0);
}
