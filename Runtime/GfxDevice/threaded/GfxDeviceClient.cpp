/*
 * Turns device calls either into command records for a worker thread or into direct calls on the
 * real device. A typical setter updates the state the client mirrors, then tests m_Serialize: true
 * writes a record, false calls m_Real at once. State objects and back-buffer surfaces are handed
 * out as client records whose real pointer leads to the real device's object, so callers hold
 * stable pointers even before the worker has created anything. Records take effect in the order
 * written and reach the worker once published, so creation must be recorded before use and a
 * publish must come before any wait. Startup has to succeed before anything is forwarded.
 */
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/GfxDevice/GfxDeviceCreation.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/threaded/PackedParameterValues.h"
#include "Runtime/GfxDevice/threaded/ThreadedDynamicVBO.h"
#include "Runtime/GfxDevice/threaded/ThreadedRecords.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"

// Serializing starts out equal to threading: a threaded client records from the beginning, an
// unthreaded one forwards and leaves its ring without storage. m_Real stays null until Startup.
GfxDeviceClient::GfxDeviceClient(bool threaded, uint32_t ringSize)
    : m_Threaded(threaded), m_Serialize(threaded), m_Writer(&m_Ring)
{
    m_IsThreadable = true;
    // The constructing thread becomes the one that may write the ring; CreateGpuProgram compares
    // against this id before it records.
    m_RecordingThread = CurrentThread::GetID();
    if (threaded)
    {
        m_Ring.Create(ThreadedRingStream::kModeThreadedRing, ringSize);
        m_Ring.SetPublishBeforeWait(true);
    }
    m_Transform.dirtyBits = kWorldMatrixDirty | kViewMatrixDirty | kProjectionMatrixDirty;
    m_Worker = QUORL_NEW(GfxDeviceWorker, kMemGfxThread, &m_Ring);
    m_DeclarationCache = &ThreadedVertexDeclarationCache::AddReference();
}

// The order matters: resources are released through the still running command path, then the
// worker is told to quit, and the worker and its real device go last. After a failed Startup
// m_Real is null and the steps that need a device are skipped.
GfxDeviceClient::~GfxDeviceClient()
{
    m_DeclarationCache->PublishPending();
    // The constant vertex streams are proxies: their deletion goes the way of every command.
    if (m_Real != nullptr)
        ReleaseDeviceResources();
    if (m_Threaded && m_Real != nullptr && m_Worker->HasThread())
    {
        // The writer can be pointed at a display list's stream; Quit has to land in the ring,
        // since that is what the worker reads and RecordAndWait blocks until it answers.
        m_Writer.SetStream(&m_Ring);
        RecordAndWait(kGfxCmd_Quit);
    }
    DestroyDynamicVBO();
    // The back-buffer records are the client's own: the base would free them on its label.
    QUORL_FREE(kMemGfxThread, m_BackBufferColor);
    QUORL_FREE(kMemGfxThread, m_BackBufferDepth);
    m_BackBufferColor = nullptr;
    m_BackBufferDepth = nullptr;
    // Joins the worker thread and destroys the real device.
    QUORL_DELETE(m_Worker, kMemGfxThread);
    ThreadedVertexDeclarationCache::ReleaseReference();
}

// Has the worker make the real device, then builds the client's view of it. On false m_Real is
// null and no back-buffer records were allocated by this call.
bool GfxDeviceClient::Startup(GfxRendererKind kind, GfxRealDeviceFactory factory)
{
    m_Real = m_Worker->Startup(kind, m_Threaded, factory);
    if (m_Real == nullptr)
        return false;
    m_Renderer = m_Real->GetRenderer();
    m_ReservedDeviceValue = m_Real->GetReservedDeviceValue();
    // Allocated once and kept, so a pointer to a back-buffer record stays valid if Startup runs
    // again; only its contents are linked anew.
    if (m_BackBufferColor == nullptr)
        m_BackBufferColor = AllocRenderSurfaceRecord(true);
    if (m_BackBufferDepth == nullptr)
        m_BackBufferDepth = AllocRenderSurfaceRecord(false);
    RelinkBackBuffer();
    m_ActiveColor[0] = m_BackBufferColor;
    m_ActiveDepth = m_BackBufferDepth;
    m_BoundSurfacesRendered = false;
    // One round trip through the worker: the device is settled on its thread when this returns.
    AcquireThreadOwnership();
    ReleaseThreadOwnership();
    return true;
}

