#pragma once
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of QuorlEngine.AssetBundleCreateRequest's and QuorlEngine.AssetBundleRequest's
// internal calls. A request without its native operation raises a null reference "GetRef".
namespace AssetBundleRequestBindings
{
// The loaded bundle's wrapper; null while the load runs or when it failed.
ManagedObjectPtr GetAssetBundle(ManagedObjectPtr self);
void DisableCompatibilityChecks(ManagedObjectPtr self);
// The first matched asset of the requested type, or null.
ManagedObjectPtr GetAsset(ManagedObjectPtr self);
// Every matched asset of the requested type; an empty array when none is.
ManagedObjectPtr GetAllAssets(ManagedObjectPtr self);

InternalCallModule GetInternalCalls();
}
