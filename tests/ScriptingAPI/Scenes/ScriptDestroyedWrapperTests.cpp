/*
 * Calls the scripting bodies of GameObject, Component, Behaviour, Transform and Object on wrappers
 * whose native objects were destroyed, and expects the same exception from each listed call. The
 * wrappers are collected first, then both game objects are destroyed, then a table of calls runs
 * in a loop. The order matters, because reading a transform or a game object from a destroyed
 * wrapper is itself one of the calls that raise.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Platform/Vaxo/VaxoList.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/ComponentClasses.h"

using namespace scenetests;

// Every body that takes an engine object as `this` refuses a wrapper whose native object is gone.
TEST(ScriptScenesDestroyedWrapper, EveryBodyRaisesAnEmptyNullReference)
{
    using QuorlEngine::Vector3;
    // One new game object supplies three receivers: itself, its transform, and the transform seen
    // as a plain Component. Going through the base pointers reaches the bodies declared on the
    // base classes.
    QuorlEngine::GameObject* gameObject = QuorlEngine::GameObject::New(ManagedText("Gone"));
    QuorlEngine::Transform* transform = gameObject->get_transform();
    QuorlEngine::Component* component = transform;
    QuorlEngine::Object* object = gameObject;
    scenescripts::ProbeScript* script = ManagedScriptOf<scenescripts::ProbeScript>("QTop");
    QuorlEngine::Behaviour* behaviour = script;
    // DestroyImmediate takes the native objects away at once, so no frame has to run before the
    // calls. The managed wrappers remain and can still be used as receivers.
    QuorlEngine::Object::DestroyImmediate(gameObject);
    // The script dies with its game object, which leaves the Behaviour pointer on a destroyed
    // component as well.
    QuorlEngine::Object::DestroyImmediate(script->get_gameObject());

    // The type, text and list are live managed objects, so the destroyed receiver is what is left
    // for a call to raise on.
    VObject* type = QuorlEngine::TypeOf<QuorlEngine::Transform>();
    VString* text = ManagedText("Untagged");
    auto* list = static_cast<VList<QuorlEngine::Transform*>*>(Vaxo::NewObject(VClassOf<VList<QuorlEngine::Transform*>>::Get()));
    // Each entry holds a single call, so an exception in one does not keep the others from
    // running. Overloads and the typed GetComponent forms have entries of their own beside the
    // forms taking a type object. A new body that takes an engine object as its receiver needs a
    // new entry here.
    const std::function<void()> calls[] = {
        [&] { object->get_name(); },
        [&] { object->set_name(text); },
        [&] { object->get_hideFlags(); },
        [&] { object->set_hideFlags(0); },
        [&] { QuorlEngine::Object::Instantiate(object); },
        [&] { QuorlEngine::Object::Instantiate(object, Vector3 {}, QuorlEngine::Quaternion {0, 0, 0, 1}); },
        [&] { gameObject->GetComponent(type); },
        [&] { gameObject->GetComponent<QuorlEngine::Transform>(); },
        [&] { gameObject->GetComponentInChildren(type, true); },
        [&] { gameObject->GetComponentInParent(type); },
        [&] { gameObject->GetComponentsInternal(type, true, true, true, false, nullptr); },
        [&] { gameObject->AddComponent(type); },
        [&] { gameObject->get_transform(); },
        [&] { gameObject->get_layer(); },
        [&] { gameObject->set_layer(1); },
        [&] { gameObject->get_activeSelf(); },
        [&] { gameObject->get_activeInHierarchy(); },
        [&] { gameObject->SetActive(true); },
        [&] { gameObject->get_tag(); },
        [&] { gameObject->set_tag(text); },
        [&] { gameObject->CompareTag(text); },
        [&] { gameObject->SendMessage(text); },
        [&] { component->get_transform(); },
        [&] { component->get_gameObject(); },
        [&] { component->GetComponent(text); },
        [&] { component->GetComponent<QuorlEngine::Transform>(); },
        [&] { component->GetComponents<QuorlEngine::Transform>(list); },
        [&] { component->CompareTag(text); },
        [&] { component->SendMessage(text); },
        [&] { component->SendMessageUpwards(text); },
        [&] { component->BroadcastMessage(text); },
        [&] { behaviour->get_enabled(); },
        [&] { behaviour->set_enabled(true); },
        [&] { transform->get_position(); },
        [&] { transform->set_position(Vector3 {}); },
        [&] { transform->get_localPosition(); },
        [&] { transform->set_localPosition(Vector3 {}); },
        [&] { transform->get_rotation(); },
        [&] { transform->set_rotation(QuorlEngine::Quaternion {0, 0, 0, 1}); },
        [&] { transform->get_localRotation(); },
        [&] { transform->set_localRotation(QuorlEngine::Quaternion {0, 0, 0, 1}); },
        [&] { transform->get_localScale(); },
        [&] { transform->set_localScale(Vector3 {1, 1, 1}); },
        [&] { transform->get_parent(); },
        [&] { transform->set_parent(nullptr); },
        [&] { transform->SetParent(nullptr, false); },
        [&] { transform->RotateAroundInternal(Vector3 {0, 1, 0}, 1.0f); },
        [&] { transform->LookAt(Vector3 {1, 0, 0}); },
        [&] { transform->TransformDirection(Vector3 {}); },
        [&] { transform->TransformPoint(Vector3 {}); },
        [&] { transform->get_root(); },
        [&] { transform->get_childCount(); },
        [&] { transform->Find(text); },
        [&] { transform->GetChild(0); },
    };
    int index = 0;
    // The whole text is compared: the type name, the colon and nothing after it. A null reference
    // that carries a message fails too.
    for (const std::function<void()>& call : calls)
        EXPECT_EQ(RaisedBy(call), "System.NullReferenceException: ") << "call " << index++;
}
