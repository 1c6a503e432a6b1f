#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of QuorlEngine.Texture2D's (and QuorlEngine.Texture's size) internal calls, kept
// with the textures so the scripting core does not link the rendering layers. Value types travel
// by address, booleans as 0 or 1, as the managed wrappers pass them.
namespace Texture2DBindings
{
// Makes the texture behind a new managed Texture2D; raises when the size or format is refused.
void InternalCreate(ManagedObjectPtr self, int32_t width, int32_t height, int32_t format, int32_t mipmap, int32_t linear,
                    void* nativeTexture);
// The pixel writes and the apply raise when the texture is not readable.
void SetPixel(ManagedObjectPtr self, int32_t x, int32_t y, const ColorRGBAf* color);
void SetPixels(ManagedObjectPtr self, int32_t x, int32_t y, int32_t width, int32_t height, ManagedArrayPtr colors,
               int32_t mipLevel);
void Apply(ManagedObjectPtr self, int32_t updateMipmaps, int32_t makeNoLongerReadable);
int32_t GetWidth(ManagedObjectPtr self);
int32_t GetHeight(ManagedObjectPtr self);

InternalCallModule GetInternalCalls();
}
