#include <gtest/gtest.h>

#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Mono/CoroutineRecord.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/Serialize/Loading/PreloadOperationQueue.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/Coroutine.h"
#include "ScriptingAPI/Resources.h"

using namespace scenetests;

namespace
{
using Events = std::vector<std::string>;

scenescripts::CoroutineScript& Runner() { return *ManagedScriptOf<scenescripts::CoroutineScript>("Runner"); }

// Runs the frame and answers the runner's events in it.
Events RunnerEventsOfNextFrame(double seconds = 0.02)
{
    ClearJournal();
    StepFrame(seconds);
    return EventsOf("Runner");
}

class ScriptScenesCoroutine : public ::testing::Test
{
protected:
    void TearDown() override
    {
        Runner().StopAllCoroutines();
        StepFrame();
    }
};
}

TEST_F(ScriptScenesCoroutine, YieldingWaitsForTheRightPassOfTheFrame)
{
    const struct
    {
        VIterator (scenescripts::CoroutineScript::*routine)();
        Events firstStep;
        Events nextFrame;
    } cases[] = {
        // null resumes after the next frame's Update; the end of the frame after rendering.
        {&scenescripts::CoroutineScript::YieldNull, {"YieldNull.0"}, {"Update", "YieldNull.1", "LateUpdate"}},
        {&scenescripts::CoroutineScript::WaitEndOfFrame, {}, {"Update", "LateUpdate", "WaitEndOfFrame.1"}},
        {&scenescripts::CoroutineScript::WaitFixed, {}, {"WaitFixed.1", "Update", "LateUpdate"}},
        // A nested enumerator runs its first step at once; when it ends the outer one goes on in the same call.
        {&scenescripts::CoroutineScript::Outer, {"Outer.0", "Inner.0"}, {"Update", "Inner.1", "Outer.1", "LateUpdate"}},
    };
    for (const auto& c : cases)
    {
        ClearJournal();
        Runner().StartCoroutine((Runner().*c.routine)());
        EXPECT_EQ(EventsOf("Runner"), c.firstStep);
        EXPECT_EQ(RunnerEventsOfNextFrame(), c.nextFrame);
    }
}

TEST_F(ScriptScenesCoroutine, ACoroutineYieldingASceneLoadResumesOnceTheSceneIsLoaded)
{
    ClearJournal();
    Runner().StartCoroutine(Runner().LoadSceneAndWait());
    QuorlEngine::AsyncOperation* load = Runner().load;
    ASSERT_NE(load, nullptr);
    EXPECT_FALSE(load->get_isDone());
    // The load completes in the next frame, before the scripts' Update: the coroutine resumes
    // then, and the loaded copy of the runner joins the frame.
    EXPECT_EQ(RunnerEventsOfNextFrame(), (Events {"LoadSceneAndWait.1", "Update", "Update", "LateUpdate", "LateUpdate"}));
    EXPECT_TRUE(load->get_isDone());
    EXPECT_EQ(load->get_progress(), 1.0f);
}

TEST_F(ScriptScenesCoroutine, ASecondCoroutineYieldingTheSameOperationIsToldAndResumesAfterUpdate)
{
    HarnessLogCapture log;
    QuorlEngine::AsyncOperation* operation = QuorlEngine::Resources::UnloadUnusedAssets();
    ASSERT_NE(operation, nullptr);
    ClearJournal();
    Runner().StartCoroutine(Runner().WaitForOperation(operation));
    Runner().StartCoroutine(Runner().WaitForOperation(operation));
    EXPECT_EQ(log.CountContaining("This asynchronous operation is already being yielded from another coroutine. An asynchronous operation can "
                                  "only be yielded once."),
              1);
    // The first waiter resumes with the operation's completion (integrated on this thread, outside
    // a frame); the second one as after a plain yield, in the next frame after Update.
    ClearJournal();
    PreloadOperationQueue::Get().WaitForAllOperations();
    EXPECT_EQ(EventsOf("Runner"), (Events {"WaitForOperation.1"}));
    EXPECT_EQ(RunnerEventsOfNextFrame(), (Events {"Update", "WaitForOperation.1", "LateUpdate"}));
}

TEST_F(ScriptScenesCoroutine, WaitForSecondsCountsScaledTime)
{
    TimeManager* time = static_cast<TimeManager*>(GetManagerTable().Get(TimeManager::kManagerTableSlot));
    ASSERT_NE(time, nullptr);
    time->SetTimeScale(2.0f);
    ClearJournal();
    Runner().StartCoroutine(Runner().WaitHalfSecond());
    EXPECT_EQ(EventsOf("Runner"), Events {"WaitHalfSecond.0"});
    // 0.1 s of real time is 0.2 s of frame time: due in the third frame.
    EXPECT_EQ(RunnerEventsOfNextFrame(0.1), (Events {"Update", "LateUpdate"}));
    EXPECT_EQ(RunnerEventsOfNextFrame(0.1), (Events {"Update", "LateUpdate"}));
    EXPECT_EQ(RunnerEventsOfNextFrame(0.1), (Events {"Update", "WaitHalfSecond.1", "LateUpdate"}));
    time->SetTimeScale(1.0f);
}

