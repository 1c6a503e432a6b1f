/*
 * Gives scripts the engine's asset bundles: opening one from a file or from bytes, looking up and
 * loading what it holds, and unloading it. The static loads return a bundle, or a create request
 * in their async forms, and the instance methods then pass that bundle to the engine as their
 * first argument. No result is cached or checked on this side; what the engine returns goes to the
 * caller unchanged.
 */
#include "ScriptingAPI/AssetBundle.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "ScriptingAPI/AsyncOperation.h"

namespace QuorlEngine
{
namespace
{
// The string selects the engine function by name and parameter types but does not give its return
// type. The compiler cannot compare it with the C++ type beside it, so the two must be changed
// together: System.UInt32 goes with uint32_t, System.Byte[] with VArrayOf<uint8_t>*.
Vaxo::InternalCall<AssetBundle* (*)(VString*, uint32_t)> s_LoadFromFile("QuorlEngine.AssetBundle::LoadFromFile(System.String,System.UInt32)");
Vaxo::InternalCall<AssetBundleCreateRequest* (*)(VString*, uint32_t)> s_LoadFromFileAsync(
    "QuorlEngine.AssetBundle::LoadFromFileAsync(System.String,System.UInt32)");
Vaxo::InternalCall<AssetBundle* (*)(VArrayOf<uint8_t>*, uint32_t)> s_LoadFromMemory("QuorlEngine.AssetBundle::LoadFromMemory(System.Byte[],System.UInt32)");
Vaxo::InternalCall<AssetBundleCreateRequest* (*)(VArrayOf<uint8_t>*, uint32_t)> s_LoadFromMemoryAsync(
    "QuorlEngine.AssetBundle::LoadFromMemoryAsync(System.Byte[],System.UInt32)");
// From here on the calls are instance methods: the bundle comes first in the C++ type and is not
// listed in the string.
Vaxo::InternalCall<Object* (*)(AssetBundle*)> s_GetMainAsset("QuorlEngine.AssetBundle::get_mainAsset()");
Vaxo::InternalCall<bool (*)(AssetBundle*)> s_GetIsStreamedScene("QuorlEngine.AssetBundle::get_isStreamedSceneAssetBundle()");
Vaxo::InternalCall<bool (*)(AssetBundle*, VString*)> s_Contains("QuorlEngine.AssetBundle::Contains(System.String)");
// The engine's name ends in _Internal, as does that of the async form below, while scripts see
// LoadAsset and LoadAssetAsync. The LoadAllAssets pair has no such ending, so the strings cannot
// be derived from the method names.
Vaxo::InternalCall<Object* (*)(AssetBundle*, VString*, VObject*)> s_LoadAsset("QuorlEngine.AssetBundle::LoadAsset_Internal(System.String,System.Type)");
Vaxo::InternalCall<AssetBundleRequest* (*)(AssetBundle*, VString*, VObject*)> s_LoadAssetAsync(
    "QuorlEngine.AssetBundle::LoadAssetAsync_Internal(System.String,System.Type)");
Vaxo::InternalCall<VArrayOf<Object*>* (*)(AssetBundle*, VObject*)> s_LoadAllAssets("QuorlEngine.AssetBundle::LoadAllAssets(System.Type)");
Vaxo::InternalCall<AssetBundleRequest* (*)(AssetBundle*, VObject*)> s_LoadAllAssetsAsync("QuorlEngine.AssetBundle::LoadAllAssetsAsync(System.Type)");
Vaxo::InternalCall<VArrayOf<VString*>* (*)(AssetBundle*)> s_GetAllAssetNames("QuorlEngine.AssetBundle::GetAllAssetNames()");
Vaxo::InternalCall<VArrayOf<VString*>* (*)(AssetBundle*)> s_GetAllScenePaths("QuorlEngine.AssetBundle::GetAllScenePaths()");
Vaxo::InternalCall<void (*)(AssetBundle*, bool)> s_Unload("QuorlEngine.AssetBundle::Unload(System.Boolean)");
}

AssetBundle* AssetBundle::LoadFromFile(VString* path, uint32_t crc) { return s_LoadFromFile.Get()(path, crc); }
AssetBundleCreateRequest* AssetBundle::LoadFromFileAsync(VString* path, uint32_t crc) { return s_LoadFromFileAsync.Get()(path, crc); }
AssetBundle* AssetBundle::LoadFromMemory(VArrayOf<uint8_t>* binary, uint32_t crc) { return s_LoadFromMemory.Get()(binary, crc); }
// The managed array itself is handed on and no copy is made here, though the result is a request
// and not yet a bundle.
AssetBundleCreateRequest* AssetBundle::LoadFromMemoryAsync(VArrayOf<uint8_t>* binary, uint32_t crc) { return s_LoadFromMemoryAsync.Get()(binary, crc); }
Object* AssetBundle::get_mainAsset() { return s_GetMainAsset.Get()(this); }
bool AssetBundle::get_isStreamedSceneAssetBundle() { return s_GetIsStreamedScene.Get()(this); }
bool AssetBundle::Contains(VString* name) { return s_Contains.Get()(this, name); }
// systemType stands for a System.Type but is declared as a plain VObject*, so the compiler accepts
// any managed object here; the caller has to pass a type object. The same holds for the three
// loads that follow.
Object* AssetBundle::LoadAsset(VString* name, VObject* systemType) { return s_LoadAsset.Get()(this, name, systemType); }
AssetBundleRequest* AssetBundle::LoadAssetAsync(VString* name, VObject* systemType) { return s_LoadAssetAsync.Get()(this, name, systemType); }
VArrayOf<Object*>* AssetBundle::LoadAllAssets(VObject* systemType) { return s_LoadAllAssets.Get()(this, systemType); }
AssetBundleRequest* AssetBundle::LoadAllAssetsAsync(VObject* systemType) { return s_LoadAllAssetsAsync.Get()(this, systemType); }
VArrayOf<VString*>* AssetBundle::GetAllAssetNames() { return s_GetAllAssetNames.Get()(this); }
VArrayOf<VString*>* AssetBundle::GetAllScenePaths() { return s_GetAllScenePaths.Get()(this); }
// Only the flag is passed on; the method does not change this object's fields or look for assets
// loaded earlier, so scripts may still hold references to them.
void AssetBundle::Unload(bool unloadAllLoadedObjects) { s_Unload.Get()(this, unloadAllLoadedObjects); }

void RegisterAssetBundleClass(const char* image)
{
    using FromFile = AssetBundle* (*)(VString*, uint32_t);
    using FromFileAsync = AssetBundleCreateRequest* (*)(VString*, uint32_t);
    using FromMemory = AssetBundle* (*)(VArrayOf<uint8_t>*, uint32_t);
    using FromMemoryAsync = AssetBundleCreateRequest* (*)(VArrayOf<uint8_t>*, uint32_t);
    using LoadOfType = Object* (AssetBundle::*)(VString*, VObject*);
    using LoadAllOfType = VArrayOf<Object*>* (AssetBundle::*)(VObject*);
    // Object is named as the base class. The casts spell out the signature to register, as the
    // address of an overloaded name alone would be ambiguous: for LoadFromFile it is the form with
    // a path and a crc, for LoadAsset the one with a name and a type. A changed parameter list
    // must be changed in the matching alias above too, or the cast no longer compiles.
    Vaxo::Class<AssetBundle, Object>(image, "QuorlEngine", "AssetBundle")
        .Method<static_cast<FromFile>(&AssetBundle::LoadFromFile)>("LoadFromFile")
        .Method<static_cast<FromFileAsync>(&AssetBundle::LoadFromFileAsync)>("LoadFromFileAsync")
        .Method<static_cast<FromMemory>(&AssetBundle::LoadFromMemory)>("LoadFromMemory")
        .Method<static_cast<FromMemoryAsync>(&AssetBundle::LoadFromMemoryAsync)>("LoadFromMemoryAsync")
        .Method<&AssetBundle::get_mainAsset>("get_mainAsset")
        .Method<&AssetBundle::get_isStreamedSceneAssetBundle>("get_isStreamedSceneAssetBundle")
        .Method<&AssetBundle::Contains>("Contains")
        .Method<static_cast<LoadOfType>(&AssetBundle::LoadAsset)>("LoadAsset")
        .Method<&AssetBundle::LoadAssetAsync>("LoadAssetAsync")
        .Method<static_cast<LoadAllOfType>(&AssetBundle::LoadAllAssets)>("LoadAllAssets")
        .Method<&AssetBundle::LoadAllAssetsAsync>("LoadAllAssetsAsync")
        .Method<&AssetBundle::GetAllAssetNames>("GetAllAssetNames")
        .Method<&AssetBundle::GetAllScenePaths>("GetAllScenePaths")
        .Method<&AssetBundle::Unload>("Unload");
}
}
