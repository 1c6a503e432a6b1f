/*
 * Schedules calls on a target object and checks when they run, how often, and when their user data
 * is cleaned up. A probe serves as the user data: the callback counts the run, logs the probe's
 * name, runs a hook that may schedule or cancel other calls, and returns the result that decides
 * on the cleanup. Most tests run whole frames through the harness, while those about exact run
 * counts call the manager's Update directly. A call ends by running, by cancelling, by clearing or
 * by the loss of its target, and the tests cover each of these ways.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "Fixtures/FrameHarness.h"
#include "Fixtures/LogCapture.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/InstanceIDMap.h"

namespace
{
using Mode = DelayedCallManager::Mode;

// The user data of a scheduled call: counts its runs and cleanups and can act when it runs.
struct Probe
{
    // The result is handed back to the manager after each run: 0 leaves the user data alone,
    // kReleaseUserData asks for its cleanup.
    std::string name;
    std::vector<std::string>* log = nullptr;
    int result = 0;
    int runs = 0;
    int cleanups = 0;
    std::function<void()> onRun = nullptr;
};

int RunProbe(Object* /*target*/, void* userData)
{
    Probe& probe = *static_cast<Probe*>(userData);
    ++probe.runs;
    if (probe.log)
        probe.log->push_back(probe.name);
    if (probe.onRun)
        probe.onRun();
    return probe.result;
}

// Does the same as RunProbe under another address, so that tests can tell calls apart by their
// callback.
int OtherCallback(Object* target, void* userData)
{
    return RunProbe(target, userData);
}

void CleanupProbe(void* userData)
{
    ++static_cast<Probe*>(userData)->cleanups;
}

class DelayedCallTest : public frametest::FrameHarness
{
protected:
    void SetUp() override
    {
        FrameHarness::SetUp();
        target = Object::Produce(kClassIDEditorExtension, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault);
        m_TargetID = target->GetInstanceID();
        // Gets the start frames over with, so that a test's first RunFrame is an ordinary frame.
        RunStartFrames();
    }

    // A test may have destroyed the target, so only its id is looked at here.
    void TearDown() override
    {
        if (GetInstanceIDMap().Find(m_TargetID) == target)
            Object::DestroyAndFree(target);
        FrameHarness::TearDown();
    }

    InstanceID targetID() const { return m_TargetID; }

    // Calls still scheduled when a test ends are cleaned up (and some run) when the manager goes in
    // TearDown, so their probes and the log they write live as long as the fixture.
    Probe& NewProbe(std::string name = {})
    {
        Probe& probe = m_Probes.emplace_back();
        probe.name = std::move(name);
        probe.log = &log;
        return probe;
    }

    void Schedule(Probe& probe, int32_t mode, float delay = 0.0f, float repeatRate = 0.0f,
                  DelayedCallManager::Callback callback = &RunProbe)
    {
        // The manager holds the probe's address as user data until the call is gone. With the
        // default rate of 0 the call runs once.
        delayedCalls->ScheduleCall(callback, targetID(), &probe, &CleanupProbe, mode, delay, repeatRate);
    }

    Object* target = nullptr;
    std::vector<std::string> log;

private:
    InstanceID m_TargetID = kInstanceIDNone;
    // A deque, because adding to its end leaves existing elements in place; a vector could move
    // probes whose addresses the manager already holds.
    std::deque<Probe> m_Probes;
};

TEST_F(DelayedCallTest, CallFromUpdateRunsRightAfterUpdateOneFromADelayedPassWaitsForTheNextPass)
{
    Probe& fromUpdate = NewProbe("fromUpdate");
    Probe& fromPass = NewProbe("fromPass");
    Probe& scheduler = NewProbe("scheduler");
    // Schedules from inside a delayed pass. The new call matches that pass and is already due, yet
    // it has to wait; the log shows it after LateUpdate, so a later pass of the same frame picks
    // it up.
    scheduler.onRun = [&] { Schedule(fromPass, Mode::kAfterUpdate); };

    passes.update = [&] {
        log.push_back("Update");
        if (fromUpdate.runs == 0 && scheduler.runs == 0)
        {
            Schedule(fromUpdate, Mode::kAfterUpdate);
            Schedule(scheduler, Mode::kAfterUpdate);
        }
    };
    passes.lateUpdate = [&] { log.push_back("LateUpdate"); };
    RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"Update", "fromUpdate", "scheduler", "LateUpdate", "fromPass"}));
}

