#pragma once
#include "Platform/Metal/MTLObject.h"
#include "Platform/Metal/MTLTexture.h"
#include "Runtime/GfxDevice/RenderSurface.h"

// Bits of a Metal surface's flags beyond the device interface's.
enum RenderSurfaceMetalFlags : uint32_t
{
    kSurfaceMetalMipMaps = 0x02,
    kSurfaceMetalSRGB = 0x04,
    kSurfaceMetalGenerateMips = 0x80,
};

// The Metal form of a render surface: the colour (or depth) texture, and the second texture (the
// resolve texture of a multisampled colour surface, the stencil texture of a depth surface).
struct RenderSurfaceMetal : RenderSurfaceRef
{
    uint8_t screenOrigin;  // viewports and scissors flip vertically on it
    MTLRef<MTLTexture> texture;
    MTLRef<MTLTexture> secondTexture;
};
