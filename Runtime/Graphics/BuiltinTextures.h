#pragma once
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Shaders/TexturePropertySlot.h"

// The default texture of each texture dimension (indexed by TextureDimension, 0..6): what a
// texture property reads when nothing is bound. Empty slots with ids 0 until the built-in
// textures are made and fill them.
namespace BuiltinTextures
{
constexpr int kDefaultSlotCount = kTexDimAny + 1;

inline TexturePropertySlot g_DefaultTexEnvs[kDefaultSlotCount];

inline int DefaultSlotIndex(TextureDimension dimension)
{
    return dimension >= 0 && dimension < kDefaultSlotCount ? dimension : kTexDimAny;
}

inline const TexturePropertySlot& GetDefaultTexEnv(TextureDimension dimension)
{
    return g_DefaultTexEnvs[DefaultSlotIndex(dimension)];
}

inline GpuTextureId GetDefaultTextureID(TextureDimension dimension)
{
    return GetDefaultTexEnv(dimension).textureId;
}

// Binds the default texture of a dimension (the built-in textures' set-up; 0 clears it).
inline void SetDefaultTexture(TextureDimension dimension, GpuTextureId id, TextureDimension textureDimension)
{
    TexturePropertySlot& slot = g_DefaultTexEnvs[DefaultSlotIndex(dimension)];
    slot.textureId = id;
    slot.textureDimension = textureDimension;
}
}
