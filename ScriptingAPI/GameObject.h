#pragma once
#include "Platform/Vaxo/VaxoList.h"
#include "ScriptingAPI/Object.h"

struct VString;

namespace QuorlEngine
{
struct Component;
struct Transform;

// How a message by name treats a game object without a receiver; the engine ignores none.
enum class SendMessageOptions : int32_t
{
    RequireReceiver = 0,
    DontRequireReceiver = 1,
};

// The two pointer-sized words GetComponent<T> hands the engine: the result slot, then the word
// whose address the engine receives. Zeroed, so the result starts as null.
template<class T>
struct ComponentResultCell
{
    T* result = nullptr;
    void* marker = nullptr;
};

// GetComponent<T> of a game object or a component: its fast path fills the cell's result slot.
template<class T, class Owner>
T* GetComponentThroughFastPath(Owner* owner)
{
    ComponentResultCell<T> cell;
    owner->GetComponentFastPath(TypeOf<T>(), &cell.marker);
    return cell.result;
}

// QuorlEngine.GameObject: a scene entity and its components.
struct GameObject : Object
{
    // new GameObject() and new GameObject(name); a null name gives "New Game Object".
    static GameObject* New();
    static GameObject* New(VString* name);
    static void Internal_CreateGameObject(GameObject* self, VString* name);

    Component* GetComponent(VObject* type);
    void GetComponentFastPath(VObject* type, void* resultEnd);
    Component* GetComponentInChildren(VObject* type, bool includeInactive);
    Component* GetComponentInChildren(VObject* type) { return GetComponentInChildren(type, false); }
    Component* GetComponentInParent(VObject* type);
    VArrayOf<Component*>* GetComponents(VObject* type);
    VArrayOf<Component*>* GetComponentsInChildren(VObject* type, bool includeInactive);
    VArrayOf<Component*>* GetComponentsInChildren(VObject* type) { return GetComponentsInChildren(type, false); }
    VArrayOf<Component*>* GetComponentsInParent(VObject* type, bool includeInactive);
    VArrayOf<Component*>* GetComponentsInParent(VObject* type) { return GetComponentsInParent(type, false); }
    VObject* GetComponentsInternal(VObject* type, bool typedArray, bool recursive, bool includeInactive, bool towardsParents, VObject* resultList);
    Component* AddComponent(VObject* type);

    Transform* get_transform();
    int32_t get_layer();
    void set_layer(int32_t layer);
    bool get_activeSelf();
    bool get_activeInHierarchy();
    void SetActive(bool active);
    VString* get_tag();
    void set_tag(VString* tag);
    bool CompareTag(VString* tag);
    void SendMessage(VString* methodName, VObject* value, SendMessageOptions options);
    void SendMessage(VString* methodName, VObject* value) { SendMessage(methodName, value, SendMessageOptions::RequireReceiver); }
    void SendMessage(VString* methodName) { SendMessage(methodName, nullptr, SendMessageOptions::RequireReceiver); }
    void SendMessage(VString* methodName, SendMessageOptions options) { SendMessage(methodName, nullptr, options); }
    // The game object at the path; a leading "/" searches the roots only.
    static GameObject* Find(VString* path);

    // The generic forms: T's System.Type goes to the forms above.
    template<class T>
    T* GetComponent()
    {
        return GetComponentThroughFastPath<T>(this);
    }
    template<class T>
    T* GetComponentInChildren(bool includeInactive = false)
    {
        return CheckedCast<T>(reinterpret_cast<VObject*>(GetComponentInChildren(TypeOf<T>(), includeInactive)));
    }
    template<class T>
    T* GetComponentInParent()
    {
        return CheckedCast<T>(reinterpret_cast<VObject*>(GetComponentInParent(TypeOf<T>())));
    }
    template<class T>
    VArrayOf<T*>* GetComponents()
    {
        return TypedArray<T>(GetComponentsInternal(TypeOf<T>(), true, false, true, false, nullptr));
    }
    template<class T>
    void GetComponents(VList<T*>* results)
    {
        GetComponentsInternal(TypeOf<T>(), true, false, true, false, results);
    }
    template<class T>
    VArrayOf<T*>* GetComponentsInChildren(bool includeInactive = false)
    {
        return TypedArray<T>(GetComponentsInternal(TypeOf<T>(), true, true, includeInactive, false, nullptr));
    }
    template<class T>
    void GetComponentsInChildren(bool includeInactive, VList<T*>* results)
    {
        GetComponentsInternal(TypeOf<T>(), true, true, includeInactive, false, results);
    }
    template<class T>
    VArrayOf<T*>* GetComponentsInParent(bool includeInactive = false)
    {
        return TypedArray<T>(GetComponentsInternal(TypeOf<T>(), true, true, includeInactive, true, nullptr));
    }
    template<class T>
    void GetComponentsInParent(bool includeInactive, VList<T*>* results)
    {
        GetComponentsInternal(TypeOf<T>(), true, true, includeInactive, true, results);
    }
    // A component that is no T (a refused or mismatching addition) gives null.
    template<class T>
    T* AddComponent()
    {
        return static_cast<T*>(Vaxo::IsInstance(reinterpret_cast<VObject*>(AddComponent(TypeOf<T>())), Vaxo::ClassOfType<T*>()));
    }

private:
    template<class T>
    static VArrayOf<T*>* TypedArray(VObject* array)
    {
        return static_cast<VArrayOf<T*>*>(CheckedCast(array, Vaxo::ClassOfType<VArrayOf<T*>*>()));
    }
    static VArrayOf<Component*>* ComponentArray(VObject* array);
};

void RegisterGameObjectClass(const char* image);
}
