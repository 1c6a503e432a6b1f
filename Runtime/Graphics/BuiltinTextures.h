#pragma once
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/Properties/DefaultTextureSlots.h"

class Texture;
class Texture2D;
class Cubemap;

// The built-in textures, which fill the default texture slots of each dimension.
namespace BuiltinTextures
{
// Creates the built-in textures once (later calls return at once), fills the default slots and
// binds the built-in texture properties of the main device. Runs at graphics start-up.
void Initialize();
// Destroys them and clears the slots and bindings; the next Initialize makes them again.
void Destroy();

Texture2D* GetWhite();
Texture2D* GetBlack();
Texture2D* GetAttenuation();
Texture2D* GetHalo();
Cubemap* GetBlackCube();
GpuTextureId GetBlackTextureID();
GpuTextureId GetBlackCubeTextureID();
// The built-in texture of that name, or null (for the optional 3D and array textures).
Texture* Find(const char* name);
}
