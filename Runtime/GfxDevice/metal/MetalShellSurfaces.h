#pragma once
#include <cstdint>

#include "Platform/Metal/MTLTypes.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GfxDeviceMetal;
class MTLTexture;
struct RenderSurfaceRef;

// The Metal device's entry points for the shell's display surfaces. Surfaces are handles of the
// main device; the device's own records behind them are filled as well. Calls that allocate run on
// the main thread (they take the device's thread ownership for the allocation); the others run on
// the rendering thread or while the caller owns the device.

// What a shell surface describes: size, depth or array length, samples, and whether viewports
// on it flip (the screen's surfaces).
struct MetalSurfaceDesc
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t depth = 1;
    int32_t samples = 1;
    bool screenOrigin = true;
};

// Registers the texture under the surface's texture id (*textureId when it holds one), else
// under a new id when there is a texture; answers the id (0 for none).
GpuTextureId MetalRegisterTextureForSurface(const GpuTextureId* textureId, MTLTexture* texture);
// Fills a surface record (allocated first when null) around the texture registered under the id;
// flags with kSurfaceCreateNoStorage make a record without storage. Samples are clamped to 1..4.
RenderSurfaceRef* MetalInitRenderSurface(RenderSurfaceRef* surface, bool color, int32_t dimension, GpuTextureId textureId,
                                         MTLPixelFormat pixelFormat, uint32_t flags, const MetalSurfaceDesc& desc);
RenderSurfaceRef* MetalCreateEmptyDepthSurface(bool color, const MetalSurfaceDesc& desc);
// The textures a surface renders into: a multisampled colour surface's texture and the resolve
// texture it stores into, a depth surface's depth and stencil textures.
void MetalSetSurfaceTextures(RenderSurfaceRef* surface, MTLTexture* texture, MTLTexture* second);
// A new frame on the shell's surfaces (null keeps the device's back buffer).
void MetalStartFrameOnBackBuffer(RenderSurfaceRef* color, RenderSurfaceRef* depth);
// The shell's final blit into a target surface, then of the texture registered under the id.
bool MetalPrepareFinalBlit(GfxDeviceMetal* device, RenderSurfaceRef* target);
void MetalDrawFinalBlit(GfxDeviceMetal* device, GpuTextureId textureId);
