// The device client's frames, fences, thread ownership, immediate mode, readback, statistics and
// the operations it hands to the real device on the calling thread.
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBinding.h"
#include "Runtime/GfxDevice/threaded/CPUFence.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/threaded/ThreadedRecords.h"


void GfxDeviceClient::BeginFrame()
{
    m_InsideFrame = true;
    if (!m_Serialize)
    {
        m_Real->BeginFrame();
        return;
    }
    // At most one frame ahead: the previous frame must have been presented.
    if (m_PresentPending)
    {
        m_Worker->WaitForPresent();
        m_PresentPending = false;
    }
    Record(kGfxCmd_BeginFrame);
}

void GfxDeviceClient::EndFrame()
{
    if (!m_InsideFrame)
        return;
    m_InsideFrame = false;
    if (m_Serialize)
        Record(kGfxCmd_EndFrame);
    else
        m_Real->EndFrame();
    m_DeclarationCache->PublishPending();
}

void GfxDeviceClient::PresentDeviceFrame()
{
    for (RenderSurfaceRef* backBuffer : { m_BackBufferColor, m_BackBufferDepth })
        if (backBuffer != nullptr)
            static_cast<ClientRenderSurface*>(backBuffer)->contents = kSurfaceContentsUnknown;
    m_BoundSurfacesRendered = false;
    if (!m_Serialize)
    {
        m_Real->PresentDeviceFrame();
        return;
    }
    const bool wasPending = m_PresentPending;
    m_PresentPending = true;
    ++m_PresentCount;
    Record(kGfxCmd_PresentFrame, wasPending ? 0u : kPresentRecordSignal, m_PresentCount);
    m_Writer.Publish();
}

bool GfxDeviceClient::IsValidState()
{
    return m_Real == nullptr || m_Real->IsValidState();
}

bool GfxDeviceClient::HandleInvalidState()
{
    if (IsValidState())
        return true;
    const bool frameWasOpen = m_InsideFrame;
    if (frameWasOpen)
        EndFrame();
    AcquireThreadOwnership();
    const bool recovered = m_Real->HandleInvalidState();
    ReleaseThreadOwnership();
    if (frameWasOpen && recovered)
        BeginFrame();
    return recovered;
}

void GfxDeviceClient::Flush()
{
    if (!m_Serialize)
    {
        m_Real->Flush();
        return;
    }
    Record(kGfxCmd_Flush);
    m_Writer.Publish();
}

void GfxDeviceClient::Finish()
{
    if (m_Serialize)
        RecordAndWait(kGfxCmd_Finish);
    else
        m_Real->Finish();
}

void GfxDeviceClient::FlushCommandStream()
{
    if (m_Threaded)
        m_Writer.Publish();
}

uint32_t GfxDeviceClient::InsertCPUFence()
{
    if (!m_Threaded)
        return 0;
    Record(kGfxCmd_InsertCPUFence);
    m_Writer.Publish();
    m_CPUFence = NextCPUFence(m_CPUFence);
    return m_CPUFence;
}

uint32_t GfxDeviceClient::GetNextCPUFence()
{
    return m_Threaded ? NextCPUFence(m_CPUFence) : 0;
}

void GfxDeviceClient::WaitOnCPUFence(uint32_t fence)
{
    if (!m_Threaded)
        return;
    if (static_cast<int32_t>(fence - m_CPUFence) < 1)
        m_Worker->WaitOnCPUFence(fence);
    else
        ErrorString("CPU fence is invalid or very old!");
}

void GfxDeviceClient::AcquireThreadOwnership()
{
    if (!m_Threaded || ++m_OwnershipDepth > 1)
        return;
    RecordAndWait(kGfxCmd_AcquireThreadOwnership);
    m_Real->AcquireThreadOwnership();
    SetRenderThreadId();
    m_Serialize = false;
}

