/*
 * Encodes one code point as a string of one or two UTF-16 units, refusing surrogates and values
 * out of range.
 */
#include "Platform/Vaxo/VaxoCharMembers.h"

#include "Platform/Vaxo/VaxoList.h"
#include "Platform/Vaxo/VaxoString.h"

VString* VCharMembers::ConvertFromUtf32(int32_t codePoint)
{
    if (codePoint < 0 || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        Vaxo::RaiseArgumentOutOfRange("utf32");
    if (codePoint < 0x10000)
    {
        char16_t unit = static_cast<char16_t>(codePoint);
        return Vaxo::NewString(&unit, 1);
    }
    const int32_t offset = codePoint - 0x10000;
    // Each unit carries 10 bits: 0x1F600 gives offset 0xF600, hence D83D DE00.
    const char16_t pair[2] = { static_cast<char16_t>(0xD800 + (offset >> 10)), static_cast<char16_t>(0xDC00 + (offset & 0x3FF)) };
    return Vaxo::NewString(pair, 2);
}
