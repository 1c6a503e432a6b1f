/*
 * Runs the script-side game object calls against the harness scene and native objects: creation
 * and lookup, layers and tags, components without an owner, class attributes and messages. Bad
 * input is answered in different ways, and the tests pin which: a failed lookup gives null or -1,
 * a bad layer is logged and ignored, and a bad tag raises an exception. Message order is read from
 * a journal shared by the test scripts, so it has to be cleared before messages are sent.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/TagManager.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/AttributeHelperEngine.h"
#include "ScriptingAPI/ComponentClasses.h"
#include "ScriptingAPI/ScriptValueTypes.h"

using namespace scenetests;

namespace
{
using QuorlEngine::TypeOf;

// A null string gets its own text, so it cannot pass for an empty one in a comparison.
std::string TextOf(VString* text) { return text == nullptr ? "(null)" : Vaxo::StringToUtf8(text); }

// The classes of a System.Type array, "null" for a null element.
std::vector<std::string> TypeNames(VArrayOf<VTypeObject*>* types)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < Vaxo::ArrayLength(types); ++i)
    {
        VClass* klass = Vaxo::GetClassFromSystemType(VArrayElements<VObject*>(types)[i]);
        names.push_back(klass == nullptr ? "null" : klass->name);
    }
    return names;
}
}

TEST(ScriptScenesGameObjectApi, CreatingAndFindingGameObjects)
{
    EXPECT_EQ(TextOf(QuorlEngine::GameObject::New()->get_name()), "New Game Object");
    // An explicit empty name is kept; the default name is used only when no name is passed.
    EXPECT_EQ(TextOf(QuorlEngine::GameObject::New(ManagedText(""))->get_name()), "");
    QuorlEngine::GameObject* made = QuorlEngine::GameObject::New(ManagedText("Made"));
    EXPECT_NE(made->get_transform(), nullptr);
    EXPECT_TRUE(made->get_activeSelf());

    // A leading slash ties the first name to a root, so "/QRoot" is found and "/QChild" is not. An
    // empty path and a lone slash name nothing. "Made" is found because it was created above.
    const struct
    {
        const char* path;
        const char* found;
    } finds[] = {
        {"", "(none)"}, {"/", "(none)"}, {"QRoot", "QRoot"}, {"/QRoot", "QRoot"}, {"QRoot/QChild/QGrandchild", "QGrandchild"},
        {"/QChild", "(none)"}, {"QRoot/QHidden", "(none)"}, {"Made", "Made"},
    };
    for (const auto& find : finds)
    {
        QuorlEngine::GameObject* found = QuorlEngine::GameObject::Find(ManagedText(find.path));
        EXPECT_EQ(found == nullptr ? "(none)" : TextOf(found->get_name()), find.found) << find.path;
    }
}

TEST(ScriptScenesGameObjectApi, LayersTagsAndActivation)
{
    QuorlEngine::GameObject* made = QuorlEngine::GameObject::New(ManagedText("Tagged"));
    EXPECT_EQ(QuorlEngine::LayerMask::NameToLayer(ManagedText("Default")), 0);
    EXPECT_EQ(QuorlEngine::LayerMask::NameToLayer(ManagedText("No Such Layer")), -1);
    EXPECT_EQ(QuorlEngine::LayerMask::NameToLayer(ManagedText("")), -1);
    // A valid layer goes in first, so the refused 32 and -1 can be seen to leave 5 in place, each
    // with one logged error.
    made->set_layer(5);
    HarnessLogCapture log;
    made->set_layer(32);
    made->set_layer(-1);
    EXPECT_EQ(made->get_layer(), 5);
    EXPECT_EQ(log.CountContaining("A game object can only be in one layer. The layer needs to be in the range [0...31]"), 2);

    EXPECT_EQ(TextOf(made->get_tag()), "Untagged");
    made->set_tag(ManagedText("Player"));
    EXPECT_TRUE(made->CompareTag(ManagedText("Player")));
    // An undefined tag raises both when set and when compared, so a misspelt name does not just
    // compare as false. A null name raises a different exception type.
    EXPECT_EQ(RaisedBy([&] { made->set_tag(ManagedText("Nonsense")); }), "QuorlEngine.QuorlException: Tag: Nonsense is not defined.");
    EXPECT_EQ(RaisedBy([&] { made->CompareTag(ManagedText("Nonsense")); }), "QuorlEngine.QuorlException: Tag: Nonsense is not defined.");
    EXPECT_EQ(RaisedBy([&] { made->CompareTag(nullptr); }), "System.NullReferenceException: Tag: tag name is null.");
    // Writes a tag number straight into the native object, past the name check of set_tag. No tag
    // is defined for it, so reading the name must raise. The object has no usable tag from here
    // on, so the other tag checks come first.
    static_cast<GameObject*>(made->m_CachedPtr)->SetTag(12345);
    EXPECT_EQ(RaisedBy([&] { made->get_tag(); }), "QuorlEngine.QuorlException: GameObject has undefined tag!");

    made->SetActive(false);
    EXPECT_FALSE(made->get_activeSelf());
    EXPECT_FALSE(made->get_activeInHierarchy());
}

TEST(ScriptScenesGameObjectApi, AnUnattachedComponentHasNoTransformAndNoGameObject)
{
    // The behaviour is produced directly and not through AddComponent, which leaves it without a
    // game object. Its wrapper is then made by hand.
    auto* loose = static_cast<MonoBehaviour*>(Object::Produce(MonoBehaviour::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    auto* wrapper = static_cast<QuorlEngine::Component*>(NewManagedWrapperFor(VClassOf<QuorlEngine::Component>::Get(), loose));
    // The three calls differ on a loose component: the game object is simply null, the transform
    // raises a message of its own, and GetComponent raises a plain null reference.
    EXPECT_EQ(wrapper->get_gameObject(), nullptr);
    EXPECT_EQ(RaisedBy([&] { wrapper->get_transform(); }), "QuorlEngine.QuorlException: The component is not attached to any game object!");
    EXPECT_EQ(RaisedBy([&] { wrapper->GetComponent(TypeOf<QuorlEngine::Transform>()); }),
              "System.NullReferenceException: Object reference not set to an instance of an object.");
    // Freed last, since the wrapper calls above still reach this native object.
    Object::DestroyAndFree(loose);
}

TEST(ScriptScenesGameObjectApi, AttributeHelperReadsEachClassOfTheChain)
{
    using QuorlEngine::AttributeHelperEngine;
    using Names = std::vector<std::string>;
    // The result has three slots, and unused ones stay null: one required class gives Transform
    // and two nulls, while RequiresProbes fills all three.
    EXPECT_EQ(TypeNames(AttributeHelperEngine::GetRequiredComponents(TypeOf<scenescripts::RequiresTransform>())), (Names {"Transform", "null", "null"}));
    EXPECT_EQ(TypeNames(AttributeHelperEngine::GetRequiredComponents(TypeOf<scenescripts::RequiresProbes>())),
              (Names {"ProbeScript", "OtherProbe", "Transform"}));
    // A class that requires nothing yields no array at all, not one with three nulls, so callers
    // must test for null before reading elements.
    EXPECT_EQ(AttributeHelperEngine::GetRequiredComponents(TypeOf<scenescripts::ProbeScript>()), nullptr);
    // Asked about the derived class, the helper returns the base as the type that forbids a second
    // copy.
    EXPECT_EQ(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(TypeOf<scenescripts::SingleDerived>()), TypeOf<scenescripts::SingleBase>());
    EXPECT_EQ(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(TypeOf<scenescripts::ProbeScript>()), nullptr);
    EXPECT_FALSE(AttributeHelperEngine::CheckIsEditorScript(TypeOf<scenescripts::ProbeScript>()));
}

TEST(ScriptScenesGameObjectApi, MessagesFromComponentsReachTheirGameObjects)
{
    ClearJournal();
    auto* receiver = ManagedScriptOf<scenescripts::MessageScript>("Receiver");
    receiver->SendMessage(ManagedText("Ping"));
    receiver->BroadcastMessage(ManagedText("Ping"), QuorlEngine::SendMessageOptions::DontRequireReceiver);
    ManagedScriptOf<scenescripts::MessageScript>("Child")->SendMessageUpwards(ManagedText("Ping"), nullptr);
    // A name without a receiver must add nothing to the journal and must not stop the messages
    // before it from counting.
    receiver->get_gameObject()->SendMessage(ManagedText("NoSuchMethod"));
    // In order: SendMessage gives the first Receiver.Ping, the broadcast gives Receiver then
    // Child, and the upward message starts at Child and ends at Receiver.
    EXPECT_EQ(Journal(), (std::vector<std::string> {"Receiver.Ping", "Receiver.Ping", "Child.Ping", "Child.Ping", "Receiver.Ping"}));
}