TEST_F(ScriptScenesCoroutine, HandlesOfFinishedAndRunningCoroutines)
{
    HarnessLogCapture log;
    // A first step that ends gives no handle.
    EXPECT_EQ(Runner().StartCoroutine(Runner().EndsAtOnce()), nullptr);

    // Waiting for a finished coroutine goes on at once.
    QuorlEngine::Coroutine* finished = Runner().StartCoroutine(Runner().YieldNull());
    ASSERT_NE(finished, nullptr);
    StepFrame();
    ClearJournal();
    Runner().StartCoroutine(Runner().WaitFor(finished));
    EXPECT_EQ(EventsOf("Runner"), Events {"WaitFor.1"});

    // Only one coroutine may wait for another.
    QuorlEngine::Coroutine* forever = Runner().StartCoroutine(Runner().WaitsForever());
    Runner().StartCoroutine(Runner().WaitFor(forever));
    EXPECT_FALSE(log.Contains("Another coroutine is already waiting for this coroutine!"));
    Runner().StartCoroutine(Runner().WaitFor(forever));
    EXPECT_EQ(log.CountContaining("Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine can wait for another coroutine!"), 1);
}

TEST_F(ScriptScenesCoroutine, StopByNameCancelsEveryDelayedWait)
{
    ClearJournal();
    Runner().StartCoroutineByName(ManagedText("YieldNull"));
    Runner().StartCoroutineByName(ManagedText("YieldNull"));
    Runner().StartCoroutine(Runner().WaitEndOfFrame());
    Runner().StopCoroutineByName(ManagedText("YieldNull"));
    EXPECT_EQ(RunnerEventsOfNextFrame(), (Events {"Update", "LateUpdate", "WaitEndOfFrame.1"}));
}

TEST_F(ScriptScenesCoroutine, DeactivationStopsEveryCoroutineAndFreesTheRecords)
{
    const int32_t baseline = CoroutineRecord::GetLiveRecordCount();
    QuorlEngine::Coroutine* forever = Runner().StartCoroutine(Runner().WaitsForever());
    QuorlEngine::Coroutine* outer = Runner().StartCoroutine(Runner().Outer());
    EXPECT_EQ(CoroutineRecord::GetLiveRecordCount(), baseline + 3);   // the outer one waits for its inner one
    GameObject& runner = FindGameObject("Runner");
    runner.SetActive(false);
    runner.SetActive(true);
    StepFrame();
    // The stopped records are finished; the two handles still refer to theirs.
    EXPECT_EQ(CoroutineRecord::GetLiveRecordCount(), baseline + 2);
    forever->Finalize();
    outer->Finalize();
    EXPECT_EQ(CoroutineRecord::GetLiveRecordCount(), baseline);
    EXPECT_EQ(RunnerEventsOfNextFrame(), (Events {"Update", "LateUpdate"}));
}

TEST_F(ScriptScenesCoroutine, ADroppedHandleFreesItsFinishedRecordOnce)
{
    const int32_t baseline = CoroutineRecord::GetLiveRecordCount();
    QuorlEngine::Coroutine* handle = Runner().StartCoroutine(Runner().YieldNull());
    ASSERT_NE(handle, nullptr);
    StepFrame();
    // Finished, but the handle still refers to the record.
    EXPECT_EQ(CoroutineRecord::GetLiveRecordCount(), baseline + 1);
    handle->Finalize();
    EXPECT_EQ(CoroutineRecord::GetLiveRecordCount(), baseline);
    handle->Finalize();   // the collector's own run finds the handle released
    EXPECT_EQ(CoroutineRecord::GetLiveRecordCount(), baseline);
}

// The reference a pending operation holds on its waiting record is dropped once when the record is
// stopped, whether the record's managed handle was collected before the stop or after it.
TEST_F(ScriptScenesCoroutine, StoppingACoroutineThatWaitsForAnOperationFreesItsRecordOnce)
{
    for (const bool handleCollectedFirst : {true, false})
    {
        SCOPED_TRACE(handleCollectedFirst ? "handle collected before the stop" : "handle collected after the stop");
        const int32_t baseline = CoroutineRecord::GetLiveRecordCount();
        QuorlEngine::AsyncOperation* operation = QuorlEngine::Resources::UnloadUnusedAssets();
        ASSERT_NE(operation, nullptr);
        QuorlEngine::Coroutine* handle = Runner().StartCoroutine(Runner().WaitForOperation(operation));
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(CoroutineRecord::GetLiveRecordCount(), baseline + 1);
        if (handleCollectedFirst)
            handle->Finalize();
        Runner().StopAllCoroutines();
        if (!handleCollectedFirst)
            handle->Finalize();
        EXPECT_EQ(CoroutineRecord::GetLiveRecordCount(), baseline);
        // The operation completes without a waiter to resume.
        ClearJournal();
        PreloadOperationQueue::Get().WaitForAllOperations();
        EXPECT_EQ(EventsOf("Runner"), Events {});
    }
}

TEST_F(ScriptScenesCoroutine, StopByNameStopsOnlyTheOldestCoroutineWaitingForAnother)
{
    ClearJournal();
    Runner().StartCoroutineByName(ManagedText("Outer"));
    Runner().StartCoroutineByName(ManagedText("Outer"));
    Runner().StopCoroutineByName(ManagedText("Outer"));
    EXPECT_EQ(RunnerEventsOfNextFrame(), (Events {"Update", "Inner.1", "Inner.1", "Outer.1", "LateUpdate"}));
}
