#pragma once
#include <cstdint>

class EnlightenRuntimeManager;
class Texture2D;

// The GI module: installs the kit's allocator, creates the one GI runtime manager, registers it
// as the engine's IEnlighten and hooks its per-frame update into the player loop.
void InitializeGIModule(void* userData);
void CleanupGIModule();
bool IsGIModuleLoaded();
// The concrete manager of the module, or null.
EnlightenRuntimeManager* GetGIRuntimeManager();
// Adds the module's start-up to the engine's init functions.
void RegisterGIModule();

// GI texture types: 3 atlas irradiance, 4 atlas directionality.
enum GITextureType : int32_t
{
    kGITextureIrradiance = 3,
    kGITextureDirectionality = 4,
};

// An RGBA32 texture without mips, zero-filled, its pixels its own, uploaded.
Texture2D* CreateGITexture(int32_t width, int32_t height, int32_t type, const char* name);
