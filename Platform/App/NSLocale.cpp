/*
 * Lists the preferred languages by passing each locale entry through one helper, which converts it
 * and drops empty codes and repeats.
 */
#include "Platform/App/NSLocale.h"

#include <algorithm>
#include <cstdlib>

#include "Platform/Device/LocaleLanguage.h"

namespace NSLocale
{
namespace
{
void AddLanguage(std::vector<std::string>& languages, const std::string& locale)
{
    const std::string code = LocaleToLanguageCode(locale.c_str());
    // Whole codes are compared, so "de" and "de-DE" both stay.
    if (!code.empty() && std::find(languages.begin(), languages.end(), code) == languages.end())
        languages.push_back(code);
}
}

std::vector<std::string> PreferredLanguages(const EnvironmentReader& readVariable)
{
    std::vector<std::string> languages;
    if (const char* list = readVariable("LANGUAGE"))
    {
        const std::string entries = list;
        // For "de:en_GB" the entries start at 0 and 3; the next start, 9, is past the size of 8
        // and ends the loop.
        for (size_t start = 0; start <= entries.size();)
        {
            const size_t end = std::min(entries.find(':', start), entries.size());
            AddLanguage(languages, entries.substr(start, end - start));
            start = end + 1;
        }
    }
    // The order of the names sets the order of preference.
    for (const char* variable : { "LC_ALL", "LC_MESSAGES", "LANG" })
        if (const char* locale = readVariable(variable))
            AddLanguage(languages, locale);
    return languages;
}

std::vector<std::string> PreferredLanguages()
{
    return PreferredLanguages([](const char* name) -> const char* { return std::getenv(name); });
}
}