// Points the two back-buffer records at the real device's current surfaces. Without a real surface
// the record keeps its own fields and its real pointer becomes null, but it still counts as a back
// buffer.
void GfxDeviceClient::RelinkBackBuffer()
{
    const auto link = [](RenderSurfaceRef* record, RenderSurfaceRef* real) {
        if (real != nullptr)
            CopyCommonSurfaceFields(*record, *real);
        static_cast<ClientRenderSurface*>(record)->real = real;
        record->isBackBuffer = 1;
    };
    link(m_BackBufferColor, m_Real->GetBackBufferColorSurface());
    link(m_BackBufferDepth, m_Real->GetBackBufferDepthSurface());
}

// The publish has to come before the wait: an unpublished command is invisible to the worker,
// which would then never signal.
void GfxDeviceClient::RecordAndWait(GfxCommandId id)
{
    m_Writer.WriteCommand(id);
    m_Writer.Publish();
    m_Worker->WaitForSignal();
}

void GfxDeviceClient::ResetCachedState()
{
    GfxDevice::ResetCachedState();
    if (m_Serialize)
        Record(kGfxCmd_ResetCachedState);
    else
        m_Real->ResetCachedState();
}

// Tracks surface contents on the client before sending the clear. A clear with only the depth flag
// marks the depth surface and leaves the color surfaces as they were; depth and stencil share one
// surface, so either flag marks it.
void GfxDeviceClient::Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, uint32_t stencil)
{
    if ((clearFlags & kGfxClearColor) != 0)
        for (int32_t i = 0; i < m_ActiveColorCount; ++i)
            if (m_ActiveColor[i] != nullptr)
                static_cast<ClientRenderSurface*>(m_ActiveColor[i])->contents = kSurfaceContentsCleared;
    if ((clearFlags & (kGfxClearDepth | kGfxClearStencil)) != 0 && m_ActiveDepth != nullptr)
        static_cast<ClientRenderSurface*>(m_ActiveDepth)->contents = kSurfaceContentsCleared;
    // The marks now say cleared, so the next BeforeDrawCall must run MarkBoundSurfacesRendered
    // again. Left true, the surfaces would still read as cleared after being drawn to.
    m_BoundSurfacesRendered = false;
    if (!m_Serialize)
    {
        m_Real->Clear(clearFlags, color, depth, stencil);
        return;
    }
    Record(kGfxCmd_Clear, ClearRecord { clearFlags, color, depth, stencil });
    m_Writer.Publish();
}

void GfxDeviceClient::SetProjectionFlip(bool flipped)
{
    // A repeated value is dropped here and costs neither a record nor a matrix update.
    if (flipped == m_ProjectionFlipped)
        return;
    // Inside ApplyToMirror a view-projection update made by the base stays on the client. The real
    // device makes its own when it gets the flip, so a second record would be redundant.
    ApplyToMirror([&] { GfxDevice::SetProjectionFlip(flipped); });
    if (m_Serialize)
        Record(kGfxCmd_SetProjectionFlip, uint32_t(flipped));
    else
        m_Real->SetProjectionFlip(flipped);
}

namespace
{
// The client's record for a description, made on first request: forwarding creates the real
// object at once, recording has the worker store it into the record.
template<class Map, class Descriptor, class Create>
const auto* FindOrCreateState(Map& map, const Descriptor& descriptor, bool serialize, GfxDeviceClient& client,
                              GfxCommandId id, Create create)
{
    // One record per distinct description: an equal one finds the existing entry and sends
    // nothing. The map's nodes never move on later insertions, which is what allows the record's
    // address to serve both as the caller's handle and as an item in the ring.
    auto [it, inserted] = map.try_emplace(descriptor);
    auto& record = it->second;
    if (inserted)
    {
        record.descriptor = descriptor;
        if (serialize)
        {
            // Only the address travels, so real is not filled in yet when this returns. The
            // descriptor is stored beforehand because the worker may read the record as soon as it
            // is published.
            client.Record(id, &record);
            client.GetWriter().Publish();
        }
        else
            record.real = create(client.GetRealDevice());
    }
    return &record;
}

// Unwraps a client state for a direct call on the real device. Null stays null. The state must
// have come from this client's Create functions, as the cast does not check it.
template<class Record> const auto* RealStateOf(const Record* state)
{
    using Base = std::remove_cv_t<Record>;
    return state != nullptr ? static_cast<const ClientStateRecord<Base>*>(state)->real : nullptr;
}
}

// The returned pointer is the client's record, not the real device's state, and must not be handed
// to the real device without unwrapping. The lambda runs only when forwarding meets a new
// description.
const DeviceBlendState* GfxDeviceClient::CreateBlendState(const BlendStateDescriptor& descriptor)
{
    return FindOrCreateState(m_BlendStates, descriptor, m_Serialize, *this, kGfxCmd_CreateBlendState,
                             [&](GfxDevice& real) { return real.CreateBlendState(descriptor); });
}

