// Debug names travel in the stream like any state: a name set right after a creation must reach
// the object the worker has just made.
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"

void GfxDeviceClient::SetTextureName(GpuTextureId id, const char* name)
{
    if (!m_Serialize)
        return m_Real->SetTextureName(id, name);
    Record(kGfxCmd_SetTextureName, id);
    m_Writer.WriteLabel(name != nullptr ? name : "");
}

void GfxDeviceClient::SetRenderSurfaceName(RenderSurfaceRef* surface, const char* name)
{
    if (!m_Serialize)
        return m_Real->SetRenderSurfaceName(RealSurfaceOf(surface), name);
    Record(kGfxCmd_SetRenderSurfaceName, surface);
    m_Writer.WriteLabel(name != nullptr ? name : "");
}

void GfxDeviceClient::SetBufferName(GfxBuffer* buffer, const char* name)
{
    if (!m_Serialize)
        return m_Real->SetBufferName(buffer != nullptr ? static_cast<ThreadedBuffer*>(buffer)->real : nullptr, name);
    Record(kGfxCmd_SetBufferName, buffer);
    m_Writer.WriteLabel(name != nullptr ? name : "");
}

void GfxDeviceClient::SetGpuProgramName(GpuProgram* program, const char* name)
{
    if (!m_Serialize)
        return m_Real->SetGpuProgramName(program, name);
    Record(kGfxCmd_SetGpuProgramName, program);
    m_Writer.WriteLabel(name != nullptr ? name : "");
}
