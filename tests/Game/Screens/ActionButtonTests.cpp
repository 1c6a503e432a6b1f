/*
 * Drives one command button through scripted touches and frame steps, then checks its sprite, its
 * scale and the messages heard on the bus. Each test builds a scene of its own, acts on the
 * button, steps time past the delay in question and only then reads the results. A pop-in or
 * pop-out marks the button busy until message 11 arrives with the button's sprite id, so tests
 * that need a button at rest first let the pop-in run out.
 */
#include <gtest/gtest.h>

#include "Game/Core/GameState.h"
#include "Game/Content/GameTexts.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Widgets/ActionButton.h"
#include "Platform/Vaxo/VaxoText.h"
#include "ScriptingAPI/Time.h"
#include "WidgetTestScene.h"

using namespace Vaxo::Literals;

namespace
{
using Game::ActionButton;
using widgettests::BusRecord;
using widgettests::kBegan;
using widgettests::kEnded;
using widgettests::kMoved;

struct ActionButtonScene : widgettests::WidgetScene
{
    ActionButton* button = ActionButton::New(nullptr, layer, batch, Frame(), u"StartMatch"_vs);

    // Reads the button's current id, which becomes -1 once the button is released. A test that
    // looks at the record afterwards has to copy the id first.
    Game::SpriteId Id() const { return button->spriteId; }
    // Lets the pop-in's scale tween and its message 11 run out.
    void PoppedIn()
    {
        button->PopIn(0.0f);
        // Twice the pop duration of 0.1 s, so the tween and its message are both over.
        StepFor(0.2);
    }
};

TEST(GameWidgetsActionButton, ConstructionMakesAConsumingKindNineSpriteWithItsQuadAndTheTouchRadius)
{
    ActionButtonScene scene;
    const Game::SpriteRecord& sprite = scene.layer->Record(scene.Id());
    EXPECT_EQ(sprite.kind, 9);
    EXPECT_EQ(sprite.behaviour, reinterpret_cast<VObject*>(scene.button));
    EXPECT_TRUE(sprite.consumesTouches);
    EXPECT_EQ(sprite.touchRadius, Game::GameTuning::touchRadius);
    EXPECT_EQ(sprite.baseScale, 1.0f);
    EXPECT_EQ(scene.batch->activeCount, 2) << "the quad and the sprite's hidden root";
    EXPECT_TRUE(scene.button->IsEnabled());
    EXPECT_FALSE(scene.button->busy);
    EXPECT_EQ(scene.button->popDuration, 0.1f);
}

TEST(GameWidgetsActionButton, ATapSendsItsCommandOnFourFiveAndThreeAfterAFifthOfASecond)
{
    ActionButtonScene scene;
    scene.Tap(scene.Id());
    const float releasedAt = QuorlEngine::Time::get_time();
    // The two waits bracket the delay of 0.2 s: nothing is heard at 0.15 s, everything by 0.25 s.
    scene.StepFor(0.15);
    EXPECT_TRUE(widgettests::Commands().empty()) << "nothing before 0.2 s";
    scene.StepFor(0.1);
    const std::vector<BusRecord> commands = widgettests::Commands();
    ASSERT_EQ(commands.size(), 3u);
    // The order counts, because the loop compares by index: channel 4 hears the command first,
    // then 5, then 3.
    const int32_t channels[] = {4, 5, 3};
    for (size_t i = 0; i < commands.size(); ++i)
    {
        EXPECT_EQ(commands[i].channel, channels[i]);
        EXPECT_EQ(commands[i].text, "StartMatch");
        EXPECT_EQ(commands[i].intArg, 1);
        EXPECT_EQ(commands[i].floatArg, -1.0f);
        // One frame of slack, as time moves in steps of 1/60 s: with a delay of 0.2 s, a message
        // from about 0.183 s after the release still passes.
        EXPECT_GE(commands[i].time, releasedAt + ActionButton::kCommandDelay - 1.0f / 60.0f);
    }
}

TEST(GameWidgetsActionButton, ATapDuringAPopInDoesNothingAndOneAfterItsMessageElevenActivates)
{
    ActionButtonScene scene;
    scene.button->PopIn(0.0f);
    EXPECT_TRUE(scene.button->busy);
    scene.Tap(scene.Id());
    // Longer than the 0.1 s pop and the 0.2 s command delay together, so a command from the tap
    // during the pop would have been heard by now.
    scene.StepFor(0.4);
    EXPECT_TRUE(widgettests::Commands().empty());
    EXPECT_FALSE(scene.button->busy) << "message 11 with its own id ends the pop";
    EXPECT_NEAR(scene.ScaleOf(scene.Id()), 1.0f, 1e-5f) << "the pop-in ran to its end untouched";
    scene.Tap(scene.Id());
    scene.StepFor(0.3);
    EXPECT_EQ(widgettests::Commands().size(), 3u);
}

TEST(GameWidgetsActionButton, PressExitAndReleaseOutsideSwellsShrinksAndSendsNothing)
{
    ActionButtonScene scene;
    scene.PoppedIn();
    scene.Touch(scene.Id(), kBegan);
    scene.StepFor(0.35);
    EXPECT_NEAR(scene.ScaleOf(scene.Id()), 1.2f, 1e-3f);
    // The touch leaves the sprite before it ends, so the button sees an exit first and then a
    // release outside.
    scene.Touch(scene.Id(), kMoved, widgettests::kOutside);
    scene.Touch(scene.Id(), kEnded, widgettests::kOutside);
    scene.StepFor(0.35);
    EXPECT_NEAR(scene.ScaleOf(scene.Id()), 1.0f, 1e-3f);
    scene.StepFor(0.3);
    EXPECT_TRUE(widgettests::Commands().empty());
}

TEST(GameWidgetsActionButton, ADisabledButtonIgnoresTouches)
{
    ActionButtonScene scene;
    scene.PoppedIn();
    scene.button->SetEnabled(false);
    scene.Touch(scene.Id(), kBegan);
    scene.StepFor(0.35);
    // Compared exactly, since a button that ignores the press starts no tween and its scale stays
    // at the resting value.
    EXPECT_EQ(scene.ScaleOf(scene.Id()), 1.0f) << "no swell";
    scene.Touch(scene.Id(), kEnded);
    scene.StepFor(0.3);
    EXPECT_TRUE(widgettests::Commands().empty());
}

TEST(GameWidgetsActionButton, OnlyThePopFinishedMessageWithItsOwnSpriteIdEndsThePop)
{
    struct Case
    {
        const char* text;
        int32_t idOffset;
        bool busyAfter;
    };
    // The first two rows each break one condition, a foreign sprite id or another text, and leave
    // the button busy. Only the last row meets both.
    const Case cases[] = {
        {Game::PopFinishedText, 1, true},
        {Game::ButtonClickText, 0, true},
        {Game::PopFinishedText, 0, false},
    };
    for (const Case& c : cases)
    {
        ActionButtonScene scene;
        // No frame is stepped between here and the check, so the pop's own finishing message
        // cannot be what clears the busy mark.
        scene.button->PopOut(5.0f);
        Game::MessageDispatcher::SendInt(ActionButton::kPopFinishedChannel, Vaxo::NewStringUtf8(c.text), scene.Id() + c.idOffset);
        EXPECT_EQ(scene.button->busy, c.busyAfter) << c.text << " for sprite id + " << c.idOffset;
    }
}

TEST(GameWidgetsActionButton, PulsesFollowGameTimeAndStopWhilePaused)
{
    ActionButtonScene scene;
    scene.PoppedIn();
    scene.button->StartPulse();
    EXPECT_TRUE(scene.button->pulsing);
    const float first = scene.button->nextPulseTime;
    EXPECT_FLOAT_EQ(first, Game::GameState::elapsedTime + ActionButton::kPulseInterval);
    scene.Step();
    EXPECT_GT(scene.ScaleOf(scene.Id()), 1.5f) << "a pulse starts at twice the size";
    scene.StepFor(0.5);
    EXPECT_NEAR(scene.ScaleOf(scene.Id()), 1.0f, 1e-5f);
    // With the single step and the 0.5 s before it this makes about 0.77 s, still short of the 0.8
    // s interval, so the planned time must not have moved.
    scene.StepFor(0.25);
    EXPECT_EQ(scene.button->nextPulseTime, first);
    // Steps up to six frames, about 0.1 s, to cross the interval, and stops at the frame that
    // plans the next pulse.
    for (int frame = 0; frame < 6 && scene.button->nextPulseTime == first; ++frame)
        scene.Step();
    EXPECT_NEAR(scene.button->nextPulseTime, first + ActionButton::kPulseInterval, 0.02f) << "the next pulse 0.8 s of game time later";
    scene.Step();
    EXPECT_GT(scene.ScaleOf(scene.Id()), 1.5f);

    const float next = scene.button->nextPulseTime;
    Game::GameState::paused = true;
    // Two and a half intervals of frames pass while the game clock stands. The pulse already under
    // way still runs back to normal size, so its tween does not wait for that clock.
    scene.StepFor(2.0);
    EXPECT_EQ(scene.button->nextPulseTime, next) << "no pulse while the game clock stands";
    EXPECT_NEAR(scene.ScaleOf(scene.Id()), 1.0f, 1e-5f);
    Game::GameState::paused = false;
    scene.button->StopPulse();
    // Longer than one interval with the clock running again, so a pulse that had not been stopped
    // would have moved the planned time.
    scene.StepFor(1.0);
    EXPECT_EQ(scene.button->nextPulseTime, next);
}

TEST(GameWidgetsActionButton, PopOutNowDropsTheButtonWithoutTheBusyMarkOrMessageEleven)
{
    ActionButtonScene scene;
    scene.PoppedIn();
    // The pop-in has already delivered its message 11; without clearing it the final check for an
    // empty record would fail.
    widgettests::Delivered().clear();
    ActionButton::PopOutNow(scene.button);
    EXPECT_FALSE(scene.button->busy);
    scene.StepFor(0.25);
    EXPECT_NEAR(scene.ScaleOf(scene.Id()), 1.1f, 1e-5f) << "the drop waits 0.3 s at its start size";
    // Now 0.45 s in all: the wait of 0.3 s is over and the drop has had 0.15 s to reach zero.
    scene.StepFor(0.2);
    EXPECT_NEAR(scene.ScaleOf(scene.Id()), 0.0f, 1e-5f);
    EXPECT_TRUE(widgettests::Delivered().empty());
}

TEST(GameWidgetsActionButton, ReleaseFreesTheSpriteOnceAndNoButtonChangesNothing)
{
    ActionButtonScene scene;
    ActionButton::PopOutNow(nullptr);
    ActionButton::Release(nullptr);
    const Game::SpriteId id = scene.Id();
    ActionButton::Release(scene.button);
    EXPECT_FALSE(scene.layer->Record(id).active);
    EXPECT_EQ(scene.button->spriteId, -1);
    // The record goes to the next sprite: the released button must leave it alone.
    const Game::SpriteId next = scene.layer->AllocSprite(9);
    ASSERT_EQ(next, id);
    // The button's id is -1 by now, while its old record belongs to another sprite. Neither call
    // may free that sprite or start a tween on it.
    ActionButton::Release(scene.button);
    ActionButton::PopOutNow(scene.button);
    EXPECT_TRUE(scene.layer->Record(next).active);
    EXPECT_EQ(scene.layer->Record(next).tweenCount, 0);
}
}
