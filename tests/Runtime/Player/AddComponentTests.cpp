/*
 * Exercises adding components to game objects by class ID, by name and with a script class, inside
 * a fixture scene. A request is checked against requirements, conflicts, the abstract flag, object
 * state and script status; it then either puts the missing components ahead of the requested one
 * or returns null with an exact message. The fixture plugs in a fake script layer that answers
 * questions about script classes, so script tests describe their classes as local FakeScriptClass
 * values. Refusals go through one helper that also compares the component list before and after,
 * so a partly applied request fails too.
 */
#include <gtest/gtest.h>

#include "Fixtures/FakeScriptComponents.h"
#include "Runtime/Objects/Scene/Fixtures/SceneFixtures.h"
#include "Runtime/Objects/Transform/RectTransform.h"
#include "Runtime/Objects/Services/AddComponent.h"
#include "Runtime/Objects/Services/ComponentRequirements.h"

namespace
{
using namespace scenetest;

class AddComponentTest : public SceneTest
{
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // The access is global and points at a member of this fixture, so TearDown has to clear it
        // before the fixture goes away.
        SetScriptComponentAccess(&m_Scripts);
    }
    void TearDown() override
    {
        SetScriptComponentAccess(nullptr);
        SceneTest::TearDown();
    }

    // Lists class IDs in index order, so a comparison checks the order of the components as well
    // as their presence. An object without components gives an empty vector.
    std::vector<ClassID> ClassesOf(const GameObject& gameObject) const
    {
        std::vector<ClassID> classes;
        for (int index = 0; index < gameObject.GetComponentCount(); ++index)
            classes.push_back(gameObject.GetComponentClassIDAtIndex(index));
        return classes;
    }

    // Adds and expects a refusal with exactly this text, leaving the components as they were.
    void ExpectRefused(GameObject& gameObject, ClassID classID, const std::string& text, ManagedClassPtr scriptClass = nullptr)
    {
        // Taken before the call, so a required component that was created ahead of the refusal
        // would show up as a difference.
        const std::vector<ClassID> before = ClassesOf(gameObject);
        EngineString error;
        EXPECT_EQ(AddComponent(gameObject, classID, scriptClass, &error), nullptr);
        EXPECT_EQ(error, text.c_str()) << error.c_str();
        EXPECT_EQ(ClassesOf(gameObject), before);
    }

    FakeScriptComponents m_Scripts;
};

TEST_F(AddComponentTest, RequirementTablesHoldForDerivedClassesAndAreSorted)
{
    EXPECT_EQ(GetComponentRequirements(kClassIDMeshCollider), std::vector<int32_t>{kClassIDTransform});
    EXPECT_EQ(GetComponentRequirements(kClassIDGUILayer), std::vector<int32_t>{kClassIDCamera});
    EXPECT_EQ(GetComponentRequirements(230), (std::vector<int32_t>{kClassIDTransform, 50}));
    // The lists are compared as whole vectors, so ascending order is part of the contract: {53,
    // 50, 230} would fail here.
    EXPECT_EQ(GetComponentConflicts(kClassIDBoxCollider), (std::vector<int32_t>{50, 53, 230}));
    // Class 248 appears in its own conflict list, so a class can rule out a second instance of
    // itself this way too.
    EXPECT_EQ(GetComponentConflicts(248), (std::vector<int32_t>{54, 56, 248}));
    // An ID that the table does not cover gives an empty list rather than an error.
    EXPECT_TRUE(GetComponentRequirements(9999).empty());
    EXPECT_TRUE(DoesComponentAllowMultipleInclusion(kClassIDBoxCollider));
    EXPECT_FALSE(DoesComponentAllowMultipleInclusion(kClassIDCamera));
}

TEST_F(AddComponentTest, RequiredComponentsAreCreatedFirst)
{
    // The object starts with no components at all, so the Transform found at index 0 below can
    // only have come from the collider's requirement.
    GameObject& gameObject = MakeGameObject("Empty");
    Component* collider = AddComponent(gameObject, kClassIDMeshCollider, nullptr, nullptr);
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->GetClassID(), kClassIDMeshCollider);
    EXPECT_EQ(ClassesOf(gameObject), (std::vector<ClassID>{kClassIDTransform, kClassIDMeshCollider}));
    // One add delivers PostLoad twice to the new component, first with 0 and then with 4.
    EXPECT_EQ(EventsOf(*collider), (std::vector<std::string>{"PostLoad 0", "PostLoad 4"}));

    // GUILayer needs a Camera, which is appended just before it. The Transform is already there
    // and is not created again, so the list grows from two entries to four.
    Component* layer = AddComponent(gameObject, kClassIDGUILayer, nullptr, nullptr);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(ClassesOf(gameObject), (std::vector<ClassID>{kClassIDTransform, kClassIDMeshCollider, kClassIDCamera, kClassIDGUILayer}));
}

