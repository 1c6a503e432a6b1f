/*
 * Drives the static GameTimer calls, which all work on one shared instance, and checks its text
 * forms, its counting and its lifetime. Time moves only when a test steps the injected clock, at
 * 1/60 s a frame, so expected times follow from frame counts. The fixture destroys the instance
 * around each case because a timer left over would carry its time and paused state into the next.
 */
#include <gtest/gtest.h>

#include "Game/Content/GameTexts.h"
#include "Game/Flow/Widgets/GameTimer.h"
#include "TestSupport/ConsoleCapture.h"
#include "ToolkitTestWorld.h"

using namespace toolkittests;
using Game::GameTimer;

namespace
{
// Every case starts without a timer and leaves none behind.
class GameFlowGameTimer : public ::testing::Test
{
protected:
    void SetUp() override { GameTimer::DestroyInstance(); }
    void TearDown() override { GameTimer::DestroyInstance(); }
};
}

TEST_F(GameFlowGameTimer, TimesAreWrittenAsMinutesSecondsAndHundredths)
{
    struct Case
    {
        float seconds;
        const char* text;
    };
    // 75.456 s is 1 min 15 s 45 hundredths; 3725 s drops its hour; 0.0049 s rounds to 5 ms.
    const Case cases[] = {{75.456f, "01:15.45"}, {3725.0f, "02:05.00"}, {59.999f, "00:59.99"}, {0.0049f, "00:00.00"}, {0.0f, Game::GameTimerZeroText}};
    // Hundredths are cut, not rounded: 59.999 s stays 00:59.99, where rounding would carry it to
    // 01:00.00.
    for (const Case& time : cases)
        EXPECT_EQ(Utf8(GameTimer::FormatTime(time.seconds)), time.text) << time.seconds;
}

TEST_F(GameFlowGameTimer, TheShortFormLeavesOutMinutesUnderAMinute)
{
    GameTimer::StartNew(15.5f);
    EXPECT_EQ(Utf8(GameTimer::GetTimeTextShort()), "15.50");
    EXPECT_EQ(Utf8(GameTimer::GetTimeText()), "00:15.50");
    GameTimer::StartNew(75.456f);
    EXPECT_EQ(Utf8(GameTimer::GetTimeTextShort()), "01:15.45");
}

TEST_F(GameFlowGameTimer, ItCountsFrameTimeOnlyWhileRunning)
{
    GameTimer::StartNew(1.0f);
    // 30 frames of 1/60 s add 0.5 s to the starting 1.0. The tolerance covers the rounding of
    // summed float steps.
    StepFrames(30);
    EXPECT_NEAR(GameTimer::GetTime(), 1.5f, 1e-4f);
    GameTimer::SaveLap();
    GameTimer::PauseTimer();
    StepFrames(30);
    EXPECT_NEAR(GameTimer::GetTime(), 1.5f, 1e-4f);
    GameTimer::ResumeTimer();
    StepFrames(6);
    EXPECT_NEAR(GameTimer::GetTime(), 1.6f, 1e-4f);
    // The lap keeps the 1.5 s saved before the pause, while the time has gone on by 6 frames to
    // 1.6.
    EXPECT_NEAR(GameTimer::GetLapTime(), 1.5f, 1e-4f);
    GameTimer::Clear();
    StepFrames(6);
    EXPECT_EQ(GameTimer::GetTime(), 0.0f);
    EXPECT_EQ(GameTimer::GetLapTime(), 0.0f);
    EXPECT_FALSE(GameTimer::get_Instance()->get_enabled());
}

TEST_F(GameFlowGameTimer, PausingADisabledTimerIsLoggedOnceAsAnError)
{
    GameTimer::StartNew(2.0f);
    // Stopping leaves the timer disabled, which is the state in which a pause gets logged. The
    // pause itself still takes effect.
    GameTimer::StopTimer();
    ConsoleCapture capture;
    GameTimer::PauseTimer();
    EXPECT_TRUE(GameTimer::get_Instance()->paused);
    EXPECT_EQ(PrintsContaining(capture, Game::GameTimerPausedDisabledText), 1);
    GameTimer::ResumeTimer();
    GameTimer::StartNew(2.0f);
    GameTimer::PauseTimer();
    // StartNew enabled the timer again, so this second pause adds no print and the count stays at
    // 1.
    EXPECT_EQ(PrintsContaining(capture, Game::GameTimerPausedDisabledText), 1);
}

TEST_F(GameFlowGameTimer, AfterDestroyingNothingTheNextCallMakesAFreshPausedTimer)
{
    GameTimer::DestroyInstance();
    // Read the field before any getter: GetTime below creates an instance when there is none.
    EXPECT_EQ(GameTimer::instance, nullptr);
    EXPECT_EQ(GameTimer::GetTime(), 0.0f);
    ASSERT_NE(GameTimer::instance, nullptr);
    EXPECT_TRUE(GameTimer::instance->paused);
    EXPECT_EQ(Utf8(GameTimer::instance->get_gameObject()->get_name()), Game::GameTimerNameText);
    StepFrames(3);
    EXPECT_EQ(GameTimer::GetTime(), 0.0f);
}

TEST_F(GameFlowGameTimer, ADestroyedTimerIsReplaced)
{
    GameTimer::StartNew(5.0f);
    GameTimer* first = GameTimer::instance;
    GameTimer::DestroyInstance();
    StepFrame();
    EXPECT_EQ(GameTimer::GetTime(), 0.0f);
    // Only the address of the destroyed timer is compared; it must not be dereferenced any more.
    EXPECT_NE(GameTimer::instance, first);
}
