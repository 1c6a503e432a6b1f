#pragma once
#include <cstdint>
#include <map>

#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/threaded/GfxCommandStream.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/threaded/SentDrawInputs.h"
#include "Runtime/GfxDevice/threaded/ThreadedProxies.h"

class ThreadedDisplayList;

// The device engine code records into when rendering may run on a second thread. Every slot is
// answered in one of three ways: from state the client mirrors on the main thread (getters);
// forwarded to the real device on the calling thread; or written as one record into the command
// ring that the worker replays on the real device. Which operations record depends on their family:
//   serialize family (state, resources, targets, frames): while the worker owns the device;
//   threaded family (draws, shared releases, fences, ownership): whenever a worker thread exists;
//   upload family (texture uploads and copies): in either case.
// It is itself threadable: pass application packs parameter values with the client's built-in
// state, and the packed values travel in the record.
class GfxDeviceClient final : public GfxThreadableDevice
{
public:
    // ringSize: tests shrink the ring; the product uses kGfxCommandRingSize.
    GfxDeviceClient(bool threaded, uint32_t ringSize = kGfxCommandRingSize);
    ~GfxDeviceClient() override;

    // Has the worker create the real device (and start its thread); false when none was made.
    bool Startup(GfxRendererKind kind, GfxRealDeviceFactory factory);

    bool IsThreaded() const { return m_Threaded; }
    bool IsSerializing() const { return m_Serialize; }
    GfxDevice& GetRealDevice() const { return *m_Real; }
    GfxDeviceWorker& GetWorker() const { return *m_Worker; }
    ThreadedRingStream& GetCommandRing() { return m_Ring; }
    GfxCommandWriter& GetWriter() { return m_Writer; }
    // After a record that makes the worker draw from elsewhere (a display list's play).
    void ForgetSentDrawInputs() { m_SentDrawInputs.Forget(); }
    // Test construction: the next fence follows this value.
    void SetCPUFenceForTests(uint32_t fence) { m_CPUFence = fence; }
    bool IsPresentPending() const { return m_PresentPending; }

    // Display lists: everything between the two calls is recorded into a list instead of sent.
    bool BeginRecording();
    // Plays the list once with the sheet and hands it out; false (and no list) when the recording
    // cannot be played again.
    bool EndRecording(ThreadedDisplayList** outList, const ShaderPropertySheet* sheet);
    bool IsRecording() const { return m_RecordingDepth > 0; }
    void MarkRecordingNotReusable() { m_RecordingNotReusable = true; }
    // What a list's play changes in the client.
    void SetShaderStageFlags(const bool* flags);
    const bool* GetShaderStageFlags() const { return m_StageActive; }

