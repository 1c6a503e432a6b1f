#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Platform/App/CADisplayLink.h"
#include "Platform/App/RunLoop.h"

namespace
{
// Puts the process-wide loop clock on steps for one test and back on the real clock after it.
struct SteppedClock
{
    explicit SteppedClock(double step, bool paced = false) { RunLoop::UseSteppedClock(step, paced); }
    ~SteppedClock() { RunLoop::UseSteppedClock(0.0); }
};

class RunLoopTest : public ::testing::Test
{
protected:
    void TearDown() override { loop.Reset(); }
    RunLoop loop;
};

TEST_F(RunLoopTest, DueWorkRunsInQueueOrderAndWorkQueuedDuringAPassWaitsForTheNext)
{
    std::vector<std::string> calls;
    loop.PerformAfterDelay([&] {
        calls.push_back("first");
        loop.PerformAfterDelay([&] { calls.push_back("queued by first"); }, 0.0);
    }, 0.0);
    loop.PerformAfterDelay([&] { calls.push_back("second"); }, 0.0);
    loop.PerformAfterDelay([&] { calls.push_back("later"); }, 60.0);

    loop.RunOnce();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    loop.RunOnce();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "queued by first"}));
    EXPECT_EQ(loop.GetPendingWorkCount(), 1u);
}

TEST_F(RunLoopTest, WorkFromOtherThreadsRunsOnTheLoopThreadInTheNextPass)
{
    std::vector<std::thread::id> ranOn;
    std::vector<std::thread> senders;
    for (int i = 0; i < 4; ++i)
        senders.emplace_back([&] { loop.PerformOnLoopThread([&] { ranOn.push_back(std::this_thread::get_id()); }); });
    for (std::thread& sender : senders)
        sender.join();
    EXPECT_TRUE(ranOn.empty());
    loop.RunOnce();
    EXPECT_EQ(ranOn, std::vector<std::thread::id>(4, std::this_thread::get_id()));
    loop.PerformOnLoopThread([&] { ranOn.clear(); });
    loop.Reset(); // forgets what other threads sent too
    loop.RunOnce();
    EXPECT_EQ(ranOn.size(), 4u);
}

TEST_F(RunLoopTest, StopEndsRunAndSkipsTheRestOfThePass)
{
    int ran = 0;
    loop.PerformAfterDelay([&] { ++ran; loop.Stop(); }, 0.0);
    loop.PerformAfterDelay([&] { ++ran; }, 0.0);
    loop.Run();
    EXPECT_EQ(ran, 1);
}

TEST_F(RunLoopTest, DisplayLinkTicksAtItsIntervalAndIsPausedWhileItsFrameRuns)
{
    int ticks = 0;
    bool pausedInsideFrame = false;
    CADisplayLink* self = nullptr;
    CADisplayLink link([&] {
        ++ticks;
        pausedInsideFrame = self->IsPaused();
        if (ticks == 3)
            loop.Stop();
    });
    self = &link;
    link.SetFrameInterval(2);
    link.SetFrameInterval(0); // ignored
    EXPECT_EQ(link.GetFrameInterval(), 2);
    link.AddToRunLoop(loop);

    const double start = RunLoop::Now();
    loop.Run();
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(pausedInsideFrame);
    EXPECT_FALSE(link.IsPaused());
    EXPECT_GE(RunLoop::Now() - start, 3 * 2 / CADisplayLink::kRefreshRate - 0.005);
}

// On the stepped clock nothing waits: ten minutes of refreshes and delayed work pass at once, the
// link fires once a refresh and the work runs between the ticks its due time falls between.
TEST_F(RunLoopTest, OnTheSteppedClockLinksFireWithoutWaitingAndTimeAdvancesByRefreshes)
{
    constexpr double kRefresh = 0.5;
    const SteppedClock stepped(kRefresh);
    std::vector<double> ticks;
    int ticksBeforeWork = -1;
    CADisplayLink link([&] {
        ticks.push_back(RunLoop::Now());
        if (ticks.size() == 1200)
            loop.Stop();
    });
    link.AddToRunLoop(loop);
    loop.PerformAfterDelay([&] { ticksBeforeWork = int(ticks.size()); }, 2.25);
    const auto wallStart = std::chrono::steady_clock::now();
    loop.Run();
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    ASSERT_EQ(ticks.size(), 1200u);
    for (size_t i = 0; i < ticks.size(); ++i)
        ASSERT_DOUBLE_EQ(ticks[i], (i + 1) * kRefresh) << i;
    EXPECT_EQ(ticksBeforeWork, 4);
    EXPECT_LT(wallSeconds, 60.0) << "the stepped clock does not wait for its ticks";
}

