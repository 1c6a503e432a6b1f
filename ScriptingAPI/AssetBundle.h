#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Object.h"

namespace QuorlEngine
{
struct AssetBundleCreateRequest;
struct AssetBundleRequest;

// QuorlEngine.AssetBundle: an archive of assets (and scenes) built apart from the player's data,
// loaded from a file or from bytes, read by asset name, and unloaded by the script that loaded it.
struct AssetBundle : Object
{
    // A crc other than 0 must match the bundle's data, else the load fails.
    static AssetBundle* LoadFromFile(VString* path, uint32_t crc);
    static AssetBundle* LoadFromFile(VString* path) { return LoadFromFile(path, 0); }
    static AssetBundleCreateRequest* LoadFromFileAsync(VString* path, uint32_t crc);
    static AssetBundleCreateRequest* LoadFromFileAsync(VString* path) { return LoadFromFileAsync(path, 0); }
    static AssetBundle* LoadFromMemory(VArrayOf<uint8_t>* binary, uint32_t crc);
    static AssetBundle* LoadFromMemory(VArrayOf<uint8_t>* binary) { return LoadFromMemory(binary, 0); }
    static AssetBundleCreateRequest* LoadFromMemoryAsync(VArrayOf<uint8_t>* binary, uint32_t crc);
    static AssetBundleCreateRequest* LoadFromMemoryAsync(VArrayOf<uint8_t>* binary) { return LoadFromMemoryAsync(binary, 0); }

    Object* get_mainAsset();
    bool get_isStreamedSceneAssetBundle();
    // Names are asset paths or their file names without extension.
    bool Contains(VString* name);
    Object* LoadAsset(VString* name, VObject* systemType);
    Object* LoadAsset(VString* name) { return LoadAsset(name, TypeOf<Object>()); }
    template<class T>
    T* LoadAsset(VString* name)
    {
        return CheckedCast<T>(LoadAsset(name, TypeOf<T>()));
    }
    AssetBundleRequest* LoadAssetAsync(VString* name, VObject* systemType);
    VArrayOf<Object*>* LoadAllAssets(VObject* systemType);
    VArrayOf<Object*>* LoadAllAssets() { return LoadAllAssets(TypeOf<Object>()); }
    AssetBundleRequest* LoadAllAssetsAsync(VObject* systemType);
    VArrayOf<VString*>* GetAllAssetNames();
    VArrayOf<VString*>* GetAllScenePaths();
    // With unloadAllLoadedObjects the assets loaded from the bundle are destroyed too.
    void Unload(bool unloadAllLoadedObjects);
};

void RegisterAssetBundleClass(const char* image);
}
