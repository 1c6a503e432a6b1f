/*
 * Implements the script-side AssetBundle class as native functions, bound by name in the table at
 * the end. Opening a bundle starts an asynchronous operation in either form: the synchronous calls
 * drain the loading queue and return the bundle, the others return a managed request around the
 * operation. Asset loads likewise share one operation type, which is either collected on the spot
 * or queued. Inside this code an empty asset name selects all assets, so names coming from scripts
 * are checked before they reach an operation.
 */
#include "Runtime/AssetBundles/AssetBundleBindings.h"

#include <string>
#include <vector>

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoadAssetOperation.h"
#include "Runtime/AssetBundles/AssetBundleLoadFromBytesOperation.h"
#include "Runtime/Mono/Bindings/AsyncOperationBindings.h"
#include "Runtime/Mono/Bindings/BindingConventions.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Serialize/Loading/PreloadOperationQueue.h"

namespace
{
// The reference is good only while the bundle lives; Unload destroys the object behind it. A
// managed object without a native bundle raises a script exception here, so callers need no null
// check.
AssetBundle& BundleOf(ManagedObjectPtr self)
{
    return *GetNativeObjectOrThrow<AssetBundle>(self);
}

// Copies the bytes, since an asynchronous load goes on after the script call has returned, when
// the managed array may have been changed or collected.
std::vector<unsigned char> BytesOf(ManagedArrayPtr binary)
{
    if (binary == nullptr)
        ThrowManagedArgumentNull("binary");
    const int32_t length = GetManagedArrayLength(binary);
    const auto* bytes = static_cast<const unsigned char*>(ManagedArrayElementAddress(binary, 0, 1));
    return std::vector<unsigned char>(bytes, bytes + length);
}

// A synchronous load: the loading queue runs the operation to its end first.
ManagedObjectPtr WaitForBundle(AssetBundleLoadFromAsyncOperation* operation)
{
    // This waits for the whole queue, not just this operation, so other loads already queued are
    // finished by this call too.
    PreloadOperationQueue::Get().WaitForAllOperations();
    // The id is read before Release, because the operation may be gone afterwards.
    const InstanceID bundle = operation->GetBundleInstanceID();
    operation->Release();
    return GetManagedWrapperForInstanceID(bundle);
}

EngineString AssetNameOf(ManagedStringArg name)
{
    if (name.IsNull())
        ThrowManagedArgumentNull("name");
    const std::string text = name.ToUtf8();
    // An empty name has to be refused here: IsNamedBy accepts it for each path, so a load of one
    // asset would match the entire bundle. Null and empty raise different exceptions.
    if (text.empty())
        ThrowManagedArgumentError("The input asset name cannot be empty.");
    return EngineString(text.c_str(), text.size());
}

// Shared by the immediate and the queued loads. Callers pass a checked name for one asset or an
// empty EngineString for all of them.
AssetBundleLoadAssetOperation* NewAssetOperation(ManagedObjectPtr self, const EngineString& name, ManagedObjectPtr systemType)
{
    return new AssetBundleLoadAssetOperation(BundleOf(self), name, GetClassOfSystemTypeArgument(systemType));
}

// The request class differs from the one used for opening bundles: assetBundleRequest stands for
// assets, assetBundleCreateRequest for a bundle.
ManagedObjectPtr QueueAssetOperation(AssetBundleLoadAssetOperation* operation)
{
    PreloadOperationQueue::Get().AddOperation(operation);
    return NewManagedAsyncOperation(operation, ScriptingClassTable::Get().assetBundleRequest);
}

// The array keeps the order and length of the ids, and an empty list gives an empty array instead
// of null.
ManagedArrayPtr NewObjectArray(const std::vector<InstanceID>& objects)
{
    ManagedArrayPtr array = NewManagedArray(ScriptingClassTable::Get().object, static_cast<int32_t>(objects.size()));
    for (size_t i = 0; i < objects.size(); ++i)
        SetManagedArrayElementRef(array, static_cast<int32_t>(i), GetManagedWrapperForInstanceID(objects[i]));
    return array;
}

ManagedArrayPtr NewStringArray(const std::vector<std::string>& texts)
{
    ManagedArrayPtr array = NewManagedArray(ScriptingManager::Get()->GetCommonClasses().string, static_cast<int32_t>(texts.size()));
    for (size_t i = 0; i < texts.size(); ++i)
        SetManagedArrayElementRef(array, static_cast<int32_t>(i), NewManagedStringUtf8(texts[i].c_str()));
    return array;
}

// The matches of a load of the bundle's assets, made and finished at once.
std::vector<InstanceID> LoadMatches(ManagedObjectPtr self, const EngineString& name, ManagedObjectPtr systemType)
{
    AssetBundleLoadAssetOperation* operation = NewAssetOperation(self, name, systemType);
    // This operation never enters the loading queue; its matches are collected within this call
    // and copied out before the operation is released.
    std::vector<InstanceID> matches = operation->CollectMatches();
    operation->Release();
    return matches;
}
}

