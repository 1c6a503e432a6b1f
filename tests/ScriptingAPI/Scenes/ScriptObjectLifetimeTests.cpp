/*
 * Checks when Destroy takes effect, what searches by type return and how scriptable objects come
 * into being, on the named objects of the harness scene. Destroy leaves the object alive until a
 * later frame step, so the tests look at it before and after stepping. References are fetched
 * before the destruction, because the managed shell can still be asked afterwards. Bad requests
 * show up as log lines, null results or exceptions, depending on the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Objects/GameObject.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/ComponentClasses.h"
#include "ScriptingAPI/ScriptableObject.h"

using namespace scenetests;

namespace
{
using QuorlEngine::TypeOf;

// The array's order is kept, so comparing with a list of names checks the order as well as the
// membership.
std::vector<std::string> FoundNames(VArrayOf<QuorlEngine::Object*>* found)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < Vaxo::ArrayLength(found); ++i)
        names.push_back(Vaxo::StringToUtf8(VArrayElements<QuorlEngine::Object*>(found)[i]->get_name()));
    return names;
}

bool IsEnabled(const char* gameObject) { return ScriptOf(gameObject).GetEnabled(); }
}

TEST(ScriptScenesLifetime, DestroyWithoutDelayDisablesTwoLevelsAtOnceAndDestroysAtTheNextPass)
{
    scenescripts::ProbeScript* root = ManagedScriptOf<scenescripts::ProbeScript>("QRoot");
    QuorlEngine::GameObject* rootObject = root->get_gameObject();
    QuorlEngine::Object::Destroy(rootObject);
    // Disabling is immediate and covers the object itself and the level below it; QGrandchild, one
    // level deeper, stays enabled until the destruction itself.
    EXPECT_FALSE(IsEnabled("QRoot"));
    EXPECT_FALSE(IsEnabled("QChild"));
    EXPECT_FALSE(IsEnabled("QHidden"));
    EXPECT_TRUE(IsEnabled("QGrandchild"));
    // Still alive here: the destruction waits for the frame step that follows.
    EXPECT_TRUE(QuorlEngine::Object::op_Implicit(rootObject));
    StepFrame();
    EXPECT_FALSE(QuorlEngine::Object::op_Implicit(rootObject));
    // The component goes together with its game object.
    EXPECT_FALSE(QuorlEngine::Object::op_Implicit(root));
}

TEST(ScriptScenesLifetime, DestroyWithADelayLeavesEverythingUntilItPasses)
{
    QuorlEngine::GameObject* top = ManagedScriptOf<scenescripts::ProbeScript>("QTop")->get_gameObject();
    QuorlEngine::Object::Destroy(top, 0.5f);
    // Five steps of 0.05 make 0.25 seconds, short of the 0.5 second delay; the ten steps further
    // down bring it to 0.75, past it.
    StepFrames(5, 0.05);
    EXPECT_TRUE(IsEnabled("QTop"));
    EXPECT_TRUE(QuorlEngine::Object::op_Implicit(top));
    StepFrames(10, 0.05);
    EXPECT_FALSE(QuorlEngine::Object::op_Implicit(top));
    // Destroying null or a destroyed object does nothing.
    QuorlEngine::Object::Destroy(nullptr);
    QuorlEngine::Object::Destroy(top);
    QuorlEngine::Object::DestroyImmediate(top);
    // One more pass runs here, so anything the calls above had queued would be carried out inside
    // this test.
    StepFrame();
}

TEST(ScriptScenesLifetime, FindObjectsOfTypeKeepsToTheClassAndTheScene)
{
    using Names = std::vector<std::string>;
    EXPECT_EQ(FoundNames(QuorlEngine::Object::FindObjectsOfType(TypeOf<scenescripts::ProbeScript>())),
              (Names {"QRoot", "QChild", "QGrandchild", "QTop"}));
    // None alive in the scene: an empty array of the class, not null.
    VArrayOf<scenescripts::OtherProbe*>* none = QuorlEngine::Object::FindObjectsOfType<scenescripts::OtherProbe>();
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(Vaxo::ArrayLength(none), 0);
    // The empty array still has the asked element class, with rank 1.
    EXPECT_EQ(none->klass, Vaxo::GetArrayClass(VClassOf<scenescripts::OtherProbe>::Get(), 1));
    // Objects hidden from searches are left out.
    ManagedScriptOf<scenescripts::ProbeScript>("QTop")->set_hideFlags(4);
    EXPECT_EQ(FoundNames(QuorlEngine::Object::FindObjectsOfType(TypeOf<scenescripts::ProbeScript>())), (Names {"QRoot", "QChild", "QGrandchild"}));
    // The class that has no instance in the scene gives two once assets are included, so the empty
    // result above comes from the scene restriction.
    EXPECT_EQ(Vaxo::ArrayLength(QuorlEngine::Object::FindObjectsOfTypeIncludingAssets(TypeOf<scenescripts::OtherProbe>())), 2);
    EXPECT_EQ(QuorlEngine::Object::FindObjectOfType<scenescripts::OtherProbe>(), nullptr);
    EXPECT_NE(QuorlEngine::Object::FindObjectOfType<QuorlEngine::Transform>(), nullptr);

    HarnessLogCapture log;
    // A type outside the engine's object classes is logged and answered with null, whereas a valid
    // type without instances gets an empty array.
    EXPECT_EQ(QuorlEngine::Object::FindObjectsOfType(Vaxo::GetSystemType(VClassOf<VString>::Get())), nullptr);
    EXPECT_TRUE(log.Contains("FindAllObjectsOfType: The type has to be derived from QuorlEngine.Object. Type is String."));
    // A null type is logged and raises as well.
    EXPECT_EQ(RaisedBy([] { QuorlEngine::Object::FindObjectOfType(nullptr); }), "System.NullReferenceException: Object reference not set to an instance of an object.");
    EXPECT_TRUE(log.Contains("FindAllObjectsOfType: Invalid Type"));
}

TEST(ScriptScenesLifetime, ScriptableObjectsFromNewFromTypeAndFromName)
{
    HarnessLogCapture log;
    auto* made = static_cast<scenescripts::StoredSettings*>(Vaxo::NewObject(VClassOf<scenescripts::StoredSettings>::Get()));
    // Running the constructor directly still yields a live object, but logs one line of advice;
    // the line count of 1 shows that nothing else was logged.
    Vaxo::RunDefaultConstructor(made);
    EXPECT_TRUE(QuorlEngine::Object::op_Implicit(made));
    EXPECT_EQ(log.CountContaining("StoredSettings must be instantiated using the ScriptableObject.CreateInstance method instead of new StoredSettings."), 1);
    EXPECT_EQ(log.Lines().size(), 1u);

    QuorlEngine::ScriptableObject* fromType = QuorlEngine::ScriptableObject::CreateInstanceFromType(TypeOf<scenescripts::StoredSettings>());
    ASSERT_NE(fromType, nullptr);
    // The class is compared exactly, so an instance of a base class would not pass.
    EXPECT_EQ(fromType->klass, VClassOf<scenescripts::StoredSettings>::Get());
    EXPECT_NE(QuorlEngine::ScriptableObject::CreateInstance(ManagedText("StoredSettings")), nullptr);
    EXPECT_EQ(RaisedBy([] { QuorlEngine::ScriptableObject::CreateInstanceFromType(nullptr); }), "System.NullReferenceException: (null)");

    // A name can fail in two ways: the script exists but derives from another base, or no script
    // has that name. Both return null and log, while the null type above raises.
    const struct
    {
        const char* name;
        const char* error;
    } refusals[] = {
        {"LifeCycleScript", "Instance of LifeCycleScript couldn't be created. The the script class needs to derive from ScriptableObject."},
        {"NoSuchScript", "Instance of NoSuchScript couldn't be created because there is no script with that name."},
    };
    for (const auto& refusal : refusals)
    {
        EXPECT_EQ(QuorlEngine::ScriptableObject::CreateInstance(ManagedText(refusal.name)), nullptr) << refusal.name;
        EXPECT_TRUE(log.Contains(refusal.error)) << refusal.name;
    }
}
