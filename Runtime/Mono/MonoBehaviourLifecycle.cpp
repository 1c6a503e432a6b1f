// When the engine calls a script component's messages: Awake, OnEnable, Start (and Main), the
// per-frame updates, OnDisable, OnDestroy and the component messages sent to its game object.
#include "Runtime/Core/Logging/LogAssert.h"
#include <cstring>

#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoBehaviourPropertyBinding.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Objects/Behaviour/BehaviourManager.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/IIMGUI.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Serialize/PostLoad/BehaviourExecutionOrder.h"

namespace
{
MonoBehaviour::AfterRenderListAdd s_AddToAfterRenderList = nullptr;

// Start runs in the first delayed-call pass after input, a fixed step or an update pass.
constexpr int32_t kDelayedStartMode = DelayedCallManager::kAfterFixedStep | DelayedCallManager::kAfterUpdate | DelayedCallManager::kStartOfFrame;
constexpr float kDelayedStartTime = -10.0f;
// The animation system applied animated values to the object.
constexpr int kAwakeFromAnimation = 0x10;

int32_t ExecutionOrderOf(const MonoBehaviour& behaviour)
{
    const MonoScript* script = behaviour.GetScript().Get();
    return script != nullptr ? script->GetExecutionOrder() : 0;
}

int ExecutionOrderQuery(Object& object)
{
    return object.IsDerivedFromClass(MonoBehaviour::kClassID) ? ExecutionOrderOf(static_cast<MonoBehaviour&>(object)) : 0;
}

bool IsActiveGameObject(const GameObject* gameObject) { return gameObject != nullptr && gameObject->IsActiveInHierarchy(); }

ScriptMessageArgumentConverter s_CollisionConverter = nullptr;
ScriptMessageArgumentConverter s_Collision2DConverter = nullptr;

// The parameter class of a one-parameter method; null when it takes none or any object.
ManagedClassPtr ParameterClassOf(ScriptMethodRef method)
{
    if (GetManagedMethodParamCount(method.method) < 1)
        return nullptr;
    return GetManagedClassFromType(GetManagedMethodParamType(method.method, 0));
}

// Adds the message's argument; false when the method must not be called.
bool AddMessageArgument(ScriptingInvocation& invocation, const MonoBehaviour& behaviour, ScriptMethodRef method, const MessageData& data)
{
    switch (data.type)
    {
        case kMessageParameterNone:
            return true;
        case kMessageParameterInt:
            return invocation.arguments.AddInt(static_cast<int32_t>(data.scalar));
        case kMessageParameterBool:
            return invocation.arguments.AddBool(data.scalar != 0);
        case kMessageParameterFloat:
        {
            float value = 0.0f;
            std::memcpy(&value, &data.scalar, sizeof(value));
            return invocation.arguments.AddFloat(value);
        }
        case kMessageParameterScriptObject:
        {
            auto* object = static_cast<ManagedObjectPtr>(data.scriptObject);
            ManagedClassPtr expected = ParameterClassOf(method);
            if (object != nullptr && expected != nullptr && !IsManagedClassDerivedFrom(GetManagedObjectClass(object), expected))
            {
                ErrorStringObject(FormatString("%s couldn't be called because the expected parameter %s doesn't match %s.", GetManagedMethodName(method.method),
                                               GetManagedClassName(expected), GetManagedClassName(GetManagedObjectClass(object))),
                                  behaviour.GetInstanceID());
                return false;
            }
            return invocation.arguments.AddObject(object);
        }
        case kMessageParameterCollision:
        case kMessageParameterCollision2D:
        {
            // Without the physics module's conversion there is no managed collision to pass.
            ScriptMessageArgumentConverter convert = data.type == kMessageParameterCollision ? s_CollisionConverter : s_Collision2DConverter;
            return convert != nullptr && invocation.arguments.AddObject(convert(data));
        }
        default:
            return invocation.arguments.AddObject(GetOrCreateManagedWrapper(data.object));
    }
}
}

void SetScriptMessageArgumentConverter(int32_t parameterType, ScriptMessageArgumentConverter converter)
{
    (parameterType == kMessageParameterCollision ? s_CollisionConverter : s_Collision2DConverter) = converter;
}

void MonoBehaviour::SetAfterRenderListAdd(AfterRenderListAdd add)
{
    s_AddToAfterRenderList = add;
}

