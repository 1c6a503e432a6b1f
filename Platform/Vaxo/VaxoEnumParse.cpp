/*
 * Looks up an enum member by its name, comparing UTF-8 text and optionally folding the case of
 * ASCII letters.
 */
#include "Platform/Vaxo/VaxoEnumParse.h"

#include <string>

#include "Platform/Vaxo/VaxoString.h"

namespace Vaxo
{
namespace
{
char FoldCase(char c, bool ignoreCase) { return ignoreCase && c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool NamesMatch(const std::string& text, const char* name, bool ignoreCase)
{
    size_t i = 0;
    // Stops at the first difference or when the text runs out. "Red" against "Redder" fails at
    // index 3, and "Redder" against "Red" fails on the final length test.
    for (; name[i] != '\0'; ++i)
        if (i == text.size() || FoldCase(text[i], ignoreCase) != FoldCase(name[i], ignoreCase))
            return false;
    return i == text.size();
}
}

bool TryParseEnum(const VClass* enumClass, const VString* text, bool ignoreCase, int64_t* value)
{
    if (enumClass == nullptr || !enumClass->isEnum || text == nullptr)
        return false;
    const std::string name = StringToUtf8(text);
    // The first match wins: ignoring case, "on" picks whichever of On and ON is declared first.
    // Without a match, *value is left untouched.
    for (const VEnumMember& member : enumClass->enumMembers)
        if (NamesMatch(name, member.name, ignoreCase))
        {
            *value = member.value;
            return true;
        }
    return false;
}
}
