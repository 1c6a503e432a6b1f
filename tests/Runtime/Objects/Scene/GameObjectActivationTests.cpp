/*
 * Checks when a game object counts as active in its hierarchy and what activation does to its
 * components, to the lists of active objects and to the event mask. The tests build small
 * hierarchies, often clear the journal once set-up is done, and then compare the recorded events
 * or list members in exact order. An object's own flag and its state in the hierarchy are asserted
 * separately because they can differ.
 */
#include <gtest/gtest.h>

#include "Fixtures/FieldDictionaryTransfer.h"
#include "Fixtures/SceneFixtures.h"
#include "Runtime/Objects/ActiveGameObjectLists.h"

namespace
{
using namespace scenetest;
using GameObjectActivationTest = SceneTest;

std::vector<GameObject*> Members(const ActiveGameObjectList& list)
{
    std::vector<GameObject*> members;
    // Returning true lets ForEach go on to the next object. The vector keeps the list's order,
    // which the tests compare.
    list.ForEach([&](GameObject& gameObject) {
        members.push_back(&gameObject);
        return true;
    });
    return members;
}

TEST_F(GameObjectActivationTest, WithoutTransformActiveInHierarchyIsTheOwnFlagUnlessPersistent)
{
    GameObject& plain = MakeGameObject("plain");
    EXPECT_FALSE(plain.IsActiveInHierarchy());
    plain.Activate();
    EXPECT_TRUE(plain.IsActiveInHierarchy());

    GameObject& stored = MakeGameObject("stored");
    stored.SetIsPersistent(true);
    // A persistent object takes the flag but stays inactive in the hierarchy, even with no parent
    // to hold it back.
    stored.Activate();
    EXPECT_TRUE(stored.IsActive());
    EXPECT_FALSE(stored.IsActiveInHierarchy());
    stored.SetIsPersistent(false);
}

TEST_F(GameObjectActivationTest, ChildOfInactiveParentWaitsForTheParent)
{
    GameObject& parent = MakeNode("parent");
    GameObject& child = MakeNode("child", &parent);
    Camera& childCamera = Attach<Camera>(child);
    Camera& parentCamera = Attach<Camera>(parent);
    Journal().clear();

    // Only the child's own flag changes here. With the parent inactive no component is woken,
    // hence the empty journal.
    child.Activate();
    EXPECT_TRUE(child.IsActive());
    EXPECT_FALSE(child.IsActiveInHierarchy());
    EXPECT_TRUE(Journal().empty());

    // One call wakes both levels, and each camera hears it exactly once.
    parent.Activate();
    EXPECT_TRUE(child.IsActiveInHierarchy());
    EXPECT_EQ(EventsOf(childCamera), std::vector<std::string>{"PostLoad 8"});
    EXPECT_EQ(EventsOf(parentCamera), std::vector<std::string>{"PostLoad 8"});
}

TEST_F(GameObjectActivationTest, DeactivationReachesDescendantsBeforeTheObjectsOwnComponents)
{
    GameObject& root = MakeNode("root");
    GameObject& middle = MakeNode("middle", &root);
    GameObject& leaf = MakeNode("leaf", &middle);
    GameObject& sibling = MakeNode("sibling", &root);
    Light& rootLight = Attach<Light>(root);
    Camera& rootCamera = Attach<Camera>(root);
    Light& middleLight = Attach<Light>(middle);
    Light& leafLight = Attach<Light>(leaf);
    Light& siblingLight = Attach<Light>(sibling);
    // Goes from the root down, so each object is activated under a parent that is already active.
    for (GameObject* gameObject : {&root, &middle, &leaf, &sibling})
        gameObject->Activate();
    Journal().clear();

    root.SetActive(false);
    // Depth first, siblings in order, an object's own components last: leaf, middle, sibling, then
    // the root's light and camera in the order they were attached.
    const std::vector<JournalEntry> expected = {
        {leafLight.GetInstanceID(), "Deactivate 0"},   {middleLight.GetInstanceID(), "Deactivate 0"},
        {siblingLight.GetInstanceID(), "Deactivate 0"}, {rootLight.GetInstanceID(), "Deactivate 0"},
        {rootCamera.GetInstanceID(), "Deactivate 0"}};
    EXPECT_EQ(Journal(), expected);
    EXPECT_FALSE(leaf.IsActiveInHierarchy());
    // The pass changes the descendants' state in the hierarchy, not their own flags.
    EXPECT_TRUE(leaf.IsActive());
}

TEST_F(GameObjectActivationTest, AComponentCannotStartANestedPassFromItsDeactivation)
{
    GameObject& parent = MakeNode("parent");
    GameObject& child = MakeNode("child", &parent);
    Attach<Light>(child);
    parent.Activate();
    child.Activate();
    // Runs once, when the child's light is deactivated within the parent's pass. Of the three
    // calls two are reported as refused; the child's own flag is still set when SetActive(true) is
    // called, as only the parent's was cleared.
    DeactivateAction() = [&](Behaviour&, int) {
        child.SetActive(true);
        child.Deactivate(0);
        parent.Activate();
    };

    parent.SetActive(false);
    EXPECT_EQ(LoggedMessages(), std::vector<std::string>(2, "GameObject is already being activated or deactivated."));
    EXPECT_FALSE(child.IsActiveInHierarchy());
    EXPECT_FALSE(child.IsActive()) << "the flag is cleared even though the nested pass was refused";

    // After the pass, hooks may activate and deactivate freely.
    DeactivateAction() = nullptr;
    // Cleared so that the final check sees only what the two calls below log.
    LoggedMessages().clear();
    child.SetActive(true);
    parent.SetActive(true);
    EXPECT_TRUE(child.IsActiveInHierarchy());
    EXPECT_TRUE(LoggedMessages().empty());
}

TEST_F(GameObjectActivationTest, ActiveObjectsJoinTheirListInOrderAndLeaveWhenDeactivated)
{
    const ActiveGameObjectLists& lists = *GetActiveGameObjectLists();
    GameObject& first = MakeGameObject("first");
    GameObject& second = MakeGameObject("second");
    GameObject& tagged = MakeGameObject("tagged");
    tagged.SetTag(5);
    for (GameObject* gameObject : {&first, &second, &tagged})
        gameObject->Activate();
    EXPECT_EQ(Members(lists.untagged), (std::vector<GameObject*>{&first, &second}));
    EXPECT_EQ(Members(lists.tagged), std::vector<GameObject*>{&tagged});

    // Tagging an active object moves it at once: it leaves the untagged list and joins the tagged
    // one at the end, behind the object already there.
    first.SetTag(7);
    EXPECT_EQ(Members(lists.untagged), std::vector<GameObject*>{&second});
    EXPECT_EQ(Members(lists.tagged), (std::vector<GameObject*>{&tagged, &first}));

    tagged.SetActive(false);
    EXPECT_EQ(Members(lists.tagged), std::vector<GameObject*>{&first});
    // Destroying an active object takes it off its list too, so no pointer to freed memory stays
    // behind.
    Object::DestroyAndFree(&first);
    EXPECT_TRUE(lists.tagged.IsEmpty());
}

TEST_F(GameObjectActivationTest, PostLoadMakesALoadedActiveObjectFindableWithItsEventMask)
{
    Light& light = *Make<Light>();
    light.eventMask = 16;
    GameObject& loaded = MakeGameObject("");
    FieldDictionary fields = {{"m_Component", std::vector<std::pair<int32_t, PPtr<Component>>>{{kClassIDLight, PPtr<Component>(light.GetInstanceID())}}},
                              {"m_Tag", uint16_t(3)},
                              {"m_IsActive", true}};
    FieldDictionaryReader reader(fields, 4);
    loaded.TransferFields(reader);
    // The light is not read from stored fields here, so its reference to the game object has to be
    // set by hand.
    light.SetGameObjectInternal(&loaded);
    // Reading the active flag does not list the object; that waits for OnPostLoad.
    EXPECT_TRUE(GetActiveGameObjectLists()->tagged.IsEmpty());

    loaded.OnPostLoad(3);
    EXPECT_EQ(Members(GetActiveGameObjectLists()->tagged), std::vector<GameObject*>{&loaded});
    // 16 is the mask of the light, the only component.
    EXPECT_EQ(loaded.GetEventMask(), 16u);
}

TEST_F(GameObjectActivationTest, RefreshActivationFollowsANewParent)
{
    GameObject& inactiveParent = MakeNode("inactive parent");
    GameObject& child = MakeNode("child");
    Light& light = Attach<Light>(child);
    child.Activate();
    Journal().clear();

    // The new parent was never activated, so the child must become inactive under it. The light
    // hears of this once over SetParent and RefreshActivation together.
    static_cast<Transform*>(child.FindTransformComponent())->SetParent(static_cast<Transform*>(inactiveParent.FindTransformComponent()));
    child.RefreshActivation();
    EXPECT_FALSE(child.IsActiveInHierarchy());
    EXPECT_EQ(EventsOf(light), std::vector<std::string>{"Deactivate 0"});
}
}
