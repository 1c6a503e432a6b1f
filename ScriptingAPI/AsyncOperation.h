#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/YieldInstructions.h"

namespace QuorlEngine
{
struct Object;
struct AssetBundle;

// QuorlEngine.AsyncOperation: the handle of a native load operation that scripts poll or yield
// from a coroutine. The engine makes it and sets the first field, one reference to the native
// operation, which lives as long as the handle: the finalizer releases it.
struct AsyncOperation : YieldInstruction
{
    void* m_Ptr;

    bool get_isDone();
    float get_progress();
    int32_t get_priority();
    // A negative priority is logged and stored as 0.
    void set_priority(int32_t priority);
    bool get_allowSceneActivation();
    // False holds a scene load at progress 0.9 until it is set again.
    void set_allowSceneActivation(bool allow);
    void InternalDestroy();
    void Finalize();
};

// QuorlEngine.ResourceRequest: an asynchronous resource load. It keeps the path and type, not the
// object: each read of asset loads it again.
struct ResourceRequest : AsyncOperation
{
    VString* m_Path;
    VObject* m_Type;

    Object* get_asset();
};

// QuorlEngine.AssetBundleCreateRequest: the load of an asset bundle; the bundle is null until done
// and when the load failed.
struct AssetBundleCreateRequest : AsyncOperation
{
    AssetBundle* get_assetBundle();
    void DisableCompatibilityChecks();
};

// QuorlEngine.AssetBundleRequest: the load of assets from an asset bundle; reading waits for it.
struct AssetBundleRequest : AsyncOperation
{
    Object* get_asset();
    VArrayOf<Object*>* get_allAssets();
};

void RegisterAsyncOperationClasses(const char* image);
}
