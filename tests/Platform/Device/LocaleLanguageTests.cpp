/*
 * Checks how POSIX locale names turn into language codes and which environment variable decides
 * the language.
 */
#include "Platform/Device/LocaleLanguage.h"

#include "TestSupport/TemporaryHome.h"

#include <gtest/gtest.h>

namespace
{
TEST(LocaleLanguage, LocaleNamesBecomeLanguageCodes)
{
    struct Case
    {
        const char* locale;
        const char* code;
    };
    // The part from the dot or the at sign is dropped and the underscore becomes a hyphen. C and
    // POSIX name no language, so they give an empty code.
    const Case cases[] = {
        {"en_GB.UTF-8", "en-GB"}, {"de_DE", "de-DE"}, {"sr_RS@latin", "sr-RS"}, {"fr", "fr"},
        {"C", ""},                {"POSIX", ""},      {"C.UTF-8", ""},         {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocaleToLanguageCode(c.locale), c.code) << c.locale;
    EXPECT_EQ(LocaleToLanguageCode(nullptr), "");
}

TEST(LocaleLanguage, TheMessagesLocaleIsLcAllThenLcMessagesThenLang)
{
    // An empty LC_ALL counts as unset, so LC_MESSAGES decides. The inner block's value must end
    // with the block, or the last check would still see Japanese.
    ScopedEnvironmentVariable all("LC_ALL", "");
    ScopedEnvironmentVariable messages("LC_MESSAGES", "pt_BR.UTF-8");
    ScopedEnvironmentVariable lang("LANG", "en_US.UTF-8");
    EXPECT_EQ(GetEnvironmentLanguageCode(), "pt-BR");
    {
        ScopedEnvironmentVariable allSet("LC_ALL", "ja_JP.UTF-8");
        EXPECT_EQ(GetEnvironmentLanguageCode(), "ja-JP");
    }
    ScopedEnvironmentVariable noMessages("LC_MESSAGES", nullptr);
    EXPECT_EQ(GetEnvironmentLanguageCode(), "en-US");
}
} // namespace