TEST_F(AddComponentTest, SeveralOnlyWhereTheClassAllowsIt)
{
    GameObject& gameObject = MakeGameObject("Player");
    ASSERT_NE(AddComponent(gameObject, kClassIDBoxCollider, nullptr, nullptr), nullptr);
    // A second collider is accepted because its class allows multiple inclusion, while the second
    // Camera below is turned down.
    ASSERT_NE(AddComponent(gameObject, kClassIDBoxCollider, nullptr, nullptr), nullptr);
    ASSERT_NE(AddComponent(gameObject, kClassIDCamera, nullptr, nullptr), nullptr);
    ExpectRefused(gameObject, kClassIDCamera,
                  "Can't add component 'Camera' to Player because such a component is already added to the game object!");
    // The query has to agree with what AddComponent just did, without changing the object.
    EXPECT_TRUE(CanAddComponent(gameObject, kClassIDBoxCollider));
    EXPECT_FALSE(CanAddComponent(gameObject, kClassIDCamera));
}

TEST_F(AddComponentTest, ConflictsWithExistingAndPendingComponentsAreRefused)
{
    GameObject& gameObject = MakeGameObject("Crate");
    // The conflict works in both directions: 50 first keeps Rigidbody out, and on the other object
    // Rigidbody first keeps 50 out. Each message names the component that was there before the
    // request.
    ASSERT_NE(AddComponent(gameObject, 50, nullptr, nullptr), nullptr);
    ExpectRefused(gameObject, kClassIDRigidbody,
                  "Can't add component 'Rigidbody' to Crate because it conflicts with the existing 'Rigidbody2D' derived component!");

    // Class 230 requirements class 50, which conflicts with the Rigidbody asked for first? No: the
    // requested Rigidbody is pending when 230's requirement walk meets it.
    GameObject& other = MakeGameObject("Other");
    ASSERT_NE(AddComponent(other, kClassIDRigidbody, nullptr, nullptr), nullptr);
    ExpectRefused(other, 50, "Can't add component 'Rigidbody2D' to Other because it conflicts with the existing 'Rigidbody' derived component!");
}

TEST_F(AddComponentTest, AbstractClassesAndNonComponentsAreRefused)
{
    GameObject& gameObject = MakeGameObject("Speaker");
    ExpectRefused(gameObject, kClassIDCollider,
                  "Cannot add component of type 'Collider' because it is abstract. Add component of type that is derived from 'Collider' instead.");
    ExpectRefused(gameObject, kClassIDTexture2D, "Can't add component because 'Texture2D' is not derived from Component.");
    // Either of two classes would meet this requirement. The call does not pick one of them but
    // refuses and asks for it, and it leaves no Transform behind either.
    ExpectRefused(gameObject, 169,
                  "Adding component failed. Add required component of type 'AudioListener' or 'AudioSource' to the game object 'Speaker' first.");
}

TEST_F(AddComponentTest, DestroyingOrGeneratedPrefabObjectsTakeNothing)
{
    GameObject& dying = MakeGameObject("Dying");
    // Marks the object as being destroyed while it still exists, which is the state in which
    // additions have to be turned away.
    dying.PrepareForDestroy();
    ExpectRefused(dying, kClassIDLight, "Can't add component to object that is being destroyed.");

    GameObject& prefab = MakeGameObject("Prefab");
    // The refusal is expected with persistence and hide flags of 8 set together. Persistence is
    // switched off again at the end, before the fixture tears the scene down.
    prefab.SetIsPersistent(true);
    prefab.SetHideFlags(8);
    ExpectRefused(prefab, kClassIDLight,
                  "Can't add component 'Light' to Prefab because the game object is a generated prefab and can only be modified "
                  "through an AssetPostprocessor.");
    prefab.SetIsPersistent(false);
}

TEST_F(AddComponentTest, SecondTransformIsRefusedAtCreation)
{
    GameObject& gameObject = MakeGameObject("Node");
    // The first Transform is a normal addition to an empty object. The second one gets the same
    // message as any duplicate of a single-instance class.
    ASSERT_NE(AddComponent(gameObject, kClassIDTransform, nullptr, nullptr), nullptr);
    ExpectRefused(gameObject, kClassIDTransform,
                  "Can't add component 'Transform' to Node because such a component is already added to the game object!");
}

