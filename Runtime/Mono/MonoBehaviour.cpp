/*
 * Ties a native component to its script: the script reference, the class cache and the managed
 * instance, which is the component's wrapper. Changes of script go through SetScript or
 * SetScriptClass to RebindScript and RebuildScriptInstance, which drops the old instance and cache
 * before it takes new ones. During loading, BindScriptWhileLoading takes a shorter way that leaves
 * out the manager. Serialization transfers the script reference ahead of the instance's own
 * fields, as those need the instance to exist. Without a valid script type no instance is made,
 * and in play mode a warning is logged.
 */
#include "Runtime/Mono/MonoBehaviour.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Mono/ManagedExceptionLog.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingLookup.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "Runtime/Objects/PlayMode.h"
#include "Runtime/ScriptSerialization/DeferredScriptReferences.h"
#include "Runtime/ScriptSerialization/TransferScriptInstance.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(MonoBehaviour)

void MonoBehaviour::CleanupBeforeDelete()
{
    StopAllCoroutines();
    DestroyAudioFilter();
    ReleaseScriptInstance();
    Behaviour::CleanupBeforeDelete();
}

void MonoBehaviour::SetCachedScriptingObject(VObject* wrapper)
{
    // Also runs for null, when ReleaseScriptInstance drops the wrapper, so nothing remembered for
    // the old instance is carried over to the next one.
    ForgetDirectUpdateCalls();
    Behaviour::SetCachedScriptingObject(wrapper);
}

const char* MonoBehaviour::GetName() const
{
    // On a game object the component goes by that object's name, and m_Name serves where there is
    // none. SetName splits the same way, so renaming such a component renames its game object.
    return GetGameObjectPtr() != nullptr ? GetGameObjectPtr()->GetName() : m_Name.c_str();
}

void MonoBehaviour::SetName(const char* name)
{
    if (GetGameObjectPtr() != nullptr)
        GetGameObjectPtr()->SetName(name);
    else
        m_Name = name;
}

ManagedClassPtr MonoBehaviour::GetScriptClass() const
{
    return m_ScriptCache != nullptr ? m_ScriptCache->GetScriptClass() : nullptr;
}

int32_t MonoBehaviour::GetScriptType() const
{
    return m_ScriptCache != nullptr ? m_ScriptCache->GetScriptType() : kScriptTypeNotInitialized;
}

EngineString MonoBehaviour::GetScriptFullName() const
{
    if (MonoScript* script = m_Script.Get())
        return script->GetFullName();
    ManagedClassPtr klass = GetScriptClass();
    if (klass == nullptr)
        return EngineString();
    // When the script is not found, the name comes from the class: namespace "Game" and class
    // "Door" give "Game.Door", no namespace gives "Door".
    const char* nameSpace = GetManagedClassNamespace(klass);
    if (nameSpace == nullptr || nameSpace[0] == '\0')
        return EngineString(GetManagedClassName(klass));
    return EngineString(std::string(nameSpace) + "." + GetManagedClassName(klass));
}

void MonoBehaviour::SetScript(const PPtr<MonoScript>& script, ManagedObjectPtr instance)
{
    // The same script keeps the present instance, and the instance argument is not used.
    if (script == m_Script)
    {
        WarnIfScriptMissing();
        return;
    }
    // Stored first, because RebindScript reads m_Script to find the script's cache.
    m_Script = script;
    MonoScript* loaded = m_Script.Get();
    RebindScript(loaded != nullptr ? loaded->GetClass() : nullptr, instance);
}

void MonoBehaviour::SetScriptClass(ManagedClassPtr klass, ManagedObjectPtr instance)
{
    if (klass == nullptr)
    {
        WarnIfScriptMissing();
        return;
    }
    ScriptingManager* manager = ScriptingManager::Get();
    MonoScript* script = manager != nullptr ? manager->FindMonoScriptByClass(klass) : nullptr;
    if (script != nullptr && !IsValidScriptType(script->GetScriptType()))
    {
        ErrorString(FormatString("Instance of %s couldn't be created. The the script class needs to derive from ScriptableObject.", GetManagedClassName(klass)));
    }
    else if (script != nullptr && script->GetClass() != nullptr)
    {
        SetScript(PPtr<MonoScript>(script->GetInstanceID()), instance);
        return;
    }
    else if (script != nullptr)
    {
        ErrorString(FormatString("Instance of %s couldn't be created. All script needs to successfully compile first!", GetManagedClassName(klass)));
    }
    // Reached for a class without a script asset, and also after either error above. Whether an
    // instance is made is then up to the type check in RebuildScriptInstance.
    RebindScript(klass, instance);
}

