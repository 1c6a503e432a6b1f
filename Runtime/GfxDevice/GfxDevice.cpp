/*
 * Supplies the default behaviour of the graphics device interface and keeps the state that
 * backends share. Many operations here do nothing or answer null, zero or false, so a backend
 * replaces the ones it supports; others forward to a second operation or to an engine-wide
 * service. The dynamic VBO and the constant vertex streams are created on first use through
 * virtual calls into the backend. A backend therefore releases them in its own teardown, while
 * those calls still reach its overrides and its context exists.
 */
#include "Runtime/GfxDevice/GfxDevice.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/ThreadSharedObject.h"
#include "Runtime/GfxDevice/AsyncUploadManager.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuTextureId.h"
#include "Runtime/GfxDevice/GraphicsCallbacks.h"
#include "Runtime/GfxDevice/ImmediateModeRecorder.h"
#include "Runtime/GfxDevice/NativePlugins.h"
#include "Runtime/GfxDevice/TextureIdMap.h"

GfxDevice::GfxDevice()
{
    m_BuiltinState.Reset();
    m_Stats.ResetDrawStats();
    m_SavedStats.ResetDrawStats();
    // Every stage starts at the empty bindings, so GetPerDrawMatrixBindings has something to
    // return before any program is bound. The pointers refer to a member of this same object.
    std::fill(std::begin(m_PerDrawMatrixBindings), std::end(m_PerDrawMatrixBindings), &m_EmptyPerDrawMatrixBindings);
}

GfxDevice::~GfxDevice()
{
    // Pending jobs may still write into memory the device handed out, so the wait comes before
    // anything is freed. The backend part is already destroyed here; the qualified name spells out
    // that the base version runs.
    GfxDevice::WaitOnAllAsyncCommands();
    DestroyImmediateRecorder();
    DestroyDynamicVBO();
    QUORL_FREE(kMemGfxDevice, m_BackBufferColor);
    QUORL_FREE(kMemGfxDevice, m_BackBufferDepth);
}

void GfxDevice::ResetCachedState()
{
    // The recorder is made on first use, so a device that has drawn nothing in immediate mode has
    // none to reset.
    if (m_ImmediateRecorder != nullptr)
        m_ImmediateRecorder->ResetCurrentAttributes();
    m_UserBackfaceMode = false;
    // Both fields are written directly, not through their virtual setters, so the base makes no
    // graphics API call here.
    m_ForceCullMode = -1;
}

void GfxDevice::BeginPluginEvent()
{
    // The callback may change API state behind the device's back, after which cached values no
    // longer describe the context. EndPluginEvent repeats the reset for the same reason.
    ResetCachedState();
}

void GfxDevice::EndPluginEvent()
{
    ResetCachedState();
}

int32_t GfxDevice::GetContextLevel() const
{
    return 0;
}

void GfxDevice::SetGraphicsTier(int32_t tier)
{
    // The capabilities record is reached through a free function, so the tier is visible to all
    // its readers, not just through this device.
    GetDeviceCapabilities().graphicsTier = tier;
}

void GfxDevice::SetReservedDeviceValue(int32_t value)
{
    m_ReservedDeviceValue = value;
}

void GfxDevice::BlendBarrier() {}

void GfxDevice::SetStencilRefBits(int32_t bits)
{
    // Changing the bits does not re-apply the current stencil state; they count from the next
    // SetStencilState whose caller merges them into its reference.
    m_StencilRefBits = bits;
}

void GfxDevice::SetShaderPropertiesShared(const ShaderPropertySheet& properties)
{
    SetShaderPropertiesCopied(properties);
}

// GPU programs are made by the program factory of the shader layer; without it no program type
// is usable.
GpuProgram* GfxDevice::CreateGpuProgram(int32_t programType, const uint8_t* data, size_t size,
                                        GpuProgramParameters& parameters)
{
    // The leading :: picks the free factory function. Without it the name would find this member,
    // which has no device parameter.
    return ::CreateGpuProgram(*this, programType, data, size, parameters);
}

void GfxDevice::DestroyGpuProgram(GpuProgram* program)
{
    QUORL_DELETE(program, kMemGfxDevice);
}

void GfxDevice::UpdateConstantBuffer(int32_t, uint32_t, const void*) {}

GfxBuffer* GfxDevice::CreateIndexBuffer()
{
    return nullptr;
}