TEST_F(AddComponentTest, AddingARectTransformReplacesTheTransform)
{
    GameObject& gameObject = MakeGameObject("Panel");
    // The light is added only for its requirement: it brings the plain Transform that the test
    // then moves and replaces.
    AddComponent(gameObject, kClassIDLight, nullptr, nullptr);
    auto* transform = static_cast<Transform*>(gameObject.FindTransformComponent());
    ASSERT_NE(transform, nullptr);
    transform->SetLocalPosition(Vector3f(3.0f, 4.0f, 5.0f));
    // The new component takes over index 0 and the light keeps index 1. The old Transform is no
    // longer among the components afterwards, so the checks go through the returned pointer and
    // not through transform.
    Component* rect = AddComponent(gameObject, kClassIDRectTransform, nullptr, nullptr);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(ClassesOf(gameObject), (std::vector<ClassID>{kClassIDRectTransform, kClassIDLight}));
    // The old local x and y become the anchored position, so the layout keeps the object in place.
    auto* rectTransform = static_cast<UI::RectTransform*>(rect);
    EXPECT_EQ(rectTransform->GetAnchoredPosition(), Vector2f(3.0f, 4.0f));
    // The anchored position has no z, so 5 survives only in the local position: (3, 4, 5) gives an
    // anchored (3, 4) and an unchanged local position.
    EXPECT_EQ(rectTransform->GetLocalPosition(), Vector3f(3.0f, 4.0f, 5.0f));
}

TEST_F(AddComponentTest, AddedComponentIsAnnouncedToTheGameObject)
{
    GameObject& gameObject = MakeGameObject("Mesh");
    Component* filter = AddComponent(gameObject, kClassIDMeshFilter, nullptr, nullptr);
    Component* light = AddComponent(gameObject, kClassIDLight, nullptr, nullptr);
    // The first message is the filter's own announcement, which arrives between its two PostLoads
    // and so before the add has finished. The last one comes from adding the light.
    EXPECT_EQ(EventsOf(*filter), (std::vector<std::string>{"PostLoad 0", "Message OnDidAddComponent (listed)", "PostLoad 4",
                                                           "Message OnDidAddComponent (listed)"}));
    // Index 0 is the Transform that the filter brought along, 1 is the filter and 2 is the light.
    EXPECT_EQ(gameObject.GetComponentIndex(light), 2);
}

TEST_F(AddComponentTest, ByNameAcceptsTheEnginePrefixAndNamesWhatIsMissing)
{
    GameObject& gameObject = MakeGameObject("Lamp");
    Component* light = AddComponentByName(gameObject, "QuorlEngine.Light", nullptr);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->GetClassID(), kClassIDLight);

    EngineString error;
    // Both failures return null but have different texts: one name is unknown, the other belongs
    // to a class that exists but is not a component.
    EXPECT_EQ(AddComponentByName(gameObject, "Nonexistent", &error), nullptr);
    EXPECT_EQ(error, "Can't add component because class 'Nonexistent' doesn't exist!");
    EXPECT_EQ(AddComponentByName(gameObject, "Texture2D", &error), nullptr);
    EXPECT_EQ(error, "Can't add component because 'Texture2D' is not derived from Component.");

    // The list form has no error argument, so the reason goes to the log. A failed name does not
    // stop the rest: the Camera after it is still added.
    AddComponentsByName(gameObject, {"Nonexistent", "Camera"});
    EXPECT_EQ(LoggedMessages(), std::vector<std::string>{"Can't add component because class 'Nonexistent' doesn't exist!"});
    EXPECT_NE(gameObject.FindComponentByExactClassID(kClassIDCamera), nullptr);
}

TEST_F(AddComponentTest, CreatedGameObjectsAreActiveWithTheirComponents)
{
    // A null name is replaced by the default one, and the new object is active and already has its
    // Transform.
    GameObject* created = CreateGameObjectForScript(nullptr);
    ASSERT_NE(created, nullptr);
    EXPECT_STREQ(created->GetName(), "New Game Object");
    EXPECT_TRUE(created->IsActiveInHierarchy());
    EXPECT_EQ(ClassesOf(*created), std::vector<ClassID>{kClassIDTransform});

    // The hide flags reach the component as well as the object. The list names only Camera, yet
    // the required Transform takes index 0, so the Camera is read at index 1.
    GameObject* hidden = CreateGameObjectWithHideFlags("Hidden camera", false, 61, {"Camera"});
    EXPECT_FALSE(hidden->IsActive());
    EXPECT_EQ(hidden->GetHideFlags(), 61);
    EXPECT_EQ(ClassesOf(*hidden), (std::vector<ClassID>{kClassIDTransform, kClassIDCamera}));
    EXPECT_EQ(hidden->GetComponentAtIndex(1).GetHideFlags(), 61);
}

TEST_F(AddComponentTest, LoadedObjectWithoutTransformGetsOneThroughTheRules)
{
    GameObject& gameObject = MakeGameObject("Loaded");
    // False comes back even though the object ends up with a Transform, so the result must not be
    // read as a failure to provide one.
    EXPECT_FALSE(gameObject.EnsureSingleTransform(false, false));
    EXPECT_EQ(ClassesOf(gameObject), std::vector<ClassID>{kClassIDTransform});
}

