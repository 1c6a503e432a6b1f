#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoList.h"
#include "ScriptingAPI/ListenerCall.h"

// The listeners an event stores in its owner's serialized data: each names a target engine
// object, a method name, how the method is called and maybe one stored argument. When the event
// rebuilds its persistent calls, each stored listener that can still be called becomes a call.
namespace QuorlEngine
{
struct Object;
struct ScriptEventBase;
struct ListenerCallList;

enum class ListenerArgumentMode : int32_t
{
    EventArguments = 0,
    NoArgument = 1,
    ObjectArgument = 2,
    IntArgument = 3,
    FloatArgument = 4,
    StringArgument = 5,
    BoolArgument = 6,
};

enum class ListenerCallState : int32_t
{
    Disabled = 0,
    EnabledEverywhere = 1,
    EnabledAtRuntime = 2,
};

struct ListenerArguments : VObject
{
    Object* m_ObjectArgument;
    VString* m_ObjectArgumentAssemblyTypeName;
    int32_t m_IntArgument;
    float m_FloatArgument;
    VString* m_StringArgument;
    bool m_BoolArgument;

    Object* get_objectArgument() { return m_ObjectArgument; }
    VString* get_objectArgumentAssemblyTypeName() { return m_ObjectArgumentAssemblyTypeName; }
    int32_t get_intArgument() { return m_IntArgument; }
    float get_floatArgument() { return m_FloatArgument; }
    VString* get_stringArgument() { return m_StringArgument; }
    bool get_boolArgument() { return m_BoolArgument; }
    void OnBeforeSerialize() { TidyTypeName(); }
    void OnAfterDeserialize() { TidyTypeName(); }
    // Cuts the stored type name before its version, culture or key part.
    void TidyTypeName();
    // The stored object argument's parameter type: the named type (a bare name tried in the
    // engine's assembly first), else QuorlEngine.Object.
    VObject* ArgumentType();
};

struct StoredListener : VObject
{
    Object* m_Target;
    VString* m_MethodName;
    ListenerArgumentMode m_Mode;
    ListenerArguments* m_Arguments;
    ListenerCallState m_CallState;

    static StoredListener* New();
    void Ctor();
    // A live target and a method name.
    bool IsValid();
    // The call for the event, or null when the listener is disabled or its method is not found.
    ListenerCallBase* GetRuntimeCall(ScriptEventBase* event);
};

struct StoredListenerGroup : VObject
{
    VList<StoredListener*>* m_Calls;

    void Ctor();
    // Appends the calls of the valid listeners, in list order, as persistent calls.
    void Initialize(ListenerCallList* calls, ScriptEventBase* event);
};

// A stored object argument's call: the method is called through reflection with the stored
// argument, which is passed as null when it is not of the parameter's type.
struct ObjectArgumentCall : ListenerCallBase
{
    VObject* m_Target;
    VObject* m_Method;
    VArrayOf<VObject*>* m_Argument;

    static ObjectArgumentCall* New(VObject* target, VObject* method, VObject* argumentType, Object* argument);
    void Invoke(VArrayOf<VObject*>* args);
    bool Find(VObject* targetObj, VObject* method) { return m_Target == targetObj && m_Method == method; }
};

// The method a stored listener names, looked up as its mode says; null when there is none.
VObject* FindStoredListenerMethod(ScriptEventBase* event, VString* name, VObject* listener, ListenerArgumentMode mode, VObject* argumentType);

void RegisterPersistentListenerClasses(const char* image);
}
