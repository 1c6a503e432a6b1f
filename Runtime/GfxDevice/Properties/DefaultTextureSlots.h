#pragma once
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/Properties/TexturePropertySlot.h"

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

// The default texture id of a dimension; for "any" (6) it is the 2D default, while its slot stays empty.
inline GpuTextureId g_DefaultTextureIds[kDefaultSlotCount];

inline GpuTextureId GetDefaultTextureID(TextureDimension dimension)
{
    return g_DefaultTextureIds[DefaultSlotIndex(dimension)];
}

inline void SetDefaultTextureID(TextureDimension dimension, GpuTextureId id)
{
    g_DefaultTextureIds[DefaultSlotIndex(dimension)] = id;
}

// Binds the default texture of a dimension (the built-in textures' set-up; 0 clears it).
inline void SetDefaultTexture(TextureDimension dimension, GpuTextureId id, TextureDimension textureDimension)
{
    TexturePropertySlot& slot = g_DefaultTexEnvs[DefaultSlotIndex(dimension)];
    slot.textureId = id;
    slot.textureDimension = textureDimension;
    SetDefaultTextureID(dimension, id);
}
}
