/*
 * Turns serialized event listeners into calls that can be invoked. StoredListenerGroup::Initialize
 * walks the stored entries, skips those that are not valid and asks each remaining one for a
 * runtime call. That step resolves the argument type, finds the target's method by name and by the
 * parameters its mode implies, and wraps target and method in a matching call object, which joins
 * the given call list. An object argument whose stored type cannot be resolved is treated as a
 * plain Object.
 */
#include "ScriptingAPI/PersistentListeners.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoMethodInfo.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoSystemObject.h"
#include "Platform/Vaxo/VaxoTypeMembers.h"
#include "ScriptingAPI/ISerializationCallbackReceiver.h"
#include "ScriptingAPI/Object.h"
#include "ScriptingAPI/ScriptEvent.h"
#include "ScriptingAPI/SerializationAttributes.h"

namespace QuorlEngine
{
namespace
{
constexpr const char* kEngineAssemblySuffix = ", QuorlEngine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// Where a stored assembly-qualified name stops being the type's own.
constexpr const char* kTypeNameMarkers[] = { ", Version=", ", Culture=", ", PublicKeyToken=" };

bool IsAlive(Object* object) { return !Object::CompareObjects(object, nullptr); }

VObject* SystemTypeOf(VClass* klass) { return Vaxo::GetSystemType(klass); }

VObject* FindWithTypes(VObject* listener, VString* name, std::initializer_list<VClass*> types)
{
    return ScriptEventBase::GetValidMethodInfo(listener, name, Detail::TypeArray(types));
}
}

void ListenerArguments::TidyTypeName()
{
    if (m_ObjectArgumentAssemblyTypeName == nullptr || m_ObjectArgumentAssemblyTypeName->length == 0)
        return;
    const std::string name = Vaxo::StringToUtf8(m_ObjectArgumentAssemblyTypeName);
    // INT_MAX stands for nothing found: where size_t has 64 bits, npos is larger and never wins
    // the min, so without a marker cut stays beyond the end of any ordinary name and the test
    // below leaves the text alone.
    size_t cut = INT_MAX;
    for (const char* marker : kTypeNameMarkers)
        cut = std::min(cut, name.find(marker));
    if (cut != std::string::npos && cut < name.size())
        m_ObjectArgumentAssemblyTypeName = Vaxo::NewStringUtf8(name.substr(0, cut).c_str());
}

// Tries the stored name in steps. No name gives Object's type; a name without a comma is looked up
// in the engine's assembly first; then the text is tried exactly as stored; and if that fails too,
// Object's type is the answer.
VObject* ListenerArguments::ArgumentType()
{
    VObject* type = SystemTypeOf(VClassOf<Object>::Get());
    if (m_ObjectArgumentAssemblyTypeName == nullptr || m_ObjectArgumentAssemblyTypeName->length == 0)
        return type;
    const std::string name = Vaxo::StringToUtf8(m_ObjectArgumentAssemblyTypeName);
    VObject* found = nullptr;
    if (name.find(',') == std::string::npos)
        found = VSystemTypeObject::GetType(Vaxo::NewStringUtf8((name + kEngineAssemblySuffix).c_str()));
    if (found == nullptr)
        found = VSystemTypeObject::GetType(m_ObjectArgumentAssemblyTypeName);
    return found != nullptr ? found : type;
}

StoredListener* StoredListener::New()
{
    auto* listener = static_cast<StoredListener*>(Vaxo::NewObject(VClassOf<StoredListener>::Get()));
    // This constructor run gives the listener its m_Arguments, without which GetRuntimeCall
    // raises.
    Vaxo::RunDefaultConstructor(listener);
    return listener;
}

void StoredListener::Ctor()
{
    m_Arguments = static_cast<ListenerArguments*>(Vaxo::NewObject(VClassOf<ListenerArguments>::Get()));
    m_CallState = ListenerCallState::EnabledAtRuntime;
}

// Checks just what can be told without a method search; a name that matches no method still passes
// here and is dropped by GetRuntimeCall.
bool StoredListener::IsValid() { return IsAlive(m_Target) && m_MethodName != nullptr && m_MethodName->length > 0; }

// Returns null, with no exception, for a null event, a disabled listener or a method that cannot
// be found. EnabledEverywhere and EnabledAtRuntime are treated alike, as only Disabled is tested.
ListenerCallBase* StoredListener::GetRuntimeCall(ScriptEventBase* event)
{
    if (event == nullptr || m_CallState == ListenerCallState::Disabled)
        return nullptr;
    Vaxo::CheckNotNull(m_Arguments);
    // The search uses the same mode and argument type that choose the call below, so the method
    // found fits the value bound to it. With IntArgument, a method taking one int32_t is sought
    // and m_IntArgument is then passed to it.
    VObject* method = FindStoredListenerMethod(event, m_MethodName, m_Target, m_Mode, m_Arguments->ArgumentType());
    if (method == nullptr)
        return nullptr;
    switch (m_Mode)
    {
        case ListenerArgumentMode::EventArguments:
            // Dispatched on the event's actual class, which decides what kind of call takes the
            // arguments the event is raised with.
            return Vaxo::Virtual<&ScriptEventBase::CreateListenerCall>::Call(event, static_cast<VObject*>(m_Target), method);
        case ListenerArgumentMode::NoArgument: return ListenerCall::New(m_Target, method);
        case ListenerArgumentMode::ObjectArgument:
            return ObjectArgumentCall::New(m_Target, method, m_Arguments->ArgumentType(), m_Arguments->m_ObjectArgument);
        case ListenerArgumentMode::IntArgument: return PresetArgumentCall<int32_t>::New(m_Target, method, m_Arguments->m_IntArgument);
        case ListenerArgumentMode::FloatArgument: return PresetArgumentCall<float>::New(m_Target, method, m_Arguments->m_FloatArgument);
        case ListenerArgumentMode::StringArgument: return PresetArgumentCall<VString*>::New(m_Target, method, m_Arguments->m_StringArgument);
        case ListenerArgumentMode::BoolArgument: return PresetArgumentCall<bool>::New(m_Target, method, m_Arguments->m_BoolArgument);
    }
    return nullptr;
}

void StoredListenerGroup::Ctor() { m_Calls = Vaxo::NewList<StoredListener*>(); }

// Adds calls in stored order and removes nothing beforehand, so clearing the list is up to the
// caller. A null entry in m_Calls raises, while an invalid or unresolvable listener is merely
// passed over.
void StoredListenerGroup::Initialize(ListenerCallList* calls, ScriptEventBase* event)
{
    for (int32_t i = 0; i < m_Calls->get_Count(); ++i)
    {
        StoredListener* listener = m_Calls->get_Item(i);
        Vaxo::CheckNotNull(listener);
        if (!listener->IsValid())
            continue;
        if (ListenerCallBase* call = listener->GetRuntimeCall(event))
            calls->AddPersistentCall(call);
    }
}

// Builds the argument array once, and every Invoke reuses it. The argument goes in only if it is
// alive and fits the parameter type; otherwise the slot stays null and the method receives null.
// With a parameter type of Texture2D, for example, an AudioClip is left out.
ObjectArgumentCall* ObjectArgumentCall::New(VObject* target, VObject* method, VObject* argumentType, Object* argument)
{
    CheckTargetAndMethod(target, method);
    auto* call = static_cast<ObjectArgumentCall*>(Vaxo::NewObject(VClassOf<ObjectArgumentCall>::Get()));
    call->m_Target = target;
    call->m_Method = method;
    call->m_Argument = Vaxo::NewArrayOf<VObject*>(1);
    VClass* parameter = Vaxo::GetClassFromSystemType(argumentType);
    // The order matters: IsAlive rejects a null argument before argument->klass is read, and an
    // unresolved parameter class is rejected before IsAssignableFrom sees it.
    if (IsAlive(argument) && parameter != nullptr && Vaxo::IsAssignableFrom(parameter, argument->klass))
        VArrayElements<VObject*>(call->m_Argument)[0] = argument;
    return call;
}

// Ignores the array passed in and uses the preset one.
void ObjectArgumentCall::Invoke(VArrayOf<VObject*>*)
{
    // The class test must precede the cast, because IsAlive reads m_CachedPtr, which only an
    // Object has. A destroyed engine object ends the call quietly, while a null target, or one of
    // another class, goes on to the method's Invoke.
    if (m_Target != nullptr && Vaxo::IsSubclassOf(m_Target->klass, VClassOf<Object>::Get(), false) && !IsAlive(static_cast<Object*>(m_Target)))
        return;
    static_cast<VMethodBase*>(m_Method)->Invoke(m_Target, m_Argument);
}

// Every mode but EventArguments implies a parameter list of none or one type; for EventArguments
// the event's own class does the search.
VObject* FindStoredListenerMethod(ScriptEventBase* event, VString* name, VObject* listener, ListenerArgumentMode mode, VObject* argumentType)
{
    switch (mode)
    {
        case ListenerArgumentMode::EventArguments: return Vaxo::Virtual<&ScriptEventBase::FindListenerMethod>::Call(event, name, listener);
        case ListenerArgumentMode::NoArgument: return FindWithTypes(listener, name, {});
        case ListenerArgumentMode::ObjectArgument:
        {
            VClass* type = Vaxo::GetClassFromSystemType(argumentType);
            return FindWithTypes(listener, name, { type != nullptr ? type : VClassOf<Object>::Get() });
        }
        case ListenerArgumentMode::IntArgument: return FindWithTypes(listener, name, { Vaxo::ClassOfType<int32_t>() });
        case ListenerArgumentMode::FloatArgument: return FindWithTypes(listener, name, { Vaxo::ClassOfType<float>() });
        case ListenerArgumentMode::StringArgument: return FindWithTypes(listener, name, { VClassOf<VString>::Get() });
        case ListenerArgumentMode::BoolArgument: return FindWithTypes(listener, name, { Vaxo::ClassOfType<bool>() });
    }
    // A stored number outside the enumeration finds no method, and GetRuntimeCall then gives null.
    return nullptr;
}

void RegisterPersistentListenerClasses(const char* image)
{
    Vaxo::Enum<ListenerArgumentMode>(image, kEventsNamespace, "ListenerArgumentMode")
        .Value("EventArguments", ListenerArgumentMode::EventArguments).Value("NoArgument", ListenerArgumentMode::NoArgument)
        .Value("ObjectArgument", ListenerArgumentMode::ObjectArgument).Value("IntArgument", ListenerArgumentMode::IntArgument)
        .Value("FloatArgument", ListenerArgumentMode::FloatArgument).Value("StringArgument", ListenerArgumentMode::StringArgument)
        .Value("BoolArgument", ListenerArgumentMode::BoolArgument);
    Vaxo::Enum<ListenerCallState>(image, kEventsNamespace, "ListenerCallState")
        .Value("Disabled", ListenerCallState::Disabled).Value("EnabledEverywhere", ListenerCallState::EnabledEverywhere)
        .Value("EnabledAtRuntime", ListenerCallState::EnabledAtRuntime);
    // FormerlySerializedAs lets data saved under the older field name still load, so changing
    // either the current or the former strings would lose values already stored. m_BoolArgument
    // has just the one name.
    Vaxo::Class<ListenerArguments>(image, kEventsNamespace, "ListenerArguments")
        .Flags(kVTypeAttrPublic | kVTypeAttrSerializable)
        .Implements<ISerializationCallbackReceiver>()
        .Field<&ListenerArguments::m_ObjectArgument>("m_ObjectArgument", kVFieldAttrPrivate).SerializeField().FormerlySerializedAs("objectArgument")
        .Field<&ListenerArguments::m_ObjectArgumentAssemblyTypeName>("m_ObjectArgumentAssemblyTypeName", kVFieldAttrPrivate)
        .SerializeField()
        .FormerlySerializedAs("objectArgumentAssemblyTypeName")
        .Field<&ListenerArguments::m_IntArgument>("m_IntArgument", kVFieldAttrPrivate).SerializeField().FormerlySerializedAs("intArgument")
        .Field<&ListenerArguments::m_FloatArgument>("m_FloatArgument", kVFieldAttrPrivate).SerializeField().FormerlySerializedAs("floatArgument")
        .Field<&ListenerArguments::m_StringArgument>("m_StringArgument", kVFieldAttrPrivate).SerializeField().FormerlySerializedAs("stringArgument")
        .Field<&ListenerArguments::m_BoolArgument>("m_BoolArgument", kVFieldAttrPrivate).SerializeField()
        .Method<&ListenerArguments::get_objectArgument>("get_objectArgument")
        .Method<&ListenerArguments::get_objectArgumentAssemblyTypeName>("get_objectArgumentAssemblyTypeName")
        .Method<&ListenerArguments::get_intArgument>("get_intArgument")
        .Method<&ListenerArguments::get_floatArgument>("get_floatArgument")
        .Method<&ListenerArguments::get_stringArgument>("get_stringArgument")
        .Method<&ListenerArguments::get_boolArgument>("get_boolArgument")
        .Virtual<&ListenerArguments::OnBeforeSerialize>("OnBeforeSerialize")
        .Virtual<&ListenerArguments::OnAfterDeserialize>("OnAfterDeserialize");
    // Ctor has to be registered here because New reaches it through RunDefaultConstructor.
    Vaxo::Class<StoredListener>(image, kEventsNamespace, "StoredListener")
        .Flags(kVTypeAttrPublic | kVTypeAttrSerializable)
        .Field<&StoredListener::m_Target>("m_Target", kVFieldAttrPrivate).SerializeField().FormerlySerializedAs("instance")
        .Field<&StoredListener::m_MethodName>("m_MethodName", kVFieldAttrPrivate).SerializeField().FormerlySerializedAs("methodName")
        .Field<&StoredListener::m_Mode>("m_Mode", kVFieldAttrPrivate).SerializeField().FormerlySerializedAs("mode")
        .Field<&StoredListener::m_Arguments>("m_Arguments", kVFieldAttrPrivate).SerializeField().FormerlySerializedAs("arguments")
        .Field<&StoredListener::m_CallState>("m_CallState", kVFieldAttrPrivate)
        .SerializeField()
        .FormerlySerializedAs("m_Enabled")
        .Constructor<&StoredListener::Ctor>()
        .Method<&StoredListener::IsValid>("IsValid")
        .Method<&StoredListener::GetRuntimeCall>("GetRuntimeCall");
    Vaxo::Class<StoredListenerGroup>(image, kEventsNamespace, "StoredListenerGroup")
        .Flags(kVTypeAttrPublic | kVTypeAttrSerializable)
        .Field<&StoredListenerGroup::m_Calls>("m_Calls", kVFieldAttrPrivate).SerializeField().FormerlySerializedAs("m_Listeners")
        .Constructor<&StoredListenerGroup::Ctor>()
        .Method<&StoredListenerGroup::Initialize>("Initialize");
    // Overriding Invoke and Find lets a call list treat this like any other ListenerCallBase. No
    // serializable flag is set: these calls are built from the stored listeners, which are what
    // gets saved.
    Vaxo::Class<ObjectArgumentCall, ListenerCallBase>(image, kEventsNamespace, "ObjectArgumentCall")
        .Field<&ObjectArgumentCall::m_Target>("m_Target", kVFieldAttrPrivate)
        .Field<&ObjectArgumentCall::m_Method>("m_Method", kVFieldAttrPrivate)
        .Field<&ObjectArgumentCall::m_Argument>("m_Argument", kVFieldAttrPrivate)
        .Override<&ObjectArgumentCall::Invoke>("Invoke")
        .Override<&ObjectArgumentCall::Find>("Find");
}
}