// A stepped run draws one frame of game time a tick, so a link that skips refreshes (a 30 fps
// target) must not make the loop's timers run ahead of the game: work due in 1 s runs after the
// 60th frame of 1/60 s, whatever the interval.
TEST_F(RunLoopTest, OnTheSteppedClockEachTickIsOneStepWhateverTheFrameInterval)
{
    constexpr double kFrame = 1.0 / 60.0;
    for (int interval : {1, 2, 3})
    {
        SCOPED_TRACE(interval);
        const SteppedClock stepped(kFrame);
        int frames = 0;
        int framesBeforeTimer = -1;
        CADisplayLink link([&] { ++frames; });
        link.SetFrameInterval(interval);
        link.AddToRunLoop(loop);
        const double start = RunLoop::Now();
        double firedAt = 0.0;
        loop.PerformAfterDelay([&] {
            framesBeforeTimer = frames;
            firedAt = RunLoop::Now() - start;
            loop.Stop();
        }, 1.0);
        loop.Run();
        EXPECT_NEAR(framesBeforeTimer, 60, 1);
        EXPECT_NEAR(firedAt, 1.0, kFrame);
        loop.Reset();
    }
}

// In a window the stepped clock still waits for each display refresh, while its time moves by a
// step a tick; work due between two ticks runs between them.
TEST_F(RunLoopTest, PacedSteppedClockWaitsForRefreshesButKeepsStepTime)
{
    constexpr double kStep = 0.5;
    constexpr int kTicks = 6;
    const SteppedClock stepped(kStep, true);
    std::vector<double> ticks;
    int ticksBeforeWork = -1;
    CADisplayLink link([&] {
        ticks.push_back(RunLoop::Now());
        if (ticks.size() == kTicks)
            loop.Stop();
    });
    link.SetFrameInterval(2);
    link.AddToRunLoop(loop);
    loop.PerformAfterDelay([&] { ticksBeforeWork = int(ticks.size()); }, 1.25);
    const double realStart = RunLoop::RealNow();
    loop.Run();
    const double realSeconds = RunLoop::RealNow() - realStart;

    ASSERT_EQ(ticks.size(), size_t(kTicks));
    for (size_t i = 0; i < ticks.size(); ++i)
        EXPECT_DOUBLE_EQ(ticks[i], (i + 1) * kStep) << i;
    EXPECT_EQ(ticksBeforeWork, 2);
    EXPECT_GE(realSeconds, kTicks * link.GetRefreshTickSeconds() - 0.005) << "each tick waits for its refresh";
}

TEST_F(RunLoopTest, AcceptingPendingInputWaitsForNothingAndRunsNoQueuedWork)
{
    std::vector<double> waits;
    loop.SetEventSource([&](double maxWait) { waits.push_back(maxWait); });
    bool ran = false;
    loop.PerformAfterDelay([&] { ran = true; }, 0.0);
    loop.AcceptPendingInput();
    EXPECT_EQ(waits, std::vector<double>{0.0});
    EXPECT_FALSE(ran) << "due work waits for the next pass";
    loop.SetEventSource(nullptr);
    loop.AcceptPendingInput(); // without a source there is nothing to take
    loop.RunOnce();
    EXPECT_TRUE(ran);
}

TEST_F(RunLoopTest, PausedOrInvalidatedLinkDoesNotFire)
{
    int ticks = 0;
    CADisplayLink link([&] { ++ticks; });
    link.AddToRunLoop(loop);
    link.SetPaused(true);
    loop.PerformAfterDelay([&] { loop.Stop(); }, 0.1);
    loop.Run();
    EXPECT_EQ(ticks, 0);

    loop.Reset();
    link.SetPaused(false);
    link.AddToRunLoop(loop);
    link.Invalidate();
    loop.PerformAfterDelay([&] { loop.Stop(); }, 0.1);
    loop.Run();
    EXPECT_EQ(ticks, 0);
}

TEST_F(RunLoopTest, SlowFrameDropsMissedTicksInsteadOfQueueingThem)
{
    int ticks = 0;
    CADisplayLink link([&] {
        if (++ticks == 1)
        {
            const double end = RunLoop::Now() + 0.1; // six refreshes long
            while (RunLoop::Now() < end) {}
        }
    });
    link.AddToRunLoop(loop);
    loop.PerformAfterDelay([&] { loop.Stop(); }, 0.14);
    loop.Run();
    // The first tick at ~1/60 s runs until ~0.117 s; afterwards at most two more fit before 0.14 s.
    EXPECT_GE(ticks, 1);
    EXPECT_LE(ticks, 3);
}
}
