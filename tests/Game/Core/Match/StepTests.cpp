/*
 * Checks small calculations and queries on GameState: the arena layout for a number of players,
 * interpolation over time, slow motion, mode flags, the current flow state and score comparisons.
 * Most tests write class-wide fields, call one function and compare the result, often row by row
 * from a table. Mode flags and the lobby state aren't rebuilt by the arena setup, so the tests
 * that change them restore or clear them before they end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Core/ScoreThreshold.h"
#include "Game/Modes/Common/ModeDirector.h"
#include "Game/Modes/Common/ModeInstances.h"
#include "Game/Modes/Mode11/ModeFlags.h"
#include "Game/Modes/Mode12/ModeFlags.h"
#include "Game/Modes/Mode13/ModeFlags.h"
#include "Game/Modes/Mode14/ModeFlags.h"
#include "Game/Modes/Mode15/ModeFlags.h"
#include "Game/Modes/ModeDefault/ModeFlags.h"
#include "MatchWorld.h"
#include "Platform/Vaxo/VaxoDelegate.h"

namespace matchtests
{
namespace
{
using Game::GameState;
using Game::GameTuning;

class GameMatchStep : public MatchTest
{
};

TEST_F(GameMatchStep, TheArenaShrinksHalfAUnitPerAbsentPlayerAndOneLaysOutLikeTwo)
{
    struct Row
    {
        std::vector<int32_t> joined;
        float radius;
    };
    // Four players get the full 5.5 and each absent one takes off 0.5, but the size stops at 4.5
    // for two. One player or none gets that size as well.
    const Row rows[] = {{{}, 4.5f}, {{2}, 4.5f}, {{2, 0}, 4.5f}, {{2, 0, 1}, 5.0f}, {{2, 0, 1, 3}, 5.5f}};
    for (const Row& row : rows)
    {
        GameState::joinedPlayers->Clear();
        for (int32_t slot : row.joined)
            Join({slot});
        GameState::ApplyPlayerCountLayout();
        SCOPED_TRACE(row.joined.size());
        EXPECT_FLOAT_EQ(GameTuning::arenaSize, row.radius);
        // The scale is 1.35 at the full size of 5.5 and about 1.105 at 4.5. The step factor moves
        // the other way, so that scale times step factor stays at 0.07425; at full size it is
        // 0.055.
        EXPECT_FLOAT_EQ(GameTuning::arenaScale, row.radius / 5.5f * 1.35f);
        EXPECT_FLOAT_EQ(GameTuning::arenaStepFactor, 0.07425f / GameTuning::arenaScale);
        EXPECT_FLOAT_EQ(GameState::cameraRig->maxHalfExtent, 2.0f * row.radius);
    }
}

TEST_F(GameMatchStep, LerpOverTimeRunsInsideItsSpanAndGivesTheEndOutside)
{
    struct Row
    {
        float time;
        float value;
    };
    // The span starts at 2 and lasts 2. At time 3 half of it has passed, which gives 15, and from
    // 4 on the end value holds. Before the start the result is also the end value, 20, and not the
    // starting 10.
    const Row rows[] = {{1.0f, 20.0f}, {2.0f, 10.0f}, {3.0f, 15.0f}, {4.0f, 20.0f}, {5.0f, 20.0f}};
    for (const Row& row : rows)
    {
        GameState::elapsedTime = row.time;
        EXPECT_FLOAT_EQ(GameState::LerpOverTime(10.0f, 20.0f, 2.0f, 2.0f), row.value) << row.time;
    }
}

TEST_F(GameMatchStep, SlowMotionTwiceThenEndRestoresTheSlowFactor)
{
    GameTuning::slowMotionFactor = 1.0f;
    GameState::BeginSlowMotion();
    EXPECT_FLOAT_EQ(GameTuning::slowMotionFactor, 0.6f);
    GameState::EndSlowMotion();
    EXPECT_FLOAT_EQ(GameTuning::slowMotionFactor, 1.0f);
    GameState::BeginSlowMotion();
    // The second call saves the factor again, and by then it is already 0.6, so the original 1.0
    // is lost and ending brings back 0.6. Calls to BeginSlowMotion don't nest.
    GameState::BeginSlowMotion();
    GameState::EndSlowMotion();
    EXPECT_FLOAT_EQ(GameTuning::slowMotionFactor, 0.6f);
    // A saved factor of 0 stands for nothing saved, so ending must leave the current 0.3 alone.
    GameState::savedSpeedFactor = 0.0f;
    GameTuning::slowMotionFactor = 0.3f;
    GameState::EndSlowMotion();
    EXPECT_FLOAT_EQ(GameTuning::slowMotionFactor, 0.3f) << "nothing saved, nothing restored";
}

TEST_F(GameMatchStep, TheModeFlagIsTheFamilysFirstFlag)
{
    // The position in this array is the family number used by the rows below, so the two have to
    // be kept in step.
    bool* const flags[] = {&Game::ModeDefault::ModeFlags::modeFlag, &Game::Mode11::ModeFlags::modeFlag, &Game::Mode12::ModeFlags::modeFlag,
                           &Game::Mode13::ModeFlags::modeFlag,      &Game::Mode14::ModeFlags::modeFlag, &Game::Mode15::ModeFlags::modeFlag};
    struct Row
    {
        int32_t mode;
        int32_t family;
    };
    const Row rows[] = {{0, 0}, {1, 0}, {5, 0}, {16, 0}, {11, 1}, {12, 2}, {13, 3}, {14, 4}, {15, 5}};
    for (const Row& row : rows)
    {
        GameState::mode = row.mode;
        for (int32_t family = 0; family < 6; ++family)
        {
            // Sets all the flags but one. The query may then answer false only when the cleared
            // flag belongs to the current mode's family, which also shows that the other five are
            // ignored.
            for (bool* flag : flags)
                *flag = true;
            *flags[family] = false;
            EXPECT_EQ(GameState::IsModeFlagSet(), family != row.family) << "mode " << row.mode << ", family " << family << " cleared";
        }
    }
    // These flags are class-wide and BuildArena doesn't touch them, so they are left false for the
    // tests that follow.
    for (bool* flag : flags)
        *flag = false;
}

TEST_F(GameMatchStep, TheFlowQueriesKnowTheModeScenes)
{
    EXPECT_FALSE(GameState::IsInModeScene()) << "no state, no scene";
    EnterModeScene();
    for (VObject* scene : {GameState::defaultModeScene, GameState::modeScene11, GameState::modeScene15})
    {
        GameState::flowMachine->SetCurrentState(scene);
        EXPECT_TRUE(GameState::IsInModeScene());
        EXPECT_FALSE(GameState::IsInOtherFlowState());
    }
    // This scene is stored in none of the mode scene fields, so it counts as another state
    // although its class is the same. The queries go by which object is current, not by its type.
    GameState::flowMachine->SetCurrentState(NewStandInScene());
    EXPECT_FALSE(GameState::IsInModeScene());
    EXPECT_TRUE(GameState::IsInOtherFlowState());
    // The lobby is neither a mode scene nor another state.
    Game::LobbyState* lobby = GameState::lobbyState;
    // Any object will do as the lobby here, because the queries compare it by address. The real
    // field value is kept and put back afterwards.
    GameState::lobbyState = reinterpret_cast<Game::LobbyState*>(NewStandInScene());
    GameState::flowMachine->SetCurrentState(reinterpret_cast<VObject*>(GameState::lobbyState));
    EXPECT_FALSE(GameState::IsInModeScene());
    EXPECT_FALSE(GameState::IsInOtherFlowState());
    GameState::lobbyState = lobby;
    for (int32_t mode : {12, 13})
    {
        GameState::mode = mode;
        EXPECT_FALSE(GameState::IsNotMode12Or13());
    }
    GameState::mode = 14;
    EXPECT_TRUE(GameState::IsNotMode12Or13());
}

// A mode scene that has just left its pause answers true, whichever family it is, save mode 15's;
// a scene that came from another phase, and any state that is no mode scene, answer false.
TEST_F(GameMatchStep, ThePreviousPhaseIsTheSecondOnlyWhenAModeSceneCameFromItsPause)
{
    VObject* const directors[] = {Game::ModeDefault::ModeDirector::New(), Game::Mode11::ModeDirector::New(), Game::Mode12::ModeDirector::New(),
                                  Game::Mode13::ModeDirector::New(), Game::Mode14::ModeDirector::New()};
    for (VObject* scene : directors)
    {
        // Reads the directors of five families through the default family's type. This relies on
        // the state machine, pause state and play state being found at the same place in all of
        // them.
        auto* director = static_cast<Game::ModeDefault::ModeDirector*>(scene);
        GameState::flowMachine->SetCurrentState(scene);
        // Writes the history directly, so no phase has to be played through to make the scene look
        // as if it came from its pause.
        director->stateMachine->SetPreviousState(director->pauseState);
        EXPECT_TRUE(GameState::PreviousPhaseIsSecond());
        director->stateMachine->SetPreviousState(director->playState);
        EXPECT_FALSE(GameState::PreviousPhaseIsSecond()) << "from play";
        director->stateMachine->SetPreviousState(nullptr);
        EXPECT_FALSE(GameState::PreviousPhaseIsSecond()) << "from nothing";
    }
    auto* lastFamily = Game::Mode15::ModeDirector::New();
    // This is the same situation that answers true for the other families, so the false below
    // comes from the family alone.
    lastFamily->stateMachine->SetPreviousState(lastFamily->pauseState);
    GameState::flowMachine->SetCurrentState(lastFamily);
    EXPECT_FALSE(GameState::PreviousPhaseIsSecond()) << "mode 15 is not asked";
    GameState::flowMachine->SetCurrentState(NewStandInScene());
    EXPECT_FALSE(GameState::PreviousPhaseIsSecond());
}

TEST_F(GameMatchStep, ForEachPlayerRunsTheActionOnEverySlot)
{
    // No player has joined in this test, so four entries show that the action goes by slot and not
    // by the joined list. Their order shows that it runs from slot 0 up to slot 3.
    auto* action = static_cast<Game::PlayerAction*>(Vaxo::Closure<Game::PlayerAction>([](Game::ICharacter* player) { player->Freeze(); }));
    GameState::ForEachPlayer(action);
    EXPECT_EQ(Journal(), (std::vector<std::string> {"0 Freeze", "1 Freeze", "2 Freeze", "3 Freeze"}));
}

TEST_F(GameMatchStep, ScoresCompareAscending)
{
    Player(0)->score = 2000;
    Player(1)->score = 0;
    Player(2)->score = 2000;
    // The comparison functions take the interface pointer held in the slot, while Player gives the
    // concrete type whose score is set above. Both lead to the same object.
    auto p = [](int32_t slot) { return Vaxo::ArrayAt<Game::ICharacter*>(GameState::players, slot); };
    EXPECT_EQ(GameState::CompareByScore(p(0), p(1)), 1);
    EXPECT_EQ(GameState::CompareByScore(p(1), p(0)), -1);
    EXPECT_EQ(GameState::CompareByScore(p(0), p(2)), 0);
    // A score of 0 is not positive, so player 1 fails the test that player 0 passes.
    EXPECT_TRUE(GameState::HasPositiveScore(p(0)));
    EXPECT_FALSE(GameState::HasPositiveScore(p(1)));
    EXPECT_EQ(GameState::ScoreOf(p(2)), 2000);
}

TEST_F(GameMatchStep, ThresholdsTestScoresAtAndAboveTheirBound)
{
    struct Row
    {
        int32_t score;
        int32_t threshold;
        bool atLeast;
        bool positiveAtLeast;
        bool above;
    };
    // Negative bounds separate the three tests. A score of 0 against -1000 is both at least and
    // above the bound, yet the positive test refuses it because the score itself must exceed 0. At
    // 2000 against 2000 only the strict test fails.
    const Row rows[] = {
        {2000, 2000, true, true, false}, {2001, 2000, true, true, true}, {1999, 2000, false, false, false},
        {0, 0, true, false, false},      {0, -1000, true, false, true},  {-500, -1000, true, false, true},
    };
    Game::ICharacter* player = Vaxo::ArrayAt<Game::ICharacter*>(GameState::players, 0);
    for (const Row& row : rows)
    {
        // The score is set through the concrete player and read through the interface pointer
        // taken before the loop, so that pointer sees each row's new score.
        Player(0)->score = row.score;
        Game::ScoreThreshold* bound = Game::ScoreThreshold::New(row.threshold);
        SCOPED_TRACE(testing::Message() << row.score << " against " << row.threshold);
        EXPECT_EQ(bound->ScoreAtLeast(player), row.atLeast);
        EXPECT_EQ(bound->PositiveScoreAtLeast(player), row.positiveAtLeast);
        EXPECT_EQ(bound->ScoreAbove(player), row.above);
    }
}
}
}
