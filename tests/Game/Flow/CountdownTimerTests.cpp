/*
 * Steps the clock by chosen frame times and checks when countdown timers fire, what they hold
 * afterwards and whether their objects remain. The callbacks write to the journal, so its length
 * serves as the number of firings. Timers are scene objects found by type, which is why object
 * counts are compared with one taken at the start of the test. Pausing and resuming are static
 * calls that reach the timers without naming them.
 */
#include <string>

#include "FlowTestWorld.h"
#include "Game/Flow/Widgets/CountdownTimer.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Time.h"

namespace flowtests
{
namespace
{
using Game::CountdownTimer;
using Game::TimerCallback;

// A callback that writes "fired <tag>" to the journal.
TimerCallback* Firing(int32_t tag)
{
    return static_cast<TimerCallback*>(Vaxo::Closure<TimerCallback>([tag] { Write("fired " + std::to_string(tag)); }));
}

int32_t TimerCount() { return Vaxo::ArrayLength(QuorlEngine::Object::FindObjectsOfType<CountdownTimer>()); }

// Counts entries of any sort, so it equals the number of firings only where nothing but a firing
// callback writes.
size_t Fired() { return Journal().size(); }
}

TEST(CountdownTimerTest, FiresOnceInTheFrameWhereTheFrameTimesFirstReachTheInterval)
{
    CountdownTimer* timer = CountdownTimer::Create();
    timer->StartCountdown(Firing(1), false, 2.0f);
    // Subtracts the same frame times as the timer does, so the expected frame follows from the
    // real clock and not from an assumed count of 120.
    float left = 2.0f;
    int framesToReach = 0;
    int firedInFrame = 0;
    for (int frame = 1; frame <= 130; ++frame)
    {
        StepFrame();
        left -= QuorlEngine::Time::get_deltaTime();
        if (framesToReach == 0 && left <= 0.0f)
            framesToReach = frame;
        if (firedInFrame == 0 && Fired() > 0)
            firedInFrame = frame;
    }
    // Also rules out an empty success: if the interval were not reached and nothing fired, both
    // frame numbers would be 0 and the next check would hold.
    EXPECT_GE(framesToReach, 119);
    EXPECT_EQ(firedInFrame, framesToReach);
    EXPECT_EQ(Fired(), 1u);
    EXPECT_FALSE(timer->get_isActive());
    EXPECT_EQ(timer->callback, nullptr);
}

TEST(CountdownTimerTest, ARepeatingTimerDropsTheOvershootOfALongFrame)
{
    CountdownTimer* timer = CountdownTimer::Create();
    timer->StartCountdown(Firing(1), true, 0.5f);
    // The frame runs 0.2 past the interval, yet the timer starts again from the full 0.5. Had the
    // overshoot been carried over, 0.3 would remain and the 0.4 frame would fire. As it is, the
    // second firing comes at 0.4 + 0.15 = 0.55.
    StepFrame(0.7);
    EXPECT_EQ(Fired(), 1u);
    EXPECT_TRUE(timer->get_isActive());
    EXPECT_FLOAT_EQ(timer->get_remaining(), 0.5f);
    StepFrame(0.4);
    EXPECT_EQ(Fired(), 1u);
    StepFrame(0.15);
    EXPECT_EQ(Fired(), 2u);
}

TEST(CountdownTimerTest, AStartFromInsideTheCallbackStands)
{
    CountdownTimer* timer = CountdownTimer::Create();
    TimerCallback* second = Firing(2);
    // The first countdown repeats, so after this callback returns the timer must neither restart
    // at 0.1 nor clear the callback; either would undo the start made here.
    timer->StartCountdown(static_cast<TimerCallback*>(Vaxo::Closure<TimerCallback>([timer, second] {
                     Write("fired 1");
                     timer->StartCountdown(second, false, 0.3f);
                 })),
                 true, 0.1f);
    StepFrame(0.15);
    EXPECT_TRUE(timer->get_isActive());
    EXPECT_EQ(timer->callback, second);
    EXPECT_FLOAT_EQ(timer->get_remaining(), 0.3f);
    StepFrame(0.35);
    EXPECT_EQ(Journal(), (std::vector<std::string> {"fired 1", "fired 2"}));
    EXPECT_EQ(timer->callback, nullptr);
}

TEST(CountdownTimerTest, AfterWithoutDelayOrCallbackMakesNothing)
{
    const int32_t before = TimerCount();
    EXPECT_EQ(CountdownTimer::After(Firing(1), 0.0f), nullptr);
    EXPECT_EQ(CountdownTimer::After(Firing(1), -1.0f), nullptr);
    EXPECT_EQ(CountdownTimer::After(nullptr, 1.0f), nullptr);
    EXPECT_EQ(TimerCount(), before);
}

TEST(CountdownTimerTest, AfterFiresOnceAndRemovesItsObject)
{
    const int32_t before = TimerCount();
    ASSERT_NE(CountdownTimer::After(Firing(1), 0.2f), nullptr);
    EXPECT_EQ(TimerCount(), before + 1);
    // Half a second in all, well past the 0.2 delay, so a second firing would show in the journal.
    StepFrames(10, 0.05);
    EXPECT_EQ(Journal(), (std::vector<std::string> {"fired 1"}));
    EXPECT_EQ(TimerCount(), before);
}

TEST(CountdownTimerTest, PauseAllThenResumeAllKeepsTheTimeLeft)
{
    CountdownTimer* timer = CountdownTimer::Create();
    timer->StartCountdown(Firing(1), false, 1.0f);
    StepFrame(0.25);
    CountdownTimer::PauseAll();
    // Longer than the 0.75 seconds left, so a timer that went on counting would fire here.
    StepFrame(2.0);
    // Paused timers listen only for the resume: a second pause changes nothing.
    CountdownTimer::PauseAll();
    EXPECT_FLOAT_EQ(timer->get_remaining(), 0.75f);
    CountdownTimer::ResumeAll();
    StepFrame(0.5);
    EXPECT_EQ(Fired(), 0u);
    EXPECT_FLOAT_EQ(timer->get_remaining(), 0.25f);
    StepFrame(0.3);
    EXPECT_EQ(Fired(), 1u);
}

TEST(CountdownTimerTest, ATimerThatIsNotPausableKeepsCounting)
{
    CountdownTimer* timer = CountdownTimer::Create();
    timer->StartCountdown(Firing(1), false, 0.5f);
    timer->SetPausable(false);
    EXPECT_FALSE(timer->get_isPausable());
    CountdownTimer::PauseAll();
    StepFrame(0.6);
    EXPECT_EQ(Fired(), 1u);

    // Differs from the first countdown in being pausable again, so the same 0.6 frame leaves the
    // count at 1.
    timer->StartCountdown(Firing(2), false, 0.5f);
    timer->SetPausable(true);
    CountdownTimer::PauseAll();
    StepFrame(0.6);
    EXPECT_EQ(Fired(), 1u);
}

TEST(CountdownTimerTest, KillInsideItsCallbackDestroysTheObjectAtTheFramesEnd)
{
    CountdownTimer* timer = CountdownTimer::Create();
    timer->StartCountdown(static_cast<TimerCallback*>(Vaxo::Closure<TimerCallback>([timer] {
                     Write("fired 1");
                     timer->Kill();
                     // The engine's truth test for objects turns false once an object is
                     // destroyed. Kill only asks for that, so the rest of the callback may still
                     // use the timer.
                     Write(QuorlEngine::Object::op_Implicit(timer) ? "alive in its frame" : "gone in its frame");
                 })),
                 true, 0.1f);
    StepFrame(0.15);
    EXPECT_FALSE(QuorlEngine::Object::op_Implicit(timer));
    // Each of these frames is longer than the 0.1 interval, so a repeating timer that had survived
    // would add entries.
    StepFrames(5, 0.15);
    EXPECT_EQ(Journal(), (std::vector<std::string> {"fired 1", "alive in its frame"}));
}

TEST(CountdownTimerTest, StopCancelsTheCountdown)
{
    CountdownTimer* timer = CountdownTimer::Create();
    timer->StartCountdown(Firing(1), true, 0.1f);
    timer->Stop();
    // Three frames of 0.1 would be enough for a repeating timer to fire if Stop had not cancelled
    // it.
    StepFrames(3, 0.1);
    EXPECT_EQ(Fired(), 0u);
    EXPECT_FALSE(timer->get_isActive());
    EXPECT_EQ(timer->callback, nullptr);
}
}
