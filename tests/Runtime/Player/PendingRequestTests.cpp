/*
 * Follows the one pending request from being stored to being answered or dropped. Its operation,
 * completion callback and cleanup callback each add a word to s_Events, so the tests can check
 * their order as well as their number. RaisePendingRequest only marks the work;
 * DispatchDeferredScriptCallbacks then runs the completion that the fixture installed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Objects/AsyncOperation.h"
#include "Runtime/Objects/Scene/Fixtures/SceneFixtures.h"
#include "Runtime/Player/Loop/DeferredScriptCallbacks.h"
#include "Runtime/Player/Loop/PendingRequest.h"

namespace
{
std::vector<std::string> s_Events;

class RecordingOperation : public AsyncOperation
{
public:
    // The only sign a test gets of the moment the operation is released.
    ~RecordingOperation() override { s_Events.push_back("destroyed"); }
    bool IsDone() override { return true; }
    float GetProgress() override { return 1.0f; }
};

void RecordCompletion(Object*, void*) { s_Events.push_back("completed"); }
void RecordCleanup(void*) { s_Events.push_back("cleaned up"); }

class PendingRequestTest : public scenetest::SceneTest
{
protected:
    void SetUp() override
    {
        scenetest::SceneTest::SetUp();
        s_Events.clear();
        SetPendingRequestCompletion(&CompletePendingRequest);
    }
    void TearDown() override
    {
        // The request is dropped before the base fixture tears down its scene, because the stored
        // operation refers to a waiter object made there.
        SetPendingRequestCompletion(nullptr);
        ForgetPendingRequest();
        scenetest::SceneTest::TearDown();
    }

    // The caller must pass the result to StorePendingRequest, which takes over ownership; no test
    // deletes it.
    RecordingOperation* MakeOperation()
    {
        auto* operation = new RecordingOperation();
        operation->SetCompletionCallback(&RecordCompletion, &MakeGameObject("waiter"), nullptr, &RecordCleanup);
        return operation;
    }
};

TEST_F(PendingRequestTest, TheFrameAnswersTheRequestRunsItsCallbackOnceAndReleasesIt)
{
    StorePendingRequest(MakeOperation());
    RaisePendingRequest();
    EXPECT_FALSE(IsPendingRequestAnswered());
    DispatchDeferredScriptCallbacks();
    EXPECT_TRUE(IsPendingRequestAnswered());
    EXPECT_EQ(s_Events, (std::vector<std::string>{"completed", "cleaned up", "destroyed"}));

    // The operation is already gone, so a second round adds no events and the request stays
    // answered.
    RaisePendingRequest();
    DispatchDeferredScriptCallbacks();
    EXPECT_TRUE(IsPendingRequestAnswered());
    EXPECT_EQ(s_Events.size(), 3u);
}

TEST_F(PendingRequestTest, ARequestWithoutAnOperationIsAnsweredAndANewRequestIsNot)
{
    StorePendingRequest(nullptr);
    CompletePendingRequest();
    EXPECT_TRUE(IsPendingRequestAnswered());
    // Storing resets the answered state, even when there is no operation to wait for.
    StorePendingRequest(nullptr);
    EXPECT_FALSE(IsPendingRequestAnswered());
}

TEST_F(PendingRequestTest, AReplacedOrForgottenOperationIsReleasedWithoutItsCallback)
{
    StorePendingRequest(MakeOperation());
    StorePendingRequest(MakeOperation());
    // Checked before ForgetPendingRequest, which shows that storing the second operation is what
    // released the first.
    EXPECT_EQ(s_Events, (std::vector<std::string>{"cleaned up", "destroyed"}));
    ForgetPendingRequest();
    EXPECT_EQ(s_Events, (std::vector<std::string>{"cleaned up", "destroyed", "cleaned up", "destroyed"}));
    EXPECT_FALSE(IsPendingRequestAnswered());
}
}
