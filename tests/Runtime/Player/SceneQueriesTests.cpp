/*
 * Checks the scene-wide services: broadcasting a message, finding objects by tag, finding
 * components by class or script, and building descriptions and hierarchy paths. The fixture
 * installs fake script components for the whole test, and the broadcast test replaces the global
 * message table, which the teardown restores. Handlers and callbacks leave their traces in the
 * shared journal, from which the broadcast test counts its receivers.
 */
#include <gtest/gtest.h>

#include "Fixtures/FakeScriptComponents.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Objects/Scene/Fixtures/SceneFixtures.h"
#include "Runtime/Objects/Services/AddComponent.h"
#include "Runtime/Objects/Services/DestroyObjectImmediate.h"
#include "Runtime/Objects/Services/SceneQueries.h"

namespace
{
using namespace scenetest;

class SceneQueriesTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        SetScriptComponentAccess(&m_Scripts);
    }
    // Undoes the setup in reverse order. The script access points at a member of this fixture, so
    // it is cleared before the fixture is destroyed; the standard table is put back because a test
    // may have built its own.
    void TearDown() override
    {
        SetScriptComponentAccess(nullptr);
        InstallStandardMessageTable();
        SceneTest::TearDown();
    }

    FakeScriptComponents m_Scripts;
};

// The message handler is a plain function with no link to the test, so its targets reach it
// through this list.
std::vector<GameObject*> s_Doomed;

// A light that hears the broadcast destroys every game object still waiting for it.
void DestroyTheOthers(Object* receiver, int, MessageData*)
{
    Record(*receiver, "heard");
    GameObject* own = static_cast<Component*>(receiver)->GetGameObjectPtr();
    for (GameObject* gameObject : s_Doomed)
    {
        // Destroying its own game object would remove the receiver while its handler is still
        // running.
        if (gameObject != own)
            DestroyObjectImmediate(gameObject);
    }
    // Most of these pointers are now dangling, so the list must not be walked again.
    s_Doomed.clear();
}

TEST_F(SceneQueriesTest, BroadcastSkipsInactiveObjectsAndThoseDestroyedOnTheWay)
{
    // A fresh table is created, filled and only then built, so the quit message reaches lights
    // through this one handler.
    CreateMessageDispatchTable();
    GetMessageDispatchTable()->RegisterHandler(kClassIDLight, kOnApplicationQuit, &DestroyTheOthers, 0);
    BuildMessageDispatchTable();

    GameObject& sleeping = MakeGameObject("sleeping");
    // This object is never activated, so its light must be passed over.
    Light& sleepingLight = Attach<Light>(sleeping);
    for (const char* name : {"a", "b", "c"})
    {
        GameObject& gameObject = MakeGameObject(name);
        Attach<Light>(gameObject);
        gameObject.Activate();
        s_Doomed.push_back(&gameObject);
    }
    // Drops whatever the setup above has recorded, so that only the broadcast is counted.
    Journal().clear();
    MessageData none;
    SendMessageToEveryActiveGameObject(kOnApplicationQuit, &none);

    size_t heard = 0;
    for (const JournalEntry& entry : Journal())
        heard += entry.event == "heard";
    EXPECT_EQ(heard, 1u) << "the first receiver destroyed the others before their turn";
    EXPECT_TRUE(EventsOf(sleepingLight).empty()) << "inactive objects hear nothing";
}

TEST_F(SceneQueriesTest, TaggedObjectsAreFoundInJoiningOrder)
{
    GameObject& late = MakeGameObject("late");
    GameObject& early = MakeGameObject("early");
    GameObject& other = MakeGameObject("other");
    GameObject& inactive = MakeGameObject("inactive");
    for (GameObject* gameObject : {&late, &early, &inactive})
        gameObject->SetTag(5);
    other.SetTag(6);
    // Activation order decides the result: "late" was created and tagged first but is activated
    // after "early", so it comes second. "other" has another tag and "inactive" is never
    // activated, so neither is found.
    early.Activate();
    other.Activate();
    late.Activate();
    std::vector<GameObject*> found;
    FindGameObjectsWithTag(5, found);
    EXPECT_EQ(found, (std::vector<GameObject*>{&early, &late}));
}

