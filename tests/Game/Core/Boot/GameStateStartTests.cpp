/*
 * Checks what the game's start leaves behind and how stored flag preferences are read and
 * migrated. The first three tests look at the state reached by the shared boot without setting
 * anything up, so they depend on running before anything changes the flow state, mode or stored
 * settings. The later ones write settings themselves and call GameState's reading and migrating
 * methods directly, with -1 as the value that reads as not stored.
 */
#include <gtest/gtest.h>

#include <string>

#include "BootWorld.h"
#include "Game/Components/PersistAcrossScenes.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Lobby/LobbyState.h"
#include "Game/Flow/Menu/PrefabSpawner.h"
#include "Game/Services/GameSettings.h"
#include "Game/Flow/Widgets/PlainSpriteObject.h"
#include "Game/Flow/Widgets/TweenedFloat.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "ScriptingAPI/PlayerPrefs.h"

namespace boottests
{
namespace
{
using Game::GameSettings;
using Game::GameState;

bool Enabled(int32_t index) { return Vaxo::ArrayAt<bool>(GameState::modifierEnabled, index); }

// The world's home was empty: this is a first launch.
TEST(GameBootStart, AFirstLaunchBuildsTheArenaAndGoesStraightIntoModeFifteensLobby)
{
    ASSERT_NE(GameState::instance, nullptr);
    // The flow machine hands out its state as a plain object, so identity is compared by pointer:
    // it must be the very lobby GameState holds, not another of its type.
    EXPECT_EQ(GameState::flowMachine->get_CurrentState(), reinterpret_cast<VObject*>(GameState::lobbyState));
    EXPECT_EQ(GameState::mode, 15);
    EXPECT_EQ(GameState::lobbyState->backMarker, nullptr);
    EXPECT_NE(GameState::lobbyState->infoMarker, nullptr);
    EXPECT_NE(GameState::arenaProp, nullptr);
    EXPECT_NE(GameState::extraProp, nullptr);
    EXPECT_NE(GameState::centrePiece, nullptr);
    for (int32_t index = 0; index < 9; ++index)
        EXPECT_NE(Vaxo::ArrayAt<Game::TweenedFloat*>(GameState::props, index), nullptr) << index;
    EXPECT_EQ(GameState::players->length, 4);
    EXPECT_EQ(GameState::focused->length, 4);
    // Nothing stored: modifiers 0, 2 and 3 on, 1 off.
    EXPECT_TRUE(Enabled(0));
    EXPECT_FALSE(Enabled(1));
    EXPECT_TRUE(Enabled(2));
    EXPECT_TRUE(Enabled(3));
    // Entering the lobby has itself stored this flag, which was absent from the empty home. The
    // next entry therefore counts as a later visit.
    EXPECT_TRUE(GameSettings::GetBool(Text(Game::LobbyFirstVisitKey)));
}

// The start leaves the game's helper object (kept through scene loads), the game flow's plain
// sprite object it keeps, and mode 5's spawner where the flow object comes from.
TEST(GameBootStart, TheStartMakesTheHelperObjectOnceTheSceneHelperAndTheSpawnerOfModeFivesFlowObject)
{
    Game::PersistAcrossScenes* helper = Game::PersistAcrossScenes::helper;
    // Uses the engine's own conversion to bool instead of comparing the pointer with null.
    ASSERT_TRUE(QuorlEngine::Object::op_Implicit(helper));
    // The start has already made the helper, so this further call must find it and leave the
    // pointer unchanged.
    Game::PersistAcrossScenes::EnsureHelper();
    EXPECT_EQ(Game::PersistAcrossScenes::helper, helper) << "made once";
    ASSERT_NE(GameState::sceneHelper, nullptr);
    EXPECT_EQ(GameState::sceneHelper->owner, reinterpret_cast<VObject*>(GameState::instance));
    ASSERT_NE(GameState::spawner, nullptr);
    EXPECT_FLOAT_EQ(GameState::spawner->position.x, 9.0f);
    EXPECT_FLOAT_EQ(GameState::spawner->position.y, 7.0f);
    EXPECT_FLOAT_EQ(GameState::spawner->position.z, 1.7f);
}

TEST(GameBootStart, TheGameStateWasStartedWithTheRegistrysAssets)
{
    EXPECT_NE(GameState::scenePropPrefab, nullptr);
    // One prop stands for the nine: its model can be there just if the start had a prefab to build
    // it from.
    Game::TweenedFloat* prop = Vaxo::ArrayAt<Game::TweenedFloat*>(GameState::props, 0);
    ASSERT_NE(prop, nullptr);
    EXPECT_NE(prop->model, nullptr);
}

struct FlagCase
{
    const char* name;
    bool store;
    // Ignored when store is false; the key is then left untouched.
    int32_t stored;
    bool defaultValue;
    bool expected;
};

TEST(GameBootStart, AFlagPreferenceIsTheStoredFlagWhenOneIsStoredElseTheDefault)
{
    // Zero or more counts as stored, and any stored number but 0 means on, so 5 reads as true.
    // Negative numbers fall back to the default: -1 is paired with default off and -2 with default
    // on to show that the default decides, not the number.
    const FlagCase cases[] = {
        {"nothing stored, default off", false, 0, false, false},
        {"nothing stored, default on", false, 0, true, true},
        {"stored 0", true, 0, true, false},
        {"stored 1", true, 1, false, true},
        {"stored 5", true, 5, false, true},
        {"stored -1 reads as not stored", true, -1, false, false},
        {"stored -2 reads as not stored", true, -2, true, true},
    };
    int32_t keyNumber = 0;
    for (const FlagCase& flag : cases)
    {
        // Each case gets a key of its own, FlagCase0, FlagCase1 and so on, so a value stored by
        // one case cannot reach the next.
        VString* key = Text(("FlagCase" + std::to_string(keyNumber++)).c_str());
        if (flag.store)
            GameSettings::SetInt(key, flag.stored);
        EXPECT_EQ(GameState::ReadFlagPreference(key, flag.defaultValue), flag.expected) << flag.name;
    }
}

TEST(GameBootStart, ModifiersOneAndThreeShareTheirKeyWithTheirOwnDefaults)
{
    VString* key = Text(Game::ModifierAKey);
    VString* unset = Text("ModifierANeverStored");
    EXPECT_FALSE(GameState::ReadFlagPreference(unset, false));
    EXPECT_TRUE(GameState::ReadFlagPreference(unset, true));
    // A stored 0 must win over both defaults. Before this, the unset key gave false and true for
    // the same two calls.
    GameSettings::SetInt(key, 0);
    EXPECT_FALSE(GameState::ReadFlagPreference(key, false));
    EXPECT_FALSE(GameState::ReadFlagPreference(key, true));
    // Puts the shared key back to a value that reads as not stored, so that each modifier falls
    // back to its own default again.
    GameSettings::SetInt(key, -1);
}

struct MigrationCase
{
    const char* name;
    int32_t legacy1;
    int32_t legacy2;
    int32_t menuSeen;
    bool mergedStored;
    bool modeStartedStored;
};

// Either older flag alone is enough for the merged flag, but it must be exactly 1: a 2 is not
// taken over. The menu flag leads to the mode-started flag and leaves the merged one alone.
TEST(GameBootStart, MigrationMergesTheOlderFlagsAndMarksAModeStartedOnceTheMenuWasSeen)
{
    const MigrationCase cases[] = {
        {"first legacy flag", 1, 0, 0, true, false},
        {"second legacy flag", 0, 1, 0, true, false},
        {"a legacy flag of 2 is no flag", 2, 0, 0, false, false},
        {"menu seen", 0, 0, 1, false, true},
        {"nothing", 0, 0, 0, false, false},
    };
    // The menu flag belongs to the running game's settings, so its value is kept here and put back
    // after the cases.
    const int32_t menuSeenBefore = GameSettings::GetInt(Text(Game::MenuSeenKey));
    for (const MigrationCase& migration : cases)
    {
        GameSettings::SetInt(Text(Game::LegacyFlag1Key), migration.legacy1);
        GameSettings::SetInt(Text(Game::LegacyFlag2Key), migration.legacy2);
        GameSettings::SetInt(Text(Game::MenuSeenKey), migration.menuSeen);
        // Clears both results before migrating; a 1 left by the case before would pass for this
        // case's own.
        GameSettings::SetInt(Text(Game::MergedFlagKey), -1);
        GameSettings::SetInt(Text(Game::ModeStartedKey), -1);

        GameState::MigratePreferences();

        // Comparing with 1 treats 0 and -1 alike, so a case expecting false does not say whether
        // the key was written.
        EXPECT_EQ(GameSettings::GetInt(Text(Game::MergedFlagKey)) == 1, migration.mergedStored) << migration.name;
        EXPECT_EQ(GameSettings::GetInt(Text(Game::ModeStartedKey)) == 1, migration.modeStartedStored) << migration.name;
    }
    GameSettings::SetInt(Text(Game::MenuSeenKey), menuSeenBefore);
}
}
}
