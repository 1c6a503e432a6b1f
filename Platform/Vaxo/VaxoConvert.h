#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

// System.Convert's members. Base64: the standard alphabet with "=" padding and no line breaks.
// Decoding skips white space and raises System.FormatException for any other character outside
// the alphabet, a length that is not a whole number of quartets or padding in the wrong place.
struct VSystemConvert : VObject
{
    static VString* ToBase64String(VArrayOf<uint8_t>* bytes);
    static VArrayOf<uint8_t>* FromBase64String(VString* text);
    // A boxed number or Boolean as a double, a string parsed in the invariant culture, null as 0;
    // anything else (a boxed Char included) raises InvalidCastException.
    static double ToDouble(VObject* value);
};
