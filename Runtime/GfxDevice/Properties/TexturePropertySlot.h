#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// The value of a texture property in a property sheet: the bound texture, what the shader
// declares, and where the property's "_ST", "_TexelSize" and "_HDR" companion vectors live
// (indices relative to the start of the sheet's vector range, -1 while absent).
struct TexturePropertySlot
{
    GpuTextureId textureId = 0;
    TextureDimension textureDimension = kTexDimNone;
    TextureDimension declaredDimension = kTexDimAny;
    int32_t defaultTextureName = -1;
    int32_t scaleOffsetIndex = -1;
    int32_t texelSizeIndex = -1;
    int32_t hdrIndex = -1;

    // Stores the texture; logs "Error assigning ... Dimensions must match" when a texture of
    // another dimension than the declared one is bound (it is bound anyway).
    void SetTexture(GpuTextureId id, TextureDimension dimension, int32_t propertyName);
};
static_assert(sizeof(TexturePropertySlot) == 28);

// What a shader declares for a texture property: the record AddTextureProperty takes.
struct TexturePropertyDeclaration
{
    GpuTextureId textureId = 0;
    int32_t reserved = 0;
    TextureDimension declaredDimension = kTexDimAny;
    int32_t defaultTextureName = -1;
};