GfxBuffer* GfxDevice::CreateVertexBuffer()
{
    // GetDefaultVertexStream allows for this null and then returns a stream that has no buffer.
    return nullptr;
}

void GfxDevice::UpdateBuffer(GfxBuffer*, int32_t, int32_t, uint32_t, const void*, uint32_t) {}

void* GfxDevice::BeginBufferWrite(GfxBuffer*, uint32_t, uint32_t)
{
    return nullptr;
}

void GfxDevice::EndBufferWrite(GfxBuffer*, uint32_t) {}
void GfxDevice::DeleteBuffer(GfxBuffer*) {}

VertexDeclaration* GfxDevice::GetVertexDeclaration(const VertexChannelLayout&)
{
    return nullptr;
}

void GfxDevice::DrawBuffers(GfxBuffer*, const VertexStreamSource*, int32_t, const DrawBuffersRange*, int32_t,
                            VertexDeclaration*, uint32_t)
{
}

void GfxDevice::AddBatchToStats()
{
    ++m_Stats.batches;
}

void GfxDevice::ReleaseSharedMeshData(ThreadSharedObject* data)
{
    // The pointer is used unchecked, so it must not be null. The reference is dropped at once on
    // the calling thread.
    data->Release();
}

void GfxDevice::ReleaseSharedTextureData(ThreadSharedObject* data)
{
    data->Release();
}

void GfxDevice::ReleaseThreadSharedObject(ThreadSharedObject* object)
{
    object->Release();
}

GPUSkinPoseBuffer* GfxDevice::CreateGPUSkinPoseBuffer()
{
    return nullptr;
}

void GfxDevice::DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer*) {}
void GfxDevice::UpdateSkinPoseBuffer(GPUSkinPoseBuffer*, const Matrix4x4f*, int32_t) {}
void GfxDevice::SkinOnGPU(const VertexStreamSource&, GfxBuffer*, GPUSkinPoseBuffer*, GfxBuffer*, int32_t, int32_t, uint32_t, bool) {}

bool GfxDevice::IsRenderTargetSizeSupported(int32_t width, int32_t height, int32_t, int32_t)
{
    const int32_t maxSize = GetDeviceCapabilities().maxRenderBufferSize;
    // The limit is inclusive and applies to each side separately: with a maximum of 4096, 4096 x
    // 4096 passes and 4097 x 1 does not. The formats play no part in the base answer.
    return width <= maxSize && height <= maxSize;
}

GpuTextureId GfxDevice::CreateTextureId()
{
    return NextGpuTextureId();
}

void GfxDevice::FreeTextureId(GpuTextureId) {}

void GfxDevice::RegisterNativeTexture(GpuTextureId id, void* nativeTexture)
{
    GetTextureIdMap().Register(id, nativeTexture);
}

void GfxDevice::UnregisterNativeTexture(GpuTextureId id)
{
    GetTextureIdMap().Remove(id);
}

void GfxDevice::UploadTexture2DArray(GpuTextureId, const uint8_t*, size_t, int32_t, int32_t, int32_t, int32_t, int32_t, uint32_t,
                                     int32_t)
{
}
void GfxDevice::CopyTexture(GpuTextureId, GpuTextureId) {}
void GfxDevice::CopyTextureElement(GpuTextureId, int32_t, int32_t, GpuTextureId, int32_t, int32_t) {}
void GfxDevice::CopyTextureRegion(GpuTextureId, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, GpuTextureId, int32_t,
                                  int32_t, int32_t, int32_t)
{
}

GfxRectInt GfxDevice::CreateSparseTexture(GpuTextureId, int32_t, int32_t, int32_t, int32_t)
{
    return GfxRectInt { 0, 0, 1, 1 };
}

void GfxDevice::UploadSparseTextureTile(GpuTextureId, int32_t, int32_t, int32_t, const uint8_t*, size_t, int32_t) {}

void GfxDevice::PresentDeviceFrame()
{
    PresentToScreen();
}

void GfxDevice::NextFrameDynamicVBO(uint32_t frame)
{
    // Frame 65537 arrives as 1. Since 65536 is even, the cut keeps the frame's parity, by which
    // GenericDynamicVBO separates its chunk records. The call also creates the dynamic VBO if none
    // exists yet.
    GetDynamicVBO().NewFrame(static_cast<uint16_t>(frame));
}

bool GfxDevice::HandleInvalidState()
{
    return true;
}

