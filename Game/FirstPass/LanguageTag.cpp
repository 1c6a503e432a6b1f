/*
 * Splits a language tag into language, script and region, and builds from them the texts under
 * which a translation may be looked up. Parse tells the pieces apart by length and letter case,
 * not by position. InferScript then fills in a missing script for Chinese and has to run before
 * AppendForms or ToString if their texts are to contain it. The fields may be null, and each
 * method checks for that.
 */
#include "Game/FirstPass/LanguageTag.h"

#include <algorithm>
#include <cwctype>
#include <string>
#include <string_view>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoString.h"

namespace Game
{
namespace
{
constexpr char kScriptSeparator[] = "-";
constexpr char kRegionSeparator[] = "-";
constexpr char kScriptInferringLanguage[] = "zh";
// Chinese with one of these regions is taken as Traditional; any other region, or none, as
// Simplified.
constexpr const char* kTraditionalRegions[] = { "TW", "HK", "MO" };
constexpr char kTraditionalScript[] = "Hant";
constexpr char kSimplifiedScript[] = "Hans";
// The older region-like codes that name a Chinese script.
constexpr char kTraditionalCode[] = "CHT";
constexpr char kSimplifiedCode[] = "CHS";
// The fallback forms after a scripted tag: the locale form with the region, and the older code.
constexpr char kTraditionalRegionJoiner[] = "_";
constexpr char kSimplifiedRegionJoiner[] = "_";
constexpr char kTraditionalJoiner[] = "-CHT";
constexpr char kSimplifiedJoiner[] = "-CHS";
constexpr char kUndeterminedTag[] = "und";

std::string Utf8(VString* text) { return Vaxo::StringToUtf8(text); }
VString* Managed(const std::string& text) { return Vaxo::NewStringUtf8(text.c_str()); }

bool HasCodeLength(std::u16string_view piece) { return piece.size() == 2 || piece.size() == 3; }
bool IsLowerOrCaseless(char16_t c) { return static_cast<char16_t>(std::towlower(c)) == c; }
bool IsUpperOrCaseless(char16_t c) { return static_cast<char16_t>(std::towupper(c)) == c; }

bool IsLanguageLike(std::u16string_view piece) { return HasCodeLength(piece) && std::all_of(piece.begin(), piece.end(), IsLowerOrCaseless); }
bool IsRegionLike(std::u16string_view piece) { return HasCodeLength(piece) && std::all_of(piece.begin(), piece.end(), IsUpperOrCaseless); }
bool IsScriptLike(std::u16string_view piece)
{
    // The case pattern is strict: "Hant" is a script, "hant" and "HANT" are not.
    return piece.size() == 4 && std::iswupper(piece[0]) && std::all_of(piece.begin() + 1, piece.end(), [](char16_t c) { return std::iswlower(c) != 0; });
}

VString* PieceText(std::u16string_view piece) { return Vaxo::NewString(piece.data(), static_cast<int32_t>(piece.size())); }

// "en" is read as a language, "US" as a region and "Hant" as a script. A piece that fits no
// pattern is ignored, and a later piece of the same kind replaces an earlier one.
void ReadPiece(LanguageTag* tag, std::u16string_view piece)
{
    if (IsLanguageLike(piece))
        tag->language = PieceText(piece);
    else if (IsRegionLike(piece))
    {
        // The older codes look like regions but set the script, so "zh-CHT" ends up with script
        // Hant and no region.
        const std::string code(piece.begin(), piece.end());
        if (code == kTraditionalCode)
            tag->script = Managed(kTraditionalScript);
        else if (code == kSimplifiedCode)
            tag->script = Managed(kSimplifiedScript);
        else
            tag->region = PieceText(piece);
    }
    else if (IsScriptLike(piece))
        tag->script = PieceText(piece);
}
}

LanguageTag* LanguageTag::Parse(VString* text)
{
    if (text == nullptr || text->length == 0)
        return nullptr;
    auto* tag = Vaxo::New<LanguageTag>();
    std::u16string_view rest(text->chars, static_cast<size_t>(text->length));
    for (;;)
    {
        const size_t end = rest.find_first_of(u"_-");
        // Without a further separator end is npos, and substr then takes the whole rest. A
        // trailing separator, as in "en-", leaves an empty last piece that matches nothing.
        ReadPiece(tag, rest.substr(0, end));
        if (end == std::u16string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    // A tag needs a language: "US" alone sets just the region and gives null.
    return tag->language != nullptr ? tag : nullptr;
}

void LanguageTag::InferScript()
{
    // A script that is already set is kept, so a second call changes nothing. With none, zh with
    // HK becomes Hant, and zh with SG or no region becomes Hans.
    if (language == nullptr || script != nullptr || Utf8(language) != kScriptInferringLanguage)
        return;
    const std::string regionCode = region != nullptr ? Utf8(region) : "";
    const bool traditional = std::any_of(std::begin(kTraditionalRegions), std::end(kTraditionalRegions), [&](const char* r) { return regionCode == r; });
    script = Managed(traditional ? kTraditionalScript : kSimplifiedScript);
}

void LanguageTag::AppendForms(VList<VString*>* forms)
{
    if (language == nullptr)
        return;
    // Forms run from the most specific to the bare language. zh with Hant and TW gives zh-Hant-TW,
    // zh_TW, zh-Hant, zh-CHT, zh-TW and zh; en with US and no script gives en-US and en.
    const std::string lang = Utf8(language);
    if (script != nullptr)
    {
        const bool simplified = Utf8(script) == kSimplifiedScript;
        if (region != nullptr)
        {
            forms->Add(Managed(lang + kScriptSeparator + Utf8(script) + kRegionSeparator + Utf8(region)));
            forms->Add(Managed(lang + (simplified ? kSimplifiedRegionJoiner : kTraditionalRegionJoiner) + Utf8(region)));
        }
        forms->Add(Managed(lang + kScriptSeparator + Utf8(script)));
        forms->Add(Managed(lang + (simplified ? kSimplifiedJoiner : kTraditionalJoiner)));
    }
    if (region != nullptr)
        forms->Add(Managed(lang + kRegionSeparator + Utf8(region)));
    // The tag's own string object goes into the list here, whereas the other forms are newly
    // built.
    forms->Add(language);
}

VList<VString*>* LanguageTag::GetForms()
{
    // Script inference is left to the caller: without it, zh-TW gives only zh-TW and zh.
    VList<VString*>* forms = Vaxo::NewList<VString*>();
    AppendForms(forms);
    return forms;
}

VString* LanguageTag::ToString()
{
    // A tag from Parse has a language, but one created directly may not; ToStringOrDefault turns
    // this null into "und".
    if (language == nullptr)
        return nullptr;
    std::string text = Utf8(language);
    if (script != nullptr)
        text += kScriptSeparator + Utf8(script);
    if (region != nullptr)
        text += kRegionSeparator + Utf8(region);
    return Managed(text);
}

VString* LanguageTag::ToStringOrDefault()
{
    VString* text = ToString();
    return text != nullptr ? text : Managed(kUndeterminedTag);
}

void RegisterLanguageTagClass(const char* image)
{
    using T = LanguageTag;
    Vaxo::Class<T>(image, "Game", "LanguageTag")
        VAXO_FIELDS(T, language, script, region)
        VAXO_METHODS(T, Parse, InferScript, AppendForms, GetForms)
        .Override<&T::ToString>("ToString")
        .Method<&T::ToStringOrDefault>("ToStringOrDefault");
}
}
