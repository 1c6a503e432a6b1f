// The device client's render targets and render-surface records.
#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/threaded/ThreadedRecords.h"

namespace
{
// The cast is unchecked: the surface has to be one of the client's own records, never one of the
// real device.
ClientRenderSurface* ClientSurface(RenderSurfaceRef* surface)
{
    return static_cast<ClientRenderSurface*>(surface);
}
}

// Updates the client's own view of the bound targets first and only then records or forwards the
// change. The getters below answer from that view, so they are right at once, even if the worker
// has not reached the command.
void GfxDeviceClient::SetRenderTargets(const RenderTargetSetup& setup)
{
    const auto stillBound = [&setup](const RenderSurfaceRef* surface) {
        if (surface == setup.depth)
            return true;
        for (int32_t i = 0; i < setup.colorCount; ++i)
            if (setup.color[i] == surface)
                return true;
        return false;
    };
    // A surface that leaves the setup is marked unbound, unless its contents are already unknown,
    // which must not be lost. If A and B were bound and the new setup holds only A, B is marked
    // and A keeps its state.
    const auto markUnbound = [&](RenderSurfaceRef* surface) {
        if (surface != nullptr && !stillBound(surface) && ClientSurface(surface)->contents != kSurfaceContentsUnknown)
            ClientSurface(surface)->contents = kSurfaceContentsUnbound;
    };
    // Has to run before the active arrays are overwritten below, since they are the only list of
    // what was bound.
    for (int32_t i = 0; i < m_ActiveColorCount; ++i)
        markUnbound(m_ActiveColor[i]);
    markUnbound(m_ActiveDepth);

    // Slots past the new count are cleared too: going from three colors to one leaves slots 1 and
    // 2 null, so GetActiveRenderColorSurface does not return old surfaces.
    for (int32_t i = 0; i < kMaxColorRenderTargets; ++i)
        m_ActiveColor[i] = i < setup.colorCount ? setup.color[i] : nullptr;
    m_ActiveDepth = setup.depth;
    m_ActiveColorCount = setup.colorCount;
    m_BoundSurfacesRendered = false;
    m_ActiveCubeFace = setup.cubeFace;
    m_ActiveDepthSlice = setup.depthSlice;

    const RenderSurfaceRef* color = setup.color[0];
    // A mismatch is only reported and the targets are still set. A back-buffer color is exempt
    // from the check.
    if (color != nullptr && setup.depth != nullptr && !color->isBackBuffer &&
        (color->width != setup.depth->width || color->height != setup.depth->height))
        ErrorString("Dimensions of color surface does not match dimensions of depth surface");

    if (m_Serialize)
    {
        Record(kGfxCmd_SetRenderTargets, setup);
        m_Writer.Publish();
        return;
    }
    // The real device must not see client records, so the setup is copied and its surfaces
    // swapped. A surface that is null or has no real counterpart falls back to the real device's
    // own back buffer.
    RenderTargetSetup real = setup;
    for (int32_t i = 0; i < setup.colorCount; ++i)
    {
        RenderSurfaceRef* surface = RealSurfaceOf(setup.color[i]);
        real.color[i] = surface != nullptr ? surface : m_Real->GetBackBufferColorSurface();
    }
    RenderSurfaceRef* depth = RealSurfaceOf(setup.depth);
    real.depth = depth != nullptr ? depth : m_Real->GetBackBufferDepthSurface();
    m_Real->SetRenderTargets(real);
}

RenderSurfaceRef* GfxDeviceClient::GetActiveRenderColorSurface(int32_t index)
{
    // The limit is the size of the array, not the active count: a valid but unused slot returns
    // null, as does an index out of range.
    return index >= 0 && index < kMaxColorRenderTargets ? m_ActiveColor[index] : nullptr;
}

int32_t GfxDeviceClient::GetActiveRenderTargetWidth()
{
    // No color in slot 0 means the back buffer. Before that exists either, the size is 0.
    RenderSurfaceRef* color = m_ActiveColor[0] != nullptr ? m_ActiveColor[0] : m_BackBufferColor;
    if (color == nullptr)
        return 0;
    // The client record's own width wins. If it is 0 and there is a real surface, that one's width
    // is used; with no real surface the answer stays 0.
    return color->width != 0 || RealSurfaceOf(color) == nullptr ? color->width : RealSurfaceOf(color)->width;
}

