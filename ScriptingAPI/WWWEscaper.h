#pragma once
#include <cstdint>
#include <string>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObject.h"

namespace QuorlEngine
{
// QuorlEngine.WWWEscaper (a static class): the byte escaping of form bodies. URL encoding writes
// '%' and lower-case hexadecimal digits with '+' for a space; the "Q" encoding of encoded words
// (RFC 2047) writes '=' and upper-case digits with '_' for a space. String forms encode as UTF-8.
struct WWWEscaper : VObject
{
    // A space gives `space`; a printable byte outside `forbidden` is copied; every other byte
    // (controls, 0x7F-0xFF and the forbidden ones) gives `escape` and its two hexadecimal digits.
    static VArrayOf<uint8_t>* Encode(VArrayOf<uint8_t>* input, uint8_t escape, uint8_t space, VArrayOf<uint8_t>* forbidden, bool upperCase);
    static VArrayOf<uint8_t>* URLEncode(VArrayOf<uint8_t>* input);
    static VString* URLEncode(VString* text);
    static VString* QPEncode(VString* text);
    // True when every byte is printable ASCII (0x20-0x7E).
    static bool SevenBitClean(VArrayOf<uint8_t>* input);
    static bool SevenBitClean(VString* text);
    static VArrayOf<uint8_t>* Byte2Hex(uint8_t value, VArrayOf<uint8_t>* digits);
    static bool ByteArrayContains(VArrayOf<uint8_t>* array, uint8_t value);
};

// The UTF-8 bytes of a string as a managed byte array (empty for null).
VArrayOf<uint8_t>* Utf8Bytes(VString* text);
// The bytes of a managed byte array as they are; null raises System.NullReferenceException.
std::string ByteArrayText(VArrayOf<uint8_t>* bytes);
// The bytes read as UTF-8; null for null.
VString* Utf8Text(VArrayOf<uint8_t>* bytes);
// A managed byte array copied from native bytes.
VArrayOf<uint8_t>* NewByteArray(const void* bytes, size_t length);

void RegisterWWWEscaperClass(const char* image);
}
