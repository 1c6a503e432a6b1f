#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

// System.Text.Encoding with its one encoding, UTF8 (System.Text.UTF8Encoding, no byte-order
// mark). Malformed input becomes U+FFFD either way; null arguments raise ArgumentNullException
// and a range outside the array ArgumentOutOfRangeException.
struct VSystemEncoding : VObject
{
    static VSystemEncoding* get_UTF8();
    VArrayOf<uint8_t>* GetBytes(VString* text);
    VString* GetString(VArrayOf<uint8_t>* bytes);
    VString* GetStringRange(VArrayOf<uint8_t>* bytes, int32_t index, int32_t count);
};

namespace Vaxo
{
void RegisterEncodingClasses(const char* image);
}
