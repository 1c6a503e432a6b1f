/*
 * Gives scripts the component side of object lookup, tags and messages. The inline lookups by type
 * and the tag accessors are forwarded to the GameObject that OwnerOrThrow returns, while the
 * remaining calls are only declared here. Short overloads fill in the defaults (inactive objects
 * left out, a null message value, a receiver required) and end in the fullest overload. The
 * templates turn T into a type object and cast the single result back, or hand over to the generic
 * form of the game object.
 */
#pragma once
#include "Platform/Vaxo/VaxoList.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Object.h"

struct VString;

namespace QuorlEngine
{
// Only pointers to Transform appear in this header, so the forward declaration is enough.
// GameObject has to be complete, because the inline bodies below call its members.
struct Transform;

// QuorlEngine.Component: the base of every component seen from scripts. What names the game
// object goes through `gameObject`, raising NullReferenceException when there is none.
struct Component : Object
{
    Transform* get_transform();
    GameObject* get_gameObject();

    // The owner is asked for again on each call and not kept here, so the answer follows the
    // component's present state.
    Component* GetComponent(VObject* type) { return OwnerOrThrow()->GetComponent(type); }
    Component* GetComponent(VString* className);
    void GetComponentFastPath(VObject* type, void* resultEnd);
    Component* GetComponentInChildren(VObject* type, bool includeInactive) { return OwnerOrThrow()->GetComponentInChildren(type, includeInactive); }
    Component* GetComponentInChildren(VObject* type) { return GetComponentInChildren(type, false); }
    VArrayOf<Component*>* GetComponentsInChildren(VObject* type, bool includeInactive)
    {
        return OwnerOrThrow()->GetComponentsInChildren(type, includeInactive);
    }
    VArrayOf<Component*>* GetComponentsInChildren(VObject* type) { return GetComponentsInChildren(type, false); }
    Component* GetComponentInParent(VObject* type) { return OwnerOrThrow()->GetComponentInParent(type); }
    VArrayOf<Component*>* GetComponentsInParent(VObject* type, bool includeInactive) { return OwnerOrThrow()->GetComponentsInParent(type, includeInactive); }
    VArrayOf<Component*>* GetComponentsInParent(VObject* type) { return GetComponentsInParent(type, false); }
    VArrayOf<Component*>* GetComponents(VObject* type) { return OwnerOrThrow()->GetComponents(type); }
    // The list comes in as a plain VObject, so the compiler does not check its element type. The
    // template overload taking VList<T*> ties the list to the type asked for.
    void GetComponents(VObject* type, VObject* results) { GetComponentsForListInternal(type, results); }
    void GetComponentsForListInternal(VObject* type, VObject* results);

    VString* get_tag() { return OwnerOrThrow()->get_tag(); }
    void set_tag(VString* tag) { OwnerOrThrow()->set_tag(tag); }
    bool CompareTag(VString* tag);

    void SendMessage(VString* methodName, VObject* value, SendMessageOptions options);
    // A call with two arguments is told apart by the second one: an object is the value and the
    // default option applies, while a SendMessageOptions goes to the overload that sends a null
    // value. A literal nullptr picks this one.
    void SendMessage(VString* methodName, VObject* value) { SendMessage(methodName, value, SendMessageOptions::RequireReceiver); }
    void SendMessage(VString* methodName) { SendMessage(methodName, nullptr, SendMessageOptions::RequireReceiver); }
    void SendMessage(VString* methodName, SendMessageOptions options) { SendMessage(methodName, nullptr, options); }
    void SendMessageUpwards(VString* methodName, VObject* value, SendMessageOptions options);
    void SendMessageUpwards(VString* methodName, VObject* value) { SendMessageUpwards(methodName, value, SendMessageOptions::RequireReceiver); }
    void SendMessageUpwards(VString* methodName) { SendMessageUpwards(methodName, nullptr, SendMessageOptions::RequireReceiver); }
    void SendMessageUpwards(VString* methodName, SendMessageOptions options) { SendMessageUpwards(methodName, nullptr, options); }
    void BroadcastMessage(VString* methodName, VObject* value, SendMessageOptions options);
    void BroadcastMessage(VString* methodName, VObject* value) { BroadcastMessage(methodName, value, SendMessageOptions::RequireReceiver); }
    void BroadcastMessage(VString* methodName) { BroadcastMessage(methodName, nullptr, SendMessageOptions::RequireReceiver); }
    void BroadcastMessage(VString* methodName, SendMessageOptions options) { BroadcastMessage(methodName, nullptr, options); }

    // The generic forms: a component asks through its own calls where it has them, else through
    // its game object's generic form.
    template<class T>
    T* GetComponent()
    {
        // The component itself is passed on, so unlike the forwarding calls no owner is fetched at
        // this point.
        return GetComponentThroughFastPath<T>(this);
    }
    template<class T>
    T* GetComponentInChildren(bool includeInactive = false)
    {
        // This reaches the non-template overload taking a type and a flag, since T cannot be
        // deduced from the arguments. It returns a Component, hence the cast to T.
        return CheckedCast<T>(GetComponentInChildren(TypeOf<T>(), includeInactive));
    }
    template<class T>
    T* GetComponentInParent()
    {
        return CheckedCast<T>(GetComponentInParent(TypeOf<T>()));
    }
    template<class T>
    void GetComponents(VList<T*>* results)
    {
        GetComponentsForListInternal(TypeOf<T>(), results);
    }
    template<class T>
    VArrayOf<T*>* GetComponents()
    {
        // The non-generic call returns an array typed for Component, so the game object's generic
        // form is used to get an array of T directly.
        return OwnerOrThrow()->template GetComponents<T>();
    }
    template<class T>
    VArrayOf<T*>* GetComponentsInChildren(bool includeInactive = false)
    {
        return OwnerOrThrow()->template GetComponentsInChildren<T>(includeInactive);
    }
    template<class T>
    void GetComponentsInChildren(bool includeInactive, VList<T*>* results)
    {
        OwnerOrThrow()->template GetComponentsInChildren<T>(includeInactive, results);
    }
    template<class T>
    VArrayOf<T*>* GetComponentsInParent(bool includeInactive = false)
    {
        return OwnerOrThrow()->template GetComponentsInParent<T>(includeInactive);
    }
    template<class T>
    void GetComponentsInParent(bool includeInactive, VList<T*>* results)
    {
        OwnerOrThrow()->template GetComponentsInParent<T>(includeInactive, results);
    }

private:
    // The callers above dereference the result without a test, so this must raise and never return
    // null.
    GameObject* OwnerOrThrow();
};

void RegisterComponentClass(const char* image);
}
