#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

// System.Convert's Base64 members: the standard alphabet with "=" padding and no line breaks.
// Decoding skips white space and raises System.FormatException for any other character outside
// the alphabet, a length that is not a whole number of quartets or padding in the wrong place.
struct VSystemConvert : VObject
{
    static VString* ToBase64String(VArrayOf<uint8_t>* bytes);
    static VArrayOf<uint8_t>* FromBase64String(VString* text);
};