void MonoBehaviour::InitializeClass()
{
    SetBehaviourExecutionOrderQuery(&ExecutionOrderQuery);
    if (MessageDispatchTable* table = GetMessageDispatchTable())
        table->SetDefaultHandler(kClassID, &HandleComponentMessage, &CanHandleComponentMessage);
    MonoBehaviourPropertyBinding::Register();
}

void MonoBehaviour::CleanupClass()
{
    MonoBehaviourPropertyBinding::Unregister();
}

// A script that had no frame yet starts first; then, while its game object is active, OnRenderObject runs.
void MonoBehaviour::CallOnRenderObject(Behaviour& script)
{
    auto& behaviour = static_cast<MonoBehaviour&>(script);
    if (!behaviour.IsStillAlive())
        return;
    behaviour.StartOnce();
    ScriptMethodRef method = behaviour.GetMethod(kSlotOnRenderObject);
    if (method && behaviour.IsStillAlive() && IsActiveGameObject(behaviour.GetGameObjectPtr()))
        behaviour.InvokeLoggedMethod(method);
}

ScriptMethodRef MonoBehaviour::GetMethod(int32_t slot) const
{
    return m_ScriptCache != nullptr ? m_ScriptCache->GetMethod(slot) : ScriptMethodRef {};
}

// State-machine behaviours stored in an asset and not shared between animators run per animator,
// never as the asset itself.
bool MonoBehaviour::SkipsMessages() const
{
    return m_ScriptCache != nullptr && m_ScriptCache->IsStateMachineBehaviour() && !m_ScriptCache->IsSharedBetweenAnimators() && IsPersistent();
}

bool MonoBehaviour::IsScriptableObjectLike() const
{
    if (m_ScriptCache == nullptr)
        return false;
    if (m_ScriptCache->IsStateMachineBehaviour())
        return m_ScriptCache->IsSharedBetweenAnimators() || !IsPersistent();
    return m_ScriptCache->GetScriptType() == kScriptTypeScriptableObjectDerived;
}

bool MonoBehaviour::InvokeLoggedMethod(ScriptMethodRef method)
{
    if (!method)
        return true;
    ScriptingInvocationNoArgs invocation(GetInstance(), method);
    invocation.logContext = GetInstanceID();
    ManagedObjectPtr exception = nullptr;
    invocation.Invoke(&exception);
    return exception == nullptr;
}

void MonoBehaviour::StartOnce()
{
    if (m_DidStart != 0)
        return;
    m_DidStart = 1;
    for (int32_t slot : { kSlotCoroutineMain, kSlotCoroutineStart })
    {
        if (!IsStillAlive())
            return;
        if (ScriptMethodRef method = GetMethod(slot))
            CallMethodAndStartCoroutine(method, nullptr);
    }
}

int MonoBehaviour::DelayedStartCall(Object* object, void* /*userData*/)
{
    static_cast<MonoBehaviour*>(object)->StartOnce();
    return 1;
}

void MonoBehaviour::CallAwake()
{
    m_DidAwake = 1;
    if (ScriptMethodRef awakeInternal = GetMethod(kSlotAwakeInternal))
        InvokeLoggedMethod(awakeInternal);
    ScriptMethodRef awake = GetMethod(kSlotAwake);
    if (!awake || !IsStillAlive())
        return;
    if (!InvokeLoggedMethod(awake) && IsStillAlive())
        SetEnabled(false);
}

void MonoBehaviour::OnPostLoad(int mode)
{
    if (GameObject* gameObject = GetGameObjectPtr())
        gameObject->RefreshEventMask();
    if (GetInstance() == nullptr)
    {
        Behaviour::OnPostLoad(mode);
        return;
    }
    const bool skips = SkipsMessages();
    if ((mode & kAwakeFromAnimation) != 0 && IsActiveGameObject(GetGameObjectPtr()) && !skips)
        InvokeLoggedMethod(GetMethod(kSlotOnDidApplyAnimationProperties));
    if (!skips && GetEnabled() && IsActiveGameObject(GetGameObjectPtr()))
    {
        Behaviour::OnPostLoad(mode);
        return;
    }
    if (m_DidAwake == 0)
    {
        const bool awakeNeeded = !skips && IsActiveGameObject(GetGameObjectPtr());
        const bool enableNeeded = IsScriptableObjectLike();
        if (awakeNeeded || enableNeeded)
        {
            CallAwake();
            if (!IsStillAlive())
                return;
            if (enableNeeded)
            {
                InvokeLoggedMethod(GetMethod(kSlotOnEnable));
                if (!IsStillAlive())
                    return;
            }
        }
    }
    Behaviour::OnPostLoad(mode);
}