int32_t GfxDeviceClient::GetActiveRenderTargetHeight()
{
    RenderSurfaceRef* color = m_ActiveColor[0] != nullptr ? m_ActiveColor[0] : m_BackBufferColor;
    if (color == nullptr)
        return 0;
    return color->height != 0 || RealSurfaceOf(color) == nullptr ? color->height : RealSurfaceOf(color)->height;
}

void GfxDeviceClient::ResolveColorSurface(RenderSurfaceRef* source, RenderSurfaceRef* destination)
{
    if (m_Serialize)
        Record(kGfxCmd_ResolveColorSurface, source, destination);
    else
        m_Real->ResolveColorSurface(RealSurfaceOf(source), RealSurfaceOf(destination));
}

void GfxDeviceClient::ResolveDepthIntoTexture(RenderSurfaceRef* color, RenderSurfaceRef* depth)
{
    if (m_Serialize)
        Record(kGfxCmd_ResolveDepthIntoTexture, color, depth);
    else
        m_Real->ResolveDepthIntoTexture(RealSurfaceOf(color), RealSurfaceOf(depth));
}

void GfxDeviceClient::DiscardContents(RenderSurfaceRef** surfaceSlot)
{
    RenderSurfaceRef* surface = *surfaceSlot;
    if (surface == nullptr)
        return;
    // Unknown contents also survive unbinding: SetRenderTargets leaves such a surface alone.
    ClientSurface(surface)->contents = kSurfaceContentsUnknown;
    m_BoundSurfacesRendered = false;
    if (m_Serialize)
    {
        Record(kGfxCmd_DiscardContents, surface);
        return;
    }
    // The device gets the address of a local copy, so whatever it does to the slot does not reach
    // the caller's pointer.
    RenderSurfaceRef* real = RealSurfaceOf(surface);
    m_Real->DiscardContents(&real);
}

void GfxDeviceClient::SetBackBufferColorDepthSurface(RenderSurfaceRef* color, RenderSurfaceRef* depth)
{
    if (m_BackBufferColor == nullptr)
    {
        // Before start-up: the base keeps its own records until the real device links them.
        GfxDevice::SetBackBufferColorDepthSurface(color, depth);
        return;
    }
    if (m_Serialize)
    {
        Record(kGfxCmd_SetBackBufferSurfaces, color, depth);
        m_Writer.Publish();
    }
    else
        m_Real->SetBackBufferColorDepthSurface(RealSurfaceOf(color), RealSurfaceOf(depth));
    // The client's back-buffer records keep their address and their link to the real surface; only
    // the common description is taken from the source. The link is read before the copy and put
    // back after it, and the back-buffer mark is set whatever the source says. A null source
    // leaves its record unchanged.
    const auto keepLink = [](RenderSurfaceRef* backBuffer, const RenderSurfaceRef* source) {
        if (source == nullptr)
            return;
        RenderSurfaceRef* real = RealSurfaceOf(backBuffer);
        CopyCommonSurfaceFields(*backBuffer, *source);
        ClientSurface(backBuffer)->real = real;
        backBuffer->isBackBuffer = 1;
    };
    keepLink(m_BackBufferColor, color);
    keepLink(m_BackBufferDepth, depth);
}

RenderSurfaceRef* GfxDeviceClient::AllocRenderSurfaceRecord(bool isColor)
{
    ClientRenderSurface* record =
        static_cast<ClientRenderSurface*>(QUORL_MALLOC_ALIGNED(kMemGfxThread, sizeof(ClientRenderSurface), 16));
    // The memory is raw and no constructor runs, so this gives each field its start value,
    // including a null link to the real surface.
    std::memset(static_cast<void*>(record), 0, sizeof(ClientRenderSurface));
    record->samples = 1;
    record->isColor = isColor ? 1 : 0;
    // Start-up allocates the back-buffer records before there is anything to record.
    if (m_Real == nullptr || m_BackBufferDepth == nullptr)
        return record;
    // When recorded, the real surface is not linked yet on return, so code on the client side must
    // not rely on it.
    if (m_Serialize)
        Record(kGfxCmd_AllocRenderSurface, static_cast<RenderSurfaceRef*>(record), uint32_t(isColor));
    else
        record->real = m_Real->AllocRenderSurfaceRecord(isColor);
    return record;
}