void GfxDeviceClient::ReleaseThreadOwnership()
{
    if (!m_Threaded || --m_OwnershipDepth > 0)
        return;
    m_Real->ReleaseThreadOwnership();
    m_Serialize = true;
    RecordAndWait(kGfxCmd_ReleaseThreadOwnership);
}

void GfxDeviceClient::ImmediateVertex(float x, float y, float z)
{
    if (!m_Serialize)
    {
        m_Real->ImmediateVertex(x, y, z);
        return;
    }
    Record(kGfxCmd_ImmediateVertex, x, y, z);
    m_Writer.Publish();
}

void GfxDeviceClient::ImmediateNormal(float x, float y, float z)
{
    if (m_Serialize)
        Record(kGfxCmd_ImmediateNormal, x, y, z);
    else
        m_Real->ImmediateNormal(x, y, z);
}

void GfxDeviceClient::ImmediateColor(float r, float g, float b, float a)
{
    if (m_Serialize)
        Record(kGfxCmd_ImmediateColor, r, g, b, a);
    else
        m_Real->ImmediateColor(r, g, b, a);
}

void GfxDeviceClient::ImmediateTexCoordAll(float x, float y, float z)
{
    if (m_Serialize)
        Record(kGfxCmd_ImmediateTexCoordAll, x, y, z);
    else
        m_Real->ImmediateTexCoordAll(x, y, z);
}

void GfxDeviceClient::ImmediateTexCoord(int32_t unit, float x, float y, float z)
{
    if (m_Serialize)
        Record(kGfxCmd_ImmediateTexCoord, unit, x, y, z);
    else
        m_Real->ImmediateTexCoord(unit, x, y, z);
}

void GfxDeviceClient::ImmediateBegin(GfxPrimitiveType primitive, const VertexChannelBinding* binding)
{
    if (!m_Serialize)
    {
        m_Real->ImmediateBegin(primitive, binding);
        return;
    }
    Record(kGfxCmd_ImmediateBegin, primitive, uint32_t(binding != nullptr));
    if (binding != nullptr)
        m_Writer.Write(*binding);
    m_Writer.Publish();
}

void GfxDeviceClient::ImmediateEnd()
{
    BeforeDrawCall();
    if (!m_Serialize)
    {
        m_Real->ImmediateEnd();
        return;
    }
    Record(kGfxCmd_ImmediateEnd);
    m_Writer.Publish();
}

bool GfxDeviceClient::CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* destination)
{
    if (!m_Serialize)
        return m_Real->CaptureScreenshot(x, y, width, height, destination);
    bool result = false;
    Record(kGfxCmd_CaptureScreenshot, ScreenshotRecord { destination, &result, x, y, width, height });
    m_Writer.Publish();
    m_Worker->WaitForSignal();
    return result;
}

bool GfxDeviceClient::ReadbackImage(PixelImageView& image, int32_t x, int32_t y, int32_t width, int32_t height,
                                    int32_t destX, int32_t destY)
{
    if (!m_Serialize)
        return m_Real->ReadbackImage(image, x, y, width, height, destX, destY);
    bool result = false;
    Record(kGfxCmd_ReadbackImage, ReadbackRecord { &image, &result, x, y, width, height, destX, destY });
    m_Writer.Publish();
    m_Worker->WaitForSignal();
    return result;
}

void GfxDeviceClient::ResetFrameStats()
{
    GfxDevice::ResetFrameStats();
    if (m_Serialize)
        Record(kGfxCmd_ResetFrameStats);
    else
        m_Real->ResetFrameStats();
}

void GfxDeviceClient::BeginFrameTiming()
{
    GfxDevice::BeginFrameTiming();
    for (RenderSurfaceRef* backBuffer : { m_BackBufferColor, m_BackBufferDepth })
        if (backBuffer != nullptr)
            static_cast<ClientRenderSurface*>(backBuffer)->contents = kSurfaceContentsUnknown;
    m_BoundSurfacesRendered = false;
    if (m_Serialize)
    {
        m_Ring.ResetWriterWaitTime();
        Record(kGfxCmd_BeginFrameStats);
    }
    else
        m_Real->BeginFrameTiming();
}

