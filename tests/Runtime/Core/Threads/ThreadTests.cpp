/*
 * Exercises the thread wrapper from start to join: naming, quit signalling, restart, self-join,
 * sleep conversion and priority mapping, followed by the processor count. The entry functions
 * receive a pointer to a test's local object and either report through it or spin until quit is
 * signalled, so the thread must end before that object goes away. The scheduler range and the
 * processor count can be overridden for the process, and the tests that do so remove the override
 * again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <sched.h>
#include <string>
#include <unistd.h>

#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Core/Threads/ProcessorCount.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Threads/ThreadPriority.h"

namespace
{
// Asks for the name from inside the new thread, so the name must be in force by the time the entry
// runs.
void* ReadOwnName(void* out)
{
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof(name));
    *static_cast<std::string*>(out) = name;
    return nullptr;
}

void* SpinUntilQuit(void* thread)
{
    Thread& self = *static_cast<Thread*>(thread);
    // Nothing else ends this loop, so whoever runs this entry must signal quit before joining.
    while (!self.IsQuitSignaled())
        Thread::Sleep(0.0001);
    return nullptr;
}

void* RecordWhetherMainThread(void* out)
{
    *static_cast<bool*>(out) = CurrentThread::IsMainThread();
    return nullptr;
}

struct NameCase
{
    const char* given;
    const char* kept;
};

class ThreadNameTest : public testing::TestWithParam<NameCase> {};

// Linux limits a thread name to 16 bytes with the terminating zero. The 18 characters of
// "BatchDeleteObjects" are therefore cut to the 15 of "BatchDeleteObje" instead of the name being
// refused.
TEST_P(ThreadNameTest, LinuxKeepsTheFirstFifteenCharacters)
{
    Thread thread;
    std::string seen;
    thread.SetName(GetParam().given);
    thread.Run(&ReadOwnName, &seen);
    thread.WaitForExit();
    EXPECT_EQ(seen, GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(EngineThreadNames, ThreadNameTest,
                         testing::Values(NameCase { "Worker Thread", "Worker Thread" },
                                         NameCase { "BatchDeleteObjects", "BatchDeleteObje" },
                                         NameCase { "BackgroundWorker", "BackgroundWorke" },
                                         NameCase { "AsyncReadManager", "AsyncReadManage" }));

TEST(Thread, RunsUntilQuitIsSignalledAndCanRunAgainAfterJoin)
{
    Thread thread;
    // The second round starts with the quit flag still set from the first, so it passes only if
    // Run clears the flag.
    for (int round = 0; round < 2; ++round)
    {
        thread.Run(&SpinUntilQuit, &thread);
        EXPECT_TRUE(thread.IsRunning());
        EXPECT_FALSE(thread.IsQuitSignaled());
        thread.WaitForExit(true);
        EXPECT_FALSE(thread.IsRunning());
        EXPECT_TRUE(thread.IsQuitSignaled());
    }
}

TEST(Thread, WaitForExitOnAThreadNeverRunOnlyClearsRunning)
{
    Thread thread;
    // With no thread to join, the call must return, and it leaves the quit flag unset even though
    // true was passed.
    thread.WaitForExit(true);
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_FALSE(thread.IsQuitSignaled());
}

TEST(Thread, OnlyTheRecordedMainThreadIsTheMainThread)
{
    CurrentThread::InitMainThreadID();
    EXPECT_TRUE(CurrentThread::IsMainThread());
    // Starts as the wrong answer, so the test also fails if the entry never writes its result.
    bool workerIsMain = true;
    Thread thread;
    thread.Run(&RecordWhetherMainThread, &workerIsMain);
    thread.WaitForExit();
    EXPECT_FALSE(workerIsMain);
}

// The started flag holds the entry back until Run has returned to the test, so the thread object
// is fully set up before the thread tries to join itself.
struct SelfJoiner
{
    Thread thread;
    std::atomic<bool> started { false };
};

void* JoinSelf(void* joiner)
{
    SelfJoiner& self = *static_cast<SelfJoiner*>(joiner);
    while (!self.started)
        Thread::Sleep(0.0001);
    self.thread.WaitForExit(false);
    return nullptr;
}

TEST(Thread, JoiningItselfIsReportedAndDoesNotHang)
{
    SelfJoiner joiner;
    joiner.thread.SetName("SelfJoiner");
    // Capturing starts before the thread does, because the report is printed from that thread.
    testing::internal::CaptureStdout();
    joiner.thread.Run(&JoinSelf, &joiner);
    joiner.started = true;
    // Polled from outside, since the one WaitForExit call in this test is the self-join being
    // checked.
    while (joiner.thread.IsRunning())
        Thread::Sleep(0.001);
    Thread::Sleep(0.01);
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_THAT(output, testing::HasSubstr("***Thread 'SelfJoiner' tried to join itself!***"));
}

TEST(Thread, SleepHasMicrosecondResolution)
{
    // Half a microsecond is cut to zero, not rounded up. 2.25 seconds splits into 2 seconds and
    // 250000 microseconds, which is 250000000 nanoseconds.
    timespec tiny = ThreadSleepDuration(0.0000005);
    EXPECT_EQ(tiny.tv_sec, 0);
    EXPECT_EQ(tiny.tv_nsec, 0);
    timespec mixed = ThreadSleepDuration(2.25);
    EXPECT_EQ(mixed.tv_sec, 2);
    EXPECT_EQ(mixed.tv_nsec, 250000000);
}

// One row of the mapping: the stored priority, the scheduler priority the thread was created with,
// and the result expected within the range 15 to 47.
struct PriorityCase
{
    int32_t priority;
    int creation;
    int expected;
};

class PriorityMappingTest : public testing::TestWithParam<PriorityCase> {};

TEST_P(PriorityMappingTest, MapsIntoTheSchedulerRange)
{
    SchedulingPriorityRange range { 15, 47 };
    EXPECT_EQ(ComputeSchedulingPriority(GetParam().priority, GetParam().creation, range), GetParam().expected);
}

// High maps to the top of the range and normal to the creation priority. Below normal lands
// halfway between the bottom and the creation priority: (15 + 31) / 2 = 23, and 15 when the thread
// was created at 15. Low, 3 and 99 map to the bottom.
INSTANTIATE_TEST_SUITE_P(Table, PriorityMappingTest,
                         testing::Values(PriorityCase { Thread::kBelowNormalPriority, 31, 23 },
                                         PriorityCase { Thread::kBelowNormalPriority, 15, 15 },
                                         PriorityCase { 3, 31, 15 },
                                         PriorityCase { Thread::kLowPriority, 31, 15 },
                                         PriorityCase { 99, 31, 15 },
                                         PriorityCase { Thread::kNormalPriority, 31, 31 },
                                         PriorityCase { Thread::kHighPriority, 31, 47 }));

TEST(Thread, PriorityIsStoredAndMappedWithTheInjectedRange)
{
    SchedulingPriorityRange range { 15, 47 };
    // The range is a local, so the override is cleared with nullptr before the test returns and
    // later tests do not map with it.
    SetSchedulingPriorityRangeOverride(&range);
    Thread thread;
    thread.Run(&SpinUntilQuit, &thread);
    thread.SetPriority(Thread::kHighPriority);
    EXPECT_EQ(thread.GetPriority(), Thread::kHighPriority);
    EXPECT_EQ(thread.GetSchedulingPriority(), 47);
    thread.SetPriority(Thread::kBelowNormalPriority);
    // The creation priority comes from the running system, so the expected value is computed; the
    // 47 above is fixed because high does not depend on it.
    EXPECT_EQ(thread.GetSchedulingPriority(), ComputeSchedulingPriority(1, thread.GetCreationPriority(), range));
    // The default argument has to signal quit too, or the spinning entry would never end.
    thread.WaitForExit();
    SetSchedulingPriorityRangeOverride(nullptr);

    // Not running: stored only, applied at the next Run.
    thread.SetPriority(Thread::kLowPriority);
    EXPECT_EQ(thread.GetPriority(), Thread::kLowPriority);
}

// Sets its own priority first thing, as the GI kit's workers do, and reports what was applied.
static void* SetOwnPriorityOnStart(void* self)
{
    Thread& thread = *static_cast<Thread*>(self);
    thread.SetPriority(Thread::kBelowNormalPriority);
    return nullptr;
}

TEST(Thread, AThreadSettingItsOwnPriorityAtStartSeesItsHandleAndCreationPriority)
{
    // Under ThreadSanitizer this is the check: the entry must not race Run's writes of the handle
    // and the creation priority.
    SchedulingPriorityRange range { 15, 47 };
    SetSchedulingPriorityRangeOverride(&range);
    // Repeated because a single run may not overlap the entry with the end of Run.
    for (int run = 0; run < 20; ++run)
    {
        Thread thread;
        thread.Run(&SetOwnPriorityOnStart, &thread);
        thread.WaitForExit(false);
        EXPECT_EQ(thread.GetPriority(), Thread::kBelowNormalPriority);
        EXPECT_EQ(thread.GetSchedulingPriority(), ComputeSchedulingPriority(Thread::kBelowNormalPriority, thread.GetCreationPriority(), range));
    }
    SetSchedulingPriorityRangeOverride(nullptr);
}

TEST(ProcessorCount, ComesFromTheSystemUnlessOverridden)
{
    EXPECT_GE(GetProcessorCount(), 1);
    SetProcessorCountOverride(7);
    EXPECT_EQ(GetProcessorCount(), 7);
    // Zero removes the override, so the count comes from the system again.
    SetProcessorCountOverride(0);
    EXPECT_GE(GetProcessorCount(), 1);
}

// As under taskset or a container's cpuset: held to one processor, the process counts one.
TEST(ProcessorCount, CountsOnlyTheProcessorsTheProcessMayRunOn)
{
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(getpid(), sizeof(before), &before), 0);
    int first = 0;
    // Finds the lowest processor the process may use. Processor 0 may be excluded: with 4 to 7
    // allowed, this stops at 4, and pinning to a forbidden one would fail.
    while (!CPU_ISSET(first, &before))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(getpid(), sizeof(one), &one), 0);
    const int held = GetProcessorCount();
    // The old mask is restored before the count is checked, so a failed expectation does not leave
    // later tests on one processor.
    ASSERT_EQ(sched_setaffinity(getpid(), sizeof(before), &before), 0);
    EXPECT_EQ(held, 1);
    // The count must follow the restored mask, so a value cached from the call above would fail
    // here on a machine with more processors.
    EXPECT_EQ(GetProcessorCount(), CPU_COUNT(&before));
}
}