void GfxDevice::RenderThreadHook127() {}
void GfxDevice::Flush() {}

uint32_t GfxDevice::InsertCPUFence()
{
    // The base has no command stream to wait behind, so 0 serves as the fence and WaitOnCPUFence
    // returns immediately.
    return 0;
}

uint32_t GfxDevice::GetNextCPUFence()
{
    return 0;
}

void GfxDevice::WaitOnCPUFence(uint32_t) {}
void GfxDevice::AcquireThreadOwnership() {}
void GfxDevice::ReleaseThreadOwnership() {}

void GfxDevice::IdleSlot147() {}
void GfxDevice::SetActiveContext(void*) {}

void GfxDevice::ResetFrameStats()
{
    m_Stats.ResetDrawStats();
}

void GfxDevice::BeginFrameTiming()
{
    m_Stats.BeginFrameTiming();
}

void GfxDevice::EndFrameTiming()
{
    m_Stats.EndFrameTiming();
}

void GfxDevice::SaveStats()
{
    // There is a single saved copy, so save and restore pairs cannot be nested: a second save
    // overwrites the first. The constructor resets the saved draw counters, which is what a
    // restore without a save brings back.
    m_SavedStats.CopyDrawStats(m_Stats);
    m_SavedStats.CopyClientStats(m_Stats);
}

void GfxDevice::RestoreStats()
{
    m_Stats.CopyDrawStats(m_SavedStats);
    m_Stats.CopyClientStats(m_SavedStats);
}

void GfxDevice::StatsHook154() {}

void GfxDevice::SetGlobalDepthBias(float bias, float slopeBias)
{
    m_GlobalDepthBias = bias;
    m_GlobalSlopeDepthBias = slopeBias;
}

void GfxDevice::SetTextureName(GpuTextureId, const char*) {}
void GfxDevice::SetRenderSurfaceName(RenderSurfaceRef*, const char*) {}
void GfxDevice::SetBufferName(GfxBuffer*, const char*) {}
void GfxDevice::SetGpuProgramName(GpuProgram*, const char*) {}
void GfxDevice::FlushCommandStream() {}

int32_t GfxDevice::GetDefaultRenderTextureFormat()
{
    return 0;
}

int32_t GfxDevice::GetDefaultHDRRenderTextureFormat()
{
    return 2;
}

void* GfxDevice::GetNativeGfxDevice()
{
    return nullptr;
}

void* GfxDevice::GetNativeTexturePointer(GpuTextureId)
{
    return nullptr;
}

RenderSurfaceRef* GfxDevice::UnwrapRenderSurface(RenderSurfaceRef* surface)
{
    return surface;
}

void GfxDevice::SendPluginDeviceEvent(int32_t event)
{
    InvokePluginEventCallbacks(event);
}

void GfxDevice::IssuePluginEvent(PluginRenderEventFunction callback, int32_t eventId)
{
    // Both brackets are virtual calls, so a backend's overrides take part. The callback runs
    // synchronously between them and must not be null.
    BeginPluginEvent();
    callback(eventId);
    EndPluginEvent();
}

ComputeBufferId GfxDevice::CreateComputeBufferId()
{
    return NextComputeBufferId();
}

void GfxDevice::FreeComputeBufferId(ComputeBufferId) {}
void GfxDevice::UpdateComputeBuffer(ComputeBufferId, const void*, uint32_t) {}
void GfxDevice::GetComputeBufferData(ComputeBufferId, void*, uint32_t) {}
void GfxDevice::SetComputeBufferData(ComputeBufferId, uint32_t) {}
void GfxDevice::CopyComputeBufferCount(ComputeBufferId, ComputeBufferId, uint32_t) {}
void GfxDevice::SetRandomWriteTargetTexture(int32_t, GpuTextureId) {}
void GfxDevice::SetRandomWriteTargetBuffer(int32_t, ComputeBufferId) {}
void GfxDevice::ClearRandomWriteTargets() {}

bool GfxDevice::HasRandomWriteTargets()
{
    return false;
}

ComputeProgram* GfxDevice::CreateComputeProgram(const uint8_t*, size_t)
{
    return nullptr;
}

