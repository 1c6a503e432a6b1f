#pragma once
#include <string>

#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Mono/CoroutineRecord.h"
#include "Runtime/Objects/ScriptingTypes.h"
#include "Runtime/Objects/Behaviour/Behaviour.h"
#include "Runtime/Objects/Behaviour/BehaviourListNode.h"
#include "Runtime/Objects/Behaviour/BehaviourUpdateQueue.h"
#include "Runtime/Objects/PPtr.h"

class MonoScript;
class MonoScriptCache;
class ScriptingInvocation;
struct MessageData;
class AudioCustomFilter;
namespace AudioKit { class DSP; }

// The component that carries one instance of a script class. Its script is named by m_Script (a
// MonoScript) or, for components made from code, by the class alone; binding acquires the class's
// shared cache and makes the managed instance, which is the component's cached wrapper.
class MonoBehaviour : public Behaviour
{
    QUORL_DECLARE_OBJECT_CLASS(MonoBehaviour, Behaviour, 114)
    QUORL_DECLARE_TRANSFER()

    explicit MonoBehaviour(MemoryLabel label) : Behaviour(label) {}

    void CleanupBeforeDelete() override;
    // A new or released instance: the update passes ask the behaviour again before calling it.
    void SetCachedScriptingObject(VObject* wrapper) override;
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

    // Life cycle and messages (MonoBehaviourLifecycle.cpp).
    static void InitializeClass();
    static void CleanupClass();
    void OnPostLoad(int mode) override;
    void Update() override { CallUpdateMethod(kUpdateSlot); }
    void FixedUpdate() override { CallUpdateMethod(kFixedUpdateSlot); }
    void LateUpdate() override { CallUpdateMethod(kLateUpdateSlot); }
    void Deactivate(int mode) override;
    void WillDestroyComponent() override;
    uint32_t GetEventMask() const override;
    void CallUpdateMethod(int32_t slot);
    // A call of the method on the instance with the InstanceID as log context; true without an exception.
    bool InvokeLoggedMethod(ScriptMethodRef method);
    // Before unused-asset unloading destroys a scriptable object; answers whether it is still alive.
    bool CallDisableForUnload();
    bool HasWillDestroyStarted() const { return m_IsBeingDestroyed != 0; }
    // The audio module's filter for OnAudioFilterRead (MonoBehaviourAudioFilter.cpp); null without one.
    AudioKit::DSP* GetOrCreateAudioFilterDSP();
    AudioKit::DSP* GetAudioFilterDSP() const;
    AudioCustomFilter* GetAudioCustomFilter() const { return m_AudioFilter; }
    // The script's OnAudioFilterRead, null without one.
    ScriptMethodRef GetAudioFilterReadMethod() const;
    bool GetUseGUILayout() const { return m_UseGUILayout != 0; }
    // The script's OnGUI, null without one.
    ScriptMethodRef GetOnGUIMethod() const;
    // Whether the script is in the GUI module's list of scripts it calls.
    bool IsInGUIList() const { return m_GUINode.IsInList(); }
    void SetUseGUILayout(bool use) { m_UseGUILayout = use ? 1 : 0; }

    // Calls by name (MonoBehaviourCallByName.cpp): methods with at most one argument.
    ScriptMethodRef FindMethodByName(const char* name) const;
    bool CallNoArgMethodByName(const char* name);
    // An exception comes back through *exception neither logged nor reported: the caller's to do,
    // the log first (LogAndReportManagedException).
    ManagedObjectPtr InvokeMethodWithValue(ScriptMethodRef method, ManagedObjectPtr value, ManagedObjectPtr* exception);
    CoroutineRecord* CallMethodAndStartCoroutine(ScriptMethodRef method, ManagedObjectPtr value);
    EngineString GetScriptClassName() const;

    // Coroutines (MonoBehaviourCoroutines.cpp).
    CoroutineRecord* CreateCoroutine(ManagedObjectPtr enumerator, ScriptMethodRef method);
    CoroutineRecord* StartCoroutineFromMethodResult(ScriptMethodRef method, ManagedObjectPtr result);
    ManagedObjectPtr StartCoroutineManaged(ManagedObjectPtr enumerator);
    ManagedObjectPtr StartCoroutineByNameManaged(const char* name, ManagedObjectPtr value);
    void StopCoroutineByName(const char* name);
    void StopCoroutineByEnumerator(ManagedObjectPtr enumerator);
    void StopCoroutine(CoroutineRecord* record);
    void StopAllCoroutines();
    CoroutineList& GetCoroutines() { return m_Coroutines; }

