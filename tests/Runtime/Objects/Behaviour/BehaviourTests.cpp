/*
 * Drives behaviours through whole frames and checks which ones the managers call, in what order,
 * and when a change made in the middle of a pass takes effect. The fixture hooks the three
 * behaviour managers into the harness's passes, and each behaviour logs its calls to one shared
 * list, which the tests compare with the expected sequence. Tests act in mid-pass through the
 * onUpdate hooks or through direct calls, which take the place of Update for one behaviour. The
 * log outlives a test, so it has to be emptied before the frames under examination.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../Fixtures/FrameHarness.h"
#include "../Fixtures/StoredFields.h"
#include "Fixtures/ScriptLikeBehaviour.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/InstanceIDMap.h"

namespace
{
using behaviourtest::CallLog;
using behaviourtest::ScriptLikeBehaviour;
using Calls = std::vector<std::string>;

// Game objects with script-like behaviours, driven by the frame harness's passes.
class BehaviourTest : public frametest::FrameHarness
{
protected:
    void SetUp() override
    {
        FrameHarness::SetUp();
        CallLog().clear();
        passes.fixedUpdate = [] { GetFixedBehaviourManager().Update(); };
        passes.update = [] { GetBehaviourManager().Update(); };
        passes.lateUpdate = [] { GetLateBehaviourManager().Update(); };
        RunStartFrames();
        // The start frames already run the passes, so whatever they logged is dropped before the
        // test body begins.
        CallLog().clear();
    }

    void TearDown() override
    {
        // Objects are remembered by id rather than by pointer because a test may have destroyed
        // one already; the map then no longer finds it.
        for (InstanceID id : m_Made)
            Object::DestroyAndFree(GetInstanceIDMap().Find(id));
        FrameHarness::TearDown();
    }

    GameObject& MakeGameObject(bool active = true)
    {
        GameObject& gameObject = *Produce<GameObject>();
        if (active)
            gameObject.Activate();
        return gameObject;
    }

    ScriptLikeBehaviour& Attach(GameObject& gameObject, const char* label, int32_t executionOrder = 0)
    {
        ScriptLikeBehaviour& behaviour = *Produce<ScriptLikeBehaviour>();
        behaviour.label = label;
        // Set before the component is added: on an active game object, adding enters the managers
        // at once, and the order is read at that moment.
        behaviour.executionOrder = executionOrder;
        gameObject.AddComponentInternal(&behaviour);
        return behaviour;
    }

    ScriptLikeBehaviour& AttachToNew(const char* label, int32_t executionOrder = 0)
    {
        return Attach(MakeGameObject(), label, executionOrder);
    }

    // The Update calls of one frame.
    Calls UpdatesOfNextFrame()
    {
        CallLog().clear();
        RunFrame();
        Calls updates;
        for (const std::string& call : CallLog())
        {
            // The dot matters: "a.FixedUpdate" and "a.LateUpdate" also end in "Update" but not in
            // ".Update". Cutting those 7 characters turns "direct-a.Update" into "direct-a".
            if (call.ends_with(".Update"))
                updates.push_back(call.substr(0, call.size() - 7));
        }
        return updates;
    }

private:
    template<class T>
    T* Produce()
    {
        T* object = static_cast<T*>(Object::Produce(T::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        // Components go first, so that no game object is left pointing at a destroyed one.
        const InstanceID id = object->GetInstanceID();
        // Making game object G1, behaviour B1, G2 and B2 in that order leaves the list as B2, B1,
        // G1, G2.
        m_Made.insert(object->IsDerivedFromClass(kClassIDGameObject) ? m_Made.end() : m_Made.begin(), id);
        return object;
    }

    std::vector<InstanceID> m_Made;
};

// A frame of 0.02 is expected to hold exactly one fixed step, so each operation appears once.
TEST_F(BehaviourTest, EachPassCallsItsOperationInFramePassOrder)
{
    AttachToNew("a");
    RunFrame(0.02);
    EXPECT_EQ(CallLog(), (Calls{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(BehaviourTest, EnablingOnAnInactiveGameObjectWaitsForActivation)
{
    GameObject& gameObject = MakeGameObject(false);
    ScriptLikeBehaviour& behaviour = Attach(gameObject, "a");
    // Toggling sets the behaviour's own flag only; while the game object is inactive, enabled and
    // being in a manager are separate states, and Activate brings them together.
    behaviour.SetEnabled(false);
    behaviour.SetEnabled(true);
    EXPECT_TRUE(behaviour.GetEnabled());
    EXPECT_FALSE(behaviour.IsAddedToManager());
    EXPECT_EQ(UpdatesOfNextFrame(), Calls{});

    gameObject.Activate();
    EXPECT_TRUE(behaviour.IsAddedToManager());
    EXPECT_EQ(UpdatesOfNextFrame(), Calls{"a"});
}

TEST_F(BehaviourTest, BehaviourDisabledDuringItsUpdateIsNotCalledAgain)
{
    ScriptLikeBehaviour& a = AttachToNew("a");
    AttachToNew("b");
    a.onUpdate = [&] { a.SetEnabled(false); };
    // Update and LateUpdate belong to different managers, so this hook fails the test if disabling
    // during Update left the behaviour queued for the later pass of the same frame.
    a.onLateUpdate = [] { ADD_FAILURE() << "disabled behaviour got LateUpdate"; };

    EXPECT_EQ(UpdatesOfNextFrame(), (Calls{"a", "b"}));
    EXPECT_FALSE(a.IsInUpdateQueue());
    EXPECT_FALSE(a.IsAddedToManager());
    EXPECT_EQ(UpdatesOfNextFrame(), Calls{"b"});
}

TEST_F(BehaviourTest, BehaviourDisabledByAnEarlierOneInThePassIsSkipped)
{
    ScriptLikeBehaviour& a = AttachToNew("a");
    ScriptLikeBehaviour& b = AttachToNew("b");
    AttachToNew("c");
    a.onUpdate = [&] { b.SetEnabled(false); };
    EXPECT_EQ(UpdatesOfNextFrame(), (Calls{"a", "c"}));
}

// A direct call's target: stands in for a script instance, logging as the behaviour would.
struct DirectTarget
{
    const char* label;
    std::function<void()> action;
};

// The slot only carries the pointer, so a plain struct can pose as a VObject as long as
// CallDirectTarget casts it back before use.
VObject* AsTarget(DirectTarget& target)
{
    return reinterpret_cast<VObject*>(&target);
}

void CallDirectTarget(VObject* target)
{
    DirectTarget& direct = *reinterpret_cast<DirectTarget*>(target);
    CallLog().push_back(std::string(direct.label) + ".Update");
    if (direct.action)
        direct.action();
}

std::vector<int32_t>& DirectCallFailures()
{
    static std::vector<int32_t> failures;
    return failures;
}

// Rethrows the exception being handled to learn its type, so it must be called from within a catch
// block; with no active exception the bare throw would end the program. Types other than
// runtime_error pass through to the caller.
void RecordDirectCallFailure(int32_t logContext)
{
    try
    {
        throw;
    }
    catch (const std::runtime_error&)
    {
        DirectCallFailures().push_back(logContext);
    }
}

TEST_F(BehaviourTest, DirectCallsReplaceTheOperationUntilForgottenOrTheBehaviourLeaves)
{
    ScriptLikeBehaviour& a = AttachToNew("a");
    ScriptLikeBehaviour& b = AttachToNew("b");
    ScriptLikeBehaviour& c = AttachToNew("c");
    EXPECT_EQ(UpdatesOfNextFrame(), (Calls{"a", "b", "c"}));
    DirectTarget directA { "direct-a", {} };
    // Disables c while the pass has yet to reach it, so "direct-c" must never appear in the log.
    DirectTarget directB { "direct-b", [&] { c.SetEnabled(false); } };
    DirectTarget directC { "direct-c", {} };
    a.SetDirectUpdate(&CallDirectTarget, AsTarget(directA), &RecordDirectCallFailure, 1);
    b.SetDirectUpdate(&CallDirectTarget, AsTarget(directB), &RecordDirectCallFailure, 2);
    c.SetDirectUpdate(&CallDirectTarget, AsTarget(directC), &RecordDirectCallFailure, 3);

    EXPECT_EQ(UpdatesOfNextFrame(), (Calls{"direct-a", "direct-b"}));
    directB.action = {};
    // Forgetting the direct call gives a its Update back without moving it in the queue. c lost
    // its direct call by leaving the manager, so after it is enabled again it logs as plain "c".
    a.ForgetDirectUpdate();
    c.SetEnabled(true);
    EXPECT_EQ(UpdatesOfNextFrame(), (Calls{"a", "direct-b", "c"}));
    // Leaving and entering again drops b's direct call and also puts it behind c, which gives a,
    // c, b.
    b.SetEnabled(false);
    b.SetEnabled(true);
    EXPECT_EQ(UpdatesOfNextFrame(), (Calls{"a", "c", "b"}));
}

TEST_F(BehaviourTest, AThrowingDirectCallReachesItsFailureHandlerAndThePassGoesOn)
{
    DirectCallFailures().clear();
    ScriptLikeBehaviour& a = AttachToNew("a");
    AttachToNew("b");
    EXPECT_EQ(UpdatesOfNextFrame(), (Calls{"a", "b"}));
    DirectTarget directA { "direct-a", [&] {
        // The behaviour leaves the queue before the throw, so the pass must get from a failed call
        // to b without relying on a still being queued.
        a.SetEnabled(false);
        throw std::runtime_error("update failed");
    } };
    a.SetDirectUpdate(&CallDirectTarget, AsTarget(directA), &RecordDirectCallFailure, 42);

    EXPECT_EQ(UpdatesOfNextFrame(), (Calls{"direct-a", "b"}));
    EXPECT_EQ(DirectCallFailures(), std::vector<int32_t>{42});
    EXPECT_EQ(UpdatesOfNextFrame(), Calls{"b"});
}

TEST_F(BehaviourTest, BehaviourEnabledOrAddedDuringThePassStartsNextFrame)
{
    ScriptLikeBehaviour& a = AttachToNew("a");
    ScriptLikeBehaviour& later = AttachToNew("later");
    later.SetEnabled(false);
    GameObject& host = MakeGameObject();
    a.onUpdate = [&] {
        later.SetEnabled(true);
        // The hook runs again in the second frame, and this check keeps it from attaching a second
        // behaviour.
        if (host.GetComponentCount() == 0)
            Attach(host, "added");
    };
    EXPECT_EQ(UpdatesOfNextFrame(), Calls{"a"});
    EXPECT_EQ(UpdatesOfNextFrame(), (Calls{"a", "later", "added"}));
}

TEST_F(BehaviourTest, LowerExecutionOrderRunsFirstWhateverTheEnablingOrder)
{
    // Both have the same history of leaving and entering, with zero entering first, so only the
    // order key -10 against 0 can put early in front.
    ScriptLikeBehaviour& zero = AttachToNew("zero", 0);
    ScriptLikeBehaviour& early = AttachToNew("early", -10);
    zero.SetEnabled(false);
    early.SetEnabled(false);
    zero.SetEnabled(true);
    early.SetEnabled(true);
    EXPECT_EQ(UpdatesOfNextFrame(), (Calls{"early", "zero"}));
}

TEST_F(BehaviourTest, ReactivatedGameObjectsBehavioursGoToTheEndOfTheirQueues)
{
    GameObject& first = MakeGameObject();
    Attach(first, "a");
    AttachToNew("b");
    first.Deactivate(0);
    EXPECT_EQ(UpdatesOfNextFrame(), Calls{"b"});
    first.Activate();
    EXPECT_EQ(UpdatesOfNextFrame(), (Calls{"b", "a"}));
}

TEST_F(BehaviourTest, BehaviourDestroyedDuringThePassIsNotCalled)
{
    ScriptLikeBehaviour& a = AttachToNew("a");
    GameObject& host = MakeGameObject();
    ScriptLikeBehaviour* doomed = &Attach(host, "doomed");
    AttachToNew("c");
    a.onUpdate = [&] {
        if (doomed == nullptr)
            return;
        // Taken off its game object before it is destroyed, so that host keeps no pointer to a
        // dead component. Clearing doomed afterwards makes a later run of the hook do nothing.
        host.RemoveComponentAtIndex(0);
        Object::DestroyAndFree(doomed);
        doomed = nullptr;
    };
    EXPECT_EQ(UpdatesOfNextFrame(), (Calls{"a", "c"}));
}

TEST_F(BehaviourTest, EnabledIsStoredAsOneAlignedByteAfterTheGameObject)
{
    ScriptLikeBehaviour& behaviour = AttachToNew("a");
    const TypeTree tree = storedtest::BuildTree(behaviour);
    EXPECT_EQ(storedtest::ChildFields(tree), (Calls{"m_GameObject:PPtr<GameObject>", "m_Enabled:UInt8"}));
    const TypeTreeEntry& enabled = tree.GetNode(storedtest::FindNode(tree, "m_Enabled", "UInt8"));
    // The alignment flag is masked out here and checked on its own in the next line, so a failure
    // shows which part of the flags differs.
    EXPECT_EQ(enabled.m_MetaFlag & ~kTransferAlignAfter, 0x101u);
    EXPECT_NE(enabled.m_MetaFlag & kTransferAlignAfter, 0u);

    behaviour.SetEnabled(false);
    dynamic_array<uint8_t> bytes = storedtest::WriteBytes(behaviour);
    ASSERT_EQ(bytes.size(), 16u); // reference 12, enabled 1, alignment 3
    EXPECT_EQ(bytes[12], 0);

    // Offset 12 is the byte right after the 12-byte reference. Setting it by hand shows that
    // reading restores the flag from the stored data, as the behaviour itself was disabled before.
    bytes[12] = 1;
    ASSERT_TRUE(storedtest::ReadBytes(behaviour, bytes));
    EXPECT_TRUE(behaviour.GetEnabled());
    // Reading changes only the flag; the behaviour enters its managers in OnPostLoad, so a loader
    // has to call that after the read.
    EXPECT_FALSE(behaviour.IsAddedToManager());
    behaviour.OnPostLoad(3);
    EXPECT_TRUE(behaviour.IsAddedToManager());
}
}