TEST_F(AddComponentTest, ScriptsBringTheirRequirementsAndMayAllowOneInstance)
{
    FakeScriptClass controller{"Controller"};
    // The limit is set on the base class only. The refusal of SpecialController below shows that
    // derived scripts inherit it.
    controller.onlyOnePerGameObject = true;
    controller.requirements = {{kClassIDRigidbody, nullptr}};
    FakeScriptClass special{"SpecialController"};
    special.base = &controller;
    m_Scripts.classes = {&controller, &special};

    GameObject& gameObject = MakeGameObject("Hero");
    Component* script = AddComponent(gameObject, kClassIDMonoBehaviour, Handle(controller), nullptr);
    ASSERT_NE(script, nullptr);
    // The script's own requirement is the Rigidbody, which in turn brings the Transform, so
    // requirements are followed through more than one level.
    EXPECT_EQ(ClassesOf(gameObject), (std::vector<ClassID>{kClassIDTransform, kClassIDRigidbody, kClassIDMonoBehaviour}));
    EXPECT_EQ(m_Scripts.GetScriptClass(*script), Handle(controller));

    ExpectRefused(gameObject, kClassIDMonoBehaviour,
                  "Can't add 'Controller' to Hero because a 'Controller' is already added to the game object!", Handle(controller));
    // When a derived script breaks an inherited limit, a second line names the class that the
    // limit belongs to.
    ExpectRefused(gameObject, kClassIDMonoBehaviour,
                  "Can't add 'SpecialController' to Hero because a 'Controller' is already added to the game object!\n"
                  "A GameObject can only contain one 'Controller' component.",
                  Handle(special));
}

TEST_F(AddComponentTest, RequestConflictingWithAnEarlierPendingOneRefusesTheWholeCall)
{
    FakeScriptClass hybrid("Hybrid");
    // The order matters: class 50 is already pending when Rigidbody is examined. The object is
    // still empty, so the message lacks the word "existing", and class 50 must not be created
    // either.
    hybrid.requirements = {{50, nullptr}, {kClassIDRigidbody, nullptr}};
    GameObject& gameObject = MakeGameObject("Hybrid host");
    ExpectRefused(gameObject, kClassIDMonoBehaviour,
                  "Can't add component 'Rigidbody' to Hybrid host because it conflicts with the 'Rigidbody2D' derived component!", Handle(hybrid));
}

TEST_F(AddComponentTest, ScriptStatusRefusalsNameTheScript)
{
    struct Case
    {
        int status;
        const char* text;
    };
    const Case cases[] = {
        {-3, "Can't add script behaviour Broken. The scripts file name does not match the name of the class defined in the script!"},
        {-5, "Can't add script behaviour Broken. The script can't be an interface!"},
        {-4, "Can't add script behaviour Broken. The script class can't be abstract!"},
        {-1, "Script Broken has not finished compilation yet. Please wait until compilation of the script has finished and try again."},
        {-6, "Can't add script behaviour Broken. Generic MonoBehaviours are not supported!"},
        {-2, "Can't add script behaviour Broken. The script needs to derive from MonoBehaviour!"},
    };
    // One object serves every case, which works because a refusal leaves it unchanged.
    GameObject& gameObject = MakeGameObject("Host");
    for (const Case& c : cases)
    {
        FakeScriptClass broken{"Broken"};
        broken.status = c.status;
        ExpectRefused(gameObject, kClassIDMonoBehaviour, c.text, Handle(broken));
    }
}

TEST_F(AddComponentTest, ScriptThatDestroysItsComponentYieldsNothing)
{
    FakeScriptClass selfDestroying{"SelfDestroying"};
    selfDestroying.destroysItsComponentOnAssign = true;
    GameObject& gameObject = MakeGameObject("Host");
    // A script does not bring a Transform by itself, so one is added first to give the final list
    // a known content.
    AddComponent(gameObject, kClassIDTransform, nullptr, nullptr);
    // The fake destroys the component while its script is being assigned. AddComponent has to
    // notice this and return null instead of a pointer to an object that is gone.
    EXPECT_EQ(AddComponent(gameObject, kClassIDMonoBehaviour, Handle(selfDestroying), nullptr), nullptr);
    EXPECT_EQ(ClassesOf(gameObject), std::vector<ClassID>{kClassIDTransform});
}

TEST_F(AddComponentTest, ScriptByNameIsFoundThroughTheScripting)
{
    FakeScriptClass mover{"Mover"};
    // A lookup by name needs the class to be listed here. Tests that pass a handle straight to
    // AddComponent can do without this.
    m_Scripts.classes = {&mover};
    GameObject& gameObject = MakeGameObject("Host");
    Component* script = AddComponentByName(gameObject, "Mover", nullptr);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(m_Scripts.GetScriptClass(*script), Handle(mover));
}
}
