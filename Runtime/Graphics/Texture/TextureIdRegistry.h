#pragma once
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class Texture;

// The ids of uploaded textures and their texture. It exists while the Texture class is
// registered; an id already present keeps its entry.
namespace TextureIdRegistry
{
void Create();
void Destroy();
void Register(GpuTextureId id, Texture* texture);
void Unregister(GpuTextureId id);
// The texture registered under the id, or null.
Texture* Find(GpuTextureId id);
}