void MonoBehaviour::AddToManager()
{
    if (GetInstance() == nullptr || SkipsMessages())
        return;
    if (GetMethod(kSlotCoroutineStart) || GetMethod(kSlotCoroutineMain))
    {
        if (DelayedCallManager* manager = DelayedCallManager::GetToSchedule("a coroutine's Start"))
            manager->ScheduleCall(&DelayedStartCall, GetInstanceID(), nullptr, nullptr, kDelayedStartMode, kDelayedStartTime, 0.0f);
    }
    AddToUpdateManagers();
    if (m_DidAwake == 0)
    {
        CallAwake();
        if (!IsStillAlive() || !GetEnabled())
            return;
    }
    if (ScriptMethodRef onEnable = GetMethod(kSlotOnEnable); onEnable && IsActiveGameObject(GetGameObjectPtr()))
    {
        InvokeLoggedMethod(onEnable);
        if (!IsStillAlive() || !GetEnabled())
            return;
    }
    SetAudioFilterBypass(false);
    AddImageFilterToCamera();
}

void MonoBehaviour::AddToUpdateManagers()
{
    const int32_t order = ExecutionOrderOf(*this);
    if (GetMethod(kSlotUpdate))
        GetBehaviourManager().AddBehaviour(m_UpdateNode, order);
    if (GetMethod(kSlotFixedUpdate))
        GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, order);
    if (GetMethod(kSlotLateUpdate))
        GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, order);
    if (s_AddToAfterRenderList != nullptr && GetMethod(kSlotOnRenderObject))
        s_AddToAfterRenderList(m_AfterRenderNode);
    if (!GetMethod(kSlotOnGUI))
        return;
    if (IIMGUI* gui = GetIMGUIModule())
        gui->AddGUIScript(m_GUINode);
    else
        PrintConsole("OnGUI function detected on MonoBehaviour, but not called, because IMGUI module is stripped.\n");
}

ScriptMethodRef MonoBehaviour::GetOnGUIMethod() const
{
    return GetMethod(kSlotOnGUI);
}

void MonoBehaviour::RemoveFromAllLists()
{
    m_UpdateNode.RemoveFromList();
    m_FixedUpdateNode.RemoveFromList();
    m_LateUpdateNode.RemoveFromList();
    m_GUINode.RemoveFromList();
    m_AfterRenderNode.RemoveFromList();
}

void MonoBehaviour::RemoveFromManager()
{
    RemoveFromAllLists();
    if (SkipsMessages() || GetInstance() == nullptr)
        return;
    RemoveImageFilterFromCamera();
    if (m_DidAwake != 0)
    {
        for (int32_t slot : { kSlotOnDisable, kSlotOnDisableInternal })
        {
            ScriptMethodRef method = GetMethod(slot);
            if (method && IsStillAlive())
                InvokeLoggedMethod(method);
        }
    }
    if (IsStillAlive() && (GetMethod(kSlotCoroutineStart) || GetMethod(kSlotCoroutineMain)))
    {
        if (DelayedCallManager* manager = DelayedCallManager::Get())
            manager->CancelCalls(GetInstanceID(), &DelayedStartCall, nullptr, nullptr);
    }
    if (IsStillAlive())
        SetAudioFilterBypass(true);
}

// Once the checks pass, they keep passing while the behaviour stays in its queue with the same
// instance: leaving the queue (disabling, deactivation, destruction) drops the entry, and a new or
// released instance forgets the direct calls. So the queue may call the method directly from then
// on. State-machine behaviours are left out: whether they skip messages depends on persistence.
void MonoBehaviour::CallUpdateMethod(int32_t slot)
{
    if (GetInstance() == nullptr || SkipsMessages())
        return;
    if (m_DidStart == 0)
        StartOnce();
    ScriptMethodRef method = GetMethod(slot);
    if (!IsStillAlive() || !method || !IsActiveGameObject(GetGameObjectPtr()))
        return;
    if (BehaviourDirectCall call = DirectMessageCallOf(method); call != nullptr && !m_ScriptCache->IsStateMachineBehaviour())
        UpdateSlotOf(slot).SetDirectCall(call, GetInstance(), &HandleDirectMessageCallFailure, GetInstanceID());
    InvokeWithoutArguments(GetInstance(), method, GetInstanceID());
}