void GfxDeviceClient::EndFrameTiming()
{
    GfxDevice::EndFrameTiming();
    if (m_Serialize)
    {
        // Time blocked on a full ring is not rendering time.
        m_Stats.mainThreadFrameTime -= static_cast<float>(m_Ring.GetWriterWaitTime());
        Record(kGfxCmd_EndFrameStats);
    }
    else
        m_Real->EndFrameTiming();
}

void GfxDeviceClient::SaveStats()
{
    GfxDevice::SaveStats();
    if (m_Serialize)
        Record(kGfxCmd_SaveStats);
    else
        m_Real->SaveStats();
}

void GfxDeviceClient::RestoreStats()
{
    GfxDevice::RestoreStats();
    if (m_Serialize)
        Record(kGfxCmd_RestoreStats);
    else
        m_Real->RestoreStats();
}

void GfxDeviceClient::SynchronizeStats()
{
    if (!m_Worker->HasThread())
    {
        m_Stats.CopyDrawStats(m_Real->GetFrameStats());
        return;
    }
    m_Worker->GetLastFrameStats(m_Stats);
    Record(kGfxCmd_SynchronizeStats);
}

int32_t GfxDeviceClient::GetContextLevel() const
{
    return m_Real != nullptr ? m_Real->GetContextLevel() : 0;
}

bool GfxDeviceClient::IsFramebufferFetchSupported() const
{
    return m_Real->IsFramebufferFetchSupported();
}

int32_t GfxDeviceClient::GetDefaultRenderTextureFormat()
{
    return m_Real->GetDefaultRenderTextureFormat();
}

int32_t GfxDeviceClient::GetDefaultHDRRenderTextureFormat()
{
    return m_Real->GetDefaultHDRRenderTextureFormat();
}

int32_t GfxDeviceClient::GetPresentMode()
{
    return m_Real->GetPresentMode();
}

void GfxDeviceClient::RecreateDeviceResources()
{
    ForwardOwned([](GfxDevice& real) { real.RecreateDeviceResources(); });
}

void* GfxDeviceClient::GetNativeGfxDevice()
{
    return ForwardOwned([](GfxDevice& real) { return real.GetNativeGfxDevice(); });
}

void* GfxDeviceClient::GetNativeTexturePointer(GpuTextureId id)
{
    return ForwardOwned([id](GfxDevice& real) { return real.GetNativeTexturePointer(id); });
}

void GfxDeviceClient::IssuePluginEvent(PluginRenderEventFunction callback, int32_t eventId)
{
    if (m_Serialize)
        Record(kGfxCmd_IssuePluginEventCallback, callback, eventId);
    else
        m_Real->IssuePluginEvent(callback, eventId);
}

int32_t GfxDeviceClient::SetActiveDisplay(int32_t index)
{
    if (!m_Serialize)
        return m_Real->SetActiveDisplay(index);
    Record(kGfxCmd_SetActiveDisplay, index);
    m_Writer.Publish();
    return 1;
}

void GfxDeviceClient::SetActiveContext(void* context)
{
    if (m_Serialize)
        Record(kGfxCmd_SetActiveContext, context);
    else
        m_Real->SetActiveContext(context);
}

void GfxDeviceClient::CopyTransformStateFrom(const GfxDevice& client)
{
    GfxDevice::CopyTransformStateFrom(client);
    for (RenderSurfaceRef*& color : m_ActiveColor)
        color = nullptr;
    m_ActiveDepth = nullptr;
    m_ActiveColorCount = 0;
    m_BoundSurfacesRendered = false;
    m_SRGBWrite = const_cast<GfxDevice&>(client).GetSRGBWrite();
}
