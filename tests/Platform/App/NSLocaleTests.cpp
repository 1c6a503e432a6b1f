/*
 * Tests how the preferred languages are worked out from the environment, first with made-up
 * variables passed through a lookup function and then with the variables of the process itself.
 */
#include "Platform/App/NSLocale.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TestSupport/TemporaryHome.h"

namespace
{
using Environment = std::map<std::string, std::string>;

std::vector<std::string> PreferredLanguagesOf(const Environment& environment)
{
    // Returns null for a variable that is not set, as getenv does. The pointers lead into the
    // caller's map, which outlives the call.
    return NSLocale::PreferredLanguages([&](const char* name) -> const char* {
        const auto found = environment.find(name);
        return found != environment.end() ? found->second.c_str() : nullptr;
    });
}

TEST(NSLocalePreferredLanguages, LanguageListFirstThenTheLocaleVariablesEachLanguageOnce)
{
    const struct
    {
        Environment environment;
        std::vector<std::string> languages;
    } cases[] = {
        { {}, {} },
        { { { "LANG", "en_US.UTF-8" } }, { "en-US" } },
        { { { "LANGUAGE", "fr_CA:fr:en" }, { "LANG", "fr_CA.UTF-8" } }, { "fr-CA", "fr", "en" } },
        { { { "LANGUAGE", "de" }, { "LC_ALL", "pt_BR.ISO-8859-1" }, { "LC_MESSAGES", "sr_RS.UTF-8@latin" }, { "LANG", "en_GB" } },
          { "de", "pt-BR", "sr-RS", "en-GB" } },
        // Empty entries and the C and POSIX locales name no language.
        { { { "LANGUAGE", "::C:es_ES@euro:" }, { "LC_ALL", "" }, { "LC_MESSAGES", "POSIX" }, { "LANG", "C.UTF-8" } }, { "es-ES" } },
        { { { "LANGUAGE", "" }, { "LANG", "ja_JP.UTF-8" } }, { "ja-JP" } },
    };
    // In the third case LANGUAGE gives fr-CA, fr and en, and LANG's fr_CA.UTF-8 adds nothing
    // because fr-CA is already listed. Encodings and modifiers such as "@latin" are dropped.
    for (const auto& c : cases)
        EXPECT_EQ(PreferredLanguagesOf(c.environment), c.languages);
}

TEST(NSLocalePreferredLanguages, TheProcessEnvironmentIsRead)
{
    ScopedEnvironmentVariable language("LANGUAGE", "it:en_GB");
    // The variables not under test are given null, so the machine's own settings can't add a
    // language. en_GB is named twice but listed once.
    ScopedEnvironmentVariable all("LC_ALL", nullptr);
    ScopedEnvironmentVariable messages("LC_MESSAGES", nullptr);
    ScopedEnvironmentVariable lang("LANG", "en_GB.UTF-8");
    EXPECT_EQ(NSLocale::PreferredLanguages(), (std::vector<std::string> { "it", "en-GB" }));
}
}
