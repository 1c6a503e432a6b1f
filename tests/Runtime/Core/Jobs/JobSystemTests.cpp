#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Core/Threads/ProcessorCount.h"
#include "Runtime/Core/Threads/Thread.h"
#include "TestSupport/PollUntil.h"

namespace
{
// The global queue with a chosen number of processors (one worker fewer).
class GlobalJobQueue
{
public:
    explicit GlobalJobQueue(int processors)
    {
        CurrentThread::InitMainThreadID();
        SetProcessorCountOverride(processors);
        CreateWorkerJobQueue();
    }
    ~GlobalJobQueue()
    {
        DestroyWorkerJobQueue();
        SetProcessorCountOverride(0);
    }
};

struct ForEachRecord
{
    static constexpr int kCount = 200;
    std::atomic<int> runs[kCount] = {};
    std::atomic<int> finished { 0 };
    std::atomic<int> combines { 0 };
    std::atomic<int> finishedAtCombine { -1 };
};

void RecordIteration(void* data, unsigned index)
{
    ForEachRecord& record = *static_cast<ForEachRecord*>(data);
    ++record.runs[index];
    ++record.finished;
}

void RecordCombine(void* data)
{
    ForEachRecord& record = *static_cast<ForEachRecord*>(data);
    record.finishedAtCombine = record.finished.load();
    ++record.combines;
}

struct QueueShape
{
    int processors;
    int32_t flags;
};

class JobSystemTest : public testing::TestWithParam<QueueShape>
{
protected:
    GlobalJobQueue m_Queue { GetParam().processors };
    int32_t Flags() const { return GetParam().flags; }
};

TEST_P(JobSystemTest, ForEachRunsEveryIterationOnceThenCombineOnce)
{
    ForEachRecord record;
    JobSetHandle handle;
    SubmitJobForEach(handle, &RecordIteration, &record, ForEachRecord::kCount, &RecordCombine, Flags());
    WaitForJobSet(handle);
    EXPECT_TRUE(handle.IsEmpty());
    for (int i = 0; i < ForEachRecord::kCount; ++i)
        EXPECT_EQ(record.runs[i].load(), 1) << i;
    EXPECT_EQ(record.combines.load(), 1);
    EXPECT_EQ(record.finishedAtCombine.load(), ForEachRecord::kCount);
}

struct Stage
{
    std::atomic<int>* before;
    int beforeTotal;
    std::atomic<int>* done;
    std::atomic<int>* violations;
};

void RunStage(void* data, unsigned)
{
    Stage& stage = *static_cast<Stage*>(data);
    if (stage.before != nullptr && stage.before->load() != stage.beforeTotal)
        ++*stage.violations;
    ++*stage.done;
}

// A -> B -> C: every job of a set starts only after the last job of its dependency.
TEST_P(JobSystemTest, DependentSetsRunInDependencyOrder)
{
    const int kJobs = 40;
    std::atomic<int> aDone { 0 }, bDone { 0 }, cDone { 0 }, violations { 0 };
    Stage a { nullptr, 0, &aDone, &violations };
    Stage b { &aDone, kJobs, &bDone, &violations };
    Stage c { &bDone, kJobs, &cDone, &violations };
    JobSetHandle aHandle, bHandle, cHandle;
    SubmitJobForEach(aHandle, &RunStage, &a, kJobs, nullptr, Flags());
    SubmitJobForEachAfter(bHandle, &RunStage, &b, kJobs, aHandle, nullptr, Flags());
    SubmitJobForEachAfter(cHandle, &RunStage, &c, kJobs, bHandle, nullptr, Flags());
    WaitForJobSet(cHandle);
    EXPECT_EQ(violations.load(), 0);
    EXPECT_EQ(cDone.load(), kJobs);
    EXPECT_TRUE(IsJobSetComplete(aHandle));
    EXPECT_TRUE(IsJobSetComplete(bHandle));
}

// Several threads submit and wait on dependent pairs at once.
TEST_P(JobSystemTest, ConcurrentSubmittersKeepDependencyOrder)
{
    const int kJobs = 8;
    std::atomic<int> violations { 0 };
    std::atomic<int> completedPairs { 0 };
    std::vector<std::thread> submitters;
    for (int t = 0; t < 3; ++t)
        submitters.emplace_back([&] {
            for (int round = 0; round < 150; ++round)
            {
                std::atomic<int> aDone { 0 }, bDone { 0 };
                Stage a { nullptr, 0, &aDone, &violations };
                Stage b { &aDone, kJobs, &bDone, &violations };
                JobSetHandle aHandle, bHandle;
                SubmitJobForEach(aHandle, &RunStage, &a, kJobs, nullptr, Flags());
                SubmitJobForEachAfter(bHandle, &RunStage, &b, kJobs, aHandle, nullptr, Flags());
                WaitForJobSet(bHandle);
                WaitForJobSet(aHandle);
                if (bDone.load() == kJobs)
                    ++completedPairs;
            }
        });
    for (std::thread& submitter : submitters)
        submitter.join();
    EXPECT_EQ(violations.load(), 0);
    EXPECT_EQ(completedPairs.load(), 3 * 150);
}

void RecordFlag(void* flag) { static_cast<std::atomic<bool>*>(flag)->store(true); }

TEST_P(JobSystemTest, MainThreadJobsRunOnlyOnTheMainThreadAfterTheirDependency)
{
    ForEachRecord record;
    JobSetHandle before;
    SubmitJobForEach(before, &RecordIteration, &record, ForEachRecord::kCount, nullptr, Flags());
    std::atomic<bool> ran { false };
    JobSetHandle mainJob = SubmitMainThreadJob(&RecordFlag, &ran, before);
    Thread::Sleep(0.01);
    EXPECT_FALSE(ran.load()); // no worker takes it
    EXPECT_TRUE(KickJobs());
    EXPECT_TRUE(ran.load());
    EXPECT_EQ(record.finished.load(), ForEachRecord::kCount);
    EXPECT_TRUE(IsJobSetComplete(mainJob));
    EXPECT_FALSE(KickJobs());

    std::atomic<bool> second { false };
    JobSetHandle waited = SubmitMainThreadJob(&RecordFlag, &second);
    WaitForJobSet(waited);
    EXPECT_TRUE(second.load());
}

INSTANTIATE_TEST_SUITE_P(Shapes, JobSystemTest,
                         testing::Values(QueueShape { 1, kJobSubmitQueued }, QueueShape { 1, kJobSubmitRunnable },
                                         QueueShape { 4, kJobSubmitQueued }, QueueShape { 4, kJobSubmitRunnable }),
                         [](const testing::TestParamInfo<QueueShape>& info) {
                             return std::to_string(info.param.processors - 1) + "Workers" +
                                    (info.param.flags == kJobSubmitQueued ? "Queued" : "Runnable");
                         });

struct Blocker
{
    std::atomic<int> started { 0 };
    std::atomic<bool> release { false };
};

void BlockWorker(void* data)
{
    Blocker& blocker = *static_cast<Blocker*>(data);
    ++blocker.started;
    while (!blocker.release.load())
        Thread::Sleep(0.0005);
}

// Every worker of the global queue held in a job until released, so that only the waiting
// thread runs what is submitted meanwhile.
struct BusyWorkers
{
    BusyWorkers() : handles(GetWorkerThreadCount())
    {
        for (JobSetHandle& handle : handles)
            SubmitJob(handle, &BlockWorker, &blocker, kJobSubmitRunnable);
    }
    bool AllStarted()
    {
        return PollUntil([&] { return blocker.started.load() == static_cast<int>(handles.size()); });
    }
    void Release()
    {
        blocker.release = true;
        for (JobSetHandle& handle : handles)
            WaitForJobSet(handle);
    }

