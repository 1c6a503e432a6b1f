/*
 * Checks the two halves of the background worker: a job queue with its own threads, and a list of
 * callbacks that run when a thread calls RunMainThreadCallbacks. A background job computes a value
 * and posts a callback, and nothing is delivered until that call. The callbacks get a plain
 * pointer to a record on the test's stack, which must outlive them.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Runtime/Core/Jobs/BackgroundWorker.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Jobs/WorkerJobQueue.h"
#include "Runtime/Core/Threads/ProcessorCount.h"

namespace
{
struct Frame
{
    BackgroundWorker* worker;
    std::vector<int> log;
};

void LogOne(void* frame) { static_cast<Frame*>(frame)->log.push_back(1); }
void LogTwo(void* frame) { static_cast<Frame*>(frame)->log.push_back(2); }

// Posts while the callbacks are being run. The new entry must wait for the next
// RunMainThreadCallbacks call, otherwise a callback that posts itself again would keep one call
// going forever.
void LogAndPostAnother(void* data)
{
    Frame& frame = *static_cast<Frame*>(data);
    frame.log.push_back(0);
    frame.worker->AddMainThreadCallback(&LogOne, &frame);
}

TEST(BackgroundWorker, ACallbackPostedByACallbackRunsInTheNextFrame)
{
    BackgroundWorker worker;
    Frame frame { &worker, {} };
    worker.AddMainThreadCallback(&LogAndPostAnother, &frame);
    worker.RunMainThreadCallbacks();
    EXPECT_EQ(frame.log, std::vector<int>({ 0 }));
    worker.RunMainThreadCallbacks();
    EXPECT_EQ(frame.log, std::vector<int>({ 0, 1 }));
    // A third call adds nothing to the log, so a callback is removed once it has run.
    worker.RunMainThreadCallbacks();
    EXPECT_EQ(frame.log, std::vector<int>({ 0, 1 }));
}

TEST(BackgroundWorker, CallbacksFromOtherThreadsRunOnTheCallingThreadInPostingOrder)
{
    BackgroundWorker worker;
    Frame frame { &worker, {} };
    // Each thread is joined before the next one starts, which fixes the posting order as 2, then
    // 1.
    std::thread([&] { worker.AddMainThreadCallback(&LogTwo, &frame); }).join();
    std::thread([&] { worker.AddMainThreadCallback(&LogOne, &frame); }).join();
    worker.RunMainThreadCallbacks();
    EXPECT_EQ(frame.log, std::vector<int>({ 2, 1 }));
}

TEST(BackgroundWorker, HasOneLowPriorityWorkerPerProcessorAndStopsDroppingCallbacks)
{
    SetProcessorCountOverride(2);
    CreateWorkerJobQueue();
    {
        BackgroundWorker worker;
        EXPECT_TRUE(worker.IsStarted());
        // The constructor has already started the worker, so a second start is refused.
        EXPECT_FALSE(worker.Start());
        ASSERT_NE(worker.GetJobQueue(), nullptr);
        EXPECT_EQ(worker.GetJobQueue()->GetWorkerCount(), 2u);
        EXPECT_STREQ(worker.GetJobQueue()->GetThreadName(), "BackgroundWorker");
        EXPECT_STREQ(worker.GetJobQueue()->GetGroupName(), "Background Workers");
        // With two processors the global queue has one worker, while the background queue has two.
        // The two counts are independent.
        EXPECT_EQ(GetWorkerThreadCount(), 1u);

        Frame frame { &worker, {} };
        worker.AddMainThreadCallback(&LogOne, &frame);
        worker.Stop();
        EXPECT_EQ(worker.GetJobQueue(), nullptr);
        // Neither the callback posted before Stop nor this one posted after it may run, so the log
        // stays empty.
        worker.AddMainThreadCallback(&LogTwo, &frame);
        worker.RunMainThreadCallbacks();
        EXPECT_TRUE(frame.log.empty());
    }
    DestroyWorkerJobQueue();
    SetProcessorCountOverride(0);
}

struct BackgroundResult
{
    // The job needs the worker to post its callback. The two members with defaults let the test
    // initialize the record with the pointer alone.
    BackgroundWorker* worker;
    int value = 0;
    bool delivered = false;
};

void Deliver(void* data) { static_cast<BackgroundResult*>(data)->delivered = true; }

void ComputeInBackground(void* data)
{
    BackgroundResult& result = *static_cast<BackgroundResult*>(data);
    result.value = 42;
    result.worker->AddMainThreadCallback(&Deliver, &result);
}

TEST(BackgroundWorker, BackgroundJobsHandResultsToTheMainThread)
{
    BackgroundWorker& worker = GetBackgroundWorker();
    EXPECT_EQ(&GetBackgroundWorker(), &worker);
    BackgroundResult result { &worker };
    JobSetHandle handle;
    worker.GetJobQueue()->SubmitJob(handle, &ComputeInBackground, &result, JobSetHandle(), kJobSubmitQueued);
    // Once the set is complete, the value is written and the callback posted, but posting does not
    // run it, so delivered is still false.
    worker.GetJobQueue()->WaitForJobSet(handle.set, handle.version, false);
    EXPECT_FALSE(result.delivered);
    worker.RunMainThreadCallbacks();
    EXPECT_TRUE(result.delivered);
    EXPECT_EQ(result.value, 42);
    // The shared instance is destroyed only after its job and callback are done, since both use
    // the local result.
    DestroyBackgroundWorker();
}
}