const DeviceDepthState* GfxDeviceClient::CreateDepthState(const DepthStateDescriptor& descriptor)
{
    return FindOrCreateState(m_DepthStates, descriptor, m_Serialize, *this, kGfxCmd_CreateDepthState,
                             [&](GfxDevice& real) { return real.CreateDepthState(descriptor); });
}

const DeviceStencilState* GfxDeviceClient::CreateStencilState(const StencilStateDescriptor& descriptor)
{
    return FindOrCreateState(m_StencilStates, descriptor, m_Serialize, *this, kGfxCmd_CreateStencilState,
                             [&](GfxDevice& real) { return real.CreateStencilState(descriptor); });
}

const DeviceRasterState* GfxDeviceClient::CreateRasterState(const RasterStateDescriptor& descriptor)
{
    return FindOrCreateState(m_RasterStates, descriptor, m_Serialize, *this, kGfxCmd_CreateRasterState,
                             [&](GfxDevice& real) { return real.CreateRasterState(descriptor); });
}

void GfxDeviceClient::SetBlendState(const DeviceBlendState* state)
{
    // The record carries the client's pointer, not its real one, which may still be unset at this
    // moment. By the time the worker gets here it has replayed the creation written earlier.
    if (m_Serialize)
        Record(kGfxCmd_SetBlendState, state);
    else
        m_Real->SetBlendState(RealStateOf(state));
}

void GfxDeviceClient::SetRasterState(const DeviceRasterState* state)
{
    if (m_Serialize)
        Record(kGfxCmd_SetRasterState, state);
    else
        m_Real->SetRasterState(RealStateOf(state));
}

void GfxDeviceClient::SetDepthState(const DeviceDepthState* state)
{
    if (m_Serialize)
        Record(kGfxCmd_SetDepthState, state);
    else
        m_Real->SetDepthState(RealStateOf(state));
}

void GfxDeviceClient::SetStencilState(const DeviceStencilState* state, int32_t reference)
{
    if (m_Serialize)
        Record(kGfxCmd_SetStencilState, state, reference);
    else
        m_Real->SetStencilState(RealStateOf(state), reference);
}

void GfxDeviceClient::SetSRGBWrite(bool enabled)
{
    m_SRGBWrite = enabled;
    // The flag is widened to a full word, making the record 4 bytes of id plus 4 of value, 8 in
    // all.
    if (m_Serialize)
        Record(kGfxCmd_SetSRGBWrite, uint32_t(enabled));
    else
        m_Real->SetSRGBWrite(enabled);
}

void GfxDeviceClient::SetUserBackfaceMode(bool inverted)
{
    m_UserBackfaceMode = inverted;
    if (m_Serialize)
        Record(kGfxCmd_SetUserBackfaceMode, uint32_t(inverted));
    else
        m_Real->SetUserBackfaceMode(inverted);
}

void GfxDeviceClient::SetForceCullMode(int32_t mode)
{
    m_ForceCullMode = mode;
    if (m_Serialize)
        Record(kGfxCmd_SetForceCullMode, mode);
    else
        m_Real->SetForceCullMode(mode);
}

void GfxDeviceClient::SetWireframe(bool enabled)
{
    m_Wireframe = enabled;
    if (m_Serialize)
        Record(kGfxCmd_SetWireframe, uint32_t(enabled));
    else
        m_Real->SetWireframe(enabled);
}

// Mirror first, then the device: the client's matrices are current on return, however far behind
// the worker is.
void GfxDeviceClient::SetWorldMatrix(const Matrix4x4f& matrix)
{
    ApplyToMirror([&] { GfxDevice::SetWorldMatrix(matrix); });
    if (m_Serialize)
        Record(kGfxCmd_SetWorldMatrix, matrix);
    else
        m_Real->SetWorldMatrix(matrix);
}

void GfxDeviceClient::SetViewMatrix(const Matrix4x4f& matrix)
{
    ApplyToMirror([&] { GfxDevice::SetViewMatrix(matrix); });
    if (m_Serialize)
        Record(kGfxCmd_SetViewMatrix, matrix);
    else
        m_Real->SetViewMatrix(matrix);
}

void GfxDeviceClient::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    ApplyToMirror([&] { GfxDevice::SetProjectionMatrix(matrix); });
    if (m_Serialize)
        Record(kGfxCmd_SetProjectionMatrix, matrix);
    else
        m_Real->SetProjectionMatrix(matrix);
}

