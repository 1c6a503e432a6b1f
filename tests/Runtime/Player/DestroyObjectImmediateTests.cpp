/*
 * Covers immediate destruction of game objects and components: the order of callbacks and freeing,
 * removal from the instance registry, batching, and the cases that are refused with a log message.
 * Components write what happens to them into a shared journal, and WatchFreeing adds an entry for
 * the moment of freeing, so a single comparison checks the whole sequence. Actions hooked into
 * deactivation let tests call the destroy function again while another call or a state change is
 * still running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fixtures/DeleteRecordLog.h"
#include "Fixtures/FakeScriptComponents.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "Runtime/Objects/Scene/Fixtures/SceneFixtures.h"
#include "Runtime/Objects/Services/AddComponent.h"
#include "Runtime/Objects/Services/DestroyObjectImmediate.h"

namespace
{
using namespace scenetest;

constexpr const char* kDestroyedTwice =
    "Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or OnDestroy.";

class DestroyObjectImmediateTest : public SceneTest
{
protected:
    void TearDown() override
    {
        // Both settings are global, so they are reset here, where it also happens when a test
        // stops early at a failed assertion.
        SetImmediateDestroyForbidden(false);
        SetScriptComponentAccess(nullptr);
        SceneTest::TearDown();
    }

    // Records "Freed" when the object leaves the registry.
    static void WatchFreeing(Object& object)
    {
        object.AddEventCallback([](void*, Object* sender, int kind) {
            if (kind == kObjectEventWillDestroy)
                Record(*sender, "Freed");
        }, nullptr);
    }

    // Takes an ID rather than a pointer, so it can be asked after the object has been freed.
    static bool IsRegistered(InstanceID id) { return GetInstanceIDMap().Find(id) != nullptr; }
};

TEST_F(DestroyObjectImmediateTest, HierarchyIsPreparedParentsFirstAndFreedChildrenFirst)
{
    GameObject& root = MakeNode("root");
    GameObject& child = MakeNode("child", &root);
    GameObject& grandchild = MakeNode("grandchild", &child);
    Light& rootLight = Attach<Light>(root);
    Light& childLight = Attach<Light>(child);
    Light& grandchildLight = Attach<Light>(grandchild);
    for (GameObject* gameObject : {&root, &child, &grandchild})
        gameObject->Activate();
    // IDs are collected up front because the references are unusable after the destroy call. Each
    // object adds three entries, itself, its transform and its light, so ids[0], ids[3] and ids[6]
    // are the game objects.
    std::vector<InstanceID> ids;
    for (GameObject* gameObject : {&root, &child, &grandchild})
    {
        WatchFreeing(*gameObject);
        ids.push_back(gameObject->GetInstanceID());
        for (int index = 0; index < gameObject->GetComponentCount(); ++index)
        {
            WatchFreeing(gameObject->GetComponentAtIndex(index));
            ids.push_back(gameObject->GetComponentAtIndex(index).GetInstanceID());
        }
    }
    const InstanceID rootLightID = rootLight.GetInstanceID(), childLightID = childLight.GetInstanceID();
    const InstanceID grandchildLightID = grandchildLight.GetInstanceID();
    const InstanceID rootTransform = root.FindTransformComponent()->GetInstanceID();
    const InstanceID childTransform = child.FindTransformComponent()->GetInstanceID();
    const InstanceID grandchildTransform = grandchild.FindTransformComponent()->GetInstanceID();
    // Drops what attaching and activating recorded, leaving only the entries of the destruction.
    Journal().clear();

    DestroyObjectImmediate(&root);
    // There are three passes over the hierarchy: deactivation from the deepest light up,
    // WillDestroy from the root down, then freeing from the deepest object up. Within one object
    // the components go first, in index order, and the game object last.
    const std::vector<JournalEntry> expected = {
        {grandchildLightID, "Deactivate 2"}, {childLightID, "Deactivate 2"},      {rootLightID, "Deactivate 2"},
        {rootLightID, "WillDestroy"},        {childLightID, "WillDestroy"},       {grandchildLightID, "WillDestroy"},
        {grandchildTransform, "Freed"},      {grandchildLightID, "Freed"},        {ids[6], "Freed"},
        {childTransform, "Freed"},           {childLightID, "Freed"},             {ids[3], "Freed"},
        {rootTransform, "Freed"},            {rootLightID, "Freed"},              {ids[0], "Freed"}};
    EXPECT_EQ(Journal(), expected);
    for (InstanceID id : ids)
        EXPECT_FALSE(IsRegistered(id)) << id;
    EXPECT_TRUE(LoggedMessages().empty());
}

// The list is reached through a function because the hook's lambda captures nothing and cannot
// hold a local one.
std::vector<std::string>& HookedNames()
{
    static std::vector<std::string> names;
    return names;
}

TEST_F(DestroyObjectImmediateTest, TheGlobalHookSeesEveryGameObjectParentsFirst)
{
    GameObject& root = MakeNode("root");
    GameObject& child = MakeNode("child", &root);
    MakeNode("grandchild", &child);
    MakeNode("second", &root);
    HookedNames().clear();
    GameObject::SetGlobalDestroyHook([](GameObject& gameObject) { HookedNames().push_back(gameObject.GetName()); });
    DestroyObjectImmediate(&root);
    // The hook is global and would also see the objects of later tests if it stayed set.
    GameObject::SetGlobalDestroyHook(nullptr);
    // The walk is depth first: "grandchild" comes before "second", although "second" is a direct
    // child of the root.
    EXPECT_EQ(HookedNames(), (std::vector<std::string> {"root", "child", "grandchild", "second"}));
}

// 150 children with their transforms and the root with its own: 302 objects, which leave in a
// full batch of 256 and one of the remaining 46, and are freed on the deleting thread.
TEST_F(DestroyObjectImmediateTest, AHierarchyIsFreedOnTheDeletingThreadInBatches)
{
    GameObject& root = MakeNode("root");
    std::vector<InstanceID> ids = {root.GetInstanceID(), root.FindTransformComponent()->GetInstanceID()};
    for (int i = 0; i < 150; ++i)
    {
        GameObject& child = MakeNode("child", &root);
        ids.push_back(child.GetInstanceID());
        ids.push_back(child.FindTransformComponent()->GetInstanceID());
    }
    playertest::DeleteRecordLog records;
    StartBatchDeleteThread();
    DestroyObjectImmediate(&root);
    // Checked while the delete thread is still running, since leaving the registry must not wait
    // for the memory to be released.
    for (InstanceID id : ids)
        EXPECT_FALSE(IsRegistered(id)) << "every object left the registry on the main thread";
    // The counts are read only after the thread has stopped, so it can no longer add to them. The
    // list closes with a 0 entry after the two batches.
    StopBatchDeleteThread();
    EXPECT_EQ((std::vector<uint32_t> {256, 46, 0}), records.Counts());
}

TEST_F(DestroyObjectImmediateTest, DestroyingAGameObjectFromItsOwnCallbacksIsRefused)
{
    GameObject& gameObject = MakeNode("node");
    Attach<Light>(gameObject);
    gameObject.Activate();
    // Runs while the outer call is deactivating the light, so the inner call finds the object
    // busy. Only the inner call is refused: one message is logged and the outer call still removes
    // the object.
    DeactivateAction() = [&](Behaviour&, int) { DestroyObjectImmediate(&gameObject); };
    const InstanceID id = gameObject.GetInstanceID();
    DestroyObjectImmediate(&gameObject);
    EXPECT_EQ(LoggedMessages(), std::vector<std::string>{"Cannot destroy GameObject while it is being activated or deactivated."});
    EXPECT_FALSE(IsRegistered(id));

    GameObject& other = MakeNode("other");
    // The object is already marked as being destroyed, so the call logs the repeated-destroy
    // message and leaves it in the registry.
    other.PrepareForDestroy();
    LoggedMessages().clear();
    DestroyObjectImmediate(&other);
    EXPECT_EQ(LoggedMessages(), std::vector<std::string>{kDestroyedTwice});
    EXPECT_TRUE(IsRegistered(other.GetInstanceID()));
}

TEST_F(DestroyObjectImmediateTest, ForbiddenDuringPhysicsAndAnimationCallbacks)
{
    GameObject& gameObject = MakeNode("node");
    Light& light = Attach<Light>(gameObject);
    SetImmediateDestroyForbidden(true);
    DestroyObjectImmediate(&light);
    DestroyObjectImmediate(&gameObject);
    EXPECT_EQ(LoggedMessages(), (std::vector<std::string>{
        "Destroying components immediately is not permitted during physics trigger/contact, animation event callbacks or "
        "OnValidate. You must use Destroy instead.",
        "Destroying GameObjects immediately is not permitted during physics trigger/contact, animation event callbacks or "
        "OnValidate. You must use Destroy instead."}));
    // Neither call removed anything: the Transform and the light are both still there.
    EXPECT_EQ(gameObject.GetComponentCount(), 2);
}

TEST_F(DestroyObjectImmediateTest, ComponentIsDeactivatedToldAndRemovedBeforeItIsFreed)
{
    GameObject& gameObject = MakeNode("node");
    // A second component on the same object, there to hear that the light was removed.
    MeshFilter& listener = Attach<MeshFilter>(gameObject);
    Light& light = Attach<Light>(gameObject);
    gameObject.Activate();
    WatchFreeing(light);
    const InstanceID id = light.GetInstanceID();
    Journal().clear();
    DestroyObjectImmediate(&light);
    // The notice to the remaining components comes after the light has been told and before it is
    // freed. Destroying a single component passes 1 to the deactivation, where destroying the
    // hierarchy passed 2.
    EXPECT_EQ(Journal(), (std::vector<JournalEntry>{{id, "Deactivate 1"},
                                                    {id, "WillDestroy"},
                                                    {listener.GetInstanceID(), "Message OnDidRemoveComponent (unlisted)"},
                                                    {id, "Freed"}}));
    EXPECT_EQ(gameObject.GetComponentCount(), 2);
}

TEST_F(DestroyObjectImmediateTest, DetachedComponentIsToldAndFreed)
{
    Light& light = *Make<Light>();
    const InstanceID id = light.GetInstanceID();
    DestroyObjectImmediate(&light);
    // Without a game object there is no deactivation and nobody to notify. Freeing is not watched
    // here, so the registry lookup below confirms it.
    EXPECT_EQ(Journal(), (std::vector<JournalEntry>{{id, "WillDestroy"}}));
    EXPECT_FALSE(IsRegistered(id));
    // Null is an accepted argument, and the call simply has to return.
    DestroyObjectImmediate(nullptr);
}

TEST_F(DestroyObjectImmediateTest, ComponentOfABusyGameObjectStays)
{
    GameObject& gameObject = MakeNode("node");
    Light& light = Attach<Light>(gameObject);
    Camera& camera = Attach<Camera>(gameObject);
    gameObject.Activate();
    DeactivateAction() = [&](Behaviour& deactivated, int) {
        // Limits the attempt to the light's deactivation, so exactly one message is expected even
        // if the camera is deactivated as well.
        if (&deactivated == &light)
            DestroyObjectImmediate(&camera);
    };
    gameObject.SetActive(false);
    EXPECT_EQ(LoggedMessages(), std::vector<std::string>{"Cannot destroy Component while GameObject is being activated or deactivated."});
    // The camera keeps its place after the Transform at 0 and the light at 1.
    EXPECT_EQ(gameObject.GetComponentIndex(&camera), 2);
}

TEST_F(DestroyObjectImmediateTest, TransformGoesOnlyWithTheSkipFlagAndRectTransformNever)
{
    GameObject& gameObject = MakeNode("Node");
    Component& transform = *gameObject.FindTransformComponent();
    DestroyObjectImmediate(&transform);
    EXPECT_EQ(LoggedMessages(), std::vector<std::string>{
        "Can't destroy Transform component of 'Node'. If you want to destroy the game object, please call 'Destroy' on the "
        "game object instead. Destroying the transform component is not allowed."});
    // Skipping the dependency check lifts the refusal for a plain Transform and leaves the object
    // with no components. The same flag does not help with the RectTransform below.
    DestroyObjectImmediate(&transform, kDestroyObjectSkipDependencyCheck);
    EXPECT_EQ(gameObject.GetComponentCount(), 0);

    GameObject& panel = MakeGameObject("Panel");
    RectTransform& rect = Attach<RectTransform>(panel);
    LoggedMessages().clear();
    DestroyObjectImmediate(&rect, kDestroyObjectSkipDependencyCheck);
    EXPECT_EQ(LoggedMessages(), std::vector<std::string>{
        "Can't destroy RectTransform component of 'Panel'. If you want to destroy the game object, please call 'Destroy' on "
        "the game object instead. Destroying the RectTransform component is not allowed."});
    EXPECT_EQ(panel.GetComponentCount(), 1);
}

TEST_F(DestroyObjectImmediateTest, RequiredComponentStaysUnlessAnotherOfItsKindRemains)
{
    GameObject& gameObject = MakeGameObject("Eye");
    Component* camera = AddComponent(gameObject, kClassIDCamera, nullptr, nullptr);
    AddComponent(gameObject, kClassIDGUILayer, nullptr, nullptr);
    EngineString reason;
    // The query gives the same reason that the destroy call then logs, so callers can ask first
    // without triggering a message.
    EXPECT_FALSE(CanRemoveComponent(*camera, &reason));
    EXPECT_EQ(reason, "Can't remove Camera because GUILayer depends on it");
    DestroyObjectImmediate(camera);
    EXPECT_EQ(LoggedMessages(), std::vector<std::string>{"Can't remove Camera because GUILayer depends on it"});

    // Attached through the fixture, because AddComponent would refuse a second Camera. With two of
    // them the GUILayer stays satisfied when one goes.
    Camera& second = Attach<Camera>(gameObject);
    EXPECT_TRUE(CanRemoveComponent(*camera, &reason));
    // The string still held the earlier refusal, so success has to clear it.
    EXPECT_TRUE(reason.empty());
    DestroyObjectImmediate(camera);
    EXPECT_EQ(gameObject.FindComponentByExactClassID(kClassIDCamera), &second);
}

TEST_F(DestroyObjectImmediateTest, ScriptWhoseDestroyHasStartedIsNotDestroyedAgain)
{
    FakeScriptComponents scripts;
    SetScriptComponentAccess(&scripts);
    FakeScriptClass mover("Mover");
    GameObject& gameObject = MakeGameObject("Host");
    Component* script = AddComponent(gameObject, kClassIDMonoBehaviour, Handle(mover), nullptr);
    ASSERT_NE(script, nullptr);
    // Makes the fake script layer report that this script's destroy callback has already begun,
    // which the destroy call must respect.
    scripts.willDestroyStarted.push_back(script->GetInstanceID());
    DestroyObjectImmediate(script);
    EXPECT_EQ(LoggedMessages(), std::vector<std::string>{kDestroyedTwice});
    // The script stays in place, at index 0 because it brought no Transform with it.
    EXPECT_EQ(gameObject.GetComponentIndex(script), 0);
}
}
