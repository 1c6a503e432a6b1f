#pragma once
#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/Objects/Behaviour/Behaviour.h"
#include "Runtime/Objects/PPtr.h"

class MonoScript;
class MonoScriptCache;

// The component that carries one instance of a script class. Its script is named by m_Script (a
// MonoScript) or, for components made from code, by the class alone; binding acquires the class's
// shared cache and makes the managed instance, which is the component's cached wrapper.
class MonoBehaviour : public Behaviour
{
    QUORL_DECLARE_OBJECT_CLASS(MonoBehaviour, Behaviour, 114)
    QUORL_DECLARE_TRANSFER()

    explicit MonoBehaviour(MemoryLabel label) : Behaviour(label) {}

    void CleanupBeforeDelete() override;
    const char* GetName() const override;
    void SetName(const char* name) override;

    // Binds to the class of the referenced script; the same reference only checks for a missing class.
    void SetScript(const PPtr<MonoScript>& script, ManagedObjectPtr instance = nullptr);
    // Binds to a class directly (components and scriptable objects made from code).
    void SetScriptClass(ManagedClassPtr klass, ManagedObjectPtr instance = nullptr);
    // Takes the source's script before a clone's fields are copied.
    void CopyScriptFrom(const MonoBehaviour& source);
    // Drops the current instance and binds anew to the class (or the script's class when given).
    void RebuildScriptInstance(ManagedClassPtr klass, ManagedObjectPtr instance, MonoScript* script);

    const PPtr<MonoScript>& GetScript() const { return m_Script; }
    MonoScriptCache* GetScriptCache() const { return m_ScriptCache; }
    ManagedClassPtr GetScriptClass() const;
    // -1 without a cache.
    int32_t GetScriptType() const;
    ManagedObjectPtr GetInstance() const { return GetCachedScriptingObject(); }
    // "Namespace.Class" of the script (or of the class when the script is not loaded), else "".
    EngineString GetScriptFullName() const;

protected:
    void AddToManager() override {}
    void RemoveFromManager() override {}

private:
    void RebindScript(ManagedClassPtr klass, ManagedObjectPtr instance);
    void ReleaseScriptInstance();
    void AcquireScriptCache(ManagedClassPtr klass, MonoScript* script);
    void CreateInstance(ManagedObjectPtr instance);
    void WarnIfScriptMissing() const;
    template<class TransferVisitor>
    void TransferScriptReference(TransferVisitor& transfer);
    // Binds to the script read on the loading thread, before the script is integrated.
    void BindScriptWhileLoading(const PPtr<MonoScript>& script);

    PPtr<MonoScript> m_Script;
    EngineString m_Name;
    MonoScriptCache* m_ScriptCache = nullptr;
};

// The managed object an InstanceID met in script data stands for; null for 0 or a missing object.
// With kTransferLoadForPersistentManager in the flags (the loading thread reads) the lookup is safe on the loading thread.
ManagedObjectPtr GetManagedObjectForPPtr(InstanceID id, uint32_t transferFlags);