// Recomputes the mirror in every case. A command goes out only for a direct call on a started
// device, not for one made from within a mirrored transform operation.
void GfxDeviceClient::UpdateViewProjectionMatrix()
{
    GfxDevice::UpdateViewProjectionMatrix();
    // The base transform operations update the mirror's view-projection themselves; the real
    // device does the same when it replays them.
    if (m_Real == nullptr || m_ApplyingToMirror)
        return;
    if (m_Serialize)
        Record(kGfxCmd_UpdateViewProjectionMatrix);
    else
        m_Real->UpdateViewProjectionMatrix();
}

void GfxDeviceClient::SetInvertWinding(bool inverted)
{
    if (m_Serialize)
        Record(kGfxCmd_SetInvertWinding, uint32_t(inverted));
    else
        m_Real->SetInvertWinding(inverted);
}

void GfxDeviceClient::SetViewport(const GfxRectInt& rect)
{
    m_Viewport = rect;
    if (m_Serialize)
        Record(kGfxCmd_SetViewport, rect);
    else
        m_Real->SetViewport(rect);
}

// Setting a rectangle also enables scissoring. DisableScissor clears only the flag, so
// GetScissorRect keeps returning the last rectangle.
void GfxDeviceClient::SetScissorRect(const GfxRectInt& rect)
{
    m_Scissor = rect;
    m_ScissorEnabled = true;
    if (m_Serialize)
        Record(kGfxCmd_SetScissorRect, rect);
    else
        m_Real->SetScissorRect(rect);
}

void GfxDeviceClient::DisableScissor()
{
    m_ScissorEnabled = false;
    if (m_Serialize)
        Record(kGfxCmd_DisableScissor);
    else
        m_Real->DisableScissor();
}

void GfxDeviceClient::SetTextures(ShaderStage stage, int32_t count, const GfxTextureBinding* bindings)
{
    if (!m_Serialize)
    {
        m_Real->SetTextures(stage, count, bindings);
        return;
    }
    // The count goes ahead of the array because records have no length field: with a count of 3
    // the reader must take exactly three bindings before the next command id.
    Record(kGfxCmd_SetTextures, uint32_t(stage), uint32_t(count));
    m_Writer.WriteBytes(bindings, uint32_t(count) * sizeof(GfxTextureBinding));
}

void GfxDeviceClient::SetTextureParams(GpuTextureId textureId, TextureDimension dimension, int32_t filterMode,
                                       int32_t wrapMode, int32_t anisoLevel, float mipBias, bool hasMipMap,
                                       int32_t colorSpace, int32_t compareMode)
{
    // Belongs to the upload family: a threaded client records it even while the calling thread
    // owns the device. Only an unthreaded client that is not serializing forwards.
    if (!m_Serialize && !m_Threaded)
    {
        m_Real->SetTextureParams(textureId, dimension, filterMode, wrapMode, anisoLevel, mipBias, hasMipMap, colorSpace, compareMode);
        return;
    }
    Record(kGfxCmd_SetTextureParams, TextureParamsRecord { textureId, dimension, filterMode, wrapMode, anisoLevel, mipBias,
                                                           uint32_t(hasMipMap), colorSpace, compareMode });
    m_Writer.Publish();
}

// The sheet is copied when recording because the caller may change or destroy its own before the
// worker gets to the command.
void GfxDeviceClient::SetShaderPropertiesCopied(const ShaderPropertySheet& properties)
{
    if (!m_Serialize)
    {
        m_Real->SetShaderPropertiesCopied(properties);
        return;
    }
    // The copy travels by pointer; the worker applies it and drops the only reference.
    ShaderPropertySheet* copy = QUORL_NEW(ShaderPropertySheet, kMemShader, kMemShader, properties);
    Record(kGfxCmd_SetShaderPropertiesShared, copy);
}

// Synchronous for the caller in every case. Off the render thread the work is queued to the worker
// and this blocks until the program exists.
GpuProgram* GfxDeviceClient::CreateGpuProgram(int32_t programType, const uint8_t* data, size_t size,
                                              GpuProgramParameters& parameters)
{
    // The render thread must create the program itself; queueing would make it wait for its own
    // work.
    if (!m_Threaded || IsRenderThread())
        return m_Real->CreateGpuProgram(programType, data, size, parameters);
    GpuProgramRequest* request = QUORL_NEW(GpuProgramRequest, kMemTempJobAlloc);
    request->programType = programType;
    request->data.assign(data, data + size);
    // Passed by address, unlike the copied code bytes: the caller's object outlives the request
    // because this call does not return before the worker is done.
    request->parameters = &parameters;
    // Queued before the command is written, so that the request is already there when the worker
    // reaches it.
    m_Worker->QueueGpuProgramRequest(request);
    // Only the recording thread writes the ring; other threads rely on the worker's wake-up.
    if (pthread_equal(CurrentThread::GetID(), m_RecordingThread) != 0)
    {
        Record(kGfxCmd_CreateGpuProgram);
        m_Writer.Publish();
    }
    request->done.WaitForSignal();
    // The result is read before the request is freed; the requesting side owns the request
    // throughout.
    GpuProgram* result = request->result;
    QUORL_DELETE(request, kMemTempJobAlloc);
    return result;
}

