/*
 * Runs the intro's chain of delayed messages on the real bus: a first step, a second step, then
 * the command that asks for the menu. The fixture enters its own IntroState directly, so the
 * game's flow machine keeps its state, and it empties the bus beforehand so that the counts cover
 * the test's own messages. Time passes just through the stepped frames.
 */
#include <gtest/gtest.h>

#include "BootWorld.h"
#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Lobby/IntroState.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"

namespace boottests
{
namespace
{
using Game::IntroState;
using Game::MessageDispatcher;

constexpr int kChainFrames = 300;

// An intro state of the test's own, entered (and left) outside the game state's flow machine.
class GameLobbyIntroTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MessageDispatcher::CancelAllPending();
        s_Intro = IntroState::New();
    }
    void TearDown() override
    {
        // The second test has already left the state itself, so Exit must also bear being called
        // twice.
        s_Intro->Exit();
        s_Intro = nullptr;
    }
    static inline IntroState* s_Intro = nullptr;
    // The root needs an address that stays put, so the pointer is static and not a member of the
    // fixture, which is made anew for each test.
    static inline const Vaxo::StaticRoot kIntroRoot {&s_Intro};
};

TEST_F(GameLobbyIntroTest, EnteringTwiceWithinASecondRunsTwoChainsThatEachAskForTheMenu)
{
    s_Intro->Enter(Game::GameState::instance);
    // Twelve frames are 0.2 s. The first step is due 1 s after entering, so the earlier of the two
    // has 0.8 s left.
    StepFrames(12);
    s_Intro->Enter(Game::GameState::instance);
    EXPECT_EQ(PendingCount(Game::IntroStepOneText), 2);
    EXPECT_NEAR(SecondsUntilDue(Game::IntroStepOneText), 0.8f, 0.02f);

    // Each first step leads to one second step, 0.5 s later, and that to one menu command.
    ASSERT_TRUE(StepUntil([] { return PendingCount(Game::IntroStepTwoText) == 2; }, kChainFrames));
    EXPECT_EQ(PendingCount(Game::IntroStepOneText), 0);
    EXPECT_NEAR(SecondsUntilDue(Game::IntroStepTwoText), 0.3f, 0.02f);

    ASSERT_TRUE(StepUntil([] { return PendingCount(Game::GameQuitText) == 2; }, kChainFrames));
    EXPECT_EQ(PendingCount(Game::IntroStepTwoText), 0);
    // The second steps arrive at 1.5 s and 1.7 s, and each sends its command 0.6 s ahead. At 1.7 s
    // the earlier command, due at 2.1 s, has 0.4 s left.
    EXPECT_NEAR(SecondsUntilDue(Game::GameQuitText), 0.4f, 0.02f);
}

TEST_F(GameLobbyIntroTest, OtherTextsOnItsChannelAndStepsAfterLeavingAreIgnored)
{
    s_Intro->Enter(Game::GameState::instance);
    MessageDispatcher::Send(4, Text(Game::LobbyStyleOneText));
    MessageDispatcher::Send(4, Text("NotAnIntroStep"));
    EXPECT_EQ(PendingCount(Game::IntroStepOneText), 1);
    EXPECT_EQ(PendingCount(Game::IntroStepTwoText), 0);

    s_Intro->Exit();
    // Waits until the first step is off the bus. Whichever way it went, no second step may follow
    // once the state has been left.
    ASSERT_TRUE(StepUntil([] { return PendingCount(Game::IntroStepOneText) == 0; }, kChainFrames));

    EXPECT_EQ(PendingCount(Game::IntroStepTwoText), 0);
}
}
}
