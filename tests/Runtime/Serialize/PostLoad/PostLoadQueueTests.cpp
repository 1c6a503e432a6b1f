/*
 * Checks which kind a class falls into and in what order a PostLoadQueue wakes its objects. The
 * tests create objects, add them in a deliberately unhelpful order, run the queue and compare the
 * calls recorded in HookLog() with the expected sequence. HookLog(), PostLoadAction() and the
 * execution-order query live outside the fixture, so SetUp and TearDown reset them; otherwise one
 * test's calls or callbacks would reach the next.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "Runtime/Objects/ActiveGameObjectLists.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/Fixtures/ObjectFixtures.h"
#include "Runtime/Objects/Fixtures/TestClassTree.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/PostLoad/BehaviourExecutionOrder.h"
#include "Runtime/Serialize/PostLoad/PostLoadQueue.h"

namespace
{
using testtree::HookCall;
using testtree::HookLog;

// Stands in HookCall's mode field for a consistency check, where a wake-up carries the mode it was
// run with (3, 4 or 8 here).
constexpr int kConsistency = -1;

class PostLoadQueueTest : public testtree::ObjectTest
{
protected:
    void SetUp() override { HookLog().clear(); }
    void TearDown() override
    {
        // The action captures locals of the test body by reference, and those are gone by now, so
        // it is dropped before the base class tears down.
        testtree::PostLoadAction() = nullptr;
        SetBehaviourExecutionOrderQuery(nullptr);
        s_ExecutionOrders.clear();
        ObjectTest::TearDown();
    }

    // Static, so that its address can serve as the plain function given to
    // SetBehaviourExecutionOrderQuery. An id without an entry gets 0, because operator[] inserts a
    // zero for it.
    static int ExecutionOrderOf(Object& behaviour) { return s_ExecutionOrders[behaviour.GetInstanceID()]; }

    // A game object as loading leaves it: active, but in no active-object list until its post-load.
    GameObject* MakeLoadedActiveGameObject()
    {
        // Only the source goes through SetActive; the clone takes over the flag by copying and so
        // gets no list entry. Calling SetActive on the returned object would spoil the tests that
        // watch for its entry.
        GameObject* source = Make<GameObject>();
        source->SetActive(true);
        GameObject* loaded = Make<GameObject>();
        source->CopyForClone(*loaded);
        return loaded;
    }

    static bool IsInActiveList(const GameObject& gameObject)
    {
        bool found = false;
        // The callback returns false on a match to end the walk. That matters because found is
        // overwritten at each visit: going on to another object would turn a match back into
        // false. The untagged list alone is searched, so a tagged object would not be found.
        GetActiveGameObjectLists()->untagged.ForEach([&](GameObject& listed) {
            found = &listed == &gameObject;
            return !found;
        });
        return found;
    }

    static std::vector<InstanceID> LoggedIds()
    {
        std::vector<InstanceID> ids;
        for (const HookCall& call : HookLog())
            ids.push_back(call.id);
        return ids;
    }

    static inline std::map<InstanceID, int> s_ExecutionOrders;
    // GoogleTest builds a new fixture for each test, so every test starts with an empty queue.
    PostLoadQueue queue{kMemTempAlloc};
};

TEST(PostLoadQueueKinds, EachClassGoesToTheFirstMatchingKind)
{
    struct Case
    {
        ClassID classID;
        PostLoadQueue::Kind kind;
    };
    // Specific kinds must win over the general ones: a Transform is a component too, yet belongs
    // in kTransforms and not in kOtherComponents. Ids that match nothing more specific, such as
    // 1011, end in kOtherObjects.
    for (const Case& c : {Case{kClassIDTransform, PostLoadQueue::kTransforms},
                          Case{kClassIDRectTransform, PostLoadQueue::kTransforms},
                          Case{kClassIDMonoBehaviour, PostLoadQueue::kScriptBehaviours},
                          Case{kClassIDGameObject, PostLoadQueue::kGameObjects},
                          Case{156, PostLoadQueue::kClassID156},
                          Case{kClassIDAnimator, PostLoadQueue::kAnimators},
                          Case{50, PostLoadQueue::kRigidbodies},
                          Case{kClassIDRigidbody, PostLoadQueue::kRigidbodies},
                          Case{223, PostLoadQueue::kClassID223},
                          Case{kClassIDCamera, PostLoadQueue::kOtherComponents},
                          Case{kClassIDMeshFilter, PostLoadQueue::kOtherComponents},
                          Case{kClassIDTagManager, PostLoadQueue::kGameManagers},
                          Case{kClassIDRenderSettings, PostLoadQueue::kGameManagers},
                          Case{kClassIDMaterial, PostLoadQueue::kOtherObjects},
                          Case{kClassIDEditorExtension, PostLoadQueue::kOtherObjects},
                          Case{1011, PostLoadQueue::kOtherObjects}})
    {
        EXPECT_EQ(PostLoadQueue::KindOfClass(c.classID), c.kind) << c.classID;
    }
}

TEST_F(PostLoadQueueTest, KindsWakeInOrderWhateverTheOrderOfAdding)
{
    Object* behaviour = Make<testtree::MonoBehaviour>();
    Object* material = Make<testtree::Material>();
    Object* transform = Make<testtree::RectTransform>();
    GameObject* gameObject = MakeLoadedActiveGameObject();
    Object* manager = Make<testtree::RenderSettings>();
    // The game object's own post-load enters it in the active list: it shows when it ran.
    std::vector<bool> gameObjectWokenBefore;
    // Runs once for each logged hook. The game object itself writes no log entry, so its place in
    // the order has to be seen through the active list.
    testtree::PostLoadAction() = [&](Object&) { gameObjectWokenBefore.push_back(IsInActiveList(*gameObject)); };
    // The cast gives the braced list a single element type; with a GameObject* among Object* the
    // loop would not compile.
    for (Object* object : {behaviour, material, transform, static_cast<Object*>(gameObject), manager})
        queue.Add(object);

    queue.PostLoadAll(4, false);
    EXPECT_EQ(LoggedIds(), (std::vector<InstanceID>{manager->GetInstanceID(), transform->GetInstanceID(),
                                                    material->GetInstanceID(), behaviour->GetInstanceID()}));
    // One entry per logged hook: false at the manager, true from the transform on. The game object
    // therefore woke after the manager and before the transform.
    EXPECT_EQ(gameObjectWokenBefore, (std::vector<bool>{false, true, true, true}));
    for (const HookCall& call : HookLog())
        EXPECT_EQ(call.mode, 4);
}

TEST_F(PostLoadQueueTest, ScriptBehavioursRunByExecutionOrderThenHigherIdFirst)
{
    Object* early = Make<testtree::MonoBehaviour>();
    Object* plainA = Make<testtree::MonoBehaviour>();
    Object* plainB = Make<testtree::MonoBehaviour>();
    // The two plain behaviours have no entry and so count as 0. With -100, early runs ahead of
    // them although it is added last.
    s_ExecutionOrders[early->GetInstanceID()] = -100;
    SetBehaviourExecutionOrderQuery(&ExecutionOrderOf);
    for (Object* object : {plainA, plainB, early})
        queue.Add(object);

    queue.PostLoadAll(8, false);
    // Run-time ids descend with creation, so plainA has the higher id.
    EXPECT_EQ(LoggedIds(), (std::vector<InstanceID>{early->GetInstanceID(), plainA->GetInstanceID(),
                                                    plainB->GetInstanceID()}));
}

TEST_F(PostLoadQueueTest, OtherKindsKeepTheOrderOfAdding)
{
    Object* first = Make<testtree::Camera>();
    Object* second = Make<testtree::Camera>();
    // Added against the order of creation. Sorting by higher id first, as script behaviours do,
    // would put first ahead and fail the test.
    queue.Add(second);
    queue.Add(first);
    queue.PostLoadAll(8, false);
    EXPECT_EQ(LoggedIds(), (std::vector<InstanceID>{second->GetInstanceID(), first->GetInstanceID()}));
}

TEST_F(PostLoadQueueTest, ConsistencyChecksPrecedeTheWakeUpsOfEachKind)
{
    Object* transform = Make<testtree::RectTransform>();
    Object* camera = Make<testtree::Camera>();
    queue.Add(camera);
    queue.Add(transform);
    queue.PostLoadAll(4, true);
    const InstanceID first = transform->GetInstanceID(), cam = camera->GetInstanceID();
    // The camera's check comes after the transform's wake-up, so the checks are made kind by kind
    // and not in one pass ahead of all wake-ups.
    EXPECT_EQ(HookLog(), (std::vector<HookCall>{{first, kConsistency}, {first, 4}, {cam, kConsistency}, {cam, 4}}));
}

// Loaded objects are queued either as they are, their id and class asked of them, or with the id
// and class their loader holds (the queue then never touches them): either way they are registered
// under their ids and woken kind by kind, by ascending id.
TEST_F(PostLoadQueueTest, LoadedObjectsAreRegisteredThenWokenByAscendingId)
{
    for (const bool heldByLoader : {false, true})
    {
        SCOPED_TRACE(heldByLoader ? "id and class held by the loader" : "id and class asked of the object");
        HookLog().clear();
        // Each pass has its own ids, 9002 to 9006 and then 9102 to 9106, so the null check before
        // RegisterAll cannot meet an object from the first pass.
        const InstanceID base = heldByLoader ? 9100 : 9000;
        // Objects produced this way already have their ids but cannot be looked up by them until
        // RegisterAll, which is what the null Dereference below confirms.
        Object* later = Object::Produce(kClassIDRectTransform, base + 4, kMemBaseObject, kCreateObjectFromNonMainThread);
        Object* earlier = Object::Produce(kClassIDRectTransform, base + 2, kMemBaseObject, kCreateObjectFromNonMainThread);
        Object* manager = Object::Produce(kClassIDRenderSettings, base + 6, kMemBaseObject, kCreateObjectFromNonMainThread);
        queue.Reserve(3);
        for (Object* object : {later, earlier, manager})
            if (heldByLoader)
                queue.Add(Track(object), object->GetInstanceID(), object->GetCachedClassID());
            else
                queue.Add(Track(object));
        EXPECT_EQ(PPtrBase::Dereference(base + 2), nullptr);

        queue.RegisterAll();
        EXPECT_EQ(PPtrBase::Dereference(base + 2), earlier);
        EXPECT_EQ(PPtrBase::Dereference(base + 4), later);
        EXPECT_EQ(PPtrBase::Dereference(base + 6), manager);

        queue.PostLoadAllById();
        // The ids were added as +4, +2, +6. The manager at +6 comes first because its kind
        // precedes transforms; ids decide only within a kind, giving +2 and then +4. The mode 3
        // comes from PostLoadAllById itself, which takes no argument.
        EXPECT_EQ(HookLog(), (std::vector<HookCall>{{base + 6, 3}, {base + 2, 3}, {base + 4, 3}}));
        // Both passes share the fixture's queue, so it is emptied before the next three objects go
        // in.
        queue.Clear();
    }
}

TEST_F(PostLoadQueueTest, AnObjectDestroyedByAnEarlierHookIsSkipped)
{
    Object* manager = Make<testtree::RenderSettings>();
    Object* doomed = Make<testtree::Camera>();
    Object* survivor = Make<testtree::MeshFilter>();
    // Copied now, since doomed is freed during the run and must not be read afterwards.
    const InstanceID doomedID = doomed->GetInstanceID();
    // Managers wake before components, so doomed is still waiting in the queue when it is
    // destroyed.
    testtree::PostLoadAction() = [&](Object& woken) {
        if (&woken == manager)
            Object::DestroyAndFree(doomed);
    };
    for (Object* object : {doomed, survivor, manager})
        queue.Add(object);

    // Checks are switched on so that the loop below covers both calls: neither a check nor a
    // wake-up may reach the freed object.
    queue.PostLoadAll(8, true);
    for (const HookCall& call : HookLog())
        EXPECT_NE(call.id, doomedID);
    // The survivor has the same kind as doomed and was added after it, so its wake-up shows that
    // skipping one object does not end the rest of that kind.
    EXPECT_EQ(HookLog().back(), (HookCall{survivor->GetInstanceID(), 8}));
}

TEST_F(PostLoadQueueTest, ClearEmptiesEveryKind)
{
    // A component and a manager fill two different kinds; if Clear missed either, its hook would
    // show up in the log.
    queue.Add(Make<testtree::Camera>());
    queue.Add(Make<testtree::RenderSettings>());
    queue.Clear();
    queue.PostLoadAll(4, false);
    EXPECT_TRUE(HookLog().empty());
}
}
