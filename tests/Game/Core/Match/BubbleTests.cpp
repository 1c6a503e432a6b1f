/*
 * Steps the game state at chosen game times and counts the quads taken from the overlay batch,
 * which is how a bubble shows itself here. Most tests set the players and the next due time, call
 * StepAt or ShowPlayerBubble, and then read the batch or the shared fields. The removal test
 * instead lets frames run and pumps the message dispatcher, because it measures when a message
 * arrives.
 */
#include <gtest/gtest.h>

#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Sprites/FrameTable.h"
#include "MatchWorld.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "ScriptingAPI/Time.h"

namespace matchtests
{
namespace
{
using Game::GameState;
using Game::QuadBatch;
using Game::QuadId;
using QuorlEngine::Vector3;

QuadBatch* Overlay() { return GameState::overlayBatch; }

// Counts every quad in use on the overlay, so the expected numbers hold only while nothing but
// bubbles takes one.
int32_t LiveBubbles() { return Overlay()->capacity - Overlay()->freeCount; }

// The quad taken last: it was popped from the top of the batch's free stack.
QuadId NewestBubble() { return Vaxo::ArrayAt<int32_t>(Overlay()->freeStack, Overlay()->freeCount); }

class GameMatchBubbles : public MatchTest
{
protected:
    void SetUp() override
    {
        MatchTest::SetUp();
        BuildScreen();
        EnterModeScene();
        GameState::bubbleLevel = 0;
        GameState::focusTime = 0.0f;
        GameState::bubbleAlpha = 0.8f;
        GameState::stepHold = false;
        GameState::nextPeriodicTime = 0.0f;
        // -1 stands for nobody; 0 would be a real player.
        GameState::focusPlayer = -1;
        GameState::lastPlayer = -1;
    }

