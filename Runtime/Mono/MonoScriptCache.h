#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Objects/ScriptingTypes.h"

class Object;

// What a managed class is to the engine's script components.
enum MonoScriptType : int32_t
{
    kScriptTypeScriptableObjectDerived = 1,
    kScriptTypeMonoBehaviourDerived = 0,
    kScriptTypeNotInitialized = -1,
    kScriptTypeNothingDerived = -2,
    kScriptTypeClassNotFound = -3,
    kScriptTypeClassIsAbstract = -4,
    kScriptTypeClassIsInterface = -5,
    kScriptTypeClassIsGeneric = -6,
    kScriptTypeScriptMissing = -7,
};

bool IsValidScriptType(int32_t type);
// The error a script component reports for an invalid type ("Unknown" for an empty class name).
std::string GetScriptTypeErrorMessage(int32_t type, const std::string& className);

// Built-in message slots of the method table; slot kScriptMessageSlotCount + i belongs to the
// registered component message with index i.
enum ScriptMessageSlot : int32_t
{
    kSlotUpdate = 0, kSlotLateUpdate, kSlotFixedUpdate, kSlotAwake, kSlotAwakeInternal, kSlotStart, kSlotMain,
    kSlotOnRenderObject, kSlotOnEnable, kSlotOnDisable, kSlotOnDisableInternal, kSlotCoroutineStart, kSlotCoroutineMain,
    kSlotOnRenderImage, kSlotOnDrawGizmos, kSlotOnGUI, kSlotOnValidate, kSlotOnSerializeNetworkView,
    kSlotOnNetworkInstantiate, kSlotOnDestroy, kSlotOnAudioFilterRead, kSlotOnDidApplyAnimationProperties,
    kSlotFirstModule = 22,   // 22-28 belong to the animator module
    kScriptMessageSlotCount = 29,
};

// Checks a method found for a slot against the signature the engine calls it with; returns the
// method when it fits, else an empty reference, logging its own messages.
using ScriptMessageSlotChecker = ScriptMethodRef (*)(ScriptMethodRef method, ManagedClassPtr klass, Object* requester);
// Modules fill their slots (22-28) at start-up, before the first cache is built.
void RegisterScriptMessageSlot(int32_t slot, ScriptMessageSlotChecker checker, const char* name);
// The legacy networking module learns of every method marked with the RPC attribute.
using RPCMethodCallback = void (*)(const char* methodName, uint8_t flags);
void SetRPCMethodCallback(RPCMethodCallback callback);
// True when the method takes exactly the expected parameters (System.Object takes anything, and a
// parameter takes an expected class derived from it); else logs why and answers false.
bool CheckScriptMethodParameters(ScriptMethodRef method, ManagedClassPtr klass, const ManagedClassPtr* expected, int32_t count, Object* requester);

// What the engine knows of one managed class that script components or a MonoScript are bound
// to: its kind and which methods answer the engine's messages. Built once per class, shared and
// reference counted; the ScriptingManager's map holds one reference while others hold the cache,
// and drops it with the last other holder.
class MonoScriptCache
{
public:
    explicit MonoScriptCache(ManagedClassPtr klass) : m_ScriptClass(klass), m_KeyClass(klass) {}
    ~MonoScriptCache();

    // One more reference, for a caller that holds one already or holds the manager's map lock.
    // The count a new cache starts with is the map's reference once the map keeps it.
    void Acquire();
    void Release();

    ManagedClassPtr GetScriptClass() const { return m_ScriptClass; }
    ManagedClassPtr GetKeyClass() const { return m_KeyClass; }
    int32_t GetScriptType() const { return m_ScriptType; }
    const std::vector<ScriptMethodRef>& GetMethods() const { return m_Methods; }
    ScriptMethodRef GetMethod(int32_t slot) const { return slot >= 0 && slot < static_cast<int32_t>(m_Methods.size()) ? m_Methods[slot] : ScriptMethodRef {}; }
    bool IsStateMachineBehaviour() const { return m_IsStateMachineBehaviour; }
    bool IsSharedBetweenAnimators() const { return m_SharedBetweenAnimators; }
    int32_t GetReferenceCount() const { return m_ReferenceCount.load(std::memory_order_acquire); }
    // The class's serialization commands, published once; the cache owns them.
    std::atomic<void*>& SerializationCommands() { return m_SerializationCommands; }

private:
    friend MonoScriptCache* BuildMonoScriptCache(ManagedClassPtr klass, Object* requester);

    std::atomic<int32_t> m_ReferenceCount { 1 };
    ManagedClassPtr m_ScriptClass;
    std::vector<ScriptMethodRef> m_Methods;
    int32_t m_ScriptType = kScriptTypeNotInitialized;
    ManagedClassPtr m_KeyClass;
    bool m_IsStateMachineBehaviour = false;
    bool m_SharedBetweenAnimators = false;
    std::atomic<void*> m_SerializationCommands { nullptr };
};

// A new cache (count 1) for the class; null gives kScriptTypeScriptMissing. The requester (a
// script component or MonoScript, may be null) is the context of the messages logged.
MonoScriptCache* BuildMonoScriptCache(ManagedClassPtr klass, Object* requester);
// The ScriptingManager's cache of the class, else a new one the map keeps; either way with a
// reference for the caller to release. Without a manager the new cache is the caller's alone.
MonoScriptCache* AcquireMonoScriptCache(ManagedClassPtr klass, Object* requester);