TEST_F(DelayedCallTest, NextFrameCallNeverRunsInTheFrameItWasScheduledIn)
{
    Probe& probe = NewProbe();
    passes.update = [&] {
        // Schedules once only: the count is 0 before the first Update and 1 as long as the call is
        // waiting.
        if (probe.runs == 0 && delayedCalls->GetCallCount() == 0)
            Schedule(probe, Mode::kAfterUpdate | Mode::kNotBeforeNextFrame);
    };
    RunFrame();
    EXPECT_EQ(probe.runs, 0);
    // Without the hook, the second frame can only run the call that is already waiting.
    passes.update = nullptr;
    RunFrame();
    EXPECT_EQ(probe.runs, 1);
}

TEST_F(DelayedCallTest, CleanupRunsOnlyWhenTheCallbackReleasesTheUserData)
{
    Probe& keeps = NewProbe();
    Probe& releases = NewProbe();
    releases.result = DelayedCallManager::kReleaseUserData;
    Schedule(keeps, Mode::kAfterUpdate);
    Schedule(releases, Mode::kAfterUpdate);
    RunFrame();
    EXPECT_EQ(keeps.runs, 1);
    // The call is gone but its user data was not cleaned up: a callback that returns 0 takes over
    // responsibility for it.
    EXPECT_EQ(keeps.cleanups, 0);
    EXPECT_EQ(releases.runs, 1);
    EXPECT_EQ(releases.cleanups, 1);
    EXPECT_EQ(delayedCalls->GetCallCount(), 0u);
}

TEST_F(DelayedCallTest, RepeatingCallCatchesUpOneRunPerElapsedInterval)
{
    Probe& probe = NewProbe();
    time->Update();
    Schedule(probe, Mode::kAfterUpdate, -0.35f, 0.1f);
    // Passes are driven by hand, with no time going by between them, so the second one must find
    // nothing due.
    delayedCalls->Update(Mode::kAfterUpdate);
    EXPECT_EQ(probe.runs, 4); // due at -0.35, -0.25, -0.15 and -0.05
    delayedCalls->Update(Mode::kAfterUpdate);
    EXPECT_EQ(probe.runs, 4); // next due 0.05 s from now
    EXPECT_EQ(probe.cleanups, 0);
}

TEST_F(DelayedCallTest, RepeatingCallKeepsItsRateAcrossFramesAndAStall)
{
    Probe& probe = NewProbe();
    Schedule(probe, Mode::kAfterUpdate, 0.1f, 0.1f);
    for (int frame = 0; frame < 60; ++frame)
        RunFrame();
    // Ten runs at 0.1 s make one second, which sixty default frames are expected to cover. The
    // tolerance of one allows for a run that falls on the edge of a frame.
    EXPECT_NEAR(probe.runs, 10, 1);

    const int before = probe.runs;
    RunFrame(0.3);
    EXPECT_NEAR(probe.runs - before, 3, 1);
    const int afterStall = probe.runs;
    RunFrame();
    // The stall of 0.3 s was made up for within its own frame, so the next frame must not bring
    // another burst.
    EXPECT_LE(probe.runs - afterStall, 1);
}

// A rate that does not move the call forward would run it again and again within one pass.
TEST_F(DelayedCallTest, RepeatingCallWithoutPositiveRateRunsOncePerPass)
{
    Probe& backwards = NewProbe();
    Probe& neighbourA = NewProbe();
    Probe& neighbourB = NewProbe();
    // This rate is positive but vanishes in rounding: -1 + 1e-30 is still -1 in floating point.
    // Such a call stays due just like one whose rate is negative, so it needs the same limit of
    // one run per pass.
    Schedule(neighbourA, Mode::kAfterUpdate, -1.0f, 1e-30f);
    Schedule(backwards, Mode::kAfterUpdate, -1.0f, -0.5f);
    Schedule(neighbourB, Mode::kAfterUpdate, -1.0f, 1e-30f);

    for (int pass = 1; pass <= 3; ++pass)
    {
        delayedCalls->Update(Mode::kAfterUpdate);
        EXPECT_EQ(backwards.runs, pass);
        EXPECT_EQ(neighbourA.runs, pass);
        EXPECT_EQ(neighbourB.runs, pass);
    }
    // Running once per pass does not end the calls; all three stay scheduled.
    EXPECT_EQ(delayedCalls->GetCallCount(), 3u);
}

TEST_F(DelayedCallTest, ZeroRateCallRunsOnceAndIsGone)
{
    Probe& probe = NewProbe();
    // Zero means no repetition, unlike a negative rate, which keeps the call scheduled.
    Schedule(probe, Mode::kAfterUpdate, 0.0f, 0.0f);
    RunFrame();
    RunFrame();
    EXPECT_EQ(probe.runs, 1);
    EXPECT_EQ(delayedCalls->GetCallCount(), 0u);
}

