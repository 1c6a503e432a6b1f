/*
 * Drives the time manager through simulated frames on a clock that the tests advance, and checks
 * game time, deltas and fixed steps. RunFrame can be given the real length of a frame and returns
 * how many fixed steps ran in it. The first two frames after a reset are not measured from the
 * clock, so tests of ordinary frames call RunStartFrames first. The fixed frame time is static
 * state, so it is set through a scope object that clears it again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "../Fixtures/FrameHarness.h"
#include "../Fixtures/LogCapture.h"
#include "../Fixtures/StoredFields.h"

namespace
{
using frametest::FrameHarness;

using TimeManagerTest = FrameHarness;

TEST_F(TimeManagerTest, FirstFrameHoldsGameTimeSecondTakesOneDefaultStepThirdMeasuresRealTime)
{
    RunFrame();
    EXPECT_EQ(time->GetFrameCount(), 1);
    EXPECT_EQ(time->GetCurTime(), 0.0);
    // The delta already reads as one default step although game time has not moved, so on this
    // frame it is not the difference between two game times.
    EXPECT_FLOAT_EQ(time->GetDeltaTime(), 0.02f);

    RunFrame();
    EXPECT_EQ(time->GetFrameCount(), 2);
    EXPECT_FLOAT_EQ(static_cast<float>(time->GetCurTime()), 0.02f);
    EXPECT_FLOAT_EQ(time->GetDeltaTime(), 0.02f);

    RunFrame();
    // From the third frame on the clock counts: the one default step of 0.02 s plus one real
    // frame.
    EXPECT_NEAR(time->GetCurTime(), 0.02 + kFrame60Hz, 1e-6);
    EXPECT_NEAR(time->GetDeltaTime(), kFrame60Hz, 1e-6);
    EXPECT_NEAR(time->GetSmoothDeltaTime(), kFrame60Hz, 1e-6);
    EXPECT_NEAR(time->GetUnscaledDeltaTime(), kFrame60Hz, 1e-9);
}

TEST_F(TimeManagerTest, StallAddsTheAllowedTimestepAndAtMostItsFixedSteps)
{
    RunStartFrames();
    RunFrame();
    const double before = time->GetCurTime();

    // Of the 2 s only 1/3 s enters game time. That holds 0.333 / 0.02 = 16.7 fixed steps, so 16 or
    // 17 run, depending on the remainder left by earlier frames.
    const int fixedSteps = RunFrame(2.0);
    EXPECT_FLOAT_EQ(static_cast<float>(time->GetCurTime() - before), 1.0f / 3.0f);
    EXPECT_LE(fixedSteps, 17);
    EXPECT_GE(fixedSteps, 16);
    // Together these two bounds say that fixed time never runs ahead of the frame and stays less
    // than one step behind it.
    EXPECT_LE(time->GetFixedTime(), time->GetFrameTime());
    EXPECT_GT(time->GetFixedTime() + time->GetFixedTimestep(), time->GetFrameTime());
    // The unscaled delta is not capped and reports the whole stall.
    EXPECT_NEAR(time->GetUnscaledDeltaTime(), 2.0, 1e-9);

    // The stall is dropped, not caught up: the next frame measures from its end.
    const double afterStall = time->GetCurTime();
    RunFrame();
    EXPECT_NEAR(time->GetCurTime() - afterStall, kFrame60Hz, 1e-6);
}

TEST_F(TimeManagerTest, FirstFixedStepAfterResetRunsWithoutAdvancing)
{
    // Update is called directly instead of RunFrame, so that the test can make the fixed-step
    // calls itself.
    time->Update();
    // The first step stands at time 0 and is due at once. A second would stand at 0.02 while game
    // time is still 0, so the next call returns false and also leaves fixed-step mode.
    EXPECT_TRUE(time->StepFixedTime());
    EXPECT_EQ(time->GetFixedTime(), 0.0);
    EXPECT_TRUE(time->IsUsingFixedTimeStep());
    EXPECT_FLOAT_EQ(time->GetDeltaTime(), 0.02f);
    EXPECT_FALSE(time->StepFixedTime());
    EXPECT_FALSE(time->IsUsingFixedTimeStep());
}

TEST_F(TimeManagerTest, FixedStepsKeepPaceWithGameTime)
{
    RunStartFrames();
    int steps = 0;
    for (int frame = 0; frame < 60; ++frame)
        steps += RunFrame();
    // One second of frames holds fifty steps of 0.02 s, give or take the first step's boundary.
    EXPECT_NEAR(steps, 50, 1);
    EXPECT_LE(time->GetFixedTime(), time->GetFrameTime());
}

TEST_F(TimeManagerTest, TimeScaleZeroStopsGameTimeAndFixedSteps)
{
    RunStartFrames();
    RunFrame();
    time->SetTimeScale(0.0f);
    RunFrame();
    // Sampled after one frame at scale zero, so the loop covers only frames that begin and end
    // with time stopped.
    const double stopped = time->GetCurTime();
    for (int frame = 0; frame < 5; ++frame)
    {
        RunFrame();
        EXPECT_EQ(time->GetCurTime(), stopped);
        EXPECT_EQ(time->GetDeltaTime(), 0.0f);
        // With a delta of 0 the inverse is reported as 1 instead of dividing by zero.
        EXPECT_EQ(time->GetInvDeltaTime(), 1.0f);
    }
    EXPECT_EQ(RunFrame(), 0);
}

TEST_F(TimeManagerTest, ScaleWithinAMillionthOfOneFollowsTheClockExactly)
{
    RunStartFrames();
    // As a float this is about 4.8e-7 above one. Multiplying 0.05 s by it would add about 2.4e-8,
    // well over the 1e-9 allowed below, so the test notices if the scale is applied.
    time->SetTimeScale(1.0000005f);
    RunFrame(0.05);
    const double previous = time->GetCurTime();
    RunFrame(0.05);
    EXPECT_NEAR(time->GetCurTime() - previous, 0.05, 1e-9);

    time->SetTimeScale(2.0f);
    RunFrame(0.05);
    EXPECT_NEAR(time->GetDeltaTime(), 0.1f, 1e-6);
}

TEST_F(TimeManagerTest, LevelLoadHoldsOneFrameThenTakesOneDefaultStep)
{
    RunStartFrames();
    RunFrame();
    time->OnLevelLoaded();
    const double atLoad = time->GetFrameTime();
    // Two long frames follow the load: the first adds nothing, the second adds 0.02 s in place of
    // its 0.5 s, as after a reset.
    RunFrame(0.5);
    EXPECT_EQ(time->GetFrameTime(), atLoad);
    EXPECT_NEAR(time->GetTimeSinceLevelLoad(), 0.0, 1e-12);
    RunFrame(0.5);
    EXPECT_NEAR(time->GetFrameTime() - atLoad, 0.02, 1e-6);
}

TEST_F(TimeManagerTest, PauseChangeTakesOneDefaultStepInsteadOfThePause)
{
    RunStartFrames();
    RunFrame();
    const double before = time->GetCurTime();
    // Unlike a level load this holds no frame: the very next one takes the default step, whatever
    // its real length.
    time->UseFixedDeltaNextFrame();
    RunFrame(30.0);
    EXPECT_NEAR(time->GetCurTime() - before, 0.02, 1e-6);
}

TEST_F(TimeManagerTest, TimeScaleOutsideZeroToHundredIsRefused)
{
    struct Case
    {
        float scale;
        float expected;
    };
    // Both ends of the range are accepted. A refused value leaves the earlier 0.5 in place. NaN
    // needs its own case because it compares false with both bounds.
    const Case cases[] = {{100.0f, 100.0f}, {0.0f, 0.0f}, {100.5f, 0.5f}, {-1.0f, 0.5f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.5f}};
    for (const Case& c : cases)
    {
        // The known value is set before the capture starts, so the log holds only what the call
        // under test writes.
        time->SetTimeScale(0.5f);
        frametest::LogCapture log;
        time->SetTimeScale(c.scale);
        EXPECT_EQ(time->GetTimeScale(), c.expected) << c.scale;
        // This works for NaN too, since NaN is unequal to everything.
        const bool refused = c.expected != c.scale;
        EXPECT_EQ(log.Messages(), refused ? std::vector<std::string>{"Time.timeScale is out of range. Needs to be between 0 and 100."}
                                          : std::vector<std::string>{})
            << c.scale;
    }
}

TEST_F(TimeManagerTest, RealtimeSinceStartupIsReadLive)
{
    // No frame runs here, so the value has to come from the clock itself and not from the last
    // update.
    clock.Advance(1.25);
    EXPECT_NEAR(time->GetRealtimeSinceStartup(), 1.25, 1e-9);
}

// Sets the process's fixed frame time for one test.
struct ScopedFixedFrameTime
{
    explicit ScopedFixedFrameTime(double seconds) { TimeManager::SetFixedFrameTime(seconds); }
    // Without this the setting would carry over into later tests, which expect their frames to be
    // measured.
    ~ScopedFixedFrameTime() { TimeManager::SetFixedFrameTime(0.0); }
};

// A fixed frame time replaces what the machine took: whatever the real frames last (a stall among
// them), every frame after the first advances each clock by exactly that time, and the fixed steps
// follow game time.
TEST_F(TimeManagerTest, AFixedFrameTimeAdvancesEveryClockByExactlyThatTime)
{
    constexpr double kFrameTime = 0.025;
    ScopedFixedFrameTime fixed(kFrameTime);
    // The reset comes after the setting, so the starting delta is already the fixed frame time
    // before any frame has run.
    time->ResetTime(true);
    EXPECT_FLOAT_EQ(time->GetDeltaTime(), float(kFrameTime));
    const double realFrames[] = {0.001, 0.5, kFrame60Hz, 3.0, 0.0, 0.2};
    int fixedSteps = 0;
    for (double real : realFrames)
        fixedSteps += RunFrame(real);

    const int frames = int(std::size(realFrames));
    // Six frames run and the first holds game time: 5 * 0.025 = 0.125 s. Real time counts all six
    // and reaches 0.15 s.
    EXPECT_DOUBLE_EQ(time->GetCurTime(), (frames - 1) * kFrameTime) << "the first frame holds game time";
    EXPECT_FLOAT_EQ(time->GetDeltaTime(), float(kFrameTime));
    EXPECT_DOUBLE_EQ(time->GetUnscaledDeltaTime(), kFrameTime);
    EXPECT_DOUBLE_EQ(time->GetRealtimeSinceStartup(), frames * kFrameTime);
    // 0.125 s of game time holds the first step at 0 and six more of 0.02 s.
    EXPECT_EQ(fixedSteps, 7);
}

TEST_F(TimeManagerTest, AFixedFrameTimeIsScaledForGameTimeOnly)
{
    ScopedFixedFrameTime fixed(0.02);
    time->ResetTime(true);
    RunStartFrames();
    time->SetTimeScale(0.5f);
    const double before = time->GetCurTime();
    const double realBefore = time->GetRealtimeSinceStartup();
    RunFrame(1.0);
    // The 1 s real frame counts as 0.02 s, which the scale halves for game time and leaves whole
    // for real time.
    EXPECT_DOUBLE_EQ(time->GetCurTime() - before, 0.01);
    EXPECT_DOUBLE_EQ(time->GetRealtimeSinceStartup() - realBefore, 0.02);
}

TEST_F(TimeManagerTest, StoredFieldsLoadClamped)
{
    const TypeTree tree = storedtest::BuildTree(*time);
    EXPECT_EQ(storedtest::ChildFields(tree), (std::vector<std::string>{"Fixed Timestep:float",
                                                                       "Maximum Allowed Timestep:float",
                                                                       "m_TimeScale:float"}));
    // Counting starts at 1 to pass over the root node and check only what lies below it.
    for (size_t index = 1; index < tree.GetNodeCount(); ++index)
        EXPECT_EQ(tree.GetNode(index).m_MetaFlag, 0x800u);

    struct Case
    {
        float fixed, maximum;
        float expectedFixed, expectedMaximum;
    };
    // The cases cover the lower limit (0 becomes 0.0001), a maximum below the fixed step (0.01 is
    // raised to 0.02) and the upper limit (50 becomes 10).
    const Case cases[] = {{0.0f, 1.0f, 0.0001f, 1.0f}, {0.02f, 0.01f, 0.02f, 0.02f}, {50.0f, 60.0f, 10.0f, 60.0f}};
    for (const Case& c : cases)
    {
        // The three floats as a file holds them.
        const float stored[3] = {c.fixed, c.maximum, 1.0f};
        dynamic_array<uint8_t> bytes;
        bytes.resize_initialized(sizeof(stored), 0);
        std::memcpy(bytes.data(), stored, sizeof(stored));

        ASSERT_TRUE(storedtest::ReadBytes(*time, bytes));
        time->CheckConsistency();
        time->OnPostLoad(3);
        // The limits are checked once reading and both follow-up calls are done; the test does not
        // tell which of them applies the limits.
        EXPECT_FLOAT_EQ(time->GetFixedTimestep(), c.expectedFixed);
        EXPECT_FLOAT_EQ(time->GetMaximumTimestep(), c.expectedMaximum);
    }
}
}
