/*
 * Implements script events, from adding a listener to invoking it. ScriptEventBase owns a
 * ListenerCallList and the stored listeners, and the concrete events supply method lookup and call
 * creation through virtuals. Two flags postpone work until an invocation: m_CallsDirty means the
 * stored listeners must be turned into calls again, and m_NeedsUpdate means the snapshot of calls
 * is stale. InvokeCalls settles them in that order, because rebuilding the persistent calls can
 * make the snapshot stale.
 */
#include "ScriptingAPI/ScriptEvent.h"

#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoSystemObject.h"
#include "Platform/Vaxo/VaxoTypeMembers.h"
#include "ScriptingAPI/ISerializationCallbackReceiver.h"

namespace QuorlEngine
{
namespace
{
// Instance methods, public or not.
constexpr int32_t kListenerLookupFlags = 4 | 16 | 32;

bool IsPrimitiveClass(const VClass* klass)
{
    // A null class counts as an ordinary class and so as not primitive. The range test needs the
    // kinds from Boolean to R8 to stay contiguous; the native-sized integers lie outside that
    // range and are tested separately.
    const VTypeKind kind = klass != nullptr ? klass->byValType.kind : kVTypeClass;
    return (kind >= kVTypeBoolean && kind <= kVTypeR8) || kind == kVTypeI || kind == kVTypeU;
}

// The found method's parameters agree with the wanted types on being primitive.
bool PrimitivesAgree(const VMethod& method, VArrayOf<VObject*>* types)
{
    // The count comes from the method, while the same index reads types, so types must hold at
    // least as many entries as the method has parameters.
    for (int32_t i = 0; i < method.ParamCount(); ++i)
    {
        const VClass* wanted = Vaxo::GetClassFromSystemType(VArrayElements<VObject*>(types)[i]);
        // Only the primitive or not primitive answer is compared, not the types themselves. A
        // System.Object parameter against a wanted System.Int32 gives false against true, and the
        // method is rejected.
        if (IsPrimitiveClass(Vaxo::GetClassFromType(method.params[i].typeResolver())) != IsPrimitiveClass(wanted))
            return false;
    }
    return true;
}

VString* OwnClassName(VObject* object)
{
    // The name is a block this function must free, and the string has to be made from it before
    // that.
    char* name = Vaxo::GetTypeName(&object->klass->byValType);
    VString* text = Vaxo::NewStringUtf8(name);
    Vaxo::FreeMemoryBlock(name);
    return text;
}
}

VArrayOf<VObject*>* Detail::TypeArray(std::initializer_list<VClass*> classes)
{
    // The array keeps the order of the list, which must be the parameter order of the method
    // looked for. An empty list gives an array of length 0, meaning no parameters.
    auto* types = Vaxo::NewArrayOf<VObject*>(static_cast<int32_t>(classes.size()));
    int32_t i = 0;
    for (VClass* klass : classes)
        VArrayElements<VObject*>(types)[i++] = Vaxo::GetSystemType(klass);
    return types;
}

ListenerCallList* ListenerCallList::New()
{
    // Allocating and constructing are separate steps; the three inner lists exist only once the
    // constructor has run.
    auto* list = static_cast<ListenerCallList*>(Vaxo::NewObject(VClassOf<ListenerCallList>::Get()));
    Vaxo::RunDefaultConstructor(list);
    return list;
}

void ListenerCallList::Ctor()
{
    m_PersistentCalls = Vaxo::NewList<VObject*>();
    m_RuntimeCalls = Vaxo::NewList<VObject*>();
    m_ExecutingCalls = Vaxo::NewList<VObject*>();
    m_NeedsUpdate = true;
}

void ListenerCallList::AddPersistentCall(ListenerCallBase* call)
{
    // Kept apart from the runtime calls so that ClearPersistent can drop these without touching
    // the listeners added by scripts.
    m_PersistentCalls->Add(call);
    m_NeedsUpdate = true;
}

void ListenerCallList::AddListener(ListenerCallBase* call)
{
    m_RuntimeCalls->Add(call);
    m_NeedsUpdate = true;
}

void ListenerCallList::RemoveListener(VObject* targetObj, VObject* method)
{
    // The survivors are collected in a new list, which keeps their order. With calls A, B, A and a
    // match on A, kept holds only B; its count of 1 differs from 3, so it replaces the old list.
    // Equal counts mean nothing matched, and the old list stays. The snapshot is not touched, so a
    // walk already under way still reaches a removed call unless a nested Invoke rebuilds it.
    VList<VObject*>* kept = Vaxo::NewList<VObject*>();
    for (int32_t i = 0; i < m_RuntimeCalls->get_Count(); ++i)
    {
        VObject* call = m_RuntimeCalls->get_Item(i);
        if (!Vaxo::Virtual<&ListenerCallBase::Find>::Call(static_cast<ListenerCallBase*>(call), targetObj, method))
            kept->Add(call);
    }
    if (kept->get_Count() != m_RuntimeCalls->get_Count())
        m_RuntimeCalls = kept;
    m_NeedsUpdate = true;
}

void ListenerCallList::ClearPersistent()
{
    m_PersistentCalls->Clear();
    m_NeedsUpdate = true;
}

void ListenerCallList::Invoke(VArrayOf<VObject*>* args)
{
    if (m_NeedsUpdate)
    {
        // The snapshot list is refilled in place, not replaced. The order of the two AddRange
        // calls is the order of invocation: persistent calls, then runtime calls.
        m_ExecutingCalls->Clear();
        m_ExecutingCalls->AddRange(m_PersistentCalls);
        m_ExecutingCalls->AddRange(m_RuntimeCalls);
        // Lowered before the first listener runs. A listener that adds or removes a call raises it
        // again, and the next Invoke sees the change; lowering it after the walk would lose that.
        m_NeedsUpdate = false;
    }
    // All calls receive the same args array, so a listener call that wrote to it would change what
    // the later ones see.
    for (int32_t i = 0; i < m_ExecutingCalls->get_Count(); ++i)
        Vaxo::Virtual<&ListenerCallBase::Invoke>::Call(static_cast<ListenerCallBase*>(m_ExecutingCalls->get_Item(i)), args);
}

void ScriptEventBase::Ctor()
{
    // Starts dirty so that the first invocation looks at the stored listeners.
    m_CallsDirty = true;
    m_Calls = ListenerCallList::New();
    m_PersistentCalls = static_cast<StoredListenerGroup*>(Vaxo::NewObject(VClassOf<StoredListenerGroup>::Get()));
    Vaxo::RunDefaultConstructor(m_PersistentCalls);
    // The name is taken from the object's runtime class, so a derived event records its own name
    // and not that of this base.
    m_TypeName = OwnClassName(this);
}

void ScriptEventBase::AddCall(ListenerCallBase* call) { m_Calls->AddListener(call); }

void ScriptEventBase::RemoveListener(VObject* targetObj, VObject* method) { m_Calls->RemoveListener(targetObj, method); }

void ScriptEventBase::InvokeCalls(VArrayOf<VObject*>* args)
{
    // Must come before Invoke, or persistent calls still waiting to be built would miss this
    // invocation. On an unchanged event it returns at once.
    RebuildPersistentCalls();
    m_Calls->Invoke(args);
}

void ScriptEventBase::RebuildPersistentCalls()
{
    // The persistent calls are emptied only when the event is marked dirty.
    if (!m_CallsDirty)
        return;
    m_PersistentCalls->Initialize(m_Calls, this);
    m_CallsDirty = false;
}

void ScriptEventBase::DirtyPersistentCalls()
{
    // Emptying and marking belong together: RebuildPersistentCalls does not empty the list itself
    // before Initialize is given it. Listeners added by scripts stay.
    m_Calls->ClearPersistent();
    m_CallsDirty = true;
}

void ScriptEventBase::OnAfterDeserialize()
{
    // m_PersistentCalls is a serialized field, so loading may have changed the stored listeners,
    // and calls built from the earlier ones no longer count. The type name is serialized too and
    // is set again from the live class.
    DirtyPersistentCalls();
    m_TypeName = OwnClassName(this);
}

// The base has no parameter list to search with, so it finds nothing; ScriptEvent and
// ScriptEventOf override this with their own types.
VObject* ScriptEventBase::FindListenerMethod(VString*, VObject*) { return nullptr; }

ListenerCallBase* ScriptEventBase::CreateListenerCall(VObject*, VObject*) { return nullptr; }

VString* ScriptEventBase::ToString()
{
    return Vaxo::StringConcat(Vaxo::StringConcat(Vaxo::ObjectToString(Vaxo::GetSystemType(klass)), Vaxo::NewStringUtf8(" ")), OwnClassName(this));
}

VObject* ScriptEventBase::GetValidMethodInfo(VObject* obj, VString* functionName, VArrayOf<VObject*>* argumentTypes)
{
    Vaxo::CheckNotNull(obj);
    Vaxo::CheckNotNull(functionName);
    const std::string name = Vaxo::StringToUtf8(functionName);
    // The walk goes from the object's own class towards its bases, so the nearest match wins. It
    // stops before the root object class, and a method declared only there is not found.
    for (VClass* current = obj->klass; current != nullptr && current != VClassOf<VObject>::Get(); current = current->parent)
    {
        const VMethod* method = Vaxo::FindMethodByTypes(current, name.c_str(), kListenerLookupFlags, argumentTypes);
        // A match that disagrees on primitives does not end the search; the next base class is
        // tried.
        if (method != nullptr && PrimitivesAgree(*method, argumentTypes))
            return Vaxo::GetMethodInfo(method);
    }
    return nullptr;
}

ScriptEvent* ScriptEvent::New()
{
    auto* event = static_cast<ScriptEvent*>(Vaxo::NewObject(VClassOf<ScriptEvent>::Get()));
    Vaxo::RunDefaultConstructor(event);
    return event;
}

void ScriptEvent::AddListener(ScriptAction* call) { AddCall(ListenerCall::FromAction(call)); }

void ScriptEvent::RemoveListener(ScriptAction* call)
{
    Vaxo::CheckNotNull(call);
    // Matching goes by target and method, not by the action object. A different action with the
    // same pair therefore removes the listener, and one added twice is removed twice over by a
    // single call.
    ScriptEventBase::RemoveListener(call->target, Vaxo::GetMethodInfo(call->method));
}

VObject* ScriptEvent::FindListenerMethod(VString* name, VObject* targetObj) { return GetValidMethodInfo(targetObj, name, Detail::TypeArray({})); }

ListenerCallBase* ScriptEvent::CreateListenerCall(VObject* target, VObject* method) { return ListenerCall::New(target, method); }

void RegisterScriptEventClasses(const char* image)
{
    using RemoveByMethod = void (ScriptEventBase::*)(VObject*, VObject*);
    RegisterListenerCallClasses(image);
    RegisterPersistentListenerClasses(image);
    Vaxo::Class<ListenerCallList>(image, kEventsNamespace, "ListenerCallList")
        .Field<&ListenerCallList::m_PersistentCalls>("m_PersistentCalls", kVFieldAttrPrivate)
        .Field<&ListenerCallList::m_RuntimeCalls>("m_RuntimeCalls", kVFieldAttrPrivate)
        .Field<&ListenerCallList::m_ExecutingCalls>("m_ExecutingCalls", kVFieldAttrPrivate)
        .Field<&ListenerCallList::m_NeedsUpdate>("m_NeedsUpdate", kVFieldAttrPrivate)
        .Constructor<&ListenerCallList::Ctor>()
        .Method<&ListenerCallList::AddPersistentCall>("AddPersistentCall")
        .Method<&ListenerCallList::AddListener>("AddListener")
        .Method<&ListenerCallList::RemoveListener>("RemoveListener")
        .Method<&ListenerCallList::ClearPersistent>("ClearPersistent")
        .Method<&ListenerCallList::Invoke>("Invoke");
    // The stored listeners and the type name are saved although they are private, while the built
    // calls and the dirty flag are runtime state and left out. Data saved under
    // m_PersistentListeners is read into m_PersistentCalls. InvokeCalls appears under the name
    // Invoke.
    Vaxo::Class<ScriptEventBase>(image, kEventsNamespace, "ScriptEventBase")
        .Flags(kVTypeAttrPublic | kVTypeAttrAbstract | kVTypeAttrSerializable)
        .Implements<ISerializationCallbackReceiver>()
        .Field<&ScriptEventBase::m_Calls>("m_Calls", kVFieldAttrPrivate | kVFieldAttrNotSerialized)
        .Field<&ScriptEventBase::m_PersistentCalls>("m_PersistentCalls", kVFieldAttrPrivate)
        .SerializeField()
        .FormerlySerializedAs("m_PersistentListeners")
        .Field<&ScriptEventBase::m_TypeName>("m_TypeName", kVFieldAttrPrivate)
        .SerializeField()
        .Field<&ScriptEventBase::m_CallsDirty>("m_CallsDirty", kVFieldAttrPrivate | kVFieldAttrNotSerialized)
        .Constructor<&ScriptEventBase::Ctor>()
        .Method<&ScriptEventBase::AddCall>("AddCall")
        .Method<static_cast<RemoveByMethod>(&ScriptEventBase::RemoveListener)>("RemoveListener")
        .Method<&ScriptEventBase::InvokeCalls>("Invoke")
        .Method<&ScriptEventBase::RebuildPersistentCalls>("RebuildPersistentCalls")
        .Method<&ScriptEventBase::DirtyPersistentCalls>("DirtyPersistentCalls")
        .Method<&ScriptEventBase::GetValidMethodInfo>("GetValidMethodInfo")
        .Virtual<&ScriptEventBase::OnBeforeSerialize>("OnBeforeSerialize")
        .Virtual<&ScriptEventBase::OnAfterDeserialize>("OnAfterDeserialize")
        .Virtual<&ScriptEventBase::FindListenerMethod>("FindListenerMethod")
        .Virtual<&ScriptEventBase::CreateListenerCall>("CreateListenerCall")
        .Override<&ScriptEventBase::ToString>("ToString");
    Vaxo::Class<ScriptEvent, ScriptEventBase>(image, kEventsNamespace, "ScriptEvent")
        .Flags(kVTypeAttrPublic | kVTypeAttrSerializable)
        .Field<&ScriptEvent::m_InvokeArray>("m_InvokeArray", kVFieldAttrPrivate | kVFieldAttrNotSerialized)
        .Method<&ScriptEvent::AddListener>("AddListener")
        .Method<&ScriptEvent::RemoveListener>("RemoveListener")
        .Method<&ScriptEvent::Invoke>("Invoke")
        .Override<&ScriptEvent::FindListenerMethod>("FindListenerMethod")
        .Override<&ScriptEvent::CreateListenerCall>("CreateListenerCall");
    // Argument lists need a registration each: bool, int32_t and float have their own for one
    // argument, and object arguments are covered from one to four.
    RegisterScriptEventType<bool>(image, kEventsNamespace, "ScriptEvent`1[System.Boolean]");
    RegisterScriptEventType<int32_t>(image, kEventsNamespace, "ScriptEvent`1[System.Int32]");
    RegisterScriptEventType<float>(image, kEventsNamespace, "ScriptEvent`1[System.Single]");
    RegisterScriptEventType<VObject*>(image, kEventsNamespace, "ScriptEvent`1[System.Object]");
    RegisterScriptEventType<VObject*, VObject*>(image, kEventsNamespace, "ScriptEvent`2[System.Object,System.Object]");
    RegisterScriptEventType<VObject*, VObject*, VObject*>(image, kEventsNamespace, "ScriptEvent`3[System.Object,System.Object,System.Object]");
    RegisterScriptEventType<VObject*, VObject*, VObject*, VObject*>(image, kEventsNamespace, "ScriptEvent`4[System.Object,System.Object,System.Object,System.Object]");
}
}
