#include "Platform/Fonts/SystemFont.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <strings.h>

namespace
{
struct PatternDeleter
{
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
typedef std::unique_ptr<FcPattern, PatternDeleter> PatternPtr;

std::string StringProperty(FcPattern* pattern, const char* property)
{
    FcChar8* value = nullptr;
    return FcPatternGetString(pattern, property, 0, &value) == FcResultMatch ? std::string(reinterpret_cast<const char*>(value)) : std::string();
}

int IntegerProperty(FcPattern* pattern, const char* property, int fallback)
{
    int value = fallback;
    return FcPatternGetInteger(pattern, property, 0, &value) == FcResultMatch ? value : fallback;
}

// fontconfig always answers with its best substitute; the match counts only when one of its
// family names is the one asked for.
bool HasFamily(FcPattern* pattern, const char* familyName)
{
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        if (strcasecmp(reinterpret_cast<const char*>(family), familyName) == 0)
            return true;
    return false;
}

PatternPtr MatchFont(const char* familyName, bool bold, bool italic)
{
    PatternPtr request(FcPatternCreate());
    if (!request)
        return nullptr;
    FcPatternAddString(request.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(familyName));
    FcPatternAddInteger(request.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(request.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, request.get(), FcMatchPattern);
    FcDefaultSubstitute(request.get());

    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, request.get(), &result));
    if (!match || result != FcResultMatch || !HasFamily(match.get(), familyName))
        return nullptr;
    return match;
}
} // namespace

SystemFontInfo FindSystemFont(const char* familyName, bool bold, bool italic)
{
    SystemFontInfo info;
    if (familyName == nullptr || *familyName == '\0' || !FcInit())
        return info;
    PatternPtr match = MatchFont(familyName, bold, italic);
    if (!match)
        return info;

    info.path = StringProperty(match.get(), FC_FILE);
    if (info.path.size() > kMaxSystemFontPathLength)
        info.path.clear();
    info.familyName = StringProperty(match.get(), FC_FAMILY);
    info.fontName = StringProperty(match.get(), FC_POSTSCRIPT_NAME);
    info.styleName = StringProperty(match.get(), FC_STYLE);
    info.bold = IntegerProperty(match.get(), FC_WEIGHT, FC_WEIGHT_REGULAR) >= FC_WEIGHT_BOLD;
    info.italic = IntegerProperty(match.get(), FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
    return info;
}
