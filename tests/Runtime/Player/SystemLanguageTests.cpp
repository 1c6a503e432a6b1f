/*
 * Checks the mapping between language codes and language numbers in both directions. Several codes
 * may share a number, but a number gives back one code at most.
 */
#include "Runtime/Objects/Shell/SystemLanguage.h"

#include <gtest/gtest.h>

namespace
{
TEST(SystemLanguage, ExactCodesComeFirstThenTheFirstTwoLetters)
{
    struct Case
    {
        const char* code;
        int language;
    };
    // "en-GB" isn't matched whole and falls back to "en", giving 10. "zh-HK" gives 41 although
    // "zh-TW" gives 6, so the whole code must be tried before the first two letters.
    const Case cases[] = {
        {"en", 10}, {"en-GB", 10}, {"zh-Hant", 41}, {"zh-Hans", 40}, {"zh-HK", 41}, {"zh-TW", 6},
        {"iw", 17}, {"hr", 31},    {"sr-Latn", 31}, {"nb-NO", 26},   {"vi", 39},    {"xx", 42},
        {"e", 42},  {"", 42},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageCodeToSystemLanguage(c.code), c.language) << c.code;
}
} // namespace

namespace
{
TEST(SystemLanguage, CodesOfLanguageNumbersReadTheTableBackwards)
{
    EXPECT_STREQ(GetSystemLanguageCode(0), "af");
    EXPECT_STREQ(GetSystemLanguageCode(10), "en");
    // "sr-Latn" also maps to 31, but the way back gives "hr".
    EXPECT_STREQ(GetSystemLanguageCode(31), "hr");
    EXPECT_STREQ(GetSystemLanguageCode(39), "vi");
    // The Chinese variants, unknown and out-of-range numbers have no code.
    for (int language : {40, 41, 42, -1, 1000})
        EXPECT_STREQ(GetSystemLanguageCode(language), "") << language;
    // Every code maps back to its own number.
    for (int language = 0; language < 40; ++language)
        EXPECT_EQ(LanguageCodeToSystemLanguage(GetSystemLanguageCode(language)), language) << language;
}
} // namespace