// Binds a program together with its packed parameter values. A null program marks both the vertex
// and fragment stages inactive. When recording, the values are copied into the stream, while
// program and parameters go as pointers and must stay alive until the replay.
void GfxDeviceClient::SetShadersThreadable(GpuProgram* program, const GpuProgramParameters* parameters,
                                           const uint8_t* parameterValues)
{
    m_StageActive[kShaderStageVertex] = program != nullptr;
    m_StageActive[kShaderStageFragment] = program != nullptr;
    if (IsRecording())
        m_RecordingSetsShaders = true;
    if (!m_Serialize)
    {
        static_cast<GfxThreadableDevice*>(m_Real)->SetShadersThreadable(program, parameters, parameterValues);
        return;
    }
    // Null values give size 0. The size is the last fixed item of the record and tells the reader
    // how long the block behind it is.
    const uint32_t size = parameterValues != nullptr ? PackedParameterValuesSize(parameters, parameterValues) : 0;
    Record(kGfxCmd_SetShaders, program, parameters, size);
    m_Writer.WriteBlock(parameterValues, size);
}

// Overwrites the mirrored flags only and sends nothing. The array must hold kShaderStageCount
// entries.
void GfxDeviceClient::SetShaderStageFlags(const bool* flags)
{
    std::copy(flags, flags + kShaderStageCount, m_StageActive);
}

void GfxDeviceClient::DestroyShaderProgramData(ShaderProgramData* data)
{
    // A list containing this command cannot be played again: a second play would destroy the same
    // data twice.
    if (IsRecording())
        m_RecordingNotReusable = true;
    if (m_Serialize)
        Record(kGfxCmd_DestroyShaderProgramData, data);
    else
        m_Real->DestroyShaderProgramData(data);
}

void GfxDeviceClient::DestroyGpuProgram(GpuProgram* program)
{
    // Tests m_Threaded rather than m_Serialize, so the deletion is queued behind earlier records
    // that may still use the program, even while the calling thread owns the device.
    if (m_Threaded && !IsRenderThread())
        Record(kGfxCmd_DestroyGpuProgram, program);
    else
        m_Real->DestroyGpuProgram(program);
}

void GfxDeviceClient::UpdateConstantBuffer(int32_t nameId, uint32_t size, const void* data)
{
    if (!m_Serialize)
    {
        m_Real->UpdateConstantBuffer(nameId, size, data);
        return;
    }
    // The third item tells the reader whether a block follows, since size alone does not: a call
    // with null data still passes its size. The fixed part is 4 + 3 * 4 = 16 bytes.
    Record(kGfxCmd_UpdateConstantBuffer, nameId, size, uint32_t(data != nullptr));
    // With the default 8 MiB ring, a block above 4 MiB is streamed in chunks unless a display list
    // is recording.
    if (data != nullptr)
        m_Writer.WriteBlock(data, size);
}

void GfxDeviceClient::SetGlobalDepthBias(float bias, float slopeBias)
{
    GfxDevice::SetGlobalDepthBias(bias, slopeBias);
    // Two floats after the id: 4 + 4 + 4 = 12 bytes, reserved in one step when they fit.
    if (m_Serialize)
        Record(kGfxCmd_SetGlobalDepthBias, bias, slopeBias);
    else
        m_Real->SetGlobalDepthBias(bias, slopeBias);
}

DynamicVBO* GfxDeviceClient::CreateDynamicVBO()
{
    return QUORL_NEW(ThreadedDynamicVBO, kMemGfxDevice, *this);
}

// Steps the client's own buffers, then the real device's. A threaded client always sends the step
// through the ring, keeping it in order with the draws recorded before it.
void GfxDeviceClient::NextFrameDynamicVBO(uint32_t frame)
{
    GfxDevice::NextFrameDynamicVBO(frame);
    if (m_Threaded)
    {
        Record(kGfxCmd_DynamicVBOFrameStep, frame);
        m_Writer.Publish();
    }
    else
        m_Real->NextFrameDynamicVBO(frame);
}
