#include "ScriptingAPI/WWWEscaper.h"

#include <array>
#include <climits>
#include <cstring>
#include <string>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"

namespace QuorlEngine
{
namespace
{
constexpr char kUpperHexDigits[] = "0123456789ABCDEF";
constexpr char kLowerHexDigits[] = "0123456789abcdef";
// '%' in the low byte, '+' in the high one.
constexpr uint16_t kUrlEscapeAndSpace = 0x2B25;
// '=' in the low byte, '_' in the high one.
constexpr uint16_t kQuotedPrintableEscapeAndSpace = 0x5F3D;
// RFC 3986's reserved characters and the ones unsafe in a URL.
constexpr char kUrlForbidden[] = ":/?#[]@!$&'()*+,;=\"<>%{}|\\^`";
// RFC 2047's especials, and '_' which stands for a space.
constexpr char kQuotedPrintableForbidden[] = "()<>@,;:\\\"/[]?.=_";

VArrayOf<uint8_t>* AsciiBytes(const char* text) { return NewByteArray(text, std::strlen(text)); }

VArrayOf<uint8_t>* UrlForbidden()
{
    static VArrayOf<uint8_t>* const bytes = Vaxo::KeptForever(AsciiBytes(kUrlForbidden));
    return bytes;
}

VArrayOf<uint8_t>* QuotedPrintableForbidden()
{
    static VArrayOf<uint8_t>* const bytes = Vaxo::KeptForever(AsciiBytes(kQuotedPrintableForbidden));
    return bytes;
}

const uint8_t* Bytes(VArrayOf<uint8_t>* array) { return array != nullptr ? VArrayElements<uint8_t>(array) : nullptr; }

}

VArrayOf<uint8_t>* NewByteArray(const void* bytes, size_t length)
{
    VArrayOf<uint8_t>* array = Vaxo::NewArrayOf<uint8_t>(static_cast<int32_t>(length));
    if (length != 0)
        std::memcpy(VArrayElements<uint8_t>(array), bytes, length);
    return array;
}

std::string ByteArrayText(VArrayOf<uint8_t>* bytes)
{
    Vaxo::CheckNotNull(bytes);
    return std::string(reinterpret_cast<const char*>(VArrayElements<uint8_t>(bytes)), static_cast<size_t>(bytes->length));
}

VString* Utf8Text(VArrayOf<uint8_t>* bytes)
{
    if (bytes == nullptr)
        return nullptr;
    return Vaxo::NewStringUtf8(reinterpret_cast<const char*>(Bytes(bytes)), static_cast<size_t>(bytes->length));
}

VArrayOf<uint8_t>* Utf8Bytes(VString* text)
{
    const std::string bytes = Vaxo::StringToUtf8(text);
    return NewByteArray(bytes.data(), bytes.size());
}

VArrayOf<uint8_t>* WWWEscaper::Encode(VArrayOf<uint8_t>* input, uint8_t escape, uint8_t space, VArrayOf<uint8_t>* forbidden, bool upperCase)
{
    Vaxo::CheckNotNull(input);
    std::array<bool, 256> escaped {};
    for (int32_t i = 0; i < 256; ++i)
        escaped[i] = i < 0x21 || i > 0x7E;
    for (int32_t i = 0; i < Vaxo::ArrayLengthOrZero(forbidden); ++i)
        escaped[Bytes(forbidden)[i]] = true;
    escaped[0x20] = false;   // a space always becomes the space byte
    const char* digits = upperCase ? kUpperHexDigits : kLowerHexDigits;
    const uint8_t* in = Bytes(input);
    const size_t length = static_cast<size_t>(input->length);
    // Sized exactly first, so the result is written once, straight into its array.
    size_t outputLength = length;
    for (size_t i = 0; i < length; ++i)
        outputLength += escaped[in[i]] ? 2 : 0;
    if (outputLength > static_cast<size_t>(INT32_MAX))
        Vaxo::RaiseCoreException("OutOfMemoryException", "The escaped bytes do not fit in one array.");
    VArrayOf<uint8_t>* output = Vaxo::NewArrayOf<uint8_t>(static_cast<int32_t>(outputLength));
    uint8_t* out = VArrayElements<uint8_t>(output);
    for (size_t i = 0; i < length; ++i)
    {
        const uint8_t b = in[i];
        if (b == 0x20)
            *out++ = space;
        else if (!escaped[b])
            *out++ = b;
        else
        {
            out[0] = escape;
            out[1] = static_cast<uint8_t>(digits[b >> 4]);
            out[2] = static_cast<uint8_t>(digits[b & 15]);
            out += 3;
        }
    }
    return output;
}

VArrayOf<uint8_t>* WWWEscaper::URLEncode(VArrayOf<uint8_t>* input)
{
    return Encode(input, kUrlEscapeAndSpace & 0xFF, kUrlEscapeAndSpace >> 8, UrlForbidden(), false);
}

VString* WWWEscaper::URLEncode(VString* text) { return Utf8Text(URLEncode(Utf8Bytes(text))); }

VString* WWWEscaper::QPEncode(VString* text)
{
    return Utf8Text(Encode(Utf8Bytes(text), kQuotedPrintableEscapeAndSpace & 0xFF, kQuotedPrintableEscapeAndSpace >> 8, QuotedPrintableForbidden(), true));
}

bool WWWEscaper::SevenBitClean(VArrayOf<uint8_t>* input)
{
    Vaxo::CheckNotNull(input);
    for (int32_t i = 0; i < input->length; ++i)
        if (Bytes(input)[i] < 0x20 || Bytes(input)[i] > 0x7E)
            return false;
    return true;
}

bool WWWEscaper::SevenBitClean(VString* text) { return SevenBitClean(Utf8Bytes(text)); }

VArrayOf<uint8_t>* WWWEscaper::Byte2Hex(uint8_t value, VArrayOf<uint8_t>* digits)
{
    VArrayOf<uint8_t>* hex = Vaxo::NewArrayOf<uint8_t>(2);
    VArrayElements<uint8_t>(hex)[0] = Vaxo::ArrayAt<uint8_t>(digits, value >> 4);
    VArrayElements<uint8_t>(hex)[1] = Vaxo::ArrayAt<uint8_t>(digits, value & 15);
    return hex;
}

bool WWWEscaper::ByteArrayContains(VArrayOf<uint8_t>* array, uint8_t value)
{
    Vaxo::CheckNotNull(array);
    return std::memchr(Bytes(array), value, static_cast<size_t>(array->length)) != nullptr;
}

void RegisterWWWEscaperClass(const char* image)
{
    using EncodeBytes = VArrayOf<uint8_t>* (*)(VArrayOf<uint8_t>*);
    using EncodeString = VString* (*)(VString*);
    using CleanBytes = bool (*)(VArrayOf<uint8_t>*);
    using CleanString = bool (*)(VString*);
    Vaxo::Class<WWWEscaper>(image, "QuorlEngine", "WWWEscaper")
        .Method<&WWWEscaper::Encode>("Encode")
        .Method<static_cast<EncodeBytes>(&WWWEscaper::URLEncode)>("URLEncode")
        .Method<static_cast<EncodeString>(&WWWEscaper::URLEncode)>("URLEncode")
        .Method<&WWWEscaper::QPEncode>("QPEncode")
        .Method<static_cast<CleanBytes>(&WWWEscaper::SevenBitClean)>("SevenBitClean")
        .Method<static_cast<CleanString>(&WWWEscaper::SevenBitClean)>("SevenBitClean")
        .Method<&WWWEscaper::Byte2Hex>("Byte2Hex")
        .Method<&WWWEscaper::ByteArrayContains>("ByteArrayContains");
}
}