// On the recorded path the memory is kept, because earlier records may still hold its address. The
// direct path frees the real record first, as the link to it is lost with the client's.
void GfxDeviceClient::FreeRenderSurfaceRecord(RenderSurfaceRef* record)
{
    if (record == nullptr)
        return;
    if (m_Serialize)
    {
        Record(kGfxCmd_FreeRenderSurface, record);
        return;
    }
    if (RealSurfaceOf(record) != nullptr)
        m_Real->FreeRenderSurfaceRecord(RealSurfaceOf(record));
    QUORL_FREE(kMemGfxThread, record);
}

// True from the recorded path says only that the command was written, not that the surface was
// created. The direct path returns the device's own result.
bool GfxDeviceClient::CreateColorSurfacePlatform(RenderSurfaceRef* record, int32_t format)
{
    if (m_Serialize)
    {
        Record(kGfxCmd_CreateColorSurfacePlatform, record, format);
        return true;
    }
    RenderSurfaceRef* real = RealSurfaceOf(record);
    // The caller filled in the client's record, so the real one needs the same description before
    // the device creates anything from it.
    CopyCommonSurfaceFields(*real, *record);
    const bool created = m_Real->CreateColorSurfacePlatform(real, format);
    // Leaves a lasting mark on the real record that it has no storage behind it, beyond the
    // returned false.
    if (!created)
        real->flags |= kSurfaceCreateNoStorage;
    return created;
}

// Same steps and same meaning of the result as for color surfaces.
bool GfxDeviceClient::CreateDepthSurfacePlatform(RenderSurfaceRef* record, int32_t depthFormat)
{
    if (m_Serialize)
    {
        Record(kGfxCmd_CreateDepthSurfacePlatform, record, depthFormat);
        return true;
    }
    RenderSurfaceRef* real = RealSurfaceOf(record);
    CopyCommonSurfaceFields(*real, *record);
    const bool created = m_Real->CreateDepthSurfacePlatform(real, depthFormat);
    if (!created)
        real->flags |= kSurfaceCreateNoStorage;
    return created;
}

// Only the platform side goes; the record itself lives on until FreeRenderSurfaceRecord.
void GfxDeviceClient::DestroyRenderSurfacePlatform(RenderSurfaceRef* record)
{
    if (m_Serialize)
        Record(kGfxCmd_DestroyRenderSurfacePlatform, record);
    else
        m_Real->DestroyRenderSurfacePlatform(RealSurfaceOf(record));
}

void GfxDeviceClient::CopyRenderSurfaceRecord(RenderSurfaceRef* destination, const RenderSurfaceRef* source)
{
    // The destination keeps its own real surface across the copy. If it took over the source's
    // link, two client records would share one real record and freeing both would free it twice.
    RenderSurfaceRef* real = RealSurfaceOf(destination);
    CopyCommonSurfaceFields(*destination, *source);
    ClientSurface(destination)->real = real;
    if (m_Real == nullptr || real == nullptr)
        return;
    if (m_Serialize)
        Record(kGfxCmd_CopyRenderSurface, destination, source);
    else
        m_Real->CopyRenderSurfaceRecord(real, RealSurfaceOf(const_cast<RenderSurfaceRef*>(source)));
}

bool GfxDeviceClient::IsRenderTargetSizeSupported(int32_t width, int32_t height, int32_t format, int32_t depthFormat)
{
    // Asked of the real device directly in both modes, because the caller needs the answer now and
    // a record cannot return one.
    return m_Real->IsRenderTargetSizeSupported(width, height, format, depthFormat);
}

void GfxDeviceClient::SetSurfaceUsageHint(RenderSurfaceRef* surface, int32_t kind, int32_t face)
{
    if (m_Serialize)
        Record(kGfxCmd_SetSurfaceUsageHint, surface, kind, face);
    else
        m_Real->SetSurfaceUsageHint(RealSurfaceOf(surface), kind, face);
}

void GfxDeviceClient::GrabIntoRenderTexture(RenderSurfaceRef* surface, int32_t x, int32_t y, int32_t width,
                                            int32_t height)
{
    if (!m_Serialize)
    {
        m_Real->GrabIntoRenderTexture(RealSurfaceOf(surface), x, y, width, height);
        return;
    }
    Record(kGfxCmd_GrabIntoRenderTexture, GrabRecord { surface, x, y, width, height });
    m_Writer.Publish();
}
