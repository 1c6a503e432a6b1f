#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

// String members that work on the units at the string's ends, and its units as an array.
// Padding to a width at most the length answers the string itself; a negative width raises
// ArgumentOutOfRangeException. Trimming without characters (null or empty) trims white space as
// Char.IsWhiteSpace knows it.
struct VStringPaddingMembers : VString
{
    VString* PadLeft(int32_t totalWidth);
    VString* PadLeftWith(int32_t totalWidth, char16_t paddingChar);
    VString* PadRight(int32_t totalWidth);
    VString* PadRightWith(int32_t totalWidth, char16_t paddingChar);
    VString* TrimStart(VArrayOf<char16_t>* trimChars);
    VString* TrimEnd(VArrayOf<char16_t>* trimChars);
    VArrayOf<char16_t>* ToCharArray();
};

namespace Vaxo
{
void RegisterStringPadding();
}