TEST_F(DelayedCallTest, CallsRunOnlyInPassesOfTheirMode)
{
    Probe& fixed = NewProbe("fixed");
    Probe& start = NewProbe("start");
    Probe& end = NewProbe("end");
    Schedule(end, Mode::kEndOfFrame);
    Schedule(fixed, Mode::kAfterFixedStep);
    // Scheduled last and marked for three kinds of pass, it runs in the first that comes and is
    // then gone, so it appears once in the log. The frame of 0.05 is long enough to include a
    // fixed step for the second call.
    Schedule(start, Mode::kStartOfFrame | Mode::kAfterUpdate | Mode::kAfterFixedStep, -10.0f);
    RunFrame(0.05);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "fixed", "end"}));
}

TEST_F(DelayedCallTest, CallOfADestroyedTargetIsDroppedWithItsCleanup)
{
    Probe& probe = NewProbe();
    Schedule(probe, Mode::kAfterUpdate, 0.5f);
    Object::DestroyAndFree(target);
    RunFrame();
    // Destroying the target does not remove its calls. The manager notices the loss when the call
    // falls due, so the user data stays in use until then.
    EXPECT_EQ(delayedCalls->GetCallCount(), 1u); // not due yet
    for (int frame = 0; frame < 40; ++frame)
        RunFrame();
    EXPECT_EQ(probe.runs, 0);
    EXPECT_EQ(probe.cleanups, 1);
    EXPECT_EQ(delayedCalls->GetCallCount(), 0u);
}

int DestroyTarget(Object* target, void*)
{
    Object::DestroyAndFree(target);
    return 0;
}

TEST_F(DelayedCallTest, ClearingRunsCallsMarkedForItThenEveryCleanup)
{
    Probe& plain = NewProbe();
    Schedule(plain, Mode::kAfterUpdate, 100.0f);
    // Not due for another 100 s, but marked to run on clearing; the vanished target proves that it
    // ran. It has neither user data nor cleanup, so both may be null. The plain call shares the
    // target and must still get its cleanup after the target is gone.
    delayedCalls->ScheduleCall(&DestroyTarget, targetID(), nullptr, nullptr, 67, 100.0f, 0.0f);
    const InstanceID id = targetID();

    delayedCalls->ClearAll();
    EXPECT_EQ(GetInstanceIDMap().Find(id), nullptr);
    EXPECT_EQ(plain.runs, 0);
    EXPECT_EQ(plain.cleanups, 1);
    EXPECT_EQ(delayedCalls->GetCallCount(), 0u);
}

TEST_F(DelayedCallTest, CancellingTheCursorsCallFromACallbackSkipsAndRepeatsNothing)
{
    Probe& first = NewProbe("first");
    Probe& cancelled = NewProbe("cancelled");
    Probe& last = NewProbe("last");
    Schedule(first, Mode::kAfterUpdate, -0.3f);
    Schedule(cancelled, Mode::kAfterUpdate, -0.2f, 0.0f, &OtherCallback);
    Schedule(last, Mode::kAfterUpdate, -0.1f);
    // The calls run in order of their due times, -0.3, -0.2, -0.1, so this removes the very call
    // the pass would visit next. A pass holding on to that entry would touch a removed call.
    first.onRun = [&] { delayedCalls->CancelCalls(targetID(), &OtherCallback, nullptr, nullptr); };

    RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "last"}));
    EXPECT_EQ(cancelled.cleanups, 1);
}

// Compares addresses, so a query finds the call of one particular probe among those with the same
// target and callback.
bool SameProbe(void* userData, void* argument)
{
    return userData == argument;
}

TEST_F(DelayedCallTest, CancelAndQueryMatchTargetCallbackAndPredicate)
{
    Probe& a = NewProbe();
    Probe& b = NewProbe();
    Probe& c = NewProbe();
    Schedule(a, Mode::kAfterUpdate, 10.0f);
    Schedule(b, Mode::kAfterUpdate, 10.0f);
    Schedule(c, Mode::kAfterUpdate, 10.0f, 0.0f, &OtherCallback);

    EXPECT_TRUE(delayedCalls->HasCall(targetID(), &RunProbe, &SameProbe, &b));
    delayedCalls->CancelCalls(targetID(), &RunProbe, &SameProbe, &b);
    EXPECT_FALSE(delayedCalls->HasCall(targetID(), &RunProbe, &SameProbe, &b));
    // A null predicate accepts any user data, so the call of probe a is still found after b's was
    // cancelled.
    EXPECT_TRUE(delayedCalls->HasCall(targetID(), &RunProbe, nullptr, nullptr));
    EXPECT_EQ(b.cleanups, 1);
    // An empty target id is not a wildcard; it matches none of the calls made for the real target.
    EXPECT_FALSE(delayedCalls->HasCall(kInstanceIDNone, &RunProbe, nullptr, nullptr));

    delayedCalls->CancelCallsOfEither(targetID(), &RunProbe, &OtherCallback);
    EXPECT_EQ(delayedCalls->GetCallCount(), 0u);
    EXPECT_EQ(a.cleanups + c.cleanups, 2);
}

