/*
 * Wraps the shell's display textures in render surfaces that the rest of the engine can use as
 * handles. A surface has two records, the main device's handle and the Metal record behind it:
 * MetalInitRenderSurface describes both, while MetalSetSurfaceTextures changes only the Metal one.
 * A texture has to be registered under its id before the surface is initialised, because
 * initialisation looks it up by that id. The frame and final blit calls pass straight on to the
 * device.
 */
#include "Runtime/GfxDevice/metal/MetalShellSurfaces.h"

#include <algorithm>

#include "Platform/Metal/MTLPixelFormatTable.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/metal/MetalPluginInterface.h"

namespace
{
RenderSurfaceMetal* MetalRealSurfaceOf(RenderSurfaceRef* handle)
{
    // With no main device the handle itself is cast, so it must then be a RenderSurfaceMetal.
    return static_cast<RenderSurfaceMetal*>(HasMainGfxDevice() ? GetMainGfxDevice().UnwrapRenderSurface(handle) : handle);
}

// A new record of the main device with its device record behind it: a client recording for a
// rendering thread makes that record there, which owning the device waits for.
RenderSurfaceRef* AllocateMetalShellSurface(bool color)
{
    GfxDevice& device = GetMainGfxDevice();
    RenderSurfaceRef* surface = device.AllocRenderSurfaceRecord(color);
    // Once ownership has been taken, the caller can unwrap the handle and find the record; on the
    // rendering thread itself there is nothing to wait for.
    if (!IsRenderThread())
    {
        device.AcquireThreadOwnership();
        device.ReleaseThreadOwnership();
    }
    return surface;
}

void DescribeMetalSurface(RenderSurfaceRef& record, bool color, int32_t dimension, GpuTextureId textureId, uint32_t flags,
                          const MetalSurfaceDesc& desc)
{
    record.isColor = color ? 1 : 0;
    record.width = desc.width;
    record.height = desc.height;
    record.depth = std::max(1, desc.depth);
    // Without storage the caller's id, sample count, dimension and other flags are all dropped, so
    // the record cannot refer to a texture.
    if (flags & kSurfaceCreateNoStorage)
    {
        record.textureId = 0;
        record.samples = 1;
        record.flags = kSurfaceCreateNoStorage;
        record.dimension = kTexDim2D;
        return;
    }
    record.textureId = textureId;
    record.flags = flags;
    record.dimension = TextureDimension(dimension);
    // A request of 0 samples becomes 1, and 8 becomes 4.
    record.samples = std::clamp(desc.samples, 1, 4);
}
}

GpuTextureId MetalRegisterTextureForSurface(const GpuTextureId* textureId, MTLTexture* texture)
{
    GfxDeviceMetal* device = GetRenderThreadMetalDevice();
    GpuTextureId id = textureId != nullptr ? *textureId : 0;
    if (id == 0 && texture != nullptr && HasMainGfxDevice())
        id = GetMainGfxDevice().CreateTextureId();
    // An existing id is registered again even with a null texture; a new id is made only for a
    // real one.
    if (device != nullptr && id != 0)
        device->RegisterNativeTexture(id, texture);
    return id;
}

RenderSurfaceRef* MetalInitRenderSurface(RenderSurfaceRef* surface, bool color, int32_t dimension, GpuTextureId textureId,
                                         MTLPixelFormat pixelFormat, uint32_t flags, const MetalSurfaceDesc& desc)
{
    GfxDeviceMetal* device = GetRenderThreadMetalDevice();
    if (device == nullptr || !HasMainGfxDevice())
        return surface;
    if (surface == nullptr)
        surface = AllocateMetalShellSurface(color);
    RenderSurfaceMetal* real = MetalRealSurfaceOf(surface);
    if (real == nullptr)
        return surface;
    // Added before either record is described, so that both carry the same flags.
    if (MTLIsSrgbFormat(pixelFormat))
        flags |= kSurfaceMetalSRGB;
    DescribeMetalSurface(*surface, color, dimension, textureId, flags, desc);
    DescribeMetalSurface(*real, color, dimension, textureId, flags, desc);
    real->screenOrigin = desc.screenOrigin ? 1 : 0;
    real->texture = (flags & kSurfaceCreateNoStorage) ? nullptr : device->GetTexture(textureId);
    // Drops the second texture of an earlier use, so MetalSetSurfaceTextures has to come after
    // this call, not before it.
    real->secondTexture.Reset();
    return surface;
}

RenderSurfaceRef* MetalCreateEmptyDepthSurface(bool color, const MetalSurfaceDesc& desc)
{
    return MetalInitRenderSurface(nullptr, color, kTexDim2D, 0, MTLPixelFormatInvalid, kSurfaceCreateNoStorage, desc);
}

void MetalSetSurfaceTextures(RenderSurfaceRef* surface, MTLTexture* texture, MTLTexture* second)
{
    RenderSurfaceMetal* real = surface != nullptr ? MetalRealSurfaceOf(surface) : nullptr;
    if (real == nullptr)
        return;
    real->texture = texture;
    real->secondTexture = second;
}

void MetalStartFrameOnBackBuffer(RenderSurfaceRef* color, RenderSurfaceRef* depth)
{
    if (GfxDeviceMetal* device = GetRenderThreadMetalDevice())
        device->StartFrameOnBackBuffer(color, depth);
}

bool MetalPrepareFinalBlit(GfxDeviceMetal* device, RenderSurfaceRef* target)
{
    return device != nullptr && device->PrepareFinalBlit(MetalRealSurfaceOf(target));
}

void MetalDrawFinalBlit(GfxDeviceMetal* device, GpuTextureId textureId)
{
    if (device != nullptr)
        device->DrawFinalBlit(textureId);
}
