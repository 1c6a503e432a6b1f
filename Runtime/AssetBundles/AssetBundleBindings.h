#pragma once
#include <cstdint>

#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Mono/ManagedStringArg.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of QuorlEngine.AssetBundle's internal calls: loads from files and bytes (waiting
// for the loading queue, or handing out an AssetBundleCreateRequest), asset lookups by name and
// type, and unloading.
namespace AssetBundleBindings
{
ManagedObjectPtr LoadFromFile(ManagedStringArg path, uint32_t crc);
ManagedObjectPtr LoadFromFileAsync(ManagedStringArg path, uint32_t crc);
ManagedObjectPtr LoadFromMemory(ManagedArrayPtr binary, uint32_t crc);
ManagedObjectPtr LoadFromMemoryAsync(ManagedArrayPtr binary, uint32_t crc);
ManagedObjectPtr GetMainAsset(ManagedObjectPtr self);
bool GetIsStreamedSceneAssetBundle(ManagedObjectPtr self);
bool Contains(ManagedObjectPtr self, ManagedStringArg name);
ManagedObjectPtr LoadAsset(ManagedObjectPtr self, ManagedStringArg name, ManagedObjectPtr systemType);
ManagedObjectPtr LoadAssetAsync(ManagedObjectPtr self, ManagedStringArg name, ManagedObjectPtr systemType);
ManagedObjectPtr LoadAllAssets(ManagedObjectPtr self, ManagedObjectPtr systemType);
ManagedObjectPtr LoadAllAssetsAsync(ManagedObjectPtr self, ManagedObjectPtr systemType);
ManagedObjectPtr GetAllAssetNames(ManagedObjectPtr self);
ManagedObjectPtr GetAllScenePaths(ManagedObjectPtr self);
void Unload(ManagedObjectPtr self, bool unloadAllLoadedObjects);

InternalCallModule GetInternalCalls();
}
