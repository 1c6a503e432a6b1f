// The render-surface slots of the base device.
#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"

// The record's size comes from GetRenderSurfaceRecordSize, not from sizeof, and depends on whether
// it is colour or depth. Release it with FreeRenderSurfaceRecord.
RenderSurfaceRef* GfxDevice::AllocRenderSurfaceRecord(bool isColor)
{
    const size_t size = GetRenderSurfaceRecordSize(isColor);
    RenderSurfaceRef* record = static_cast<RenderSurfaceRef*>(QUORL_MALLOC_ALIGNED(kMemGfxDevice, size, 16));
    // Clears the full allocation, including any bytes beyond RenderSurfaceRef, so fields not set
    // afterwards start at zero.
    std::memset(static_cast<void*>(record), 0, size);
    record->samples = 1;
    record->isColor = isColor ? 1 : 0;
    return record;
}

void GfxDevice::FreeRenderSurfaceRecord(RenderSurfaceRef* record)
{
    QUORL_FREE(kMemGfxDevice, record);
}

void GfxDevice::CopyRenderSurfaceRecord(RenderSurfaceRef* destination, const RenderSurfaceRef* source)
{
    // Copies the full record for the source's kind, so both sides must have that size. Flags such
    // as isColor and isBackBuffer come along.
    std::memcpy(static_cast<void*>(destination), source, GetRenderSurfaceRecordSize(source->isColor != 0));
}

namespace
{
// Fills in the common description and leaves isColor as AllocRenderSurfaceRecord set it. The flags
// are assigned, not merged, so kSurfaceCreateNoStorage can only be added afterwards.
void DescribeSurface(RenderSurfaceRef& record, GpuTextureId textureId, int32_t width, int32_t height, int32_t depth,
                     int32_t samples, TextureDimension dimension, uint32_t flags)
{
    record.textureId = textureId;
    record.width = width;
    record.height = height;
    record.depth = depth;
    record.samples = samples;
    record.flags = flags;
    record.dimension = dimension;
    record.isBackBuffer = 0;
}
}

RenderSurfaceRef* GfxDevice::CreateRenderColorSurface(GpuTextureId textureId, int32_t width, int32_t height, int32_t samples,
                                                      int32_t depth, TextureDimension dimension, int32_t format, uint32_t flags)
{
    RenderSurfaceRef* record = AllocRenderSurfaceRecord(true);
    DescribeSurface(*record, textureId, width, height, depth, samples, dimension, flags);
    // The record is described first because the platform call receives nothing else but the
    // format. If that call fails, the record is still returned, marked as having no storage;
    // callers have to look at the flag, not for null.
    if (!CreateColorSurfacePlatform(record, format))
        record->flags |= kSurfaceCreateNoStorage;
    return record;
}

// Works like CreateRenderColorSurface, except that the record's depth is fixed at 1.
RenderSurfaceRef* GfxDevice::CreateRenderDepthSurface(GpuTextureId textureId, int32_t width, int32_t height, int32_t samples,
                                                      TextureDimension dimension, int32_t depthFormat, uint32_t flags)
{
    RenderSurfaceRef* record = AllocRenderSurfaceRecord(false);
    DescribeSurface(*record, textureId, width, height, 1, samples, dimension, flags);
    if (!CreateDepthSurfacePlatform(record, depthFormat))
        record->flags |= kSurfaceCreateNoStorage;
    return record;
}

// Destroys the surface and clears the caller's pointer. Null and back-buffer surfaces are left
// alone, and in that case the pointer keeps its value.
void GfxDevice::DestroyRenderSurface(RenderSurfaceRef** surfaceSlot)
{
    RenderSurfaceRef* surface = *surfaceSlot;
    if (surface == nullptr || surface->isBackBuffer)
        return;
    // Jobs that may still write into the surface finish before its storage goes.
    CompleteMainDeviceJobFences();
    // The platform part goes first, as it still needs the record that the next line frees.
    DestroyRenderSurfacePlatform(surface);
    FreeRenderSurfaceRecord(surface);
    *surfaceSlot = nullptr;
}

void GfxDevice::ResolveDepthIntoTexture(RenderSurfaceRef*, RenderSurfaceRef*) {}
void GfxDevice::MarkActiveSurfacesResolved() {}
void GfxDevice::MarkSurfaceResolved(RenderSurfaceRef*) {}

// Measured on colour target 0 only; 0 when none is bound there. The height works the same way.
int32_t GfxDevice::GetActiveRenderTargetWidth()
{
    const RenderSurfaceRef* color = GetActiveRenderColorSurface(0);
    return color != nullptr ? color->width : 0;
}

int32_t GfxDevice::GetActiveRenderTargetHeight()
{
    const RenderSurfaceRef* color = GetActiveRenderColorSurface(0);
    return color != nullptr ? color->height : 0;
}

RenderSurfaceRef* GfxDevice::GetBackBufferColorSurface()
{
    return m_BackBufferColor;
}

RenderSurfaceRef* GfxDevice::GetBackBufferDepthSurface()
{
    return m_BackBufferDepth;
}

// Copies the given descriptions, so the caller keeps its own records. A null argument leaves that
// back buffer unchanged.
void GfxDevice::SetBackBufferColorDepthSurface(RenderSurfaceRef* color, RenderSurfaceRef* depth)
{
    const auto copyInto = [this](RenderSurfaceRef*& backBuffer, const RenderSurfaceRef* source, bool isColor) {
        if (source == nullptr)
            return;
        // Allocated once and then overwritten in place, so pointers from GetBackBufferColorSurface
        // and GetBackBufferDepthSurface stay valid across updates.
        if (backBuffer == nullptr)
            backBuffer = AllocRenderSurfaceRecord(isColor);
        CopyRenderSurfaceRecord(backBuffer, source);
        // Must follow the copy, which brings the source's own value. The mark is what keeps
        // DestroyRenderSurface from freeing these records.
        backBuffer->isBackBuffer = 1;
    };
    copyInto(m_BackBufferColor, color, true);
    copyInto(m_BackBufferDepth, depth, false);
}