    // Adds (true) or removes (false) the script as an image filter of the camera component, one
    // that turns an HDR chain into a low-dynamic-range one or runs right after opaque geometry as
    // its "OnRenderImage" asks; set by the cameras, which run it through RunImageFilter.
    using CameraImageFilterChange = void (*)(Component& camera, MonoBehaviour& script, bool transformsToLDR, bool afterOpaque,
                                             bool add);
    static void SetCameraImageFilterChange(CameraImageFilterChange change);
    // Offers the script to its game object's camera as an image filter when it has OnRenderImage.
    void AddImageFilterToCamera();
    // Calls "OnRenderImage" with the camera's source and destination render textures.
    void RunImageFilter(Object* source, Object* destination);
    // Enters an enabled script with "OnRenderObject" in the cameras' list of scripts called after
    // each camera's render loop, through CallOnRenderObject; set by the cameras.
    using AfterRenderListAdd = void (*)(BehaviourListNode& node);
    static void SetAfterRenderListAdd(AfterRenderListAdd add);
    static void CallOnRenderObject(Behaviour& script);

    static constexpr int32_t kUpdateSlot = 0;
    static constexpr int32_t kLateUpdateSlot = 1;
    static constexpr int32_t kFixedUpdateSlot = 2;

protected:
    void AddToManager() override;
    void RemoveFromManager() override;

private:
    static int DelayedStartCall(Object* object, void* userData);
    static void HandleComponentMessage(Object* receiver, int messageIndex, MessageData* data);
    static bool CanHandleComponentMessage(Object* receiver, int messageIndex);
    ScriptMethodRef GetMethod(int32_t slot) const;
    bool IsStillAlive() const { return GetInstance() != nullptr; }
    bool SkipsMessages() const;
    bool IsScriptableObjectLike() const;
    void StartOnce();
    void CallAwake();
    void AddToUpdateManagers();
    void RemoveFromAllLists();
    BehaviourUpdateSlot& UpdateSlotOf(int32_t slot);
    void ForgetDirectUpdateCalls();
    CoroutineRecord* StartCoroutineByName(const char* name, ManagedObjectPtr value);
    void LeaveExceptionToCaller(ScriptingInvocation& invocation) const;
    ManagedObjectPtr WrapCoroutine(CoroutineRecord* record);
    void SetAudioFilterBypass(bool bypass);
    void RemoveImageFilterFromCamera();
    void DestroyAudioFilter();

    BehaviourUpdateSlot m_UpdateNode { this };
    BehaviourUpdateSlot m_FixedUpdateNode { this };
    BehaviourUpdateSlot m_LateUpdateNode { this };
    BehaviourListNode m_GUINode { this };
    BehaviourListNode m_AfterRenderNode { this };
    CoroutineList m_Coroutines;
    AudioCustomFilter* m_AudioFilter = nullptr;
    uint8_t m_DidAwake = 0;
    uint8_t m_DidStart = 0;
    uint8_t m_UseGUILayout = 1;
    uint8_t m_IsBeingDestroyed = 0;

private:
    void RebindScript(ManagedClassPtr klass, ManagedObjectPtr instance);
    void ReleaseScriptInstance();
    void AcquireScriptCache(ManagedClassPtr klass, MonoScript* script);
    void CreateInstance(ManagedObjectPtr instance);
    void WarnIfScriptMissing() const;
    // Where the behaviour sits, so a user can find it: "Game Object 'Name', component index N".
    std::string DescribePlace() const;
    std::string GameObjectNameOrNull() const;
    std::string ComponentIndexText() const;
    template<class TransferVisitor>
    void TransferScriptReference(TransferVisitor& transfer);
    // Binds to the script read on the loading thread, before the script is integrated.
    void BindScriptWhileLoading(const PPtr<MonoScript>& script);

    PPtr<MonoScript> m_Script;
    EngineString m_Name;
    MonoScriptCache* m_ScriptCache = nullptr;
};

// The physics modules turn a collision message's native record (parameter type 100004 or 100007)
// into the managed object its script method takes; without one such messages reach no script.
using ScriptMessageArgumentConverter = ManagedObjectPtr (*)(const MessageData& data);
void SetScriptMessageArgumentConverter(int32_t parameterType, ScriptMessageArgumentConverter converter);

// The managed object an InstanceID met in script data stands for; null for 0 or a missing object.
// With kTransferLoadForPersistentManager in the flags (the loading thread reads) the lookup is safe on the loading thread.
ManagedObjectPtr GetManagedObjectForPPtr(InstanceID id, uint32_t transferFlags);