TEST_F(SceneQueriesTest, ComponentIsFoundUpTheParents)
{
    GameObject& root = MakeNode("root");
    GameObject& middle = MakeNode("middle", &root);
    GameObject& leaf = MakeNode("leaf", &middle);
    Light& rootLight = Attach<Light>(root);
    EXPECT_EQ(FindComponentInParentsByExactClassID(leaf, kClassIDLight), &rootLight);
    // The search goes upwards and stops at the nearest match, so this light now hides the one on
    // the root.
    Light& middleLight = Attach<Light>(middle);
    EXPECT_EQ(FindComponentInParentsByExactClassID(leaf, kClassIDLight), &middleLight);
    EXPECT_EQ(FindComponentInParentsByExactClassID(leaf, kClassIDCamera), nullptr);
    // Unlike MakeNode, this makes an object without a transform. The search then finds nothing,
    // not even the light on the object itself.
    GameObject& bare = MakeGameObject("bare");
    Attach<Light>(bare);
    EXPECT_EQ(FindComponentInParentsByExactClassID(bare, kClassIDLight), nullptr) << "no transform, no search";
}

TEST_F(SceneQueriesTest, ComponentsAreFoundByEngineClassOrScriptClass)
{
    FakeScriptClass base("Mover");
    FakeScriptClass derived("Jumper");
    // Links the two script classes, so a search for the base class finds the derived component.
    derived.base = &base;
    GameObject& gameObject = MakeNode("node");
    BoxCollider& box = Attach<BoxCollider>(gameObject);
    Component* jumper = AddComponent(gameObject, kClassIDMonoBehaviour, Handle(derived), nullptr);
    // An engine class also matches its subclasses: the box is found as a collider.
    EXPECT_EQ(FindComponentOfClassOrScript(gameObject, kClassIDCollider, nullptr), &box);
    EXPECT_EQ(FindComponentOfClassOrScript(gameObject, kClassIDMonoBehaviour, Handle(base)), jumper);
    // For script components the class id alone is not enough; without a script class nothing is
    // found, although the jumper is there.
    EXPECT_EQ(FindComponentOfClassOrScript(gameObject, kClassIDMonoBehaviour, nullptr), nullptr);
}

TEST_F(SceneQueriesTest, DescriptionsNameTheObjectAndItsType)
{
    FakeScriptClass mover("Mover");
    mover.nameSpace = "Game.Motion";
    GameObject& gameObject = MakeNode("Hero");
    Light& light = Attach<Light>(gameObject);
    Component* script = AddComponent(gameObject, kClassIDMonoBehaviour, Handle(mover), nullptr);
    EXPECT_EQ(GetObjectDescription(nullptr), "null");
    // Engine types are shown with the engine's namespace, script components with the namespace and
    // name of their own class. A component is named after its game object.
    EXPECT_EQ(GetObjectDescription(&light), "Hero (QuorlEngine.Light)");
    EXPECT_EQ(GetObjectDescription(&gameObject), "Hero (QuorlEngine.GameObject)");
    EXPECT_EQ(GetObjectDescription(script), "Hero (Game.Motion.Mover)");
}

TEST_F(SceneQueriesTest, HierarchyPathRunsFromTheRootDown)
{
    GameObject& root = MakeNode("World");
    GameObject& middle = MakeNode("Level", &root);
    GameObject& leaf = MakeNode("Door", &middle);
    Light& light = Attach<Light>(leaf);
    EXPECT_EQ(GetHierarchyPath(leaf), "World/Level/Door");
    // A component has the same path as the game object it sits on.
    EXPECT_EQ(GetHierarchyPath(light), "World/Level/Door");
    EXPECT_EQ(FormatHierarchyPathForMessage(light), "Scene hierarchy path \"World/Level/Door\"");

    GameObject& bare = MakeGameObject("bare");
    // An asset: this suite registers the engine's texture class.
    ::Texture2D& texture = *Make<::Texture2D>();
    EXPECT_EQ(GetHierarchyPath(bare), "");
    EXPECT_EQ(GetHierarchyPath(texture), "");
    EXPECT_EQ(FormatHierarchyPathForMessage(texture), "");
}
}
