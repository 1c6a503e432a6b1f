#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/Fixtures/ObjectFixtures.h"
#include "Runtime/Objects/Fixtures/TestClassTree.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/PostLoad/BehaviourExecutionOrder.h"
#include "Runtime/Serialize/PostLoad/PostLoadQueue.h"

namespace
{
using testtree::HookCall;
using testtree::HookLog;

constexpr int kConsistency = -1;

class PostLoadQueueTest : public testtree::ObjectTest
{
protected:
    void SetUp() override { HookLog().clear(); }
    void TearDown() override
    {
        testtree::PostLoadAction() = nullptr;
        SetBehaviourExecutionOrderQuery(nullptr);
        s_ExecutionOrders.clear();
        ObjectTest::TearDown();
    }

    static int ExecutionOrderOf(Object& behaviour) { return s_ExecutionOrders[behaviour.GetInstanceID()]; }

    static std::vector<InstanceID> LoggedIds()
    {
        std::vector<InstanceID> ids;
        for (const HookCall& call : HookLog())
            ids.push_back(call.id);
        return ids;
    }

    static inline std::map<InstanceID, int> s_ExecutionOrders;
    PostLoadQueue queue{kMemTempAlloc};
};

TEST(PostLoadQueueKinds, EachClassGoesToTheFirstMatchingKind)
{
    struct Case
    {
        ClassID classID;
        PostLoadQueue::Kind kind;
    };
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
    Object* transform = Make<testtree::Transform>();
    Object* gameObject = Make<testtree::GameObject>();
    Object* manager = Make<testtree::TagManager>();
    for (Object* object : {behaviour, material, transform, gameObject, manager})
        queue.Add(object);

    queue.PostLoadAll(4, false);
    EXPECT_EQ(LoggedIds(), (std::vector<InstanceID>{manager->GetInstanceID(), gameObject->GetInstanceID(),
                                                    transform->GetInstanceID(), material->GetInstanceID(),
                                                    behaviour->GetInstanceID()}));
    for (const HookCall& call : HookLog())
        EXPECT_EQ(call.mode, 4);
}

TEST_F(PostLoadQueueTest, ScriptBehavioursRunByExecutionOrderThenHigherIdFirst)
{
    Object* early = Make<testtree::MonoBehaviour>();
    Object* plainA = Make<testtree::MonoBehaviour>();
    Object* plainB = Make<testtree::MonoBehaviour>();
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
    queue.Add(second);
    queue.Add(first);
    queue.PostLoadAll(8, false);
    EXPECT_EQ(LoggedIds(), (std::vector<InstanceID>{second->GetInstanceID(), first->GetInstanceID()}));
}

TEST_F(PostLoadQueueTest, ConsistencyChecksPrecedeTheWakeUpsOfEachKind)
{
    Object* gameObject = Make<testtree::GameObject>();
    Object* camera = Make<testtree::Camera>();
    queue.Add(camera);
    queue.Add(gameObject);
    queue.PostLoadAll(4, true);
    const InstanceID go = gameObject->GetInstanceID(), cam = camera->GetInstanceID();
    EXPECT_EQ(HookLog(), (std::vector<HookCall>{{go, kConsistency}, {go, 4}, {cam, kConsistency}, {cam, 4}}));
}

TEST_F(PostLoadQueueTest, LoadedObjectsAreRegisteredThenWokenByAscendingId)
{
    Object* later = Object::Produce(kClassIDTransform, 9004, kMemBaseObject, kCreateObjectFromNonMainThread);
    Object* earlier = Object::Produce(kClassIDTransform, 9002, kMemBaseObject, kCreateObjectFromNonMainThread);
    Object* gameObject = Object::Produce(kClassIDGameObject, 9006, kMemBaseObject, kCreateObjectFromNonMainThread);
    queue.Reserve(3);
    for (Object* object : {later, earlier, gameObject})
        queue.Add(Track(object));
    EXPECT_EQ(PPtrBase::Dereference(9002), nullptr);

    queue.RegisterAll();
    EXPECT_EQ(PPtrBase::Dereference(9002), earlier);
    EXPECT_EQ(PPtrBase::Dereference(9004), later);

    queue.PostLoadAllById();
    EXPECT_EQ(HookLog(), (std::vector<HookCall>{{9006, 3}, {9002, 3}, {9004, 3}}));
}

TEST_F(PostLoadQueueTest, AnObjectDestroyedByAnEarlierHookIsSkipped)
{
    Object* gameObject = Make<testtree::GameObject>();
    Object* doomed = Make<testtree::Camera>();
    Object* survivor = Make<testtree::MeshFilter>();
    const InstanceID doomedID = doomed->GetInstanceID();
    testtree::PostLoadAction() = [&](Object& woken) {
        if (&woken == gameObject)
            Object::DestroyAndFree(doomed);
    };
    for (Object* object : {doomed, survivor, gameObject})
        queue.Add(object);

    queue.PostLoadAll(8, true);
    for (const HookCall& call : HookLog())
        EXPECT_NE(call.id, doomedID);
    EXPECT_EQ(HookLog().back(), (HookCall{survivor->GetInstanceID(), 8}));
}

TEST_F(PostLoadQueueTest, ClearEmptiesEveryKind)
{
    queue.Add(Make<testtree::Camera>());
    queue.Add(Make<testtree::TagManager>());
    queue.Clear();
    queue.PostLoadAll(4, false);
    EXPECT_TRUE(HookLog().empty());
}
}
