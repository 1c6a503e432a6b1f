/*
 * Owns the GI system's lifetime: the kit's allocator and the runtime manager are created at
 * start-up, published to the engine and torn down in reverse before all objects are destroyed.
 * Both live in file-level pointers, and a null manager means the module is not loaded. Between the
 * two, the player loop calls UpdateGI, which forwards to the manager. CreateGITexture stands apart
 * and uses none of that state.
 */
#include "Runtime/GI/Enlighten/GIModule.h"

#include <cstring>
#include <new>

#include "Platform/GIKit/GeoCore.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Startup/CommandLine.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/GI/Enlighten/EnlightenRuntimeManager.h"
#include "Runtime/Image/PixelImageView.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/PlayerLoopCallbacks.h"

namespace
{
GIKit::AnsiAllocator* s_Allocator = nullptr;
EnlightenRuntimeManager* s_Manager = nullptr;

// Hide and don't save, not editable.
constexpr int kGITextureHideFlags = 61;

void UpdateGI()
{
    if (s_Manager != nullptr)
        s_Manager->Update();
}

struct GITextureSettings
{
    int32_t lightmapFormat;
    int32_t colorSpace;
};

// Irradiance gets its own pair; any other type value falls to the second one.
GITextureSettings SettingsOf(int32_t type)
{
    return type == kGITextureIrradiance ? GITextureSettings { 2, 0 } : GITextureSettings { 0, 1 };
}
}

void InitializeGIModule(void*)
{
    // Realtime GI lights what is drawn: a run without graphics has nothing to light and no device
    // to render the scene's albedo with, so it starts no GI system (nor its threads).
    if (IsNoGraphics())
        return;
    void* allocatorMemory = QUORL_MALLOC_ALIGNED(kMemGI, sizeof(GIKit::AnsiAllocator), 16);
    s_Allocator = new (allocatorMemory) GIKit::AnsiAllocator();
    // The allocator goes in before the manager is built and comes out after it is destroyed, so
    // the kit has it for the manager's whole life.
    GIKit::SetMemoryAllocator(s_Allocator);

    void* managerMemory = QUORL_MALLOC_ALIGNED(kMemGI, sizeof(EnlightenRuntimeManager), 16);
    try
    {
        s_Manager = new (managerMemory) EnlightenRuntimeManager();
    }
    catch (...)
    {
        // Placement new does not free its memory when the constructor throws; s_Manager is still
        // null then.
        QUORL_FREE(kMemGI, managerMemory);
        throw;
    }
    SetEnlightenRuntimeManager(s_Manager);
    // Cleanup hooks itself up here, which is why RegisterGIModule passes no cleanup function.
    GlobalCallbacks::Get().beforeDestroyAllObjects.Register(&CleanupGIModule);
    GetPlayerLoopCallbacks().GIUpdate = &UpdateGI;
}

void CleanupGIModule()
{
    GlobalCallbacks::Get().beforeDestroyAllObjects.Unregister(&CleanupGIModule);
    // A hook that someone else has put in since stays in place.
    if (GetPlayerLoopCallbacks().GIUpdate == &UpdateGI)
        GetPlayerLoopCallbacks().GIUpdate = nullptr;
    // Unpublished first, so that the engine is not left with a pointer to a destroyed manager.
    SetEnlightenRuntimeManager(nullptr);
    if (s_Manager != nullptr)
    {
        // Built by placement new, so it takes an explicit destructor call and a free under the
        // same label.
        s_Manager->~EnlightenRuntimeManager();
        QUORL_FREE(kMemGI, s_Manager);
        s_Manager = nullptr;
    }
    GIKit::SetMemoryAllocator(nullptr);
    if (s_Allocator != nullptr)
    {
        s_Allocator->~AnsiAllocator();
        QUORL_FREE(kMemGI, s_Allocator);
        s_Allocator = nullptr;
    }
}

bool IsGIModuleLoaded()
{
    return s_Manager != nullptr;
}

EnlightenRuntimeManager* GetGIRuntimeManager()
{
    return s_Manager;
}

void RegisterGIModule()
{
    RegisterInitAndCleanup(&InitializeGIModule, nullptr);
}

Texture2D* CreateGITexture(int32_t width, int32_t height, int32_t type, const char* name)
{
    auto* texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    texture->SetHideFlags(kGITextureHideFlags);
    texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1, 1);
    texture->SetName(name);
    const GITextureSettings settings = SettingsOf(type);
    texture->SetLightmapFormat(settings.lightmapFormat);
    texture->SetColorSpace(settings.colorSpace);
    PixelImageView pixels;
    if (texture->GetImageView(pixels, 0, 0))
    {
        // Cleared row by row, pixel bytes only, which holds whatever the distance between rows.
        for (int y = 0; y < pixels.height; ++y)
            std::memset(pixels.Row(y), 0, static_cast<size_t>(ComputeRowBytes(pixels.width, kTexFormatRGBA32)));
    }
    // The upload comes after the fill so that it sends the zeros.
    texture->UploadTexture(false);
    return texture;
}