    // Mirrored state.
    void ResetCachedState() override;
    void Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, uint32_t stencil) override;
    void SetProjectionFlip(bool flipped) override;
    const DeviceBlendState* CreateBlendState(const BlendStateDescriptor& descriptor) override;
    const DeviceDepthState* CreateDepthState(const DepthStateDescriptor& descriptor) override;
    const DeviceStencilState* CreateStencilState(const StencilStateDescriptor& descriptor) override;
    const DeviceRasterState* CreateRasterState(const RasterStateDescriptor& descriptor) override;
    void SetBlendState(const DeviceBlendState* state) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int32_t reference) override;
    void SetSRGBWrite(bool enabled) override;
    bool GetSRGBWrite() override { return m_SRGBWrite; }
    void SetUserBackfaceMode(bool inverted) override;
    void SetForceCullMode(int32_t mode) override;
    void SetWireframe(bool enabled) override;
    bool GetWireframe() const override { return m_Wireframe; }
    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    void UpdateViewProjectionMatrix() override;
    void SetInvertWinding(bool inverted) override;
    void SetViewport(const GfxRectInt& rect) override;
    GfxRectInt GetViewport() const override { return m_Viewport; }
    void SetScissorRect(const GfxRectInt& rect) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return m_ScissorEnabled; }
    GfxRectInt GetScissorRect() const override { return m_Scissor; }
    void SetTextures(ShaderStage stage, int32_t count, const GfxTextureBinding* bindings) override;
    void SetTextureParams(GpuTextureId textureId, TextureDimension dimension, int32_t filterMode, int32_t wrapMode,
                          int32_t anisoLevel, float mipBias, bool hasMipMap, int32_t colorSpace, int32_t compareMode) override;
    void SetShaderPropertiesCopied(const ShaderPropertySheet& properties) override;
    GpuProgram* CreateGpuProgram(int32_t programType, const uint8_t* data, size_t size,
                                 GpuProgramParameters& parameters) override;
    void SetShadersThreadable(GpuProgram* program, const GpuProgramParameters* parameters,
                              const uint8_t* parameterValues) override;
    bool IsShaderStageActive(ShaderStage stage) const override { return m_StageActive[stage]; }
    void DestroyShaderProgramData(ShaderProgramData* data) override;
    void DestroyGpuProgram(GpuProgram* program) override;
    void UpdateConstantBuffer(int32_t nameId, uint32_t size, const void* data) override;
    void SetGlobalDepthBias(float bias, float slopeBias) override;

    // Buffers and draws.
    GfxBuffer* CreateIndexBuffer() override;
    GfxBuffer* CreateVertexBuffer() override;
    void UpdateBuffer(GfxBuffer* buffer, int32_t usage, int32_t mode, uint32_t size, const void* data,
                      uint32_t flags) override;
    void* BeginBufferWrite(GfxBuffer* buffer, uint32_t offset, uint32_t size) override;
    void EndBufferWrite(GfxBuffer* buffer, uint32_t bytesWritten) override;
    void DeleteBuffer(GfxBuffer* buffer) override;
    VertexDeclaration* GetVertexDeclaration(const VertexChannelLayout& layout) override;
    void DrawBuffers(GfxBuffer* indexBuffer, const VertexStreamSource* streams, int32_t streamCount,
                     const DrawBuffersRange* ranges, int32_t rangeCount, VertexDeclaration* declaration,
                     uint32_t channelMask) override;
    void ReleaseSharedMeshData(ThreadSharedObject* data) override;
    void ReleaseSharedTextureData(ThreadSharedObject* data) override;
    void ReleaseThreadSharedObject(ThreadSharedObject* object) override;
    GPUSkinPoseBuffer* CreateGPUSkinPoseBuffer() override;
    void DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* buffer) override;
    void UpdateSkinPoseBuffer(GPUSkinPoseBuffer* buffer, const Matrix4x4f* boneMatrices, int32_t boneCount) override;
    void SkinOnGPU(const VertexStreamSource& source, GfxBuffer* skinBuffer, GPUSkinPoseBuffer* poseBuffer,
                   GfxBuffer* destination, int32_t vertexCount, int32_t bonesPerVertex, uint32_t channelMask,
                   bool flush) override;
    // Inline: every draw ends here. The bound surfaces are marked by the first draw after their
    // binding or contents changed, not by every draw.
    void BeforeDrawCall() override
    {
        if (!m_BoundSurfacesRendered) [[unlikely]]
            MarkBoundSurfacesRendered();
    }
    DynamicVBO* CreateDynamicVBO() override;
    void NextFrameDynamicVBO(uint32_t frame) override;

    // Targets and surfaces.
    void SetRenderTargets(const RenderTargetSetup& setup) override;
    void ResolveColorSurface(RenderSurfaceRef* source, RenderSurfaceRef* destination) override;
    void ResolveDepthIntoTexture(RenderSurfaceRef* color, RenderSurfaceRef* depth) override;
    void DiscardContents(RenderSurfaceRef** surfaceSlot) override;
    RenderSurfaceRef* GetActiveRenderColorSurface(int32_t index) override;
    RenderSurfaceRef* GetActiveRenderDepthSurface() override { return m_ActiveDepth; }
    int32_t GetActiveRenderSurfaceCount() override { return m_ActiveColorCount; }
    int32_t GetActiveRenderTargetWidth() override;
    int32_t GetActiveRenderTargetHeight() override;
    void SetBackBufferColorDepthSurface(RenderSurfaceRef* color, RenderSurfaceRef* depth) override;
    size_t GetRenderSurfaceRecordSize(bool) const override { return sizeof(ClientRenderSurface); }
    RenderSurfaceRef* AllocRenderSurfaceRecord(bool isColor) override;
    void FreeRenderSurfaceRecord(RenderSurfaceRef* record) override;
    bool CreateColorSurfacePlatform(RenderSurfaceRef* record, int32_t format) override;
    bool CreateDepthSurfacePlatform(RenderSurfaceRef* record, int32_t depthFormat) override;
    void DestroyRenderSurfacePlatform(RenderSurfaceRef* record) override;
    void CopyRenderSurfaceRecord(RenderSurfaceRef* destination, const RenderSurfaceRef* source) override;
    bool IsRenderTargetSizeSupported(int32_t width, int32_t height, int32_t format, int32_t depthFormat) override;
    void SetSurfaceUsageHint(RenderSurfaceRef* surface, int32_t kind, int32_t face) override;
    RenderSurfaceRef* UnwrapRenderSurface(RenderSurfaceRef* surface) override { return RealSurfaceOf(surface); }

    // Textures.
    void RegisterNativeTexture(GpuTextureId id, void* nativeTexture) override;
    void UnregisterNativeTexture(GpuTextureId id) override;
    void UploadTexture2D(GpuTextureId id, TextureDimension dimension, const uint8_t* data, size_t dataSize, int32_t width,
                         int32_t height, int32_t format, int32_t mipCount, uint32_t uploadFlags,
                         int32_t colorSpace) override;
    void UploadTextureSubData2D(GpuTextureId id, const uint8_t* data, size_t dataSize, int32_t mipLevel, int32_t x,
                                int32_t y, int32_t width, int32_t height, int32_t format, int32_t colorSpace) override;
    void UploadTextureCube(GpuTextureId id, const uint8_t* data, size_t elementSize, int32_t size, int32_t format,
                           int32_t mipCount, uint32_t uploadFlags, int32_t colorSpace) override;
    void UploadTexture3D(GpuTextureId id, const uint8_t* data, size_t dataSize, int32_t width, int32_t height,
                         int32_t depth, int32_t format, int32_t mipCount, uint32_t uploadFlags) override;
    void UploadTexture2DArray(GpuTextureId id, const uint8_t* data, size_t elementSize, int32_t width, int32_t height,
                              int32_t layerCount, int32_t format, int32_t mipCount, uint32_t uploadFlags,
                              int32_t colorSpace) override;
    void DeleteTexture(GpuTextureId id) override;
    void CopyTexture(GpuTextureId source, GpuTextureId destination) override;
    void CopyTextureElement(GpuTextureId source, int32_t sourceElement, int32_t sourceMip, GpuTextureId destination,
                            int32_t destinationElement, int32_t destinationMip) override;
    void CopyTextureRegion(GpuTextureId source, int32_t sourceElement, int32_t sourceMip, int32_t sourceX,
                           int32_t sourceY, int32_t width, int32_t height, GpuTextureId destination,
                           int32_t destinationElement, int32_t destinationMip, int32_t destinationX,
                           int32_t destinationY) override;
    bool IsFramebufferFetchSupported() const override;

    // Frames, fences and ownership.
    void BeginFrame() override;
    void EndFrame() override;
    void PresentToScreen() override { PresentDeviceFrame(); }
    void PresentDeviceFrame() override;
    bool IsValidState() override;
    bool HandleInvalidState() override;
    void Flush() override;
    void Finish() override;
    uint32_t InsertCPUFence() override;
    uint32_t GetNextCPUFence() override;
    void WaitOnCPUFence(uint32_t fence) override;
    void AcquireThreadOwnership() override;
    void ReleaseThreadOwnership() override;
    void FlushCommandStream() override;

    // Immediate mode.
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int32_t unit, float x, float y, float z) override;
    void ImmediateBegin(GfxPrimitiveType primitive, const VertexChannelBinding* binding) override;
    void ImmediateEnd() override;

    // Readback.
    bool CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* destination) override;
    bool ReadbackImage(PixelImageView& image, int32_t x, int32_t y, int32_t width, int32_t height, int32_t destX,
                       int32_t destY) override;
    void GrabIntoRenderTexture(RenderSurfaceRef* surface, int32_t x, int32_t y, int32_t width, int32_t height) override;

    // Statistics.
    void ResetFrameStats() override;
    void BeginFrameTiming() override;
    void EndFrameTiming() override;
    void SaveStats() override;
    void RestoreStats() override;
    // Copies the worker's last statistics snapshot into the client.
    void SynchronizeStats();

    // Everything else reaches the real device on the calling thread, which takes the device from
    // the worker for the call when it must.
    int32_t GetContextLevel() const override;
    void RecreateDeviceResources() override;
    void* GetNativeGfxDevice() override;
    void* GetNativeTexturePointer(GpuTextureId id) override;
    void IssuePluginEvent(PluginRenderEventFunction callback, int32_t eventId) override;
    int32_t GetDefaultRenderTextureFormat() override;
    int32_t GetDefaultHDRRenderTextureFormat() override;
    int32_t GetPresentMode() override;
    int32_t SetActiveDisplay(int32_t index) override;
    // Recorded while the worker owns the device: the switch falls between the draws around it.
    void SetActiveContext(void* context) override;
    void CopyTransformStateFrom(const GfxDevice& client) override;
    void SetTextureName(GpuTextureId id, const char* name) override;
    void SetRenderSurfaceName(RenderSurfaceRef* surface, const char* name) override;
    void SetBufferName(GfxBuffer* buffer, const char* name) override;
    void SetGpuProgramName(GpuProgram* program, const char* name) override;
    GfxRectInt CreateSparseTexture(GpuTextureId id, int32_t width, int32_t height, int32_t format,
                                   int32_t mipCount) override;
    void UploadSparseTextureTile(GpuTextureId id, int32_t tileX, int32_t tileY, int32_t mip, const uint8_t* data,
                                 size_t dataSize, int32_t rowBytes) override;
    void ProcessAsyncTextureUploads(int32_t timeSliceMs, int32_t bufferSizeMB) override;
    void WaitAsyncTextureUpload(Texture* texture, AsyncUploadRequest* request, uint32_t completedCount,
                                int32_t bufferSizeMB) override;
    // Compute: programs are handle cells; buffers, constant buffers, bindings, targets, dispatches
    // and program lifetimes are recorded. Constant buffers get ids of the client at once, which
    // the worker maps to the real device's. Compute buffer ids come from the base device's
    // process-wide counter, which the real devices share: an id made here means the same on the
    // worker.
    void UpdateComputeBuffer(ComputeBufferId id, const void* data, uint32_t size) override;
    void GetComputeBufferData(ComputeBufferId id, void* destination, uint32_t size) override;
    void SetComputeBufferData(ComputeBufferId id, uint32_t counterValue) override;
    void CopyComputeBufferCount(ComputeBufferId source, ComputeBufferId destination, uint32_t destinationOffset) override;
    void SetRandomWriteTargetTexture(int32_t index, GpuTextureId textureId) override;
    void SetRandomWriteTargetBuffer(int32_t index, ComputeBufferId bufferId) override;
    void ClearRandomWriteTargets() override;
    bool HasRandomWriteTargets() override;
    ComputeProgram* CreateComputeProgram(const uint8_t* code, size_t size) override;
    void DestroyComputeProgram(ComputeProgram*& program) override;
    void ResolveComputeProgramResources(ComputeProgram* program, ComputeKernelResources& resources,
                                        ComputeKernelConstantBuffers& constantBuffers, ComputeKernelUniforms& uniforms,
                                        bool update) override;
    void CreateComputeConstantBuffers(int32_t count, const uint32_t* sizes, ComputeBufferId* outIds) override;
    void DestroyComputeConstantBuffers(int32_t count, ComputeBufferId* ids) override;
    void CreateComputeBuffer(ComputeBufferId id, size_t count, size_t stride, uint32_t flags) override;
    void DestroyComputeBuffer(ComputeBufferId id) override;
    void UpdateComputeConstantBuffers(ComputeProgram* program, const ComputeUniformDesc& uniform, uint32_t byteSize,
                                      const void* data) override;
    void UpdateComputeResources(int32_t count, const ComputeBufferId* ids, uint32_t dirtyMask, const uint8_t* data,
                                const uint32_t* sizes, const uint32_t* offsets, const int32_t* bindPoints) override;
    void SetComputeTextures(const ComputeResourceBindings& bindings) override;
    void PrepareComputeProgram(ComputeProgram* program) override;
    void DispatchCompute(ComputeProgram* program, int32_t x, int32_t y, int32_t z) override;
    void DispatchComputeIndirect(ComputeProgram* program, ComputeBufferId buffer, uint32_t offset) override;
    void DrawNullGeometry(GfxPrimitiveType topology, int32_t vertexCount, int32_t instanceCount) override;
    void DrawNullGeometryIndirect(GfxPrimitiveType topology, ComputeBufferId buffer, uint32_t offset) override;

    // Recording helpers, also used by the threaded dynamic VBO and display lists.
    template<class... T> void Record(GfxCommandId id, const T&... values) { m_Writer.WriteRecord(id, values...); }
    // Runs fn on the real device from the calling thread, taking the device from the worker for
    // the call when the worker owns it.
    template<class F> auto ForwardOwned(F&& fn)
    {
        OwnershipScope scope(*this);
        return fn(*m_Real);
    }

