#pragma once
#include <cstdint>
#include <utility>

#include "Platform/Vaxo/VaxoList.h"
#include "Platform/Vaxo/VaxoMethodInfo.h"
#include "ScriptingAPI/ListenerCall.h"
#include "ScriptingAPI/PersistentListeners.h"

// Script events: an event keeps its listener calls in one list and invokes them in a fixed
// order, the persistent ones (built from stored listeners) first, then the ones scripts added,
// each in the order it was added. An invocation walks a snapshot of the calls, rebuilt only after
// a change, so an unchanged event invokes without allocating. No exception is caught: one raised
// by a listener ends the invocation.
namespace QuorlEngine
{
struct ListenerCallList : VObject
{
    VList<VObject*>* m_PersistentCalls;
    VList<VObject*>* m_RuntimeCalls;
    VList<VObject*>* m_ExecutingCalls;
    bool m_NeedsUpdate;

    static ListenerCallList* New();
    void Ctor();
    void AddPersistentCall(ListenerCallBase* call);
    void AddListener(ListenerCallBase* call);
    // Removes every runtime call of that target and method; persistent calls stay.
    void RemoveListener(VObject* targetObj, VObject* method);
    void ClearPersistent();
    // The snapshot is rebuilt first when the lists changed; its length is read at every step, so
    // a listener that changes the event and invokes it again leaves the outer walk on the new snapshot.
    void Invoke(VArrayOf<VObject*>* args);
};

struct ScriptEventBase : VObject
{
    ListenerCallList* m_Calls;
    StoredListenerGroup* m_PersistentCalls;
    VString* m_TypeName;
    bool m_CallsDirty;

    void Ctor();
    void AddCall(ListenerCallBase* call);
    void RemoveListener(VObject* targetObj, VObject* method);
    void InvokeCalls(VArrayOf<VObject*>* args);
    void RebuildPersistentCalls();
    void DirtyPersistentCalls();

    // Virtual.
    void OnBeforeSerialize() {}
    void OnAfterDeserialize();
    VObject* FindListenerMethod(VString* name, VObject* targetObj);
    ListenerCallBase* CreateListenerCall(VObject* target, VObject* method);
    VString* ToString();

    // The instance method of the name with exactly those parameter types (public or not) on the
    // object's class or the nearest base that has one whose parameters agree with the types on
    // being primitive; static methods are never found. A null object raises.
    static VObject* GetValidMethodInfo(VObject* obj, VString* functionName, VArrayOf<VObject*>* argumentTypes);
};

struct ScriptEvent : ScriptEventBase
{
    VArrayOf<VObject*>* m_InvokeArray = Vaxo::NewArrayOf<VObject*>(0);

    static ScriptEvent* New();
    void AddListener(ScriptAction* call);
    // A null action raises System.NullReferenceException.
    void RemoveListener(ScriptAction* call);
    void Invoke() { InvokeCalls(m_InvokeArray); }
    VObject* FindListenerMethod(VString* name, VObject* targetObj);
    ListenerCallBase* CreateListenerCall(VObject* target, VObject* method);
};

namespace Detail
{
VArrayOf<VObject*>* TypeArray(std::initializer_list<VClass*> classes);
}

template<class... T>
struct ScriptEventOf : ScriptEventBase
{
    VArrayOf<VObject*>* m_InvokeArray = Vaxo::NewArrayOf<VObject*>(static_cast<int32_t>(sizeof...(T)));

    static ScriptEventOf* New()
    {
        auto* event = static_cast<ScriptEventOf*>(Vaxo::NewObject(VClassOf<ScriptEventOf>::Get()));
        Vaxo::RunDefaultConstructor(event);
        return event;
    }
    void AddListener(ScriptActionOf<T...>* call) { AddCall(ListenerCallOf<T...>::FromAction(call)); }
    void RemoveListener(ScriptActionOf<T...>* call)
    {
        Vaxo::CheckNotNull(call);
        ScriptEventBase::RemoveListener(call->target, Vaxo::GetMethodInfo(call->method));
    }
    void Invoke(T... args)
    {
        InvokeIndexed(std::index_sequence_for<T...> {}, args...);
    }
    VObject* FindListenerMethod(VString* name, VObject* targetObj)
    {
        return GetValidMethodInfo(targetObj, name, Detail::TypeArray({ Vaxo::ClassOfType<T>()... }));
    }
    ListenerCallBase* CreateListenerCall(VObject* target, VObject* method) { return ListenerCallOf<T...>::New(target, method); }

private:
    template<size_t... I>
    void InvokeIndexed(std::index_sequence<I...>, T... args)
    {
        ((VArrayElements<VObject*>(m_InvokeArray)[I] = Vaxo::Detail::BoxResult<T>(args)), ...);
        InvokeCalls(m_InvokeArray);
    }
};

template<class... T>
void RegisterScriptEventType(const char* image, const char* nameSpace, const char* name)
{
    Vaxo::Class<ScriptEventOf<T...>, ScriptEventBase>(image, nameSpace, name)
        .Flags(kVTypeAttrPublic | kVTypeAttrSerializable)
        .template Field<&ScriptEventOf<T...>::m_InvokeArray>("m_InvokeArray", kVFieldAttrPrivate | kVFieldAttrNotSerialized)
        .template Method<&ScriptEventOf<T...>::AddListener>("AddListener")
        .template Method<&ScriptEventOf<T...>::RemoveListener>("RemoveListener")
        .template Method<&ScriptEventOf<T...>::Invoke>("Invoke")
        .template Override<&ScriptEventOf<T...>::FindListenerMethod>("FindListenerMethod")
        .template Override<&ScriptEventOf<T...>::CreateListenerCall>("CreateListenerCall");
}

void RegisterScriptEventClasses(const char* image);
}
