/*
 * Checks how the mode number, the theme and the debug build argument decide a match's round
 * length, textures, scene and tuning values. One table of modes drives two tests: the first goes
 * through ApplyModeTuning, the second applies the mode's values and then a theme's overrides
 * directly. The remaining two look at ResetMatch and NewMatch, at which round settings they pick
 * and which state they clear. The values live in class-wide fields that carry over, so the loops
 * write known ones before each call.
 */
#include <gtest/gtest.h>

#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Modes/Common/ModeSetup.h"
#include "Game/Modes/Mode11/ModeFlags.h"
#include "MatchWorld.h"
#include "TestSupport/ScopedCommandLine.h"

namespace matchtests
{
namespace
{
using Game::GameState;
using Game::GameTuning;
using Game::Mode11::ModeFlags;

class GameMatchModeSetup : public MatchTest
{
};

// The results expected for one mode number. The row for mode 12, for example, asks for 60 seconds,
// texture pair 3, the scene in modeScene12, drag 0.05 and end delay 1.0, with magnitudeA left
// alone.
struct ModeRow
{
    int32_t mode;
    int32_t roundSeconds;
    int32_t texturePair;
    // Which scene field runs the mode: 0 the default family's, 11-15 the mode's own.
    int32_t scene;
    float dragFactor;
    float endDelay;
    // magnitudeA is not reset between matches: -1 means the mode leaves it as it was.
    float magnitudeA;
};

// Modes 2-4 and 6-10 are menu actions; 0 is the menu; 99 is no entry at all.
const ModeRow kModes[] = {
    {0, 90, 0, 0, 0.05f, 1.0f, -1.0f},   {1, 90, 0, 0, 0.05f, 1.0f, -1.0f},   {2, 90, 0, 0, 0.05f, 1.0f, -1.0f},
    {3, 90, 0, 0, 0.05f, 1.0f, -1.0f},   {4, 90, 0, 0, 0.05f, 1.0f, -1.0f},   {5, 90, 1, 0, 0.04f, 2.0f, -1.0f},
    {6, 90, 0, 0, 0.05f, 1.0f, -1.0f},   {7, 90, 0, 0, 0.05f, 1.0f, -1.0f},   {8, 90, 0, 0, 0.05f, 1.0f, -1.0f},
    {9, 90, 0, 0, 0.05f, 1.0f, -1.0f},   {10, 90, 0, 0, 0.05f, 1.0f, -1.0f},  {11, 90, 2, 11, 0.05f, 1.0f, 6900.0f},
    {12, 60, 3, 12, 0.05f, 1.0f, -1.0f}, {13, 90, 5, 13, 0.05f, 1.0f, -1.0f}, {14, 60, 4, 14, 0.05f, 1.0f, -1.0f},
    {15, 30, 0, 15, 0.05f, 1.0f, -1.0f}, {16, 30, 0, 0, 0.05f, 1.0f, -1.0f},  {99, 90, 0, 0, 0.05f, 1.0f, -1.0f},
};

// Reads the field at the time of the call. The table can't hold the scenes themselves, because
// EnterModeScene creates them anew inside the test.
VObject* SceneField(int32_t scene)
{
    switch (scene)
    {
    case 11: return GameState::modeScene11;
    case 12: return GameState::modeScene12;
    case 13: return GameState::modeScene13;
    case 14: return GameState::modeScene14;
    case 15: return GameState::modeScene15;
    default: return GameState::defaultModeScene;
    }
}

TEST_F(GameMatchModeSetup, EachModeTunesItsRoundTexturesSceneAndValues)
{
    // Without this the scene fields would all be null, and the scene comparison below would pass
    // for any mode.
    EnterModeScene();
    // Fixes the build argument for the whole test, whatever command line the test program was
    // started with.
    ScopedArguments release({"-debug-build", "0"});
    for (const ModeRow& row : kModes)
    {
        SCOPED_TRACE(row.mode);
        // The value -1 marks both fields as unwritten. Mode 11 has to replace the marks with 6900
        // and 2.7, and for the other rows they must still be there after the call.
        GameTuning::magnitudeA = -1.0f;
        ModeFlags::dragMultiplier = -1.0f;
        GameState::mode = row.mode;
        GameState::modeSetup->ApplyModeTuning();
        EXPECT_EQ(GameTuning::roundTime, row.roundSeconds);
        EXPECT_EQ(GameTuning::devRoundTime, row.roundSeconds);
        EXPECT_EQ(GameState::roundSeconds, row.roundSeconds);
        EXPECT_EQ(Game::ArenaTexturePair(row.mode, 0), row.texturePair);
        EXPECT_EQ(GameState::GetCurrentModeScene(), SceneField(row.scene));
        EXPECT_FLOAT_EQ(GameTuning::dragFactor, row.dragFactor);
        EXPECT_FLOAT_EQ(GameTuning::endDelay, row.endDelay);
        EXPECT_FLOAT_EQ(GameTuning::magnitudeA, row.magnitudeA);
        EXPECT_FLOAT_EQ(ModeFlags::dragMultiplier, row.mode == 11 ? 2.7f : -1.0f);
        EXPECT_EQ(GameState::IsMode5(), row.mode == 5);
    }
}

TEST_F(GameMatchModeSetup, ThemesOverrideTheModesValues)
{
    for (const ModeRow& row : kModes)
    {
        SCOPED_TRACE(row.mode);
        // Theme overrides go on after the mode's values and win. Rows with drag 0.04 and 0.05 both
        // end at 0.35, while the texture pair stays the mode's own under theme 3.
        GameTuning::ResetDefaults();
        Game::ApplyModeValues(row.mode);
        Game::ApplyThemeOverrides(3);
        EXPECT_FLOAT_EQ(GameTuning::dragFactor, 0.35f);
        EXPECT_FLOAT_EQ(GameTuning::magnitudeA, 6900.0f);
        EXPECT_FLOAT_EQ(GameTuning::magnitudeB, 4000.0f);
        EXPECT_FLOAT_EQ(GameTuning::magnitudeC, 1000.0f);
        EXPECT_FLOAT_EQ(GameTuning::holdTime, 0.15f);
        EXPECT_FLOAT_EQ(ModeFlags::dragMultiplier, 0.35f);
        EXPECT_EQ(Game::ArenaTexturePair(row.mode, 3), row.texturePair);

        // Starts afresh so that theme 3's numbers don't carry over. Theme 2 sets drag to 0 and
        // picks pair 6 for each row but keeps the mode's timing: mode 5 still has end delay 2.0,
        // and mode 12 still has 60 seconds.
        GameTuning::ResetDefaults();
        Game::ApplyModeValues(row.mode);
        Game::ApplyThemeOverrides(2);
        EXPECT_FLOAT_EQ(GameTuning::dragFactor, 0.0f);
        EXPECT_FLOAT_EQ(GameTuning::endDelay, row.endDelay);
        EXPECT_EQ(GameTuning::roundTime, row.roundSeconds);
        EXPECT_EQ(Game::ArenaTexturePair(row.mode, 2), 6);
    }
}

TEST_F(GameMatchModeSetup, ADevelopmentBuildPlaysTheDevelopmentRound)
{
    for (const char* development : {"1", "0"})
    {
        ScopedArguments build({"-debug-build", development});
        // The two sets of round settings differ in both numbers, so the result shows which set
        // ResetMatch read: 45 seconds and round 3, or 90 seconds and round 1.
        GameTuning::devRoundTime = 45;
        GameTuning::roundTime = 90;
        GameTuning::devRoundCount = 3;
        GameTuning::roundCount = 1;
        GameState::ResetMatch(false);
        const bool isDevelopment = development[0] == '1';
        EXPECT_EQ(GameState::roundSeconds, isDevelopment ? 45 : 90) << development;
        EXPECT_EQ(GameState::round, isDevelopment ? 3 : 1) << development;
    }
}

TEST_F(GameMatchModeSetup, AResetKeepsTheJoinedListsANewMatchEmptiesThem)
{
    Join({2, 0});
    GameState::confirmedPlayers->Add(1);
    // Each field gets a value other than the one the reset leaves, so a field that the reset
    // skipped would show.
    GameState::leader = 2;
    GameState::focusPlayer = 3;
    GameState::lastPlayer = 1;
    GameState::secondsElapsed = 40;
    GameState::paused = true;
    GameState::ResetMatch(false);
    EXPECT_EQ(GameState::joinedPlayers->get_Count(), 2);
    EXPECT_EQ(GameState::confirmedPlayers->get_Count(), 1);
    EXPECT_EQ(GameState::leader, -1);
    EXPECT_EQ(GameState::focusPlayer, -1);
    EXPECT_EQ(GameState::lastPlayer, -1);
    EXPECT_EQ(GameState::secondsElapsed, 0);
    EXPECT_FALSE(GameState::paused);
    // The base pace modifier ran for match kind 3: slow pace, both curves.
    EXPECT_FLOAT_EQ(GameTuning::paceFactor, 0.7f);
    EXPECT_FLOAT_EQ(GameTuning::bigSteerRateMax, 10.0f);
    // The lists still hold two entries and one entry here, so the zero counts below come from this
    // call alone.
    GameState::NewMatch();
    EXPECT_EQ(GameState::joinedPlayers->get_Count(), 0);
    EXPECT_EQ(GameState::confirmedPlayers->get_Count(), 0);
}
}
}