namespace AssetBundleBindings
{
ManagedObjectPtr LoadFromFile(ManagedStringArg path, uint32_t crc)
{
    // Uses the same operation as LoadFromFileAsync; only the waiting differs.
    return WaitForBundle(LoadAssetBundleFromFileAsync(path.ToUtf8(), crc));
}

ManagedObjectPtr LoadFromFileAsync(ManagedStringArg path, uint32_t crc)
{
    return NewManagedAsyncOperation(LoadAssetBundleFromFileAsync(path.ToUtf8(), crc), ScriptingClassTable::Get().assetBundleCreateRequest);
}

ManagedObjectPtr LoadFromMemory(ManagedArrayPtr binary, uint32_t crc)
{
    return WaitForBundle(LoadAssetBundleFromMemoryAsync(BytesOf(binary), crc));
}

ManagedObjectPtr LoadFromMemoryAsync(ManagedArrayPtr binary, uint32_t crc)
{
    return NewManagedAsyncOperation(LoadAssetBundleFromMemoryAsync(BytesOf(binary), crc), ScriptingClassTable::Get().assetBundleCreateRequest);
}

ManagedObjectPtr GetMainAsset(ManagedObjectPtr self)
{
    return GetManagedWrapperForInstanceID(BundleOf(self).GetMainAsset().asset.GetInstanceID());
}

bool GetIsStreamedSceneAssetBundle(ManagedObjectPtr self)
{
    return BundleOf(self).IsStreamedSceneAssetBundle();
}

bool Contains(ManagedObjectPtr self, ManagedStringArg name)
{
    // The name is checked before self, so a null or empty name raises its argument exception even
    // when the bundle is already gone.
    const EngineString wanted = AssetNameOf(name);
    // Walks the container instead of using the short-name index because the wanted name may also
    // be a full path. In a streamed scene bundle the entries compared are scene paths.
    for (const auto& entry : BundleOf(self).GetContainer())
        if (AssetBundle::IsNamedBy(entry.first, wanted))
            return true;
    return false;
}

ManagedObjectPtr LoadAsset(ManagedObjectPtr self, ManagedStringArg name, ManagedObjectPtr systemType)
{
    const std::vector<InstanceID> matches = LoadMatches(self, AssetNameOf(name), systemType);
    // Several assets can share a short name, such as "ui/icon.png" and "fx/icon.mat"; only the
    // first match is returned. No match gives null, not an exception.
    return matches.empty() ? nullptr : GetManagedWrapperForInstanceID(matches.front());
}

ManagedObjectPtr LoadAssetAsync(ManagedObjectPtr self, ManagedStringArg name, ManagedObjectPtr systemType)
{
    return QueueAssetOperation(NewAssetOperation(self, AssetNameOf(name), systemType));
}

ManagedObjectPtr LoadAllAssets(ManagedObjectPtr self, ManagedObjectPtr systemType)
{
    // The empty name bypasses AssetNameOf on purpose, as that function would reject it.
    return NewObjectArray(LoadMatches(self, EngineString(), systemType));
}

ManagedObjectPtr LoadAllAssetsAsync(ManagedObjectPtr self, ManagedObjectPtr systemType)
{
    return QueueAssetOperation(NewAssetOperation(self, EngineString(), systemType));
}

ManagedObjectPtr GetAllAssetNames(ManagedObjectPtr self)
{
    std::vector<std::string> names;
    const AssetBundle& bundle = BundleOf(self);
    // The container of a streamed scene bundle holds scene paths, so such a bundle reports no
    // asset names; GetAllScenePaths tests the opposite. For a given bundle at most one of the two
    // lists has entries.
    if (!bundle.IsStreamedSceneAssetBundle())
        for (const auto& entry : bundle.GetContainer())
            names.emplace_back(entry.first.c_str());
    return NewStringArray(names);
}

ManagedObjectPtr GetAllScenePaths(ManagedObjectPtr self)
{
    std::vector<std::string> paths;
    const AssetBundle& bundle = BundleOf(self);
    if (bundle.IsStreamedSceneAssetBundle())
        for (const auto& entry : bundle.GetContainer())
            paths.emplace_back(entry.first.c_str());
    return NewStringArray(paths);
}

// The native bundle can be destroyed within this call, so the reference from BundleOf must not be
// kept for later use.
void Unload(ManagedObjectPtr self, bool unloadAllLoadedObjects)
{
    BundleOf(self).Unload(unloadAllLoadedObjects);
}

InternalCallModule GetInternalCalls()
{
    // The returned module refers to this table, so it is static and outlives the call. The strings
    // are the lookup names on the script side and may differ from the native ones: LoadAsset is
    // bound as LoadAsset_Internal, and property getters carry the get_ prefix.
    static const InternalCallRegistration kCalls[] = {
        { "QuorlEngine.AssetBundle::Contains", Vaxo::BodyOf(&Contains) },
        { "QuorlEngine.AssetBundle::GetAllAssetNames", Vaxo::BodyOf(&GetAllAssetNames) },
        { "QuorlEngine.AssetBundle::GetAllScenePaths", Vaxo::BodyOf(&GetAllScenePaths) },
        { "QuorlEngine.AssetBundle::LoadAllAssets", Vaxo::BodyOf(&LoadAllAssets) },
        { "QuorlEngine.AssetBundle::LoadAllAssetsAsync", Vaxo::BodyOf(&LoadAllAssetsAsync) },
        { "QuorlEngine.AssetBundle::LoadAssetAsync_Internal", Vaxo::BodyOf(&LoadAssetAsync) },
        { "QuorlEngine.AssetBundle::LoadAsset_Internal", Vaxo::BodyOf(&LoadAsset) },
        { "QuorlEngine.AssetBundle::LoadFromFile", Vaxo::BodyOf(&LoadFromFile) },
        { "QuorlEngine.AssetBundle::LoadFromFileAsync", Vaxo::BodyOf(&LoadFromFileAsync) },
        { "QuorlEngine.AssetBundle::LoadFromMemory", Vaxo::BodyOf(&LoadFromMemory) },
        { "QuorlEngine.AssetBundle::LoadFromMemoryAsync", Vaxo::BodyOf(&LoadFromMemoryAsync) },
        { "QuorlEngine.AssetBundle::Unload", Vaxo::BodyOf(&Unload) },
        { "QuorlEngine.AssetBundle::get_isStreamedSceneAssetBundle", Vaxo::BodyOf(&GetIsStreamedSceneAssetBundle) },
        { "QuorlEngine.AssetBundle::get_mainAsset", Vaxo::BodyOf(&GetMainAsset) },
    };
    // The count comes from the array itself, so a new row needs no other change here.
    return { "AssetBundleClass", kCalls, sizeof(kCalls) / sizeof(kCalls[0]) };
}
}
