/*
 * Drives the one shared preload queue with recording operations and checks the order of their
 * stages. An operation is queued, performed on the loading thread and then integrated on the main
 * thread, frame by frame through UpdatePreloading or in one go through WaitForAllOperations or
 * Stop. Operations write to the test's journal, and their semaphores and flags fix how far the
 * loading thread has got before a check. The test keeps a reference of its own to an operation, so
 * it can read the state after the queue has let go, and then releases it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <utility>

#include "Fixtures/RecordingOperation.h"
#include "Runtime/Serialize/Loading/LoadingUploadHooks.h"
#include "Runtime/Serialize/Loading/PreloadOperationQueue.h"

using loadingtest::Journal;
using loadingtest::RecordingOperation;
using Strings = std::vector<std::string>;

namespace
{
class PreloadQueueTest : public ::testing::Test
{
protected:
    PreloadOperationQueue& Queue() { return PreloadOperationQueue::Get(); }

    // Runs frames until the operation reached the state, or gives up after about two seconds.
    void UpdateUntil(PreloadManagerOperation& operation, PreloadManagerOperation::State state)
    {
        // States compare by order, so a later state ends the loop too: waiting for kPerformed also
        // stops at kDone.
        for (int frame = 0; frame < 400 && operation.GetState() < state; ++frame)
        {
            Queue().UpdatePreloading();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Runs before m_Journal is destroyed: operations keep a reference to the journal, so the
    // loading thread has to stop while it still exists.
    void TearDown() override { PreloadOperationQueue::StopIfCreated(); }

    Journal m_Journal;
};

TEST_F(PreloadQueueTest, HigherPriorityIsPerformedFirstAndEqualPrioritiesKeepTheirOrder)
{
    auto* low = new RecordingOperation(m_Journal, "low", 0);
    auto* high = new RecordingOperation(m_Journal, "high", 5);
    auto* secondHigh = new RecordingOperation(m_Journal, "secondHigh", 5);
    Queue().AddOperation(low);
    Queue().AddOperation(high);
    Queue().AddOperation(secondHigh);
    Queue().WaitForAllOperations();

    const Strings events = m_Journal.Events();
    const Strings expected { "perform high", "perform secondHigh", "perform low" };
    Strings performs;
    // Integrations go into the same journal and may fall between the performs, so only events
    // starting with "perform" are compared.
    for (const std::string& event : events)
        if (event.rfind("perform", 0) == 0)
            performs.push_back(event);
    EXPECT_EQ(expected, performs);
    for (RecordingOperation* operation : { low, high, secondHigh })
    {
        EXPECT_TRUE(operation->IsDone());
        // The one reference left is the test's own; the queue has given up its share.
        EXPECT_EQ(1, operation->GetRefCount());
        operation->Release();
    }
}

TEST_F(PreloadQueueTest, RefusedActivationHoldsBackLaterOperationsUntilAllowed)
{
    auto* scene = new RecordingOperation(m_Journal, "scene");
    scene->allowActivation = false;
    auto* unload = new RecordingOperation(m_Journal, "unload");
    Queue().AddOperation(scene);
    Queue().AddOperation(unload);
    // Waiting on the second operation is enough: scene was queued earlier at the same priority and
    // so is performed before it.
    UpdateUntil(*unload, PreloadManagerOperation::kPerformed);
    for (int frame = 0; frame < 5; ++frame)
        Queue().UpdatePreloading();

    EXPECT_EQ(PreloadManagerOperation::kPerformed, scene->GetState());
    EXPECT_EQ(PreloadManagerOperation::kPerformed, unload->GetState()) << "the unload is performed but not integrated";

    scene->SetAllowSceneActivation(true);
    UpdateUntil(*unload, PreloadManagerOperation::kDone);
    const Strings events = m_Journal.Events();
    // The journal reads perform scene, perform unload, integrate scene, integrate unload; its last
    // two entries show the order of integration.
    const Strings tail(events.end() - 2, events.end());
    EXPECT_EQ((Strings { "integrate scene", "integrate unload" }), tail);
    scene->Release();
    unload->Release();
}

TEST_F(PreloadQueueTest, WaitingForAllActivatesEvenWhenActivationIsRefused)
{
    auto* scene = new RecordingOperation(m_Journal, "scene");
    scene->allowActivation = false;
    Queue().AddOperation(scene);
    // Nothing allows the activation later, so a wait that respected the refusal would not return.
    Queue().WaitForAllOperations();
    EXPECT_TRUE(scene->IsDone());
    EXPECT_FALSE(Queue().HasOperations());
    scene->Release();
}

TEST_F(PreloadQueueTest, AnOperationThatMustCompleteMakesTheFrameWaitForEverything)
{
    auto* first = new RecordingOperation(m_Journal, "first");
    first->allowActivation = false;
    auto* urgent = new RecordingOperation(m_Journal, "urgent");
    urgent->mustComplete = true;
    Queue().AddOperation(first);
    Queue().AddOperation(urgent);
    // One frame, no loop: urgent stands behind first, so finishing it here means integrating first
    // despite its refusal.
    Queue().UpdatePreloading();
    EXPECT_TRUE(first->IsDone());
    EXPECT_TRUE(urgent->IsDone());
    first->Release();
    urgent->Release();
}

TEST_F(PreloadQueueTest, StopIntegratesTheRunningOperationAndDropsPendingOnes)
{
    auto* running = new RecordingOperation(m_Journal, "running");
    running->holdPerform = true;
    // Keeps the loading thread from going on to pending after running, so pending is still queued
    // when Stop is called.
    running->threadMayContinue = false;
    running->allowActivation = false;
    auto* pending = new RecordingOperation(m_Journal, "pending");
    struct Ran
    {
        bool completion = false;
        bool cleanup = false;
    } ran;
    pending->SetCompletionCallback([](Object*, void* data) { static_cast<Ran*>(data)->completion = true; }, nullptr, &ran,
                                   [](void* data) { static_cast<Ran*>(data)->cleanup = true; });

    Queue().AddOperation(running);
    Queue().UpdatePreloading(); // starts the thread, which takes "running" and blocks in it
    // Makes sure that running is the operation taken before pending joins the queue.
    running->performStarted.WaitForSignal();
    Queue().AddOperation(pending);
    running->performGate.Signal();
    Queue().Stop();

    EXPECT_TRUE(running->IsDone());
    EXPECT_EQ(PreloadManagerOperation::kQueued, pending->GetState());
    // A dropped operation gets its cleanup but not its completion, so callback data can be freed
    // without a result being reported.
    EXPECT_TRUE(ran.cleanup);
    EXPECT_FALSE(ran.completion);
    EXPECT_EQ(1, pending->GetRefCount());
    running->Release();
    pending->Release();
}

// Counts the main thread's integration passes (each steps the uploads first) and can release an
// operation held in its Perform from the first of them.
struct IntegrationPasses
{
    static inline int count = 0;
    static inline Semaphore* releaseOnPass = nullptr;

    IntegrationPasses() : m_Saved(GetLoadingUploadHooks())
    {
        count = 0;
        // A copy of the current hooks with one entry replaced, so the others stay as they were
        // during the test.
        LoadingUploadHooks counting = m_Saved;
        counting.processUploads = &Pass;
        SetLoadingUploadHooks(counting);
    }
    ~IntegrationPasses()
    {
        SetLoadingUploadHooks(m_Saved);
        releaseOnPass = nullptr;
    }
    static void Pass()
    {
        ++count;
        // Emptying the pointer before the signal makes it fire once: pass 1 signals, pass 2 finds
        // null and only counts.
        if (releaseOnPass != nullptr)
            std::exchange(releaseOnPass, nullptr)->Signal();
    }

private:
    LoadingUploadHooks m_Saved;
};

TEST_F(PreloadQueueTest, StoppingAnIdleQueueJoinsItsThreadWithoutAnIntegrationPass)
{
    auto* finished = new RecordingOperation(m_Journal, "finished");
    Queue().AddOperation(finished);
    Queue().WaitForAllOperations();
    ASSERT_TRUE(Queue().GetThread().IsRunning()) << "the loading thread waits for more work";

    // Installed after the wait above, so that passes made by that wait are not counted.
    IntegrationPasses passes;
    Queue().Stop();
    EXPECT_FALSE(Queue().GetThread().IsRunning());
    EXPECT_EQ(0, IntegrationPasses::count) << "nothing was taken, so stopping only joins the thread";
    EXPECT_EQ(1, finished->GetRefCount());
    finished->Release();
}

TEST_F(PreloadQueueTest, StopWaitsForTheOperationBeingPerformedAndIntegratesIt)
{
    auto* running = new RecordingOperation(m_Journal, "running");
    running->holdPerform = true;
    Queue().AddOperation(running);
    Queue().UpdatePreloading();
    running->performStarted.WaitForSignal();

    IntegrationPasses passes;
    IntegrationPasses::releaseOnPass = &running->performGate; // Stop is under way when Perform ends
    // Stop has to make a pass while the operation is still held, since the first pass is what
    // opens the gate; a plain join here would hang.
    Queue().Stop();

    EXPECT_TRUE(running->IsDone());
    EXPECT_EQ((Strings { "perform running", "integrate running" }), m_Journal.Events());
    EXPECT_FALSE(Queue().GetThread().IsRunning());
    running->Release();
}

TEST_F(PreloadQueueTest, AStoppedQueueStartsAFreshThreadForNewWork)
{
    PreloadOperationQueue::StopIfCreated();
    auto* later = new RecordingOperation(m_Journal, "later");
    // Stopping does not end the queue: it takes work again, and the frames run by UpdateUntil get
    // it performed and integrated.
    Queue().AddOperation(later);
    UpdateUntil(*later, PreloadManagerOperation::kDone);
    EXPECT_TRUE(later->IsDone());
    later->Release();
}

TEST_F(PreloadQueueTest, AnEmptyQueueStillMakesOneAttemptAndReturns)
{
    Queue().UpdatePreloading();
    EXPECT_FALSE(Queue().HasOperations());
}

TEST(PreloadQueueBudget, FrameBudgetFollowsTheLoadingThreadPriority)
{
    // Pairs of priority and budget; 3, 5 and -1 have no budget of their own and get 4, the same as
    // priority 1.
    const int32_t expected[][2] = { { 0, 2 }, { 1, 4 }, { 2, 10 }, { 3, 4 }, { 4, 50 }, { 5, 4 }, { -1, 4 } };
    for (const auto& [priority, budget] : expected)
        EXPECT_EQ(budget, PreloadOperationQueue::BudgetForPriority(priority)) << "priority " << priority;
}
}
