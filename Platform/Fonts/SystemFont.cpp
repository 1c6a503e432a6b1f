/*
 * Looks up an installed font through fontconfig, whose functions are reached by pointers loaded at
 * run time. FindSystemFont checks its arguments and the library, MatchFont builds a request and
 * accepts the answer only if the family fits, and the property helpers copy the texts and numbers
 * out of the matched pattern. Patterns are held by PatternPtr, so each return path destroys them.
 * The helpers dereference the library pointer unchecked, which is why the check in FindSystemFont
 * has to come first.
 */
#include "Platform/Fonts/SystemFont.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <strings.h>

#include "Platform/OptionalSharedObject.h"

// Expanded twice, once for the pointer members of FontconfigLibrary and once for the loading call,
// so a further fontconfig function needs just one new entry here to be declared and loaded.
#define QUORL_FONTCONFIG_FUNCTIONS(X)                                                              \
    X(FcInit)                                                                                      \
    X(FcPatternCreate)                                                                             \
    X(FcPatternDestroy)                                                                            \
    X(FcPatternAddString)                                                                          \
    X(FcPatternAddInteger)                                                                         \
    X(FcPatternGetString)                                                                          \
    X(FcPatternGetInteger)                                                                         \
    X(FcConfigSubstitute)                                                                          \
    X(FcDefaultSubstitute)                                                                         \
    X(FcFontMatch)

namespace
{
// fontconfig, opened at the first system font asked for rather than linked: only fonts that name a
// system family need it, and it brings its XML parser along.
struct FontconfigLibrary
{
    QUORL_FONTCONFIG_FUNCTIONS(QUORL_FUNCTION_POINTER)
};

const FontconfigLibrary* GetFontconfigLibrary()
{
    return QUORL_LOAD_LISTED_FUNCTIONS(FontconfigLibrary, QUORL_FONTCONFIG_FUNCTIONS, "libfontconfig.so.1", "no system font can be found");
}

// For the helpers below: FindSystemFont calls them only once the library is loaded.
const FontconfigLibrary& Fontconfig()
{
    return *GetFontconfigLibrary();
}

struct PatternDeleter
{
    void operator()(FcPattern* pattern) const { Fontconfig().FcPatternDestroy(pattern); }
};
typedef std::unique_ptr<FcPattern, PatternDeleter> PatternPtr;

std::string StringProperty(FcPattern* pattern, const char* property)
{
    FcChar8* value = nullptr;
    // The string returned by fontconfig belongs to the pattern, so it is copied before the pattern
    // can be destroyed.
    return Fontconfig().FcPatternGetString(pattern, property, 0, &value) == FcResultMatch ? std::string(reinterpret_cast<const char*>(value)) : std::string();
}

int IntegerProperty(FcPattern* pattern, const char* property, int fallback)
{
    int value = fallback;
    return Fontconfig().FcPatternGetInteger(pattern, property, 0, &value) == FcResultMatch ? value : fallback;
}

// fontconfig always answers with its best substitute; the match counts only when one of its
// family names is the one asked for.
bool HasFamily(FcPattern* pattern, const char* familyName)
{
    FcChar8* family = nullptr;
    // A pattern may carry several family names, such as localized ones; the index rises until
    // fontconfig reports no further value.
    for (int i = 0; Fontconfig().FcPatternGetString(pattern, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        if (strcasecmp(reinterpret_cast<const char*>(family), familyName) == 0)
            return true;
    return false;
}

PatternPtr MatchFont(const char* familyName, bool bold, bool italic)
{
    PatternPtr request(Fontconfig().FcPatternCreate());
    if (!request)
        return nullptr;
    Fontconfig().FcPatternAddString(request.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(familyName));
    Fontconfig().FcPatternAddInteger(request.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    Fontconfig().FcPatternAddInteger(request.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Both substitutions must precede FcFontMatch: the first applies the configuration's rules to
    // the request, the second fills in properties that are still unset.
    Fontconfig().FcConfigSubstitute(nullptr, request.get(), FcMatchPattern);
    Fontconfig().FcDefaultSubstitute(request.get());

    FcResult result = FcResultNoMatch;
    PatternPtr match(Fontconfig().FcFontMatch(nullptr, request.get(), &result));
    if (!match || result != FcResultMatch || !HasFamily(match.get(), familyName))
        return nullptr;
    return match;
}
} // namespace

SystemFontInfo FindSystemFont(const char* familyName, bool bold, bool italic)
{
    SystemFontInfo info;
    // The order matters: Fontconfig() dereferences the pointer that the test before it has just
    // found non-null.
    if (familyName == nullptr || *familyName == '\0' || GetFontconfigLibrary() == nullptr || !Fontconfig().FcInit())
        return info;
    PatternPtr match = MatchFont(familyName, bold, italic);
    if (!match)
        return info;

    info.path = StringProperty(match.get(), FC_FILE);
    // Only the path is dropped when it is too long; the names and style flags are still filled in.
    if (info.path.size() > kMaxSystemFontPathLength)
        info.path.clear();
    // This is the first family name of the match, which can differ from the requested one when a
    // later name was the one that fitted.
    info.familyName = StringProperty(match.get(), FC_FAMILY);
    info.fontName = StringProperty(match.get(), FC_POSTSCRIPT_NAME);
    info.styleName = StringProperty(match.get(), FC_STYLE);
    // Heavier weights than bold count as bold too, while a semibold face does not.
    info.bold = IntegerProperty(match.get(), FC_WEIGHT, FC_WEIGHT_REGULAR) >= FC_WEIGHT_BOLD;
    // Any slant other than roman sets the flag, so oblique faces are reported as italic.
    info.italic = IntegerProperty(match.get(), FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
    return info;
}