void MonoBehaviour::CopyScriptFrom(const MonoBehaviour& source)
{
    // A class bound without a script asset has no MonoScript to copy, so the class itself is
    // passed. No instance is handed over, as a wrapper belongs to one native object.
    if (source.m_Script.Get() == nullptr)
        SetScriptClass(source.GetScriptClass());
    else
        SetScript(source.m_Script);
}

void MonoBehaviour::RebindScript(ManagedClassPtr klass, ManagedObjectPtr instance)
{
    // The component leaves the manager with the old script still in place and joins again with the
    // new one. A component that was not added stays out.
    const bool wasAdded = IsAddedToManager();
    if (wasAdded)
        RemoveFromManager();
    RebuildScriptInstance(klass, instance, m_Script.Get());
    if (wasAdded)
        AddToManager();
}

void MonoBehaviour::RebuildScriptInstance(ManagedClassPtr klass, ManagedObjectPtr instance, MonoScript* script)
{
    // Must come before CreateInstance: BindManagedWrapper returns a wrapper the object already
    // has, so an old instance left in place would win over the new one.
    ReleaseScriptInstance();
    // A new instance gets its own Awake and Start.
    m_DidAwake = m_DidStart = 0;
    AcquireScriptCache(klass, script);
    const int32_t type = m_ScriptCache->GetScriptType();
    if (IsValidScriptType(type))
    {
        CreateInstance(instance);
        return;
    }
    if (!IsPlayModeActive())
        return;
    std::string message = GetScriptTypeErrorMessage(type, GetScriptFullName().c_str());
    // Without a game object this adds " (Game Object '<null>', component index -1)".
    if (type == kScriptTypeScriptMissing)
        message += " (" + DescribePlace() + ")";
    WarningStringObject(message.c_str(), GetInstanceID());
}

void MonoBehaviour::ReleaseScriptInstance()
{
    if (GetCachedScriptingObject() != nullptr)
        SetCachedScriptingObject(nullptr);
    if (m_ScriptCache == nullptr)
        return;
    // The member is cleared before the release, so the component no longer points at a cache that
    // may go away with it.
    MonoScriptCache* cache = m_ScriptCache;
    m_ScriptCache = nullptr;
    cache->Release();
}

void MonoBehaviour::AcquireScriptCache(ManagedClassPtr klass, MonoScript* script)
{
    // The script's own cache decides the class; klass counts when there is no script or it has no
    // cache yet.
    if (script != nullptr && script->GetScriptCache() != nullptr)
        klass = script->GetScriptCache()->GetScriptClass();
    m_ScriptCache = AcquireMonoScriptCache(klass, this);
}

void MonoBehaviour::CreateInstance(ManagedObjectPtr instance)
{
    // An instance that the caller made is bound as it is, with no constructor run from here.
    if (instance != nullptr)
    {
        BindManagedWrapper(instance, this);
        return;
    }
    ManagedObjectPtr exception = nullptr;
    ManagedObjectPtr created = NewManagedWrapperAndConstruct(m_ScriptCache->GetScriptClass(), this, &exception);
    if (created == nullptr && IsPlayModeActive())
        WarningStringObject(FormatString("The script behaviour '%s' could not be instantiated!", GetScriptFullName().c_str()), GetInstanceID());
    // The instance stays bound after a constructor exception, which is logged with this component
    // as context.
    if (exception != nullptr)
        LogManagedException(exception, GetInstanceID(), nullptr);
}

std::string MonoBehaviour::GameObjectNameOrNull() const
{
    const char* name = GetGameObjectPtr() != nullptr ? GetGameObjectPtr()->GetName() : nullptr;
    return name != nullptr && name[0] != '\0' ? name : "<null>";
}

std::string MonoBehaviour::ComponentIndexText() const
{
    const GameObject* gameObject = GetGameObjectPtr();
    return "component index " + std::to_string(gameObject != nullptr ? gameObject->GetComponentIndex(this) : -1);
}