private:
    struct OwnershipScope
    {
        explicit OwnershipScope(GfxDeviceClient& client) : owner(client), taken(client.m_Threaded && client.m_Serialize)
        {
            if (taken)
                owner.AcquireThreadOwnership();
        }
        ~OwnershipScope()
        {
            if (taken)
                owner.ReleaseThreadOwnership();
        }
        GfxDeviceClient& owner;
        bool taken;
    };
    void RecordAndWait(GfxCommandId id);
    // Runs a base transform operation on the client's own state only.
    template<class F> void ApplyToMirror(F&& apply)
    {
        m_ApplyingToMirror = true;
        apply();
        m_ApplyingToMirror = false;
    }
    // Draws, skinning and shared releases: written whenever a worker thread replays the ring, and
    // into a display list while one records.
    bool RecordsThreadedFamily() const { return m_Threaded || m_RecordingDepth > 0; }
    __attribute__((noinline)) void DrawBuffersWithOtherInputs(GfxBuffer* indexBuffer, const VertexStreamSource* streams, int32_t streamCount,
                                                              const DrawBuffersRange* ranges, int32_t rangeCount,
                                                              VertexDeclaration* declaration, uint32_t channelMask);
    __attribute__((noinline)) void MarkBoundSurfacesRendered()
    {
        for (int32_t i = 0; i < m_ActiveColorCount; ++i)
            if (m_ActiveColor[i] != nullptr)
                static_cast<ClientRenderSurface*>(m_ActiveColor[i])->contents = kSurfaceContentsRendered;
        if (m_ActiveDepth != nullptr)
            static_cast<ClientRenderSurface*>(m_ActiveDepth)->contents = kSurfaceContentsRendered;
        m_BoundSurfacesRendered = true;
    }
    void RelinkBackBuffer();

    CurrentThread::ThreadID m_RecordingThread;
    GfxDevice* m_Real = nullptr;
    GfxDeviceWorker* m_Worker = nullptr;
    bool m_Threaded;
    bool m_Serialize;
    ThreadedRingStream m_Ring;
    ThreadedRingStream m_RecordingStream;
    GfxCommandWriter m_Writer;
    // Those of the last full draw record on the writer's stream.
    SentDrawInputs m_SentDrawInputs;
    int32_t m_RecordingDepth = 0;
    bool m_RecordingNotReusable = false;
    bool m_RecordingSetsShaders = false;
    bool m_StageActive[kShaderStageCount] = {};
    bool m_RandomWriteTargetsBound = false;
    bool m_SavedStageActive[kShaderStageCount] = {};

    std::map<BlendStateDescriptor, ClientBlendState> m_BlendStates;
    std::map<DepthStateDescriptor, ClientDepthState> m_DepthStates;
    std::map<StencilStateDescriptor, ClientStencilState> m_StencilStates;
    std::map<RasterStateDescriptor, ClientRasterState> m_RasterStates;

    RenderSurfaceRef* m_ActiveColor[kMaxColorRenderTargets] = {};
    RenderSurfaceRef* m_ActiveDepth = nullptr;
    int32_t m_ActiveColorCount = 1;
    // Every bound surface is marked rendered. Whatever binds other surfaces or sets a surface's
    // contents clears it.
    bool m_BoundSurfacesRendered = false;
    GfxRectInt m_Viewport;
    GfxRectInt m_Scissor { -1, -1, -1, -1 };
    bool m_ScissorEnabled = false;
    bool m_SRGBWrite = false;
    bool m_Wireframe = false;
    uint32_t m_CPUFence = 0;
    uint32_t m_PresentCount = 0;
    bool m_PresentPending = false;
    int32_t m_OwnershipDepth = 0;
    bool m_ApplyingToMirror = false;
    ThreadedVertexDeclarationCache* m_DeclarationCache;
};

// Makes the device the engine records into: the real device with kGfxCreateRealDevice, else a
// client (threaded with kGfxCreateThreaded) in front of a real device that its worker creates.
GfxDevice* CreateGfxDeviceWithClient(GfxRendererKind kind, uint32_t flags, GfxRealDeviceFactory realFactory);
