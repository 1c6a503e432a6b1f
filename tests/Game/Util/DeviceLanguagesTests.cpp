/*
 * Checks how the device's languages are read from the locale variables and turned into language
 * tags with their fallback forms. Each test starts from cleared variables, sets the ones it needs
 * and compares the resulting list as one line of text. Joined and Forms make that text, so the
 * tables can state a whole list as a string.
 */
#include "FirstPassTestRuntime.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "Game/FirstPass/DeviceLanguages.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoString.h"
#include "TestSupport/StoredFormat.h"

namespace
{
using Game::DeviceLanguages;
using Game::LanguageTag;

class GameUtilLanguages : public FirstPassTest
{
protected:
    // Cleared before and after each test, so neither the locale of the machine nor that of the
    // last test can change a result.
    void SetUp() override { SetLocaleVariables({}); }
    void TearDown() override { SetLocaleVariables({}); }

    // Clears the four locale variables and sets the named ones.
    static void SetLocaleVariables(const std::vector<std::pair<const char*, const char*>>& values)
    {
        // Unsetting all four first matters because a case sets only one of them, and a leftover
        // could answer in its place.
        for (const char* name : { "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG" })
            unsetenv(name);
        for (const auto& [name, value] : values)
            setenv(name, value, 1);
    }
};

// An empty list gives an empty string, which the cases without a language expect.
std::string Joined(VList<VString*>* texts)
{
    std::string out;
    for (int32_t i = 0; i < texts->get_Count(); ++i)
        out += (i > 0 ? " " : "") + Vaxo::StringToUtf8(texts->get_Item(i));
    return out;
}

std::string Forms(const char* text)
{
    LanguageTag* tag = LanguageTag::Parse(Vaxo::NewStringUtf8(text));
    if (tag == nullptr)
        return "null";
    // The script has to be inferred before the forms are listed: it is what turns plain zh into
    // zh-Hans and zh-TW into zh-Hant-TW.
    tag->InferScript();
    return Joined(tag->GetForms());
}

TEST_F(GameUtilLanguages, TheEnvironmentGivesTheDeviceTextAndTheTags)
{
    struct Case
    {
        std::vector<std::pair<const char*, const char*>> environment;
        const char* text;   // null: the device names no language
        const char* tags;
    };
    // Colons become commas and underscores hyphens, and the encoding and modifier after de_DE are
    // cut off. The tags list the forms of each entry in turn without removing repeats, so fr
    // appears twice: once as the fallback of fr-CA and once as itself. The C locale counts as no
    // language.
    const std::vector<Case> cases = {
        { { { "LANGUAGE", "fr_CA:fr" } }, "fr-CA,fr", "fr-CA fr fr" },
        { { { "LANG", "de_DE.UTF-8@euro" } }, "de-DE", "de-DE de" },
        { { { "LC_ALL", "C" } }, nullptr, "" },
        { {}, nullptr, "" },
    };
    for (const Case& c : cases)
    {
        SetLocaleVariables(c.environment);
        SCOPED_TRACE(c.text != nullptr ? c.text : "none");
        char* native = Game::GetDevicePreferredLanguages();
        EXPECT_EQ(native != nullptr ? std::string(native) : "null", c.text != nullptr ? c.text : "null");
        // The caller owns the returned text and frees it, after it has been copied for the
        // comparison; freeing null is harmless.
        std::free(native);
        EXPECT_EQ(Joined(DeviceLanguages::GetPreferredTags()), c.tags);
    }
}

TEST_F(GameUtilLanguages, TagsParseAndGiveTheirFallbackForms)
{
    // Forms run from the most specific to the bare language. Underscores and hyphens both separate
    // parts, and the empty part in en--GB is skipped. A text that does not begin with a language,
    // such as US or the empty one, gives no tag.
    const std::vector<std::pair<const char*, const char*>> cases = {
        { "en-US", "en-US en" },
        { "fr", "fr" },
        { "es-419", "419" },
        { "zh", "zh-Hans zh-CHS zh" },
        { "zh-TW", "zh-Hant-TW zh_TW zh-Hant zh-CHT zh-TW zh" },
        { "zh_CN", "zh-Hans-CN zh_CN zh-Hans zh-CHS zh-CN zh" },
        { "zh-CHT", "zh-Hant zh-CHT zh" },
        { "sr_Latn_RS", "sr-Latn-RS sr_RS sr-Latn sr-CHT sr-RS sr" },
        { "US", "null" },
        { "", "null" },
        { "en--GB", "en-GB en" },
    };
    for (const auto& [text, forms] : cases)
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(Forms(text), forms);
    }
    EXPECT_EQ(LanguageTag::Parse(nullptr), nullptr);
    EXPECT_EQ(Vaxo::StringToUtf8(LanguageTag::Parse(Vaxo::NewStringUtf8("zh_Hant_TW"))->ToString()), "zh-Hant-TW");
    // Made without Parse, the tag has no parts: its text is then null, and only the defaulting
    // variant replaces that with und.
    auto* empty = static_cast<LanguageTag*>(Vaxo::NewObject(VClassOf<LanguageTag>::Get()));
    EXPECT_EQ(empty->ToString(), nullptr);
    EXPECT_EQ(Vaxo::StringToUtf8(empty->ToStringOrDefault()), "und");
}

TEST_F(GameUtilLanguages, ASpacedDeviceListIsTrimmed)
{
    // The space after the colon must not become part of the second tag.
    SetLocaleVariables({ { "LANGUAGE", "en_US: fr" } });
    EXPECT_EQ(Joined(DeviceLanguages::GetPreferredTags()), "en-US en fr");
}

// Runs before any component registers: the suite's cases never add one.
TEST_F(GameUtilLanguages, AddingAFallbackBeforeRegistrationRaises)
{
    // The raise below depends on no instance being there, so the test stops here if one is.
    ASSERT_EQ(DeviceLanguages::instance, nullptr);
    EXPECT_THROW(DeviceLanguages::AddFallback(Vaxo::NewStringUtf8("en")), VaxoExceptionWrapper);
}

// The fields the game's bundle stores for the device languages, written once beside the class.
TEST_F(GameUtilLanguages, TheStoredFieldsAreTheFieldListInOrderWithTheNamesAndTypesTheyHaveToday)
{
    storedformat::ExpectStoredFields({DEVICE_LANGUAGES_STORED_FIELDS(STORED_CLASS), 0x5c8c62f0f884b969ull});
}
}