    Blocker blocker;
    std::vector<JobSetHandle> handles;
};

void RecordThread(void* data, unsigned index)
{
    static_cast<std::vector<pthread_t>*>(data)->at(index) = pthread_self();
}

// With every worker busy, the waiting thread runs the set's jobs itself instead of idling.
TEST(JobSystem, WaitingRunsTheQueuedJobsOnTheWaitingThread)
{
    GlobalJobQueue queue(4);
    BusyWorkers busy;
    ASSERT_TRUE(busy.AllStarted());

    std::vector<pthread_t> threads(32);
    JobSetHandle work;
    SubmitJobForEach(work, &RecordThread, &threads, 32, nullptr, kJobSubmitQueued);
    WaitForJobSet(work);
    for (pthread_t thread : threads)
        EXPECT_TRUE(pthread_equal(thread, pthread_self()));
    busy.Release();
}

TEST(JobSystem, WithoutWorkersWaitingRunsQueuedJobsOnTheWaitingThread)
{
    GlobalJobQueue queue(1);
    ASSERT_EQ(GetWorkerThreadCount(), 0u);
    std::vector<pthread_t> threads(8);
    JobSetHandle work;
    SubmitJobForEach(work, &RecordThread, &threads, 8, nullptr, kJobSubmitQueued);
    WaitForJobSet(work);
    for (pthread_t thread : threads)
        EXPECT_TRUE(pthread_equal(thread, pthread_self()));
}

TEST(JobSystem, AHandleToARecycledSetIsComplete)
{
    GlobalJobQueue queue(4);
    std::atomic<bool> flag { false };
    JobSetHandle handle;
    SubmitJob(handle, &RecordFlag, &flag, kJobSubmitRunnable);
    JobSetHandle old = handle;
    WaitForJobSet(handle);

    // Keep submitting blocked jobs until one gets the old set back from the free list.
    Blocker blocker;
    std::vector<JobSetHandle> handles;
    for (int attempt = 0; attempt < 64 && (handles.empty() || handles.back().set != old.set); ++attempt)
    {
        handles.emplace_back();
        SubmitJob(handles.back(), &BlockWorker, &blocker, kJobSubmitRunnable);
    }
    ASSERT_EQ(handles.back().set, old.set);
    EXPECT_TRUE(IsJobSetComplete(old));
    WaitForJobSetKeepHandle(old); // returns at once although the set now holds other work
    EXPECT_FALSE(IsJobSetComplete(handles.back()));
    blocker.release = true;
    for (JobSetHandle& reused : handles)
        WaitForJobSet(reused);
}

// The takers of a for-each set are only a means of sharing its iterations: once one thread ran
// them all, the set is complete, although its taker still waits for a worker (here every
// worker is busy). Those run later, find nothing left and let the set go without running an
// iteration again, and the set they held serves later work.
TEST(JobSystem, AForEachSetCompletesWithItsLastIterationNotItsLastTaker)
{
    GlobalJobQueue queue(4);
    BusyWorkers busy;
    ASSERT_TRUE(busy.AllStarted());

    ForEachRecord record;
    JobSetHandle work;
    SubmitJobForEach(work, &RecordIteration, &record, ForEachRecord::kCount, &RecordCombine, kJobSubmitRunnable);
    ASSERT_TRUE(ExecuteOneJob()); // this thread joins the announced set and runs every iteration
    EXPECT_EQ(record.finished.load(), ForEachRecord::kCount);
    EXPECT_EQ(record.combines.load(), 1);
    EXPECT_TRUE(IsJobSetComplete(work));
    const JobSetHandle completed = work;
    WaitForJobSet(work);

    busy.Release();
    // Workers block only once the ready stack is empty: every late taker has run by then.
    ASSERT_TRUE(PollUntil([&] { return GetWorkerJobQueue()->GetSleepingWorkerCount() == GetWorkerThreadCount(); }));
    for (int i = 0; i < ForEachRecord::kCount; ++i)
        EXPECT_EQ(record.runs[i].load(), 1) << i;
    EXPECT_EQ(record.combines.load(), 1);

    ForEachRecord next;
    JobSetHandle again;
    SubmitJobForEach(again, &RecordIteration, &next, ForEachRecord::kCount, &RecordCombine, kJobSubmitRunnable);
    WaitForJobSet(again);
    EXPECT_EQ(next.finished.load(), ForEachRecord::kCount);
    EXPECT_EQ(next.finishedAtCombine.load(), ForEachRecord::kCount);
    EXPECT_TRUE(IsJobSetComplete(completed));
}

struct BehindBlocker
{
    const Blocker* blocker;
    std::atomic<int> runs { 0 };
    std::atomic<int> beforeRelease { 0 };
};

void RunBehindBlocker(void* data, unsigned)
{
    BehindBlocker& record = *static_cast<BehindBlocker*>(data);
    if (!record.blocker->release.load())
        ++record.beforeRelease;
    ++record.runs;
}

// Idle threads claim iterations of the last announced for-each set without a taker of their own.
// Sets are recycled, so that announcement may later stand for a set still waiting on its
// dependency: its iterations open to claims only when the set runs.
TEST(JobSystem, ARecycledAnnouncedSetOpensToIdleThreadsOnlyOnceItRuns)
{
    GlobalJobQueue queue(4);
    WorkerJobQueue& workers = *GetWorkerJobQueue();
    Blocker blocker;
    JobSetHandle blocking;
    SubmitJob(blocking, &BlockWorker, &blocker, kJobSubmitRunnable);
    ASSERT_TRUE(PollUntil([&] { return blocker.started.load() == 1; }));
    ForEachRecord announced;
    JobSetHandle first;
    SubmitJobForEach(first, &RecordIteration, &announced, ForEachRecord::kCount, nullptr, kJobSubmitRunnable);
    const JobSet* announcedSet = first.set;
    WaitForJobSet(first);
    // The late takers let the set go before the idle workers block.
    ASSERT_TRUE(PollUntil([&] { return workers.GetSleepingWorkerCount() == workers.GetWorkerCount() - 1; }));

    BehindBlocker record { &blocker };
    std::vector<JobSetHandle> behind;
    for (int attempt = 0; attempt < 64 && (behind.empty() || behind.back().set != announcedSet); ++attempt)
    {
        behind.emplace_back();
        SubmitJobForEachAfter(behind.back(), &RunBehindBlocker, &record, 8, blocking, nullptr, kJobSubmitRunnable);
    }
    ASSERT_EQ(behind.back().set, announcedSet);
    EXPECT_FALSE(ExecuteOneJob()); // what an idle thread does: nothing is runnable yet
    EXPECT_EQ(record.runs.load(), 0);

    blocker.release = true;
    for (JobSetHandle& handle : behind)
        WaitForJobSet(handle);
    EXPECT_EQ(record.runs.load(), 8 * static_cast<int>(behind.size()));
    EXPECT_EQ(record.beforeRelease.load(), 0);
    WaitForJobSet(blocking);
}

struct SlowJob
{
    std::atomic<bool> done { false };
};

void SleepThenFinish(void* data)
{
    Thread::Sleep(0.02);
    static_cast<SlowJob*>(data)->done = true;
}

void NoOp(void*) {}

TEST(JobSystem, ResubmittingThroughABusyHandleWaitsForItsSetFirst)
{
    GlobalJobQueue queue(4);
    SlowJob slow;
    JobSetHandle handle;
    SubmitJob(handle, &SleepThenFinish, &slow, kJobSubmitRunnable);
    SubmitJob(handle, &NoOp, nullptr);
    EXPECT_TRUE(slow.done.load());
    WaitForJobSet(handle);
}

TEST(JobSystem, EmptyBatchLeavesTheHandleUntouched)
{
    GlobalJobQueue queue(4);
    Blocker blocker;
    JobSetHandle handle;
    SubmitJob(handle, &BlockWorker, &blocker, kJobSubmitRunnable);
    JobSetHandle before = handle;
    SubmitJobBatchNoDependency(handle, nullptr, 0);
    EXPECT_EQ(handle.set, before.set);
    EXPECT_EQ(handle.version, before.version);
    EXPECT_FALSE(IsJobSetComplete(handle)); // it did not wait either
    blocker.release = true;
    WaitForJobSet(handle);
}

TEST(JobSystem, BatchRunsEveryEntryWithItsOwnData)
{
    GlobalJobQueue queue(4);
    std::atomic<bool> flags[5] = {};
    JobBatchEntry entries[5];
    for (int i = 0; i < 5; ++i)
        entries[i] = { &RecordFlag, &flags[i] };
    JobSetHandle handle;
    SubmitJobBatchNoDependency(handle, entries, 5);
    WaitForJobSet(handle);
    for (std::atomic<bool>& flag : flags)
        EXPECT_TRUE(flag.load());
}

TEST(JobSystem, WorkerCountIsOneFewerThanTheProcessors)
{
    {
        GlobalJobQueue queue(2);
        EXPECT_EQ(GetWorkerThreadCount(), 1u);
    }
    EXPECT_FALSE(HasWorkerJobQueue());
    EXPECT_EQ(GetWorkerThreadCount(), 0u);
}

void CountForEachIteration(void* data, unsigned) { ++*static_cast<std::atomic<int>*>(data); }

TEST(JobSystem, WorkersStartOnlyWhenWorkArrives)
{
    GlobalJobQueue queue(8);
    WorkerJobQueue& workers = *GetWorkerJobQueue();
    EXPECT_EQ(workers.GetStartedWorkerCount(), 0u);
    std::atomic<bool> flag { false };
    JobSetHandle one;
    SubmitJob(one, &RecordFlag, &flag, kJobSubmitRunnable);
    WaitForJobSet(one);
    EXPECT_EQ(workers.GetStartedWorkerCount(), 1u);

    std::atomic<int> iterations { 0 };
    JobSetHandle many;
    SubmitJobForEach(many, &CountForEachIteration, &iterations, 64, nullptr, kJobSubmitRunnable);
    WaitForJobSet(many);
    EXPECT_EQ(iterations.load(), 64);
    EXPECT_EQ(workers.GetStartedWorkerCount(), workers.GetWorkerCount());
}

// Jobs parked behind a running set are pending work no idle worker can take: the idle workers
// block until that set completes instead of polling for it.
TEST(JobSystem, IdleWorkersSleepWhileJobsWaitBehindARunningSet)
{
    GlobalJobQueue queue(4);
    WorkerJobQueue& workers = *GetWorkerJobQueue();
    const uint32_t workerCount = workers.GetWorkerCount();
    std::atomic<int> warmUp { 0 };
    JobSetHandle start;
    SubmitJobForEach(start, &CountForEachIteration, &warmUp, static_cast<int>(workerCount), nullptr, kJobSubmitRunnable);
    WaitForJobSet(start);
    ASSERT_EQ(workers.GetStartedWorkerCount(), workerCount);
    ASSERT_TRUE(PollUntil([&] { return workers.GetSleepingWorkerCount() == workerCount; }));

    Blocker blocker;
    JobSetHandle running;
    SubmitJob(running, &BlockWorker, &blocker, kJobSubmitRunnable);
    ASSERT_TRUE(PollUntil([&] { return blocker.started.load() == 1; }));
    std::atomic<int> parked { 0 };
    JobSetHandle behind;
    SubmitJobForEachAfter(behind, &CountForEachIteration, &parked, 100, running, nullptr, kJobSubmitRunnable);
    EXPECT_GE(workers.GetPendingJobCount(), 100);
    // Other work wakes the idle workers; once it is done, they find only the parked jobs.
    std::atomic<int> other { 0 };
    JobSetHandle wake;
    SubmitJobForEach(wake, &CountForEachIteration, &other, static_cast<int>(workerCount), nullptr, kJobSubmitRunnable);
    WaitForJobSet(wake);
    EXPECT_TRUE(PollUntil([&] { return workers.GetSleepingWorkerCount() == workerCount - 1; }));
    EXPECT_EQ(parked.load(), 0);

    blocker.release = true;
    WaitForJobSet(behind);
    EXPECT_EQ(parked.load(), 100);
    WaitForJobSet(running);
    EXPECT_TRUE(PollUntil([&] { return workers.GetSleepingWorkerCount() == workerCount; }));
}

struct ThreadsOfIterations
{
    explicit ThreadsOfIterations(int count) : threads(count) {}
    std::vector<pthread_t> threads;
    std::atomic<int> ran { 0 };
};

void RecordThreadAndCount(void* data, unsigned index)
{
    ThreadsOfIterations& record = *static_cast<ThreadsOfIterations*>(data);
    record.threads[index] = pthread_self();
    ++record.ran;
}

// A set with fewer iterations than there are workers keeps only some of them busy; the workers
// alone must still run every iteration, the submitter never helping.
TEST(JobSystem, AForEachWithFewerIterationsThanWorkersRunsOnTheWorkersAlone)
{
    GlobalJobQueue queue(8);
    for (int32_t flags : { kJobSubmitRunnable, kJobSubmitQueued })
    {
        for (int iterations = 1; iterations < static_cast<int>(GetWorkerThreadCount()); ++iterations)
        {
            ThreadsOfIterations record(iterations);
            JobSetHandle handle;
            SubmitJobForEach(handle, &RecordThreadAndCount, &record, iterations, nullptr, flags);
            EXPECT_TRUE(PollUntil([&] { return record.ran.load() == iterations; })) << iterations << " iterations, flags " << flags;
            WaitForJobSet(handle);
            for (pthread_t thread : record.threads)
                EXPECT_FALSE(pthread_equal(thread, pthread_self())) << iterations << " iterations, flags " << flags;
        }
    }
}

// Several threads submit small sets and wait for the workers without running anything
// themselves, while the workers go between running, watching and blocking: a wake-up lost
// anywhere leaves a set that nobody runs.
TEST(JobSystem, SmallSetsFromSeveralSubmittersAllRunOnTheWorkers)
{
    GlobalJobQueue queue(4);
    const int kSubmitters = 3;
    const int kRounds = 300;
    std::atomic<int> unfinished { 0 };
    std::vector<std::thread> submitters;
    for (int s = 0; s < kSubmitters; ++s)
    {
        submitters.emplace_back([&, s] {
            for (int round = 0; round < kRounds; ++round)
            {
                std::atomic<int> ran { 0 };
                const int iterations = 1 + (round + s) % 3;
                const int32_t flags = round % 2 == 0 ? kJobSubmitRunnable : kJobSubmitQueued;
                JobSetHandle handle;
                SubmitJobForEach(handle, &CountForEachIteration, &ran, iterations, nullptr, flags);
                if (!PollUntil([&] { return ran.load() == iterations; }))
                    ++unfinished;
                WaitForJobSet(handle);
            }
        });
    }
    for (std::thread& submitter : submitters)
        submitter.join();
    EXPECT_EQ(unfinished.load(), 0);
}

struct Rendezvous
{
    explicit Rendezvous(int threads) : threads(threads) {}
    const int threads;
    std::atomic<int> entered { 0 };
    std::atomic<int> met { 0 };
};

// Each iteration waits until every one of them has started: only as many threads at once get
// through.
void MeetTheOthers(void* data, unsigned)
{
    Rendezvous& rendezvous = *static_cast<Rendezvous*>(data);
    ++rendezvous.entered;
    if (PollUntil([&] { return rendezvous.entered.load() >= rendezvous.threads; }))
        ++rendezvous.met;
}

// A for-each set that a later one took the announcement from is found only through its takers:
// the one taker out sends out the others it keeps reserved, so every worker still joins it.
TEST(JobSystem, AForEachSetNoLongerAnnouncedStillSpreadsOverEveryWorker)
{
    GlobalJobQueue queue(4);
    BusyWorkers busy;
    ASSERT_TRUE(busy.AllStarted());
    const int workers = static_cast<int>(GetWorkerThreadCount());
    Rendezvous rendezvous(workers);
    JobSetHandle displaced;
    SubmitJobForEach(displaced, &MeetTheOthers, &rendezvous, workers, nullptr, kJobSubmitRunnable);
    std::atomic<int> later { 0 };
    JobSetHandle announced;
    SubmitJobForEach(announced, &CountForEachIteration, &later, workers, nullptr, kJobSubmitRunnable);

    busy.blocker.release = true; // this thread only watches: the workers alone must meet
    EXPECT_TRUE(PollUntil([&] { return rendezvous.entered.load() == workers; }));
    busy.Release();
    WaitForJobSet(displaced);
    WaitForJobSet(announced);
    EXPECT_EQ(rendezvous.met.load(), workers);
    EXPECT_EQ(later.load(), workers);
}
}