void GfxDevice::DestroyComputeProgram(ComputeProgram*&) {}
void GfxDevice::ResolveComputeProgramResources(ComputeProgram*, ComputeKernelResources&, ComputeKernelConstantBuffers&,
                                               ComputeKernelUniforms&, bool)
{
}
void GfxDevice::CreateComputeConstantBuffers(int32_t, const uint32_t*, ComputeBufferId*) {}
void GfxDevice::DestroyComputeConstantBuffers(int32_t, ComputeBufferId*) {}
void GfxDevice::CreateComputeBuffer(ComputeBufferId, size_t, size_t, uint32_t) {}
void GfxDevice::DestroyComputeBuffer(ComputeBufferId) {}
void GfxDevice::UpdateComputeConstantBuffers(ComputeProgram*, const ComputeUniformDesc&, uint32_t, const void*) {}
void GfxDevice::UpdateComputeResources(int32_t, const ComputeBufferId*, uint32_t, const uint8_t*, const uint32_t*,
                                       const uint32_t*, const int32_t*)
{
}
void GfxDevice::SetComputeTextures(const ComputeResourceBindings&) {}
void GfxDevice::PrepareComputeProgram(ComputeProgram*) {}
void GfxDevice::DispatchCompute(ComputeProgram*, int32_t, int32_t, int32_t) {}
void GfxDevice::DispatchComputeIndirect(ComputeProgram*, ComputeBufferId, uint32_t) {}
void GfxDevice::DrawNullGeometry(GfxPrimitiveType, int32_t, int32_t) {}
void GfxDevice::DrawNullGeometryIndirect(GfxPrimitiveType, ComputeBufferId, uint32_t) {}
void GfxDevice::SetStereoTarget(int32_t) {}
void GfxDevice::SetSinglePassStereo(int32_t) {}

// No stereo module exists in this engine, so there is nobody to forward to.
void GfxDevice::ForwardToStereoModule(int32_t, int32_t) {}

int32_t GfxDevice::GetPresentMode()
{
    return kGfxPresentEndOfFrame;
}

uint64_t GfxDevice::GetCacheKeySeed()
{
    return 0;
}

int32_t GfxDevice::QueryHook199()
{
    return 0;
}

int32_t GfxDevice::SetActiveDisplay(int32_t)
{
    return 0;
}

void GfxDevice::ProcessAsyncTextureUploads(int32_t timeSliceMs, int32_t bufferSizeMB)
{
    if (AsyncUploadManager* manager = GetAsyncUploadManager())
        manager->ProcessUploads(*this, timeSliceMs, bufferSizeMB);
}

void GfxDevice::WaitAsyncTextureUpload(Texture*, AsyncUploadRequest* request, uint32_t completedCount, int32_t bufferSizeMB)
{
    // The handle is rebuilt from the two values the caller passed; the texture is not consulted.
    // Without an upload manager there is nothing to wait for and the call returns.
    if (AsyncUploadManager* manager = GetAsyncUploadManager())
        manager->WaitForUpload(*this, AsyncUploadHandle{ request, completedCount }, bufferSizeMB);
}

bool GfxDevice::NeedsAsyncFenceCompletion()
{
    return false;
}

DynamicVBO& GfxDevice::GetDynamicVBO()
{
    // CreateDynamicVBO is pure virtual here, so the first call must come while the backend object
    // is alive. The result is dereferenced unchecked and later deleted under kMemGfxDevice.
    if (m_DynamicVBO == nullptr)
        m_DynamicVBO = CreateDynamicVBO();
    return *m_DynamicVBO;
}

void GfxDevice::DestroyDynamicVBO()
{
    QUORL_DELETE(m_DynamicVBO, kMemGfxDevice);
    // Backends call this before the base destructor calls it again; the null keeps the object from
    // being deleted twice. It also lets GetDynamicVBO build a new one.
    m_DynamicVBO = nullptr;
}

// The dynamic VBO is not included and needs its own DestroyDynamicVBO call. DeleteBuffer is
// virtual, so run this from the backend: from the base destructor it would reach the empty base
// body.
void GfxDevice::ReleaseDeviceResources()
{
    DestroyImmediateRecorder();
    // Iterating by reference makes the null land in the array itself, so the next
    // GetDefaultVertexStream creates and fills a new buffer.
    for (GfxBuffer*& stream : m_DefaultVertexStreams)
    {
        if (stream != nullptr)
            DeleteBuffer(stream);
        stream = nullptr;
    }
}

