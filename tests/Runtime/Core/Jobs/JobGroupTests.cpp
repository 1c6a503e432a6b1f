/*
 * Checks two ways of submitting many jobs: a group that gathers several for-each sets behind one
 * completion handle, and a dispatcher that holds jobs back and submits them in batches. A group
 * goes through Create, AddForEach and Finish in that order, after which its slot can be waited on
 * and used again. The jobs report through atomic counters on the test's stack, so each test waits
 * for its jobs before it returns.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>

#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Core/Jobs/JobBatchDispatcher.h"
#include "Runtime/Core/Jobs/JobGroup.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Threads/ProcessorCount.h"
#include "Runtime/Core/Threads/Thread.h"

namespace
{
// Gives each test a fresh global queue. The processor count is overridden before the queue is
// created so that it gets three workers, and is reset only after the queue is gone.
class JobGroupTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CurrentThread::InitMainThreadID();
        SetProcessorCountOverride(4);
        CreateWorkerJobQueue();
    }
    void TearDown() override
    {
        DestroyWorkerJobQueue();
        SetProcessorCountOverride(0);
    }
};

// The counter is atomic because iterations of one set may run on several threads at once. The
// iteration index is not needed.
void CountIteration(void* counter, unsigned) { ++*static_cast<std::atomic<int>*>(counter); }
void CountJob(void* counter) { ++*static_cast<std::atomic<int>*>(counter); }

TEST_F(JobGroupTest, WaitingOnTheSlotWaitsForEverySetOfTheGroup)
{
    std::atomic<int> counters[3] = {};
    JobGroupSlot slot;
    // A capacity of 2 leaves room for the three sets added below.
    JobGroup::Create(slot, 2);
    for (std::atomic<int>& counter : counters)
        EXPECT_TRUE(JobGroup::AddForEach(slot, &CountIteration, &counter, 50, JobSetHandle(), nullptr, kJobSubmitQueued));
    JobGroup::Finish(slot, kJobSubmitQueued);
    // Finish detaches the group from the slot, and from then on only slot.completion tells when
    // the sets are done.
    EXPECT_EQ(slot.group, nullptr);
    WaitForJobSet(slot.completion);
    for (std::atomic<int>& counter : counters)
        EXPECT_EQ(counter.load(), 50);
}

// The group has room for capacity + 1 sets; one more is refused instead of overrunning it.
TEST_F(JobGroupTest, RefusesSetsBeyondItsRoom)
{
    std::atomic<int> counter { 0 };
    JobGroupSlot slot;
    JobGroup::Create(slot, 1);
    EXPECT_TRUE(JobGroup::AddForEach(slot, &CountIteration, &counter, 10, JobSetHandle(), nullptr, kJobSubmitQueued));
    EXPECT_TRUE(JobGroup::AddForEach(slot, &CountIteration, &counter, 10, JobSetHandle(), nullptr, kJobSubmitQueued));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(JobGroup::AddForEach(slot, &CountIteration, &counter, 10, JobSetHandle(), nullptr, kJobSubmitQueued));
    EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::HasSubstr("JobGroup is full"));
    // The count has to be read before Finish, which clears slot.group. The refused set is not
    // counted, and its 10 iterations never reach the counter.
    EXPECT_EQ(slot.group->GetCount(), 2);
    JobGroup::Finish(slot, kJobSubmitQueued);
    WaitForJobSet(slot.completion);
    EXPECT_EQ(counter.load(), 20);

    // A new group in the same slot after the previous one completed.
    JobGroup::Create(slot, 0);
    // Even capacity 0 has room for one set. The counter carries on from 20, so five more
    // iterations make 25.
    EXPECT_TRUE(JobGroup::AddForEach(slot, &CountIteration, &counter, 5, JobSetHandle(), nullptr, kJobSubmitRunnable));
    JobGroup::Finish(slot, kJobSubmitRunnable);
    WaitForJobSet(slot.completion);
    EXPECT_EQ(counter.load(), 25);
}

TEST_F(JobGroupTest, BatchDispatcherSubmitsItsJobsInKicks)
{
    std::atomic<int> counter { 0 };
    JobSetHandle handles[10];
    {
        JobBatchDispatcher dispatcher(0, 4);
        for (JobSetHandle& handle : handles)
            dispatcher.ScheduleJob(handle, &CountJob, &counter);
        // Ten jobs in batches of four leave handles 8 and 9 still held by the dispatcher, so only
        // the first eight are waited on in this scope.
        for (int i = 0; i < 8; ++i)
            WaitForJobSet(handles[i]); // kicked in two full batches
        EXPECT_GE(counter.load(), 8);
    } // the destructor kicks the last two
    for (JobSetHandle& handle : handles)
        WaitForJobSet(handle);
    EXPECT_EQ(counter.load(), 10);
}

TEST_F(JobGroupTest, BatchDispatcherJobsFollowTheirDependency)
{
    std::atomic<int> first { 0 };
    std::atomic<int> violations { 0 };
    JobSetHandle before;
    SubmitJobForEach(before, &CountIteration, &first, 64);
    struct Check
    {
        std::atomic<int>* first;
        std::atomic<int>* violations;
    } check { &first, &violations };
    JobSetHandle after;
    {
        // The inner scope matters: the destructor submits the pending job, so it has to run before
        // the wait on its handle.
        JobBatchDispatcher dispatcher;
        dispatcher.ScheduleJob(after, [](void* data) {
            Check& c = *static_cast<Check*>(data);
            // A job started before its dependency finished could read less than 64 here, and it
            // would count as a violation.
            if (c.first->load() != 64)
                ++*c.violations;
        }, &check, before);
    }
    WaitForJobSet(after);
    EXPECT_EQ(violations.load(), 0);
}
}