// Cancels and queries skip callbacks without scheduled calls, so the per-callback bookkeeping must
// follow every way a call comes and goes: run, repeated, cleared, cancelled.
TEST_F(DelayedCallTest, CallsScheduledAfterEarlierOnesRanOrWereClearedAreStillFound)
{
    Probe& once = NewProbe();
    Probe& repeating = NewProbe();
    Schedule(once, Mode::kAfterUpdate, -1.0f);
    Schedule(repeating, Mode::kAfterUpdate, -1.0f, 0.5f, &OtherCallback);
    // Both calls are overdue by a second. The first runs and leaves, while the repeating one moves
    // on by its rate and stays scheduled, so only its callback may still be found.
    RunFrame();
    EXPECT_EQ(once.runs, 1);
    EXPECT_FALSE(delayedCalls->HasCall(targetID(), &RunProbe, nullptr, nullptr));
    EXPECT_TRUE(delayedCalls->HasCall(targetID(), &OtherCallback, nullptr, nullptr));

    delayedCalls->ClearAll();
    EXPECT_FALSE(delayedCalls->HasCall(targetID(), &OtherCallback, nullptr, nullptr));

    Probe& later = NewProbe();
    Schedule(later, Mode::kAfterUpdate, 10.0f);
    // The same probe is used for two calls, and each has its own cleanup, hence the 2 at the end.
    Schedule(later, Mode::kAfterUpdate, 10.0f, 0.0f, &OtherCallback);
    EXPECT_TRUE(delayedCalls->HasCall(targetID(), &RunProbe, nullptr, nullptr));
    delayedCalls->CancelCalls(targetID(), &RunProbe, nullptr, nullptr);
    EXPECT_FALSE(delayedCalls->HasCall(targetID(), &RunProbe, nullptr, nullptr));
    delayedCalls->CancelCallsOfEither(targetID(), &RunProbe, &OtherCallback);
    EXPECT_EQ(delayedCalls->GetCallCount(), 0u);
    EXPECT_EQ(later.cleanups, 2);
}
}

// A bundle without the manager drops what would be scheduled; it says so once for each stretch
// without one, naming the manager and what was dropped.
TEST_F(DelayedCallTest, ADroppedCallIsReportedOnceForEachStretchWithoutTheManager)
{
    frametest::LogCapture log;
    auto dropped = [&] {
        size_t count = 0;
        // Each matching message adds 1, as the comparison's bool converts to a number.
        for (const std::string& message : frametest::LogCapture::Messages())
            count += message.find("No DelayedCallManager is loaded") != std::string::npos;
        return count;
    };
    // Only the table entry is emptied; the manager itself lives on and is put back below.
    GetManagerTable().Set(DelayedCallManager::kManagerTableSlot, nullptr);
    EXPECT_EQ(DelayedCallManager::GetToSchedule("an Invoke"), nullptr);
    EXPECT_EQ(DelayedCallManager::GetToSchedule("a delayed Destroy"), nullptr);
    ASSERT_EQ(dropped(), 1u);
    // The message names what the first request wanted to schedule; the second request of the same
    // stretch adds no message.
    EXPECT_NE(frametest::LogCapture::Messages().back().find("an Invoke is dropped"), std::string::npos);

    GetManagerTable().Set(DelayedCallManager::kManagerTableSlot, delayedCalls);
    // A request that finds the manager lies between the two stretches, so the next failure counts
    // as new.
    EXPECT_EQ(DelayedCallManager::GetToSchedule("an Invoke"), delayedCalls);
    GetManagerTable().Set(DelayedCallManager::kManagerTableSlot, nullptr);
    DelayedCallManager::GetToSchedule("a coroutine's wait");
    EXPECT_EQ(dropped(), 2u) << "a second stretch without the manager is reported again";
    // Put back so that TearDown finds the table as SetUp left it.
    GetManagerTable().Set(DelayedCallManager::kManagerTableSlot, delayedCalls);
}