void GfxDevice::RegisterBuffer(GfxBuffer* buffer)
{
    // The list node lives inside the buffer, so registering copies nothing and a buffer belongs to
    // one device list at a time. The kind is the array index and must be below
    // kGfxBufferKindCount.
    m_Buffers[buffer->GetKind()].PushBack(buffer->GetDeviceListNode());
}

void GfxDevice::UnregisterBuffer(GfxBuffer* buffer)
{
    // The node unlinks itself, so neither the kind nor the list has to be looked up.
    buffer->GetDeviceListNode().RemoveFromList();
}

namespace
{
// The 8-byte entries of the two constant vertex streams.
constexpr uint8_t kDefaultStreamPatterns[2][8] = {
    { 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00 },
    { 0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x00 },
};
// Must equal the row length of kDefaultStreamPatterns, because the fill loop copies this many
// bytes from a row.
constexpr uint32_t kDefaultStreamStride = 8;
}

// One buffer per kind is shared by all callers and grows without shrinking. The kind indexes two
// arrays unchecked, so it must be 0 or 1. The device keeps ownership of the returned buffer.
VertexStreamSource GfxDevice::GetDefaultVertexStream(int32_t kind, uint32_t vertexCount)
{
    GfxBuffer*& buffer = m_DefaultVertexStreams[kind];
    if (buffer == nullptr)
        buffer = CreateVertexBuffer();
    // A count of 0 would make the size test below compare 0 with 0 and leave a new buffer
    // unfilled; raising it to 1 guarantees one entry.
    const uint32_t entryCount = std::max<uint32_t>(vertexCount, 1);
    // This relies on the backend recording the size when it fills the buffer; otherwise each call
    // would fill it again.
    if (buffer != nullptr && buffer->GetBufferSize() < kDefaultStreamStride * entryCount)
    {
        // Rounding up to a power of two keeps refills rare. For 100 vertices, 128 entries or 1024
        // bytes are written; a later request for 120 needs 960 and reuses them, while 129 needs
        // 1032 and grows the buffer to 256 entries.
        const uint32_t grownCount = std::bit_ceil(entryCount);
        const uint32_t byteCount = kDefaultStreamStride * grownCount;
        uint8_t* entries = static_cast<uint8_t*>(QUORL_MALLOC(kMemTempAlloc, byteCount));
        for (uint32_t i = 0; i < grownCount; ++i)
            std::memcpy(entries + i * kDefaultStreamStride, kDefaultStreamPatterns[kind], kDefaultStreamStride);
        // The flags leave out kGfxBufferDataStaysValid, so a device that uploads later has to copy
        // the entries first. That is what permits freeing them on the next line.
        UpdateBuffer(buffer, 0, 1, byteCount, entries, 0);
        QUORL_FREE(kMemTempAlloc, entries);
    }
    return VertexStreamSource { buffer, kDefaultStreamStride };
}

void GfxDevice::ReloadGraphicsResources(uint32_t flags)
{
    // The bits are tested independently, so flags of 5 reload the textures and then release the
    // render textures. The shader bit only logs an error, and the remaining bits are still
    // handled.
    GraphicsCallbacks& callbacks = GraphicsCallbacks::Get();
    if (flags & kGfxReloadTextures)
        callbacks.reloadAllTextures.Invoke();
    if (flags & kGfxReloadShaders)
        ErrorString("Cannot reload shaders on this platform");
    if (flags & kGfxReloadRenderTextures)
        callbacks.releaseAllRenderTextures.Invoke();
}

void GfxDevice::SetPerDrawMatrixBindings(ShaderStage stage, const PerDrawMatrixBindings* bindings)
{
    // Null selects the empty bindings, so readers need no null check. Only the pointer is stored:
    // the bindings must stay alive until they are replaced.
    m_PerDrawMatrixBindings[stage] = bindings != nullptr ? bindings : &m_EmptyPerDrawMatrixBindings;
}

GfxThreadableDevice::GfxThreadableDevice()
{
    // From here on PacksParameterValues answers true, which sends callers to SetShadersPacked
    // instead of SetShaders.
    m_IsThreadable = true;
}

void GfxThreadableDevice::SetShadersMainThread(GpuProgram*, const GpuProgramParameters*, const ShaderPropertySheet*)
{
    // Nothing is bound after the message, so the previous programs stay current.
    ErrorString("Don't call SetShadersMainThread on threadable device! Use GraphicsHelper instead");
}

GfxDevice* GfxThreadableDevice::OnWorkerAttached()
{
    return this;
}