std::string MonoBehaviour::DescribePlace() const
{
    return "Game Object '" + GameObjectNameOrNull() + "', " + ComponentIndexText();
}

void MonoBehaviour::WarnIfScriptMissing() const
{
    if (GetScriptClass() != nullptr || !IsPlayModeActive())
        return;
    WarningStringObject(FormatString("The referenced script on this Behaviour (Game Object '%s') is missing! (%s)",
                               GameObjectNameOrNull().c_str(), ComponentIndexText().c_str()), GetInstanceID());
}

namespace
{
// The script on the loading thread: among the objects read so far, else what the persistent
// manager finds without integrating anything.
MonoScript* FindScriptWhileLoading(InstanceID id)
{
    if (id == kInstanceIDNone)
        return nullptr;
    Object* object = FindObjectIncludingPending(id, kFindObjectIncludePending);
    if (object == nullptr)
        object = InstanceIDToObjectThreadSafe(id, true);
    // The id may name an object of another class, which must not be cast to a script.
    return object != nullptr && object->GetClassID() == MonoScript::kClassID ? static_cast<MonoScript*>(object) : nullptr;
}

// A script read but not yet post-loaded has no cache: its class is found by name.
ManagedClassPtr ScriptClassOf(MonoScript* script)
{
    if (script == nullptr)
        return nullptr;
    if (ManagedClassPtr klass = script->GetClass())
        return klass;
    return FindManagedClassInLoadedImages(script->GetNamespace().c_str(), script->GetClassName().c_str());
}
}

void MonoBehaviour::BindScriptWhileLoading(const PPtr<MonoScript>& script)
{
    // Unlike in SetScript, an unchanged script is still bound when there is no cache yet, so the
    // component gets its chance of an instance.
    if (script == m_Script && m_ScriptCache != nullptr)
        return;
    m_Script = script;
    MonoScript* loaded = FindScriptWhileLoading(script.GetInstanceID());
    RebuildScriptInstance(ScriptClassOf(loaded), nullptr, loaded);
    // Components read before this one may already name it.
    if (ManagedObjectPtr instance = GetInstance())
        ResolveDeferredScriptReferences(GetInstanceID(), instance);
}

template<class TransferVisitor>
void MonoBehaviour::TransferScriptReference(TransferVisitor& transfer)
{
    // Read into a copy: SetScript and BindScriptWhileLoading compare it with m_Script to notice a
    // change. Reading into the member itself would make the two equal and leave the old instance
    // in place.
    PPtr<MonoScript> script = m_Script;
    transfer.Transfer(script, "m_Script");
    if constexpr (kTransferReads<TransferVisitor>)
    {
        if (transfer.HasOption(kTransferLoadForPersistentManager))
            BindScriptWhileLoading(script);
        else
            SetScript(script);
    }
    else if constexpr (kTransferVisitsReferencesOnly<TransferVisitor>)
    {
        // The visitor may have replaced the reference. An unchanged one is not passed on, which
        // also avoids the missing-script warning in SetScript.
        if (!(script == m_Script))
            SetScript(script);
    }
}

template<class TransferVisitor>
void MonoBehaviour::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    TransferScriptReference(transfer);
    transfer.Transfer(m_Name, "m_Name", kTransferHideInEditor);
    transfer.Align();
    // The script instance's own fields follow the native ones.
    if constexpr (kTransfersScriptInstances<TransferVisitor>)
        if (ManagedObjectPtr instance = GetInstance())
            TransferScriptInstance(transfer, instance, GetScriptClass(), m_ScriptCache);
}

QUORL_IMPLEMENT_TRANSFER(MonoBehaviour)

ManagedObjectPtr GetManagedObjectForPPtr(InstanceID id, uint32_t transferFlags)
{
    if (id == kInstanceIDNone)
        return nullptr;
    if ((transferFlags & kTransferLoadForPersistentManager) == 0)
        return GetOrCreateManagedWrapper(PPtrBase::Dereference(id));
    // On the loading thread: what is registered or read already, else what the persistent
    // manager finds or reserves for this id.
    Object* object = FindObjectIncludingPending(id, kFindObjectIncludePending);
    // A script component that has no instance yet gives null here; BindScriptWhileLoading resolves
    // the references deferred for it once its instance exists.
    return GetOrCreateManagedWrapper(object != nullptr ? object : InstanceIDToObjectThreadSafe(id, true));
}
