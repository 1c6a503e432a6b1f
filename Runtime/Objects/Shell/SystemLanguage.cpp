/*
 * Converts platform language codes to the engine's numbers and back. Each direction has its own
 * table, so a new language has to be entered in both. Several codes can share a number, so a round
 * trip may change the code: "nb" gives 26, which gives "no".
 */
#include "Runtime/Objects/Shell/SystemLanguage.h"

namespace
{
struct LanguageEntry
{
    std::string_view code;
    int language;
};

// Searched in this order: the first two-letter match wins.
const LanguageEntry kLanguages[] = {
    {"af", 0},  {"ar", 1},  {"eu", 2},  {"be", 3},       {"bg", 4},       {"ca", 5},       {"zh", 6},
    {"zh-Hans", 40},        {"zh-Hant", 41},            {"zh-HK", 41},   {"hr", 31},      {"cs", 7},
    {"da", 8},  {"nl", 9},  {"en", 10}, {"et", 11},      {"fo", 12},      {"fi", 13},      {"fr", 14},
    {"de", 15}, {"el", 16}, {"he", 17}, {"iw", 17},      {"hu", 18},      {"is", 19},      {"id", 20},
    {"in", 20}, {"it", 21}, {"ja", 22}, {"ko", 23},      {"lv", 24},      {"lt", 25},      {"no", 26},
    {"nb", 26}, {"pl", 27}, {"pt", 28}, {"ro", 29},      {"ru", 30},      {"sr", 31},      {"sk", 32},
    {"sl", 33}, {"es", 34}, {"sv", 35}, {"th", 36},      {"tr", 37},      {"uk", 38},      {"vi", 39},
};
} // namespace

int LanguageCodeToSystemLanguage(std::string_view code)
{
    // Whole codes go first so that "zh-Hant" gives 41; the prefix pass below would stop at "zh"
    // and give 6.
    for (const LanguageEntry& entry : kLanguages)
        if (entry.code == code)
            return entry.language;
    if (code.size() < 2)
        return kSystemLanguageUnknown;
    // Drops the region: "en-GB" matches "en" and gives 10.
    for (const LanguageEntry& entry : kLanguages)
        if (entry.code.substr(0, 2) == code.substr(0, 2))
            return entry.language;
    return kSystemLanguageUnknown;
}

const char* GetSystemLanguageCode(int language)
{
    // Indexed by the language number itself, so the order is fixed and an insertion would shift
    // all later languages.
    static const char* const kCodes[] = {
        "af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl", "en", "et", "fo", "fi",
        "fr", "de", "el", "he", "hu", "is", "id", "it", "ja", "ko", "lv", "lt", "no", "pl",
        "pt", "ro", "ru", "hr", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi",
    };
    constexpr int kCodeCount = static_cast<int>(sizeof(kCodes) / sizeof(kCodes[0]));
    return language >= 0 && language < kCodeCount ? kCodes[language] : "";
}
