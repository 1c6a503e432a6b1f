/*
 * Checks how a game object keeps its component list through adding, removal, lookup, storing and
 * repair. Some tests attach components directly and read the journal. Others use Load to read a
 * stored list, set the components' back references with LinkBack or by hand, and then run
 * CheckConsistency or OnPostLoad. Repairs are judged by the list that remains, in order, and
 * mostly by the exact messages logged.
 */
#include <gtest/gtest.h>

#include "Fixtures/FieldDictionaryTransfer.h"
#include "Fixtures/SceneFixtures.h"
#include "Runtime/Objects/ObjectLookup.h"

namespace
{
using namespace scenetest;
using StoredComponents = std::vector<std::pair<int32_t, PPtr<Component>>>;

class GameObjectComponentsTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // The adder is set on the class, not on one object, so TearDown clears it again. The
        // consistency check needs it to make a missing transform.
        GameObject::SetComponentAdder(&AddTransform);
    }
    void TearDown() override
    {
        GameObject::SetComponentAdder(nullptr);
        SceneTest::TearDown();
    }

    // Makes whatever class is asked for, despite the name. The cast is unchecked, so classID must
    // name a component class.
    static Component* AddTransform(GameObject& gameObject, ClassID classID)
    {
        Component* component = static_cast<Component*>(Object::Produce(classID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        gameObject.AddComponentInternal(component);
        return component;
    }

    // A game object read from stored fields naming these components.
    GameObject& Load(const StoredComponents& components, int16_t version = 4)
    {
        // The stored flag is false, so loading does not activate the object. Only the list, the
        // name and this flag are given; the version decides how they are read.
        FieldDictionary fields = {{"m_Component", components}, {"m_Name", std::string("loaded")}, {"m_IsActive", false}};
        GameObject& gameObject = MakeGameObject("");
        FieldDictionaryReader reader(fields, version);
        gameObject.TransferFields(reader);
        return gameObject;
    }

    // Loaded components carry their own reference back to the game object.
    static void LinkBack(GameObject& gameObject, std::initializer_list<Component*> components)
    {
        for (Component* component : components)
            component->SetGameObjectInternal(&gameObject);
    }

    // A component that is on no game object yet, for tests that set up the list entry and the back
    // reference separately.
    template<class T>
    T& Loose()
    {
        return *Make<T>();
    }

    // A stored entry pairs the class ID with a reference by instance ID. The class ID can still
    // name the component in a message when the reference resolves to nothing.
    static std::pair<int32_t, PPtr<Component>> Entry(const Component& component)
    {
        return {component.GetClassID(), PPtr<Component>(component.GetInstanceID())};
    }

    // GetComponentAtIndex returns a reference, so use this only once entries that cannot be
    // resolved have been dropped from the list.
    static std::vector<Component*> ComponentsOf(const GameObject& gameObject)
    {
        std::vector<Component*> components;
        for (int index = 0; index < gameObject.GetComponentCount(); ++index)
            components.push_back(&gameObject.GetComponentAtIndex(index));
        return components;
    }
};

TEST_F(GameObjectComponentsTest, AddingLinksTheComponentAndWakesItByActivity)
{
    GameObject& gameObject = MakeGameObject("host");
    gameObject.SetHideFlags(4);
    Light& asleep = Attach<Light>(gameObject);
    EXPECT_EQ(asleep.GetGameObjectPtr(), &gameObject);
    EXPECT_EQ(asleep.GetHideFlags(), 4);
    // On an inactive host the component still gets its post-load call, with mode 0; on an active
    // one the mode is 8.
    EXPECT_EQ(EventsOf(asleep), std::vector<std::string>{"PostLoad 0"});

    gameObject.Activate();
    Camera& awake = Attach<Camera>(gameObject);
    EXPECT_EQ(EventsOf(awake), std::vector<std::string>{"PostLoad 8"});
    EXPECT_STREQ(awake.GetName(), "host");
    // A component has no name of its own: reading and setting it both go through to the game
    // object.
    awake.SetName("renamed");
    EXPECT_STREQ(gameObject.GetName(), "renamed");
    // Hide flags are handed on when a component is added and again whenever the host's flags
    // change, so the light goes from 4 to 1.
    gameObject.SetHideFlags(1);
    EXPECT_EQ(asleep.GetHideFlags(), 1);
}

TEST_F(GameObjectComponentsTest, EventMaskIsTheOrOfAllAndEveryComponentHearsAChange)
{
    GameObject& gameObject = MakeGameObject("host");
    Light& first = Loose<Light>();
    first.eventMask = 8;
    gameObject.AddComponentInternal(&first);
    Camera& second = Loose<Camera>();
    second.eventMask = 2;
    gameObject.AddComponentInternal(&second);
    // 8 | 2 = 10.
    EXPECT_EQ(gameObject.GetEventMask(), 10u);
    // Adding the first component takes the mask from 0 to 8, and it hears that before its own
    // post-load. Adding the second takes the mask to 10, and both are told, the new one again
    // ahead of its post-load.
    EXPECT_EQ(EventsOf(first), (std::vector<std::string>{"Mask 8", "PostLoad 0", "Mask 10"}));
    EXPECT_EQ(EventsOf(second), (std::vector<std::string>{"Mask 10", "PostLoad 0"}));

    Journal().clear();
    Attach<Light>(gameObject); // mask 0: no change, nobody told
    EXPECT_EQ(EventsOf(first), std::vector<std::string>{});
    // Index 1 is the camera with mask 2. What remains is 8 from the first light and 0 from the
    // last, so the mask falls back to 8.
    gameObject.RemoveComponentAtIndex(1);
    EXPECT_EQ(gameObject.GetEventMask(), 8u);
    EXPECT_EQ(EventsOf(first), std::vector<std::string>{"Mask 8"});
}

TEST_F(GameObjectComponentsTest, RemovalIsAnnouncedAfterTheEntryIsGone)
{
    GameObject& gameObject = MakeGameObject("host");
    MeshFilter& listener = Attach<MeshFilter>(gameObject);
    Light& light = Attach<Light>(gameObject);
    Journal().clear();
    gameObject.RemoveComponentAtIndex(gameObject.GetComponentIndex(&light));
    EXPECT_EQ(light.GetGameObjectPtr(), nullptr);
    // RecordMessage looks the component up while the message is being handled, so "(unlisted)"
    // shows that the entry had already left the list.
    EXPECT_EQ(EventsOf(listener), std::vector<std::string>{"Message OnDidRemoveComponent (unlisted)"});
    // Removal only unlinks the component. It still exists, so the test frees it.
    Object::DestroyAndFree(&light);
}

TEST_F(GameObjectComponentsTest, LookupsByClassFollowDerivation)
{
    GameObject& gameObject = MakeNode("host");
    BoxCollider& box = Attach<BoxCollider>(gameObject);
    MeshCollider& mesh = Attach<MeshCollider>(gameObject);
    // Two components match; the one added first is returned.
    EXPECT_EQ(gameObject.FindComponentDerivedFrom(kClassIDCollider), &box);
    EXPECT_EQ(gameObject.FindComponentByExactClassID(kClassIDMeshCollider), &mesh);
    // The exact lookup does not accept derived classes, although two colliders are present.
    EXPECT_EQ(gameObject.FindComponentByExactClassID(kClassIDCollider), nullptr);
    EXPECT_EQ(gameObject.CountComponentsDerivedFrom(kClassIDCollider), 2);
    // The node's transform holds index 0 and the box index 1.
    EXPECT_EQ(gameObject.GetComponentIndex(&mesh), 2);
    EXPECT_EQ(gameObject.FindTransformComponent(), &gameObject.GetComponentAtIndex(0));
    // Conflicts are matched by derivation as well: no rigidbody is present, but the box derives
    // from Collider.
    EXPECT_EQ(gameObject.FindConflictingComponent({kClassIDRigidbody, kClassIDCollider}), &box);
    EXPECT_EQ(gameObject.FindConflictingComponent({kClassIDRigidbody}), nullptr);
}

TEST_F(GameObjectComponentsTest, LayerMustBeBelow32AndChangesAreAnnounced)
{
    GameObject& gameObject = MakeGameObject("host");
    MeshRenderer& renderer = Attach<MeshRenderer>(gameObject);
    gameObject.SetLayer(31);
    EXPECT_EQ(gameObject.GetLayer(), 31u);
    gameObject.SetLayer(32);
    // Becomes 4294967295 as an unsigned value, so the same upper bound refuses it. Both refused
    // calls log a message and leave the layer at 31.
    gameObject.SetLayer(static_cast<uint32_t>(-1));
    EXPECT_EQ(gameObject.GetLayer(), 31u);
    EXPECT_EQ(LoggedMessages(), std::vector<std::string>(2, "A game object can only be in one layer. The layer needs to be in the range [0...31]"));
    // A new tag is announced with the layer message as well. The two messages expected below come
    // from SetLayer(31) and this call; the refused layers send none.
    gameObject.SetTag(3);
    // The renderer's base class registered the handler; the derived class inherits it.
    EXPECT_EQ(EventsOf(renderer), (std::vector<std::string>{"PostLoad 0", "Message OnLayersChanged", "Message OnLayersChanged"}));
}

TEST_F(GameObjectComponentsTest, StoredListResolvesComponentsAndRoundTrips)
{
    Transform& transform = Loose<Transform>();
    Light& light = Loose<Light>();
    GameObject& gameObject = Load({Entry(transform), Entry(light)});
    // The references resolve to the existing components, in stored order.
    EXPECT_EQ(ComponentsOf(gameObject), (std::vector<Component*>{&transform, &light}));
    EXPECT_STREQ(gameObject.GetName(), "loaded");

    FieldDictionary written;
    FieldDictionaryWriter writer(written);
    gameObject.TransferFields(writer);
    EXPECT_EQ(std::any_cast<StoredComponents>(written["m_Component"]).size(), 2u);
    EXPECT_EQ(std::any_cast<int16_t>(written["(version)"]), 4);

    FieldDictionary linksLeftOut;
    FieldDictionaryWriter partialWriter(linksLeftOut, kTransferOptionIgnoreGameObjectOfComponent);
    // This option drops the link from both sides: the game object's list and the light's reference
    // to its owner.
    gameObject.TransferFields(partialWriter);
    light.TransferFields(partialWriter);
    EXPECT_EQ(linksLeftOut.count("m_Component"), 0u);
    EXPECT_EQ(linksLeftOut.count("m_GameObject"), 0u);
}

TEST_F(GameObjectComponentsTest, OldStoredPersistentObjectsAreActive)
{
    GameObject& gameObject = MakeGameObject("");
    gameObject.SetIsPersistent(true);
    FieldDictionary fields = {{"m_IsActive", false}};
    // With version 3 data the stored false is not what counts: a persistent object comes out
    // active all the same.
    FieldDictionaryReader reader(fields, 3);
    gameObject.TransferFields(reader);
    EXPECT_TRUE(gameObject.IsActive());
    gameObject.SetIsPersistent(false);
}

TEST_F(GameObjectComponentsTest, ConsistencyCheckDropsDuplicatesAndUnloadableEntries)
{
    Transform& transform = Loose<Transform>();
    Light& light = Loose<Light>();
    Camera& gone = Loose<Camera>();
    // Taken while the camera still exists, because Entry reads its IDs. After the camera is freed
    // the reference resolves to nothing.
    const auto goneEntry = Entry(gone);
    Object::DestroyAndFree(&gone);
    // Of these four entries the second light is a duplicate and the last cannot be resolved; the
    // other two must stay, in order.
    GameObject& gameObject = Load({Entry(transform), Entry(light), Entry(light), goneEntry});
    LinkBack(gameObject, {&transform, &light});

    gameObject.CheckConsistency();
    EXPECT_EQ(ComponentsOf(gameObject), (std::vector<Component*>{&transform, &light}));
    EXPECT_EQ(LoggedMessages(), (std::vector<std::string>{
                                    "Object GameObject (named 'loaded') has multiple entries of the same Light component. Removing it!",
                                    "Component Camera could not be loaded when loading game object. Cleaning up!"}));
}

// A file loaded without the consistency pass still drops the components it could not make (a
// class the build leaves out) before anything walks the list: the event mask once crashed on them.
TEST_F(GameObjectComponentsTest, PostLoadDropsComponentsThatCouldNotBeMade)
{
    Transform& transform = Loose<Transform>();
    Camera& gone = Loose<Camera>();
    const auto goneEntry = Entry(gone);
    Object::DestroyAndFree(&gone);
    GameObject& gameObject = Load({Entry(transform), goneEntry});
    LinkBack(gameObject, {&transform});

    // Runs without CheckConsistency before it, so the clean-up has to come from the post-load
    // itself.
    gameObject.OnPostLoad(0);
    EXPECT_EQ(ComponentsOf(gameObject), (std::vector<Component*>{&transform}));
    EXPECT_EQ(LoggedMessages(), (std::vector<std::string>{"Component Camera could not be loaded when loading game object. Cleaning up!"}));
}

// A class of a module the build leaves out has no name here: the message names its ClassID.
TEST_F(GameObjectComponentsTest, AnUnloadableComponentOfAnUnknownClassIsNamedByItsClassID)
{
    Transform& transform = Loose<Transform>();
    Camera& gone = Loose<Camera>();
    auto goneEntry = Entry(gone);
    // Only the class ID is changed, to one with no class registered, so the message has no name to
    // use.
    goneEntry.first = 9999;
    Object::DestroyAndFree(&gone);
    GameObject& gameObject = Load({Entry(transform), goneEntry});
    LinkBack(gameObject, {&transform});

    gameObject.CheckConsistency();
    EXPECT_EQ(LoggedMessages(), (std::vector<std::string>{"Component with ClassID 9999 could not be loaded when loading game object. Cleaning up!"}));
}

TEST_F(GameObjectComponentsTest, ConsistencyCheckRepairsBackReferences)
{
    Transform& transform = Loose<Transform>();
    Light& orphan = Loose<Light>();
    Camera& foreign = Loose<Camera>();
    GameObject& other = MakeGameObject("other");
    foreign.SetGameObjectInternal(&other);
    // Three cases in one list: a correct back reference, a null one, and one that names another
    // game object.
    GameObject& gameObject = Load({Entry(transform), Entry(orphan), Entry(foreign)});
    transform.SetGameObjectInternal(&gameObject);
    orphan.SetGameObjectInternal(nullptr);

    gameObject.CheckConsistency();
    // The null reference is repaired and its component kept. A component that belongs to another
    // object is taken off this list instead.
    EXPECT_EQ(ComponentsOf(gameObject), (std::vector<Component*>{&transform, &orphan}));
    EXPECT_EQ(orphan.GetGameObjectPtr(), &gameObject);
    // The foreign component is dropped from the list but not destroyed; it is marked through its
    // hide flags.
    EXPECT_EQ(foreign.GetHideFlags(), 61);
    EXPECT_EQ(LoggedMessages(), (std::vector<std::string>{"Component (Light) has a broken GameObject reference. Fixing!",
                                                          "Failed to load component (Camera)! Removing it!"}));
}

TEST_F(GameObjectComponentsTest, ConsistencyCheckPutsTheTransformFirst)
{
    Light& light = Loose<Light>();
    Camera& camera = Loose<Camera>();
    Transform& transform = Loose<Transform>();
    GameObject& gameObject = Load({Entry(light), Entry(camera), Entry(transform)});
    LinkBack(gameObject, {&light, &camera, &transform});
    gameObject.CheckConsistency();
    // The transform moves from index 2 to index 0, and the light and the camera keep their order
    // behind it. Nothing is logged, so this counts as no fault.
    EXPECT_EQ(ComponentsOf(gameObject), (std::vector<Component*>{&transform, &light, &camera}));
    EXPECT_TRUE(LoggedMessages().empty());
}

TEST_F(GameObjectComponentsTest, ConsistencyCheckAddsAMissingTransform)
{
    Light& light = Loose<Light>();
    GameObject& gameObject = Load({Entry(light)});
    LinkBack(gameObject, {&light});
    // The transform is made through the adder set in SetUp. It must end up at index 0, ahead of
    // the light that was there first.
    gameObject.CheckConsistency();
    ASSERT_EQ(gameObject.GetComponentCount(), 2);
    EXPECT_EQ(gameObject.GetComponentClassIDAtIndex(0), kClassIDTransform);
    EXPECT_EQ(LoggedMessages(), std::vector<std::string>{"Transform component could not be found on game object. Adding one!"});
}

TEST_F(GameObjectComponentsTest, ConsistencyCheckKeepsTheRectTransformWithTheHierarchyLinks)
{
    GameObject& parent = MakeNode("parent");
    GameObject& child = MakeNode("child");
    Transform& transform = Loose<Transform>();
    RectTransform& rect = Loose<RectTransform>();
    // The parent above and the child below are both linked to the plain transform. The rect
    // transform starts with no links, so any it has later came from the merge.
    transform.SetParent(static_cast<Transform*>(parent.FindTransformComponent()));
    static_cast<Transform*>(child.FindTransformComponent())->SetParent(&transform);
    // Saved now because the merge destroys the transform, after which its reference must not be
    // used.
    const InstanceID transformID = transform.GetInstanceID();

    GameObject& gameObject = Load({Entry(transform), Entry(rect)});
    LinkBack(gameObject, {&transform, &rect});
    gameObject.CheckConsistency();

    // The RectTransform is kept although it is listed second, and it takes over the parent and the
    // child.
    EXPECT_EQ(ComponentsOf(gameObject), std::vector<Component*>{&rect});
    EXPECT_EQ(PPtr<Object>(transformID).Get(), nullptr);
    EXPECT_EQ(rect.GetParent(), parent.FindTransformComponent());
    ASSERT_EQ(rect.GetChildCount(), 1);
    EXPECT_EQ(&rect.GetChild(0), child.FindTransformComponent());
    EXPECT_EQ(LoggedMessages(), std::vector<std::string>{"GameObject has multiple Transform components! Merged into single one."});
}

TEST_F(GameObjectComponentsTest, PreferringTransformLetsTheAddedKindWin)
{
    GameObject& gameObject = MakeGameObject("host");
    RectTransform& rect = Attach<RectTransform>(gameObject);
    Light& light = Attach<Light>(gameObject);
    // Attaching a second kind of transform does not merge by itself; both stay until
    // EnsureSingleTransform runs.
    Transform& transform = Attach<Transform>(gameObject);
    const InstanceID rectID = rect.GetInstanceID();
    // Returns false when it had to merge and true when there was one transform already, as in the
    // second call below. With true as the first argument the plain Transform survives, the reverse
    // of the consistency check's choice.
    EXPECT_FALSE(gameObject.EnsureSingleTransform(true, false));
    // The transform was attached last but ends up first in the list.
    EXPECT_EQ(ComponentsOf(gameObject), (std::vector<Component*>{&transform, &light}));
    EXPECT_EQ(PPtr<Object>(rectID).Get(), nullptr);
    EXPECT_TRUE(gameObject.EnsureSingleTransform(true, false));
}

TEST_F(GameObjectComponentsTest, ComponentMissingFromItsGameObjectsListAddsItself)
{
    GameObject& gameObject = MakeGameObject("host");
    Light& light = Loose<Light>();
    // Sets only the component's side of the link; the game object's list does not hold the light
    // yet. The repair is started from the component.
    light.SetGameObjectInternal(&gameObject);
    light.CheckConsistency();
    // The host has no transform, and this check adds none, so the light lands at index 0.
    EXPECT_EQ(gameObject.GetComponentIndex(&light), 0);
    EXPECT_EQ(LoggedMessages(), std::vector<std::string>{"CheckConsistency: GameObject does not reference component Light. Fixing."});
}

TEST_F(GameObjectComponentsTest, PrepareForDestroyTellsEveryComponentAndFreezesTheMask)
{
    GameObject& gameObject = MakeGameObject("host");
    Light& light = Attach<Light>(gameObject);
    // Set after attaching, so the mask taken when the light was added was still 0.
    light.eventMask = 4;
    Camera& camera = Attach<Camera>(gameObject);
    Journal().clear();
    gameObject.PrepareForDestroy();
    EXPECT_TRUE(gameObject.IsDestroying());
    // Components are told in list order.
    EXPECT_EQ(Journal(), (std::vector<JournalEntry>{{light.GetInstanceID(), "WillDestroy"}, {camera.GetInstanceID(), "WillDestroy"}}));
    gameObject.RemoveComponentAtIndex(1);
    // The light is still listed with a mask of 4, so 0 shows that removal during destruction did
    // not work the mask out again.
    EXPECT_EQ(gameObject.GetEventMask(), 0u);
    Object::DestroyAndFree(&camera);
}
}