BehaviourUpdateSlot& MonoBehaviour::UpdateSlotOf(int32_t slot)
{
    if (slot == kFixedUpdateSlot)
        return m_FixedUpdateNode;
    return slot == kLateUpdateSlot ? m_LateUpdateNode : m_UpdateNode;
}

void MonoBehaviour::ForgetDirectUpdateCalls()
{
    for (BehaviourUpdateSlot* updateSlot : { &m_UpdateNode, &m_FixedUpdateNode, &m_LateUpdateNode })
        updateSlot->ForgetDirectCall();
}

void MonoBehaviour::Deactivate(int mode)
{
    StopAllCoroutines();
    Behaviour::Deactivate(mode);
}

void MonoBehaviour::WillDestroyComponent()
{
    if (m_IsBeingDestroyed != 0)
    {
        ErrorStringObject("DestroyImmediate should not be called on the same game object when destroying a MonoBehaviour", GetInstanceID());
        return;
    }
    m_IsBeingDestroyed = 1;
    if (GetInstance() == nullptr || m_DidAwake == 0)
        return;
    if (GetScriptType() == kScriptTypeScriptableObjectDerived)
    {
        InvokeLoggedMethod(GetMethod(kSlotOnDisable));
        if (IsStillAlive())
            InvokeLoggedMethod(GetMethod(kSlotOnDisableInternal));
    }
    if (IsStillAlive())
        InvokeLoggedMethod(GetMethod(kSlotOnDestroy));
}

bool MonoBehaviour::CallDisableForUnload()
{
    if (m_Script.Get() == nullptr || GetInstance() == nullptr)
        return false;
    if (IsScriptableObjectLike())
    {
        InvokeLoggedMethod(GetMethod(kSlotOnDisable));
        if (IsStillAlive())
            InvokeLoggedMethod(GetMethod(kSlotOnDisableInternal));
    }
    return IsStillAlive();
}

uint32_t MonoBehaviour::GetEventMask() const
{
    if (GetInstance() == nullptr)
        return 0;
    auto has = [this](const ComponentMessage& message) { return message.index >= 0 && GetMethod(kScriptMessageSlotCount + message.index); };
    uint32_t mask = 0;
    mask |= has(kOnCollisionStay) ? 0x001u : 0u;
    mask |= has(kOnCollisionEnter) || has(kOnCollisionExit) ? 0x002u : 0u;
    mask |= has(kOnWillRenderObject) ? 0x010u : 0u;
    mask |= has(kOnAnimatorMove) ? 0x040u : 0u;
    mask |= has(kOnAnimatorIK) ? 0x080u : 0u;
    mask |= has(kOnCollisionEnter2D) || has(kOnCollisionExit2D) || has(kOnCollisionStay2D) ? 0x100u : 0u;
    mask |= has(kOnTriggerStay) ? 0x200u : 0u;
    return mask;
}

bool MonoBehaviour::CanHandleComponentMessage(Object* receiver, int messageIndex)
{
    auto* behaviour = static_cast<MonoBehaviour*>(receiver);
    return behaviour->GetInstance() != nullptr && behaviour->GetMethod(kScriptMessageSlotCount + messageIndex);
}

void MonoBehaviour::HandleComponentMessage(Object* receiver, int messageIndex, MessageData* data)
{
    auto* behaviour = static_cast<MonoBehaviour*>(receiver);
    ScriptMethodRef method = behaviour->GetMethod(kScriptMessageSlotCount + messageIndex);
    if (behaviour->SkipsMessages() || behaviour->GetInstance() == nullptr || !method)
        return;
    const MessageDispatchTable* table = GetMessageDispatchTable();
    if (!behaviour->GetEnabled() && table != nullptr && (table->GetMessage(messageIndex).options & kMessageNotForDisabledScripts) != 0)
        return;
    ScriptingInvocation invocation(behaviour->GetInstance(), method);
    invocation.logContext = behaviour->GetInstanceID();
    const MessageData none {};
    if (!AddMessageArgument(invocation, *behaviour, method, data != nullptr ? *data : none))
        return;
    ManagedObjectPtr exception = nullptr;
    ManagedObjectPtr result = invocation.Invoke(&exception);
    if (exception == nullptr && result != nullptr && behaviour->IsStillAlive())
        behaviour->StartCoroutineFromMethodResult(method, result);
}
