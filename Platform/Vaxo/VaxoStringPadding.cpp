/*
 * Pads and trims strings at their ends, copies their units to an array, and registers these
 * members on the string class. The public methods are thin forms of Padded and Trimmed, which take
 * the side as a flag and hand back the same string object when there is nothing to do.
 * VStringPaddingMembers adds no fields to VString, so its methods work on the plain string layout.
 */
#include "Platform/Vaxo/VaxoStringPadding.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoCharMembers.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoList.h"
#include "Platform/Vaxo/VaxoStringView.h"

namespace
{

VString* Padded(VString* string, int32_t totalWidth, char16_t paddingChar, bool left)
{
    // This check has to come first: a negative width is also at most the length, so the next test
    // would return the string and no error would be raised.
    if (totalWidth < 0)
        Vaxo::RaiseArgumentOutOfRange("totalWidth");
    if (totalWidth <= string->length)
        return string;
    // The width counts the whole result, not the padding: "abc" to width 5 gets two padding
    // characters.
    std::u16string padding(static_cast<size_t>(totalWidth - string->length), paddingChar);
    std::u16string text = left ? padding + std::u16string(Vaxo::StringView(string)) : std::u16string(Vaxo::StringView(string)) + padding;
    return Vaxo::NewString(text.data(), static_cast<int32_t>(text.size()));
}

// Whether c is trimmed: one of the characters, or white space when there are none.
bool IsTrimmed(char16_t c, VArrayOf<char16_t>* trimChars)
{
    // Null and empty arrays are handled alike here, so the code below can read the elements and
    // length of trimChars.
    if (Vaxo::ArrayLengthOrZero(trimChars) == 0)
        return VCharMembers::IsWhiteSpace(c);
    const char16_t* chars = VArrayElements<char16_t>(trimChars);
    return std::find(chars, chars + trimChars->length, c) != chars + trimChars->length;
}

// Each flag opens one end: "xxaxx" trimmed of 'x' with only start set gives "axx". A string made
// up of trimmed characters is used up by the first loop that runs, and the empty test stops it
// there.
VString* Trimmed(VString* string, VArrayOf<char16_t>* trimChars, bool start, bool end)
{
    std::u16string_view text = Vaxo::StringView(string);
    while (start && !text.empty() && IsTrimmed(text.front(), trimChars))
        text.remove_prefix(1);
    while (end && !text.empty() && IsTrimmed(text.back(), trimChars))
        text.remove_suffix(1);
    return static_cast<int32_t>(text.size()) == string->length ? string : Vaxo::NewString(text.data(), static_cast<int32_t>(text.size()));
}
}

VString* VStringPaddingMembers::PadLeft(int32_t totalWidth) { return Padded(this, totalWidth, u' ', true); }
VString* VStringPaddingMembers::PadLeftWith(int32_t totalWidth, char16_t paddingChar) { return Padded(this, totalWidth, paddingChar, true); }
VString* VStringPaddingMembers::PadRight(int32_t totalWidth) { return Padded(this, totalWidth, u' ', false); }
VString* VStringPaddingMembers::PadRightWith(int32_t totalWidth, char16_t paddingChar) { return Padded(this, totalWidth, paddingChar, false); }
VString* VStringPaddingMembers::TrimStart(VArrayOf<char16_t>* trimChars) { return Trimmed(this, trimChars, true, false); }
VString* VStringPaddingMembers::TrimEnd(VArrayOf<char16_t>* trimChars) { return Trimmed(this, trimChars, false, true); }

VArrayOf<char16_t>* VStringPaddingMembers::ToCharArray()
{
    // Each call fills a new array, so a caller may write to it without changing the string.
    auto* chars = Vaxo::NewArrayOf<char16_t>(length);
    std::copy(Vaxo::StringChars(this), Vaxo::StringChars(this) + length, VArrayElements<char16_t>(chars));
    return chars;
}

namespace Vaxo
{
void RegisterStringPadding()
{
    // Two C++ methods share each of the names PadLeft and PadRight, because they are overloads
    // that differ in their parameters. A new overload needs its own C++ name and the shared
    // registered name.
    ClassBuilder<VString>(VClassOf<VString>::Get(), false)
        .Method<&VStringPaddingMembers::PadLeft>("PadLeft")
        .Method<&VStringPaddingMembers::PadLeftWith>("PadLeft")
        .Method<&VStringPaddingMembers::PadRight>("PadRight")
        .Method<&VStringPaddingMembers::PadRightWith>("PadRight")
        .Method<&VStringPaddingMembers::TrimStart>("TrimStart")
        .Method<&VStringPaddingMembers::TrimEnd>("TrimEnd")
        .Method<&VStringPaddingMembers::ToCharArray>("ToCharArray");
}
}
