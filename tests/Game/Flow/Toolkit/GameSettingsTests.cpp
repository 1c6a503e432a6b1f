/*
 * Checks flags, numbers and strings that pass through GameSettings and PrefsBool into one
 * PlayerPrefs store. Both wrappers keep a flag as an integer, so some cases write through a
 * wrapper and read the raw number back. FreshPreferences gives each case its own home, and one
 * case closes the store midway to prove that values were saved.
 */
#include <gtest/gtest.h>

#include "Game/Content/GameTexts.h"
#include "Game/Services/GameSettings.h"
#include "ScriptingAPI/PlayerPrefs.h"
#include "ToolkitTestWorld.h"

using namespace toolkittests;
using Game::GameSettings;
using Game::PrefsBool;
using QuorlEngine::PlayerPrefs;

namespace
{
class GameFlowGameSettings : public FreshPreferences
{
};
}

TEST_F(GameFlowGameSettings, MissingKeysReadAsUnset)
{
    EXPECT_FALSE(GameSettings::GetBool(Text("missing")));
    // A missing key is not treated as a stored 0 here: GetInt gives 0 for both, but a stored 0
    // counts as non-negative and a missing key does not.
    EXPECT_FALSE(GameSettings::IsNonNegative(Text("missing")));
    EXPECT_EQ(GameSettings::GetInt(Text("missing")), 0);
    EXPECT_EQ(GameSettings::GetFloat(Text("missing")), 0.0f);
    EXPECT_EQ(Utf8(GameSettings::GetString(Text("missing"))), "");
    EXPECT_FALSE(PrefsBool::GetBool(Text("missing")));
}

TEST_F(GameFlowGameSettings, StoredIntegersReadAsFlags)
{
    struct Case
    {
        int stored;
        bool settingsFlag;
        bool nonNegative;
        bool prefsFlag;
    };
    // The flag readings test for more than zero, not for nonzero: 5 reads as true, -3 as false.
    const Case cases[] = {{0, false, true, false}, {1, true, true, true}, {5, true, true, true}, {-3, false, false, false}};
    for (const Case& stored : cases)
    {
        SCOPED_TRACE(stored.stored);
        GameSettings::SetInt(Text("flag"), stored.stored);
        EXPECT_EQ(GameSettings::GetBool(Text("flag")), stored.settingsFlag);
        EXPECT_EQ(GameSettings::IsNonNegative(Text("flag")), stored.nonNegative);
        EXPECT_EQ(PrefsBool::GetBool(Text("flag")), stored.prefsFlag);
        EXPECT_EQ(PrefsBool::ToBool(stored.stored), stored.prefsFlag);
    }
}

TEST_F(GameFlowGameSettings, FlagsAreWrittenAsOneAndZero)
{
    GameSettings::SetBool(Text("settings"), true);
    PrefsBool::SetBool(Text("prefs"), true);
    EXPECT_EQ(PlayerPrefs::GetInt(Text("settings")), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(Text("prefs")), 1);
    GameSettings::SetBool(Text("settings"), false);
    PrefsBool::SetBool(Text("prefs"), false);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt(Text("settings"), -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(Text("prefs"), -1), 0);
}

TEST_F(GameFlowGameSettings, ValuesSurviveARestartOnTheSameHome)
{
    GameSettings::SetInt(Text("launches"), 7);
    GameSettings::SetFloat(Text("volume"), 0.25f);
    GameSettings::SetString(Text("theme"), Text("Night"));
    GameSettings::SetBool(Text("sound"), true);
    RestartPreferences();
    EXPECT_EQ(GameSettings::GetInt(Text("launches")), 7);
    EXPECT_EQ(GameSettings::GetFloat(Text("volume")), 0.25f);
    EXPECT_EQ(Utf8(GameSettings::GetString(Text("theme"))), "Night");
    EXPECT_TRUE(GameSettings::GetBool(Text("sound")));
}

TEST_F(GameFlowGameSettings, EachCaseStartsFromAFreshHome)
{
    // The restart case stores this same key, so a home shared between cases would show up here.
    EXPECT_FALSE(PlayerPrefs::HasKey(Text("launches")));
}