    // The per-frame step of the game state at the game time given.
    void StepAt(float time)
    {
        GameState::elapsedTime = time;
        GameState::Step();
    }
};

TEST_F(GameMatchBubbles, AGainPopsOneBurstForTheLastPlayer)
{
    GameState::lastPlayer = 2;
    // Far beyond the times stepped, so no periodic bubble can enter the count.
    GameState::nextPeriodicTime = 100.0f;
    StepAt(1.0f);
    EXPECT_EQ(LiveBubbles(), 1);
    EXPECT_EQ(GameState::lastPlayer, -1);
    StepAt(1.1f);
    EXPECT_EQ(LiveBubbles(), 1) << "one gain, one bubble";
}

TEST_F(GameMatchBubbles, TheFocusPlayerPopsOneBubbleEveryPeriod)
{
    GameState::focusPlayer = 1;
    int32_t expected = 0;
    // The first bubble pops at frame 1. Frame 49 falls on the next due time, 1/60 + 0.8, to within
    // rounding, so the gap is 48 or 49 frames. The fourth then comes by frame 148 and a fifth not
    // before 193, so 150 frames hold four either way.
    for (int frame = 1; frame <= 150; ++frame)
    {
        // Has to be read before the step, which moves the due time on when a bubble pops.
        const float before = GameState::nextPeriodicTime;
        StepAt(static_cast<float>(frame) / 60.0f);
        if (GameState::elapsedTime > before)
        {
            ++expected;
            EXPECT_FLOAT_EQ(GameState::nextPeriodicTime, GameState::elapsedTime + 0.8f);
        }
    }
    // Frames at 1/60 s for 2.5 s: at 1/60, then 0.8 s later each time.
    EXPECT_EQ(expected, 4);
    EXPECT_EQ(LiveBubbles(), expected);
}

// SetUp leaves focusTime at 0, so elapsedTime is the length of the focus. Each bubble builds on
// the state left by the one before, so the rows have to stay in rising time.
TEST_F(GameMatchBubbles, BubblesShrinkAfterFiveSecondsOfFocusAndGrowAfterTen)
{
    struct Row
    {
        float time;
        float scale;
    };
    // One escalation step per bubble, and only once its time has come.
    const Row rows[] = {{0.1f, 0.7f}, {4.9f, 0.7f}, {5.1f, 0.5f}, {5.2f, 0.5f}, {10.1f, 0.65f}, {20.0f, 0.65f}};
    for (const Row& row : rows)
    {
        GameState::elapsedTime = row.time;
        GameState::ShowPlayerBubble(0, false);
        EXPECT_FLOAT_EQ(GameState::bubbleScale, row.scale) << row.time;
        EXPECT_FLOAT_EQ(Overlay()->Record(NewestBubble()).scale, row.scale) << row.time;
    }
}

TEST_F(GameMatchBubbles, AHoldOrTheCommonLayerStopsThePeriodicBubbles)
{
    for (int32_t focus : {4, 1})
    {
        GameState::focusPlayer = focus;
        // Focus 4 runs without the hold and focus 1 with it, so each pass has a single cause for
        // the missing bubble.
        GameState::stepHold = focus != 4;
        GameState::lastPlayer = 3;
        StepAt(1.0f);
        EXPECT_EQ(LiveBubbles(), 0) << focus;
        EXPECT_EQ(GameState::lastPlayer, 3) << "the gain waits too";
        EXPECT_FLOAT_EQ(GameState::nextPeriodicTime, 0.0f);
    }
}

TEST_F(GameMatchBubbles, ModeFiveKeepsItsGainsAndItsBurstsStartLarge)
{
    GameState::mode = 5;
    GameState::lastPlayer = 2;
    GameState::focusPlayer = 0;
    StepAt(1.0f);
    EXPECT_EQ(GameState::lastPlayer, 2);
    EXPECT_EQ(LiveBubbles(), 0) << "no periodic bubble in mode 5 either";
    GameState::ShowPlayerBubble(2, true);
    const Game::QuadRecord& bubble = Overlay()->Record(NewestBubble());
    // Slot 0 is read next, so it must be filled. The quad's tween gives only the property and an
    // id; the start and end scales lie in the batch's tween pool under that id.
    ASSERT_GE(bubble.tweenCount, 1);
    const Game::QuadTween scaleTween = Vaxo::ArrayAt<Game::QuadTween>(bubble.tweens, 0);
    EXPECT_EQ(scaleTween.property, static_cast<int32_t>(Game::QuadTweenProperty::Scale));
    const Game::Vector3Tween& scale = Vaxo::ArrayAt<Game::Vector3Tween>(Overlay()->tweenPool->records, scaleTween.tweenId);
    EXPECT_FLOAT_EQ(scale.start.x, 3.0f);
    EXPECT_FLOAT_EQ(scale.end.x, 1.8f);
}

TEST_F(GameMatchBubbles, TheRemovalArrivesWhenTheFlightIsOver)
{
    VObject* listener = Vaxo::NewObject(VClassOf<BubbleRemovals>::Get());
    Game::MessageDispatcher::AddListener(listener, 9);
    for (bool burst : {true, false})
    {
        // Marks that no removal has come yet; the loop below waits for it to change.
        BubbleRemovals::removedQuad = -2;
        const float sentAt = QuorlEngine::Time::get_time();
        GameState::ShowPlayerBubble(1, burst);
        const QuadId bubble = NewestBubble();
        const float flight = burst ? 2.0f : 3.0f;
        // The extra second bounds the wait, so a removal that never comes fails the checks instead
        // of hanging the test.
        while (BubbleRemovals::removedQuad == -2 && QuorlEngine::Time::get_time() < sentAt + flight + 1.0f)
        {
            StepFrames(1);
            // The game's start-up object delivers the bus's due messages once a frame.
            Game::MessageDispatcher::Update();
        }
        EXPECT_EQ(BubbleRemovals::removedQuad, bubble) << burst;
        EXPECT_GE(BubbleRemovals::deliveredAt, sentAt + flight - 1e-3f) << burst;
        EXPECT_LE(BubbleRemovals::deliveredAt, sentAt + flight + 2.0f / 60.0f) << burst;
    }
    Game::MessageDispatcher::RemoveListener(listener);
}

TEST_F(GameMatchBubbles, AFullOverlayTakesNoBubbleAndFailsNothing)
{
    while (Overlay()->freeCount > 0)
        Overlay()->AddQuadFromTemplate(Game::QuadFrame {}, Vector3 {});
    EXPECT_NO_THROW(GameState::ShowPlayerBubble(3, true));
    EXPECT_NO_THROW(GameState::ShowPlayerBubble(3, false));
}

TEST_F(GameMatchBubbles, OutsideAModeSceneOrForNobodyNoBubbleShows)
{
    GameState::ShowPlayerBubble(-1, true);
    // The call before had a scene but no player; the next one has a player but no current state.
    GameState::flowMachine->SetCurrentState(nullptr);
    GameState::ShowPlayerBubble(0, true);
    EXPECT_EQ(LiveBubbles(), 0);
}
}
}
