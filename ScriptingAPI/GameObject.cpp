/*
 * Forwards the script-facing GameObject methods to the engine. The static objects at the top each
 * pair a C++ function pointer type with the text of a managed signature; a method fetches the
 * pointer with Get() and calls it, instance methods passing this first. Queries that return
 * several components meet in GetComponentsInternal and differ only in the flags they pass, after
 * which the returned object goes through a checked array cast. RegisterGameObjectClass then
 * publishes the methods under their script names, choosing among overloads by casts.
 */
#include "ScriptingAPI/GameObject.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "ScriptingAPI/Component.h"
#include "ScriptingAPI/Transform.h"

namespace QuorlEngine
{
namespace
{
using GameObjectSelf = GameObject*;
// The pointer type and the text state the same signature twice, and nothing here compares them, so
// change both together. This call lists the game object among its parameters; the instance calls
// below take it as an extra first argument that their text leaves out.
Vaxo::InternalCall<void (*)(GameObjectSelf, VString*)> s_CreateGameObject(
    "QuorlEngine.GameObject::Internal_CreateGameObject(QuorlEngine.GameObject,System.String)");
Vaxo::InternalCall<Component* (*)(GameObjectSelf, VObject*)> s_GetComponent("QuorlEngine.GameObject::GetComponent(System.Type)");
// Returns nothing: the component comes back through memory located by the last argument, which is
// System.IntPtr in the text and void* here.
Vaxo::InternalCall<void (*)(GameObjectSelf, VObject*, void*)> s_GameObjectGetComponentFastPath("QuorlEngine.GameObject::GetComponentFastPath(System.Type,System.IntPtr)");
Vaxo::InternalCall<Component* (*)(GameObjectSelf, VObject*, bool)> s_GetComponentInChildren(
    "QuorlEngine.GameObject::GetComponentInChildren(System.Type,System.Boolean)");
Vaxo::InternalCall<Component* (*)(GameObjectSelf, VObject*)> s_GetComponentInParent("QuorlEngine.GameObject::GetComponentInParent(System.Type)");
// The four Booleans are, in order, typedArray, recursive, includeInactive and towardsParents. They
// are told apart by position alone, so swapping two still compiles and silently changes the
// search.
Vaxo::InternalCall<VObject* (*)(GameObjectSelf, VObject*, bool, bool, bool, bool, VObject*)> s_GetComponentsInternal(
    "QuorlEngine.GameObject::GetComponentsInternal(System.Type,System.Boolean,System.Boolean,System.Boolean,System.Boolean,System.Object)");
Vaxo::InternalCall<Component* (*)(GameObjectSelf, VObject*)> s_AddComponent("QuorlEngine.GameObject::Internal_AddComponentWithType(System.Type)");
Vaxo::InternalCall<Transform* (*)(GameObjectSelf)> s_GameObjectGetTransform("QuorlEngine.GameObject::get_transform()");
Vaxo::InternalCall<int32_t (*)(GameObjectSelf)> s_GetLayer("QuorlEngine.GameObject::get_layer()");
Vaxo::InternalCall<void (*)(GameObjectSelf, int32_t)> s_SetLayer("QuorlEngine.GameObject::set_layer(System.Int32)");
Vaxo::InternalCall<bool (*)(GameObjectSelf)> s_GetActiveSelf("QuorlEngine.GameObject::get_activeSelf()");
Vaxo::InternalCall<bool (*)(GameObjectSelf)> s_GetActiveInHierarchy("QuorlEngine.GameObject::get_activeInHierarchy()");
Vaxo::InternalCall<void (*)(GameObjectSelf, bool)> s_SetActive("QuorlEngine.GameObject::SetActive(System.Boolean)");
Vaxo::InternalCall<VString* (*)(GameObjectSelf)> s_GetTag("QuorlEngine.GameObject::get_tag()");
Vaxo::InternalCall<void (*)(GameObjectSelf, VString*)> s_SetTag("QuorlEngine.GameObject::set_tag(System.String)");
Vaxo::InternalCall<bool (*)(GameObjectSelf, VString*)> s_GameObjectCompareTag("QuorlEngine.GameObject::CompareTag(System.String)");
Vaxo::InternalCall<void (*)(GameObjectSelf, VString*, VObject*, SendMessageOptions)> s_GameObjectSendMessage(
    "QuorlEngine.GameObject::SendMessage(System.String,System.Object,QuorlEngine.SendMessageOptions)");
// A static call: its text has no instance to leave out, so the path is the first and only
// argument.
Vaxo::InternalCall<GameObject* (*)(VString*)> s_Find("QuorlEngine.GameObject::Find(System.String)");
}

GameObject* GameObject::New() { return New(nullptr); }

GameObject* GameObject::New(VString* name)
{
    // The managed object must exist before the engine call, which takes it as an argument and
    // returns nothing. The caller gets this same object back, now attached to what the engine
    // created.
    auto* gameObject = static_cast<GameObject*>(Vaxo::NewObject(VClassOf<GameObject>::Get()));
    Internal_CreateGameObject(gameObject, name);
    return gameObject;
}

// Static with an explicit self, to match the managed signature, where the game object is an
// ordinary parameter.
void GameObject::Internal_CreateGameObject(GameObject* self, VString* name) { s_CreateGameObject.Get()(self, name); }

Component* GameObject::GetComponent(VObject* type) { return s_GetComponent.Get()(this, type); }
// resultEnd is the address just past the result slot, not the slot itself. With 8-byte pointers,
// GetComponentThroughFastPath has result at offset 0 and marker at offset 8 of its cell, passes
// the address of marker, and reads the component from the word 8 bytes before it. The order of
// those two fields must therefore stay as it is.
void GameObject::GetComponentFastPath(VObject* type, void* resultEnd) { s_GameObjectGetComponentFastPath.Get()(this, type, resultEnd); }
Component* GameObject::GetComponentInChildren(VObject* type, bool includeInactive) { return s_GetComponentInChildren.Get()(this, type, includeInactive); }
Component* GameObject::GetComponentInParent(VObject* type) { return s_GetComponentInParent.Get()(this, type); }

// The common path of the array and list queries. A null resultList asks for the result as the
// returned array; the generic overloads that take a VList pass it here and ignore the return
// value. Those generic forms set typedArray and cast to an array of T, while the System.Type forms
// below leave it false and cast to an array of Component.
VObject* GameObject::GetComponentsInternal(VObject* type, bool typedArray, bool recursive, bool includeInactive, bool towardsParents, VObject* resultList)
{
    return s_GetComponentsInternal.Get()(this, type, typedArray, recursive, includeInactive, towardsParents, resultList);
}

// Checks the object against the class of a Component array, so it suits results requested with
// typedArray false. An array requested as typed goes through TypedArray with its own T instead.
VArrayOf<Component*>* GameObject::ComponentArray(VObject* array) { return TypedArray<Component>(array); }

// Searches this object alone (recursive false). There is no includeInactive parameter to pass on,
// so the flag is fixed at true.
VArrayOf<Component*>* GameObject::GetComponents(VObject* type) { return ComponentArray(GetComponentsInternal(type, false, false, true, false, nullptr)); }

VArrayOf<Component*>* GameObject::GetComponentsInChildren(VObject* type, bool includeInactive)
{
    // Recursive and not towards parents, so the search goes down. The overload without
    // includeInactive arrives with false, giving the flags false, true, false, false.
    return ComponentArray(GetComponentsInternal(type, false, true, includeInactive, false, nullptr));
}

VArrayOf<Component*>* GameObject::GetComponentsInParent(VObject* type, bool includeInactive)
{
    // Differs from the search in children only in the last flag, towardsParents, which turns the
    // recursion upwards.
    return ComponentArray(GetComponentsInternal(type, false, true, includeInactive, true, nullptr));
}

// Hands back the engine's result as it is. The generic AddComponent calls this one and adds the
// instance test that turns a component of another class into null.
Component* GameObject::AddComponent(VObject* type) { return s_AddComponent.Get()(this, type); }
Transform* GameObject::get_transform() { return s_GameObjectGetTransform.Get()(this); }
int32_t GameObject::get_layer() { return s_GetLayer.Get()(this); }
void GameObject::set_layer(int32_t layer) { s_SetLayer.Get()(this, layer); }
bool GameObject::get_activeSelf() { return s_GetActiveSelf.Get()(this); }
bool GameObject::get_activeInHierarchy() { return s_GetActiveInHierarchy.Get()(this); }
void GameObject::SetActive(bool active) { s_SetActive.Get()(this, active); }
VString* GameObject::get_tag() { return s_GetTag.Get()(this); }
void GameObject::set_tag(VString* tag) { s_SetTag.Get()(this, tag); }
bool GameObject::CompareTag(VString* tag) { return s_GameObjectCompareTag.Get()(this, tag); }
// The shorter overloads in the header all end here, with null for a missing value and
// RequireReceiver for missing options: SendMessage(name) becomes (name, nullptr, RequireReceiver).
void GameObject::SendMessage(VString* methodName, VObject* value, SendMessageOptions options) { s_GameObjectSendMessage.Get()(this, methodName, value, options); }
GameObject* GameObject::Find(VString* path) { return s_Find.Get()(path); }

// The aliases name the member function types of overloaded methods. Taking the address of such a
// method is ambiguous until a cast to one exact type picks the overload.
void RegisterGameObjectClass(const char* image)
{
    using Components = VArrayOf<Component*>* (GameObject::*)(VObject*, bool);
    using ComponentIn = Component* (GameObject::*)(VObject*, bool);
    using Send = void (GameObject::*)(VString*, VObject*, SendMessageOptions);
    using SendValue = void (GameObject::*)(VString*, VObject*);
    using SendName = void (GameObject::*)(VString*);
    using SendOptions = void (GameObject::*)(VString*, SendMessageOptions);
    Vaxo::Enum<SendMessageOptions>(image, "QuorlEngine", "SendMessageOptions")
        .Value("RequireReceiver", SendMessageOptions::RequireReceiver)
        .Value("DontRequireReceiver", SendMessageOptions::DontRequireReceiver);
    // The four SendMessage entries share one script name and differ only in their parameter lists,
    // so each needs its own cast. A new overload has to be added here as well as in the header to
    // be registered.
    Vaxo::Class<GameObject, Object>(image, "QuorlEngine", "GameObject")
        .Method<&GameObject::Internal_CreateGameObject>("Internal_CreateGameObject")
        .Method<static_cast<Component* (GameObject::*)(VObject*)>(&GameObject::GetComponent)>("GetComponent")
        .Method<&GameObject::GetComponentFastPath>("GetComponentFastPath")
        .Method<static_cast<ComponentIn>(&GameObject::GetComponentInChildren)>("GetComponentInChildren")
        .Method<static_cast<Component* (GameObject::*)(VObject*)>(&GameObject::GetComponentInParent)>("GetComponentInParent")
        .Method<static_cast<VArrayOf<Component*>* (GameObject::*)(VObject*)>(&GameObject::GetComponents)>("GetComponents")
        .Method<static_cast<Components>(&GameObject::GetComponentsInChildren)>("GetComponentsInChildren")
        .Method<static_cast<Components>(&GameObject::GetComponentsInParent)>("GetComponentsInParent")
        .Method<&GameObject::GetComponentsInternal>("GetComponentsInternal")
        .Method<static_cast<Component* (GameObject::*)(VObject*)>(&GameObject::AddComponent)>("AddComponent")
        .Method<&GameObject::get_transform>("get_transform")
        .Method<&GameObject::get_layer>("get_layer")
        .Method<&GameObject::set_layer>("set_layer")
        .Method<&GameObject::get_activeSelf>("get_activeSelf")
        .Method<&GameObject::get_activeInHierarchy>("get_activeInHierarchy")
        .Method<&GameObject::SetActive>("SetActive")
        .Method<&GameObject::get_tag>("get_tag")
        .Method<&GameObject::set_tag>("set_tag")
        .Method<&GameObject::CompareTag>("CompareTag")
        .Method<static_cast<Send>(&GameObject::SendMessage)>("SendMessage")
        .Method<static_cast<SendValue>(&GameObject::SendMessage)>("SendMessage")
        .Method<static_cast<SendName>(&GameObject::SendMessage)>("SendMessage")
        .Method<static_cast<SendOptions>(&GameObject::SendMessage)>("SendMessage")
        .Method<&GameObject::Find>("Find");
}
}
