/*
 * Checks how an AsyncOperation treats its completion callback, its reference count and a priority
 * set from a script. Each test creates a CountingOperation, whose callbacks and destructor write
 * into a Calls record on the test's stack, then compares the counts. Operations are freed through
 * Release, and targets through Object::DestroyAndFree.
 */
#include <gtest/gtest.h>

#include <thread>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Objects/AsyncOperation.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Scene/Fixtures/SceneFixtures.h"

namespace
{
// Passed as the callbacks' data pointer and also held by reference in the operation, whose
// destructor writes to it, so it must outlive the last Release.
struct Calls
{
    int completions = 0;
    int cleanups = 0;
    Object* target = nullptr;
    std::thread::id destroyedOn;
};

class CountingOperation : public AsyncOperation
{
public:
    explicit CountingOperation(Calls& calls) : m_Calls(calls) {}
    ~CountingOperation() override { m_Calls.destroyedOn = std::this_thread::get_id(); }
    bool IsDone() override { return false; }
    float GetProgress() override { return 0.0f; }
    void SetPriority(int32_t priority) override { lastPriority = priority; }
    // Starts at a value no test sets, so a stored 0 proves that SetPriority was called.
    int32_t lastPriority = -100;

private:
    Calls& m_Calls;
};

void Complete(Object* target, void* data)
{
    static_cast<Calls*>(data)->completions++;
    static_cast<Calls*>(data)->target = target;
}
void Cleanup(void* data) { static_cast<Calls*>(data)->cleanups++; }

// The caller owns the result and must destroy it.
GameObject* MakeTarget()
{
    return static_cast<GameObject*>(Object::Produce(GameObject::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
}

// The owner a clean-up releases may cancel its wait on the same operation while finishing, as a
// coroutine does: the callback must already be gone, or the two call each other without end.
struct ReentrantOwner
{
    AsyncOperation* operation = nullptr;
    int cleanups = 0;
};
// Calls back into the operation from inside its own clean-up. If the callback were still
// registered at that point, this would recurse.
void CancelAgainOnCleanup(void* data)
{
    auto* owner = static_cast<ReentrantOwner*>(data);
    owner->cleanups++;
    owner->operation->CancelCompletionCallback();
}
void CompleteOwner(Object*, void*) {}

TEST(AsyncOperationTest, ACleanupThatCancelsAgainRunsOnce)
{
    Calls calls;
    auto* operation = new CountingOperation(calls);
    GameObject* target = MakeTarget();
    // Covers both ways a callback ends, first by cancelling and then by invoking, on the same
    // operation; each round has a fresh owner, so the expected count is 1 both times.
    for (const bool invoke : { false, true })
    {
        ReentrantOwner owner { operation };
        operation->SetCompletionCallback(&CompleteOwner, target, &owner, &CancelAgainOnCleanup);
        if (invoke)
            operation->InvokeCompletionCallback();
        else
            operation->CancelCompletionCallback();
        EXPECT_EQ(owner.cleanups, 1) << invoke;
        EXPECT_FALSE(operation->HasCompletionCallback()) << invoke;
    }
    Object::DestroyAndFree(target);
    operation->Release();
}

TEST(AsyncOperationTest, CompletionCallsTheLiveTargetOnceThenCleansUp)
{
    Calls calls;
    auto* operation = new CountingOperation(calls);
    GameObject* target = MakeTarget();
    operation->SetCompletionCallback(&Complete, target, &calls, &Cleanup);
    operation->InvokeCompletionCallback();
    // The first call used up the callback, so this one must change neither count.
    operation->InvokeCompletionCallback();
    EXPECT_EQ(1, calls.completions);
    EXPECT_EQ(target, calls.target);
    EXPECT_EQ(1, calls.cleanups);
    EXPECT_FALSE(operation->HasCompletionCallback());
    Object::DestroyAndFree(target);
    operation->Release();
}

TEST(AsyncOperationTest, ADestroyedTargetLosesItsCallbackButTheCleanupRuns)
{
    Calls calls;
    auto* operation = new CountingOperation(calls);
    GameObject* target = MakeTarget();
    operation->SetCompletionCallback(&Complete, target, &calls, &Cleanup);
    // Destroyed after registration but before the invocation, so the operation has to notice that
    // its target is gone; the clean-up must still run to release the data.
    Object::DestroyAndFree(target);
    operation->InvokeCompletionCallback();
    EXPECT_EQ(0, calls.completions);
    EXPECT_EQ(1, calls.cleanups);
    operation->Release();
}

TEST(AsyncOperationTest, CancellingRunsOnlyTheCleanupAndClearingWithNullsRunsNothing)
{
    Calls calls;
    auto* operation = new CountingOperation(calls);
    operation->SetCompletionCallback(&Complete, nullptr, &calls, &Cleanup);
    operation->CancelCompletionCallback();
    EXPECT_EQ(0, calls.completions);
    EXPECT_EQ(1, calls.cleanups);

    operation->SetCompletionCallback(&Complete, nullptr, &calls, &Cleanup);
    // Replacing the callback with nulls drops the second registration without its clean-up, so the
    // count stays at the 1 left by the cancellation above.
    operation->SetCompletionCallback(nullptr, nullptr, nullptr, nullptr);
    operation->InvokeCompletionCallback();
    EXPECT_EQ(1, calls.cleanups);
    operation->Release();
}

TEST(AsyncOperationTest, TheLastReleaseDestroysOnTheReleasingThread)
{
    Calls calls;
    auto* operation = new CountingOperation(calls);
    operation->Retain();
    operation->Release();
    // A new operation starts with one reference: Retain makes it two and Release brings it back to
    // one, which the thread below gives up.
    EXPECT_EQ(1, operation->GetRefCount());
    std::thread loader([operation] { operation->Release(); });
    // Read before join, after which the thread object no longer holds an id. The join also
    // guarantees that destroyedOn has been written before it is compared.
    const std::thread::id loaderId = loader.get_id();
    loader.join();
    EXPECT_EQ(loaderId, calls.destroyedOn);
}

using AsyncOperationScriptTest = scenetest::SceneTest;

TEST_F(AsyncOperationScriptTest, ANegativePriorityFromAScriptIsReportedAndBecomesZero)
{
    Calls calls;
    auto* operation = new CountingOperation(calls);
    // The script entry point turns -3 into 0 and logs the message, while 7 below passes through
    // unchanged.
    SetAsyncOperationPriorityFromScript(*operation, -3);
    EXPECT_EQ(0, operation->lastPriority);
    EXPECT_EQ(std::vector<std::string> { "Priority can't be set to negative value" }, scenetest::LoggedMessages());
    SetAsyncOperationPriorityFromScript(*operation, 7);
    EXPECT_EQ(7, operation->lastPriority);
    operation->Release();
}
}
