/*
 * Connects components to the engine: lookups, tag tests and messages go to functions bound by
 * managed signature, with the component itself as first argument. The members keep no state here,
 * so an answer is as fresh as the call that fetched it. OwnerOrThrow builds on get_gameObject and
 * adds a null check for code that needs the owner. RegisterComponentClass enters everything in the
 * class table, using one helper for the three message families because they share the same four
 * parameter lists.
 */
#include "ScriptingAPI/Component.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "ScriptingAPI/Transform.h"

namespace QuorlEngine
{
namespace
{
using ComponentSelf = Component*;
Vaxo::InternalCall<Transform* (*)(ComponentSelf)> s_GetTransform("QuorlEngine.Component::get_transform()");
Vaxo::InternalCall<GameObject* (*)(ComponentSelf)> s_GetGameObject("QuorlEngine.Component::get_gameObject()");
// This entry looks up by class name and returns the component. The two entries below take a
// System.Type object and return nothing, so they rely on the pointer or object passed as last
// argument.
Vaxo::InternalCall<Component* (*)(ComponentSelf, VString*)> s_GetComponentByName("QuorlEngine.Component::GetComponent(System.String)");
Vaxo::InternalCall<void (*)(ComponentSelf, VObject*, void*)> s_GetComponentFastPath("QuorlEngine.Component::GetComponentFastPath(System.Type,System.IntPtr)");
// The results object is typed as plain System.Object, so neither the signature nor this pointer
// type says what kind of list it must be.
Vaxo::InternalCall<void (*)(ComponentSelf, VObject*, VObject*)> s_GetComponentsForList(
    "QuorlEngine.Component::GetComponentsForListInternal(System.Type,System.Object)");
Vaxo::InternalCall<bool (*)(ComponentSelf, VString*)> s_CompareTag("QuorlEngine.Component::CompareTag(System.String)");
using MessageCall = Vaxo::InternalCall<void (*)(ComponentSelf, VString*, VObject*, SendMessageOptions)>;
// All three entries have the same native type, so the compiler would not notice two swapped
// strings; a message would simply go out by the wrong route.
MessageCall s_SendMessage("QuorlEngine.Component::SendMessage(System.String,System.Object,QuorlEngine.SendMessageOptions)");
MessageCall s_SendMessageUpwards("QuorlEngine.Component::SendMessageUpwards(System.String,System.Object,QuorlEngine.SendMessageOptions)");
MessageCall s_BroadcastMessage("QuorlEngine.Component::BroadcastMessage(System.String,System.Object,QuorlEngine.SendMessageOptions)");
}

Transform* Component::get_transform() { return s_GetTransform.Get()(this); }
GameObject* Component::get_gameObject() { return s_GetGameObject.Get()(this); }

GameObject* Component::OwnerOrThrow()
{
    // The owner is fetched once and kept, so the pointer that was checked is the very one
    // returned. A second get_gameObject call would be a new engine query with its own answer.
    GameObject* owner = get_gameObject();
    Vaxo::CheckNotNull(owner);
    return owner;
}

Component* Component::GetComponent(VString* className) { return s_GetComponentByName.Get()(this, className); }
// The address is handed on untouched; this wrapper neither reads nor writes what it points to.
void Component::GetComponentFastPath(VObject* type, void* resultEnd) { s_GetComponentFastPath.Get()(this, type, resultEnd); }
void Component::GetComponentsForListInternal(VObject* type, VObject* results) { s_GetComponentsForList.Get()(this, type, results); }
bool Component::CompareTag(VString* tag) { return s_CompareTag.Get()(this, tag); }

// The three full message forms differ only in the engine entry they call. Name, value and options
// keep their order behind the component.
void Component::SendMessage(VString* methodName, VObject* value, SendMessageOptions options) { s_SendMessage.Get()(this, methodName, value, options); }

void Component::SendMessageUpwards(VString* methodName, VObject* value, SendMessageOptions options)
{
    s_SendMessageUpwards.Get()(this, methodName, value, options);
}

void Component::BroadcastMessage(VString* methodName, VObject* value, SendMessageOptions options)
{
    s_BroadcastMessage.Get()(this, methodName, value, options);
}

namespace
{
// The three shorter forms of one message family, registered under its name.
template<auto Full, auto WithValue, auto NameOnly, auto WithOptions>
void RegisterMessageFamily(Vaxo::ClassBuilder<Component>& component, const char* name)
{
    // The word template is needed from the second call on, because the first result depends on the
    // template parameter Full and the compiler would otherwise read < as less-than. All four
    // overloads go in under one name, told apart by their parameters.
    component.Method<Full>(name).template Method<WithValue>(name).template Method<NameOnly>(name).template Method<WithOptions>(name);
}

using Send = void (Component::*)(VString*, VObject*, SendMessageOptions);
using SendValue = void (Component::*)(VString*, VObject*);
using SendName = void (Component::*)(VString*);
using SendOptions = void (Component::*)(VString*, SendMessageOptions);
}

void RegisterComponentClass(const char* image)
{
    using ByType = Component* (Component::*)(VObject*);
    using ByTypeFlag = Component* (Component::*)(VObject*, bool);
    using AllByType = VArrayOf<Component*>* (Component::*)(VObject*);
    using AllByTypeFlag = VArrayOf<Component*>* (Component::*)(VObject*, bool);
    // The builder is kept in a named variable because RegisterMessageFamily takes it by non-const
    // reference and adds to the same class after the chain below.
    Vaxo::ClassBuilder<Component> component = Vaxo::Class<Component, Object>(image, "QuorlEngine", "Component");
    // The casts select one overload each. ByType serves GetComponent, GetComponentInChildren and
    // GetComponentInParent alike, since a member pointer type records the parameters and not the
    // name. GetComponents goes in twice: one form returns an array, the other returns nothing and
    // takes a results object.
    component.Method<&Component::get_transform>("get_transform")
        .Method<&Component::get_gameObject>("get_gameObject")
        .Method<static_cast<ByType>(&Component::GetComponent)>("GetComponent")
        .Method<static_cast<Component* (Component::*)(VString*)>(&Component::GetComponent)>("GetComponent")
        .Method<&Component::GetComponentFastPath>("GetComponentFastPath")
        .Method<static_cast<ByTypeFlag>(&Component::GetComponentInChildren)>("GetComponentInChildren")
        .Method<static_cast<ByType>(&Component::GetComponentInChildren)>("GetComponentInChildren")
        .Method<static_cast<AllByTypeFlag>(&Component::GetComponentsInChildren)>("GetComponentsInChildren")
        .Method<static_cast<AllByType>(&Component::GetComponentsInChildren)>("GetComponentsInChildren")
        .Method<static_cast<ByType>(&Component::GetComponentInParent)>("GetComponentInParent")
        .Method<static_cast<AllByTypeFlag>(&Component::GetComponentsInParent)>("GetComponentsInParent")
        .Method<static_cast<AllByType>(&Component::GetComponentsInParent)>("GetComponentsInParent")
        .Method<static_cast<AllByType>(&Component::GetComponents)>("GetComponents")
        .Method<static_cast<void (Component::*)(VObject*, VObject*)>(&Component::GetComponents)>("GetComponents")
        .Method<&Component::GetComponentsForListInternal>("GetComponentsForListInternal")
        .Method<&Component::get_tag>("get_tag")
        .Method<&Component::set_tag>("set_tag")
        .Method<&Component::CompareTag>("CompareTag");
    // A bare &Component::SendMessage stands for a whole overload set and cannot bind to an auto
    // template parameter, hence a cast for each. The order is full form, value, name only,
    // options.
    RegisterMessageFamily<static_cast<Send>(&Component::SendMessage), static_cast<SendValue>(&Component::SendMessage),
                          static_cast<SendName>(&Component::SendMessage), static_cast<SendOptions>(&Component::SendMessage)>(component, "SendMessage");
    RegisterMessageFamily<static_cast<Send>(&Component::SendMessageUpwards), static_cast<SendValue>(&Component::SendMessageUpwards),
                          static_cast<SendName>(&Component::SendMessageUpwards), static_cast<SendOptions>(&Component::SendMessageUpwards)>(
        component, "SendMessageUpwards");
    // The name is passed apart from the member pointers, so a copied block needs both changed;
    // otherwise one family would be registered under another's name.
    RegisterMessageFamily<static_cast<Send>(&Component::BroadcastMessage), static_cast<SendValue>(&Component::BroadcastMessage),
                          static_cast<SendName>(&Component::BroadcastMessage), static_cast<SendOptions>(&Component::BroadcastMessage)>(
        component, "BroadcastMessage");
}
}
