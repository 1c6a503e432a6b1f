#include "Runtime/AssetBundles/AssetBundleRequestBindings.h"

#include <vector>

#include "Runtime/AssetBundles/AssetBundleLoadAssetOperation.h"
#include "Runtime/AssetBundles/AssetBundleLoadFromAsyncOperation.h"
#include "Runtime/Mono/Bindings/BindingConventions.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Objects/AsyncOperation.h"

namespace
{
template<class Operation>
Operation& OperationOf(ManagedObjectPtr self)
{
    auto* operation = dynamic_cast<Operation*>(&NativeRecordOrThrow<AsyncOperation>(self));
    if (operation == nullptr)
        ThrowManagedNullReference("GetRef");
    return *operation;
}
}

namespace AssetBundleRequestBindings
{
ManagedObjectPtr GetAssetBundle(ManagedObjectPtr self)
{
    return GetManagedWrapperForInstanceID(OperationOf<AssetBundleLoadFromAsyncOperation>(self).GetBundleInstanceID());
}

void DisableCompatibilityChecks(ManagedObjectPtr self)
{
    OperationOf<AssetBundleLoadFromAsyncOperation>(self).DisableCompatibilityChecks();
}

ManagedObjectPtr GetAsset(ManagedObjectPtr self)
{
    const std::vector<InstanceID> matches = OperationOf<AssetBundleLoadAssetOperation>(self).CollectMatches();
    return matches.empty() ? nullptr : GetManagedWrapperForInstanceID(matches.front());
}

ManagedObjectPtr GetAllAssets(ManagedObjectPtr self)
{
    const std::vector<InstanceID> matches = OperationOf<AssetBundleLoadAssetOperation>(self).CollectMatches();
    ManagedArrayPtr array = NewManagedArray(ScriptingClassTable::Get().object, static_cast<int32_t>(matches.size()));
    for (size_t i = 0; i < matches.size(); ++i)
        SetManagedArrayElementRef(array, static_cast<int32_t>(i), GetManagedWrapperForInstanceID(matches[i]));
    return array;
}

InternalCallModule GetInternalCalls()
{
    static const InternalCallRegistration kCalls[] = {
        { "QuorlEngine.AssetBundleCreateRequest::DisableCompatibilityChecks", Vaxo::BodyOf(&DisableCompatibilityChecks) },
        { "QuorlEngine.AssetBundleCreateRequest::get_assetBundle", Vaxo::BodyOf(&GetAssetBundle) },
        { "QuorlEngine.AssetBundleRequest::get_allAssets", Vaxo::BodyOf(&GetAllAssets) },
        { "QuorlEngine.AssetBundleRequest::get_asset", Vaxo::BodyOf(&GetAsset) },
    };
    return { "AssetBundle", kCalls, sizeof(kCalls) / sizeof(kCalls[0]) };
}
}
