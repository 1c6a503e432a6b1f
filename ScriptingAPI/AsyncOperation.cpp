/*
 * Gives scripts access to native load operations by forwarding each call to the engine through
 * internal calls looked up by managed signature. The handle itself goes along as the first
 * argument, so the engine can reach the native operation stored in it. ResourceRequest departs
 * from this for its result and goes through Resources instead. When a handle is finalized, its
 * native reference is released through InternalDestroy. Registration describes the four classes to
 * the runtime, with the shared base ahead of the three that derive from it.
 */
#include "ScriptingAPI/AsyncOperation.h"

#include <cstddef>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "ScriptingAPI/AssetBundle.h"
#include "ScriptingAPI/NativeBackedFinalizer.h"
#include "ScriptingAPI/Resources.h"

namespace QuorlEngine
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// m_Ptr has to sit right behind the object header. A field added to YieldInstruction, or one put
// before m_Ptr, would shift it and stop the build here, rather than let the engine write its
// pointer into another field.
static_assert(offsetof(AsyncOperation, m_Ptr) == sizeof(VObject), "the engine keeps the operation in the first field");
#pragma GCC diagnostic pop

namespace
{
// Each string spells the managed signature, with System.Int32 for int32_t and System.Boolean for
// bool. The compiler cannot compare the text with the function pointer type beside it, so a change
// to one has to be made in the other by hand.
Vaxo::InternalCall<bool (*)(AsyncOperation*)> s_GetIsDone("QuorlEngine.AsyncOperation::get_isDone()");
Vaxo::InternalCall<float (*)(AsyncOperation*)> s_GetProgress("QuorlEngine.AsyncOperation::get_progress()");
Vaxo::InternalCall<int32_t (*)(AsyncOperation*)> s_GetPriority("QuorlEngine.AsyncOperation::get_priority()");
Vaxo::InternalCall<void (*)(AsyncOperation*, int32_t)> s_SetPriority("QuorlEngine.AsyncOperation::set_priority(System.Int32)");
Vaxo::InternalCall<bool (*)(AsyncOperation*)> s_GetAllowSceneActivation("QuorlEngine.AsyncOperation::get_allowSceneActivation()");
Vaxo::InternalCall<void (*)(AsyncOperation*, bool)> s_SetAllowSceneActivation("QuorlEngine.AsyncOperation::set_allowSceneActivation(System.Boolean)");
Vaxo::InternalCall<void (*)(AsyncOperation*)> s_InternalDestroy("QuorlEngine.AsyncOperation::InternalDestroy()");
Vaxo::InternalCall<AssetBundle* (*)(AssetBundleCreateRequest*)> s_GetAssetBundle("QuorlEngine.AssetBundleCreateRequest::get_assetBundle()");
Vaxo::InternalCall<void (*)(AssetBundleCreateRequest*)> s_DisableCompatibilityChecks(
    "QuorlEngine.AssetBundleCreateRequest::DisableCompatibilityChecks()");
Vaxo::InternalCall<Object* (*)(AssetBundleRequest*)> s_GetAsset("QuorlEngine.AssetBundleRequest::get_asset()");
Vaxo::InternalCall<VArrayOf<Object*>* (*)(AssetBundleRequest*)> s_GetAllAssets("QuorlEngine.AssetBundleRequest::get_allAssets()");
}

bool AsyncOperation::get_isDone() { return s_GetIsDone.Get()(this); }
float AsyncOperation::get_progress() { return s_GetProgress.Get()(this); }
int32_t AsyncOperation::get_priority() { return s_GetPriority.Get()(this); }
void AsyncOperation::set_priority(int32_t priority) { s_SetPriority.Get()(this, priority); }
bool AsyncOperation::get_allowSceneActivation() { return s_GetAllowSceneActivation.Get()(this); }
void AsyncOperation::set_allowSceneActivation(bool allow) { s_SetAllowSceneActivation.Get()(this, allow); }
void AsyncOperation::InternalDestroy() { s_InternalDestroy.Get()(this); }

void AsyncOperation::Finalize()
{
    // The release is passed as a callable, so InternalDestroy runs when FinalizeNativeBacked
    // invokes it and not before.
    FinalizeNativeBacked(this, [this] { InternalDestroy(); });
}

// Neither m_Ptr nor get_isDone is consulted: a read before the operation has finished goes
// straight to Resources::Load with the stored path and type.
Object* ResourceRequest::get_asset() { return Resources::Load(m_Path, m_Type); }

AssetBundle* AssetBundleCreateRequest::get_assetBundle() { return s_GetAssetBundle.Get()(this); }
void AssetBundleCreateRequest::DisableCompatibilityChecks() { s_DisableCompatibilityChecks.Get()(this); }
Object* AssetBundleRequest::get_asset() { return s_GetAsset.Get()(this); }
VArrayOf<Object*>* AssetBundleRequest::get_allAssets() { return s_GetAllAssets.Get()(this); }

void RegisterAsyncOperationClasses(const char* image)
{
    // Finalize is declared with Override because it replaces an inherited virtual, while the other
    // members are new to this class.
    Vaxo::Class<AsyncOperation, YieldInstruction>(image, "QuorlEngine", "AsyncOperation")
        .Field<&AsyncOperation::m_Ptr>("m_Ptr", kVFieldAttrPrivate)
        .Method<&AsyncOperation::get_isDone>("get_isDone").Method<&AsyncOperation::get_progress>("get_progress")
        .Method<&AsyncOperation::get_priority>("get_priority").Method<&AsyncOperation::set_priority>("set_priority")
        .Method<&AsyncOperation::get_allowSceneActivation>("get_allowSceneActivation")
        .Method<&AsyncOperation::set_allowSceneActivation>("set_allowSceneActivation")
        .Method<&AsyncOperation::InternalDestroy>("InternalDestroy")
        .Override<&AsyncOperation::Finalize>("Finalize");
    // get_asset depends on both fields, so a request has to carry its path and type before a
    // script reads the asset.
    Vaxo::Class<ResourceRequest, AsyncOperation>(image, "QuorlEngine", "ResourceRequest")
        .Field<&ResourceRequest::m_Path>("m_Path", kVFieldAttrPrivate)
        .Field<&ResourceRequest::m_Type>("m_Type", kVFieldAttrPrivate)
        .Method<&ResourceRequest::get_asset>("get_asset");
    Vaxo::Class<AssetBundleCreateRequest, AsyncOperation>(image, "QuorlEngine", "AssetBundleCreateRequest")
        .Method<&AssetBundleCreateRequest::get_assetBundle>("get_assetBundle")
        .Method<&AssetBundleCreateRequest::DisableCompatibilityChecks>("DisableCompatibilityChecks");
    Vaxo::Class<AssetBundleRequest, AsyncOperation>(image, "QuorlEngine", "AssetBundleRequest")
        .Method<&AssetBundleRequest::get_asset>("get_asset")
        .Method<&AssetBundleRequest::get_allAssets>("get_allAssets");
}
}
