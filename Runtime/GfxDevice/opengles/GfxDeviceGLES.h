#pragma once
#include <map>
#include <utility>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ComputeTypes.h"
#include "Runtime/GfxDevice/opengles/ConstantBufferSet.h"
#include "Runtime/GfxDevice/opengles/GlApi.h"
#include "Runtime/GfxDevice/opengles/GlBarrierTracker.h"
#include "Runtime/GfxDevice/opengles/GlComputeBuffer.h"
#include "Runtime/GfxDevice/opengles/GlContextTable.h"
#include "Runtime/GfxDevice/opengles/GlFramebufferCache.h"
#include "Runtime/GfxDevice/opengles/GlRandomWriteTargets.h"
#include "Runtime/GfxDevice/opengles/GlStateForms.h"
#include "Runtime/GfxDevice/opengles/GlStateObjectSet.h"
#include "Runtime/GfxDevice/opengles/VertexDeclarationGLES.h"

class GlslGpuProgramGLES;

struct GlRenderSurface;
struct GlTextureRecord;

// The graphics device on OpenGL ES 2.0-3.1 AEP (and desktop GL core contexts): every slot reaches
// the driver through the GlApi of the master context. Render-target switches are deferred: slot 78
// records the pending target, which the next clear, draw, readback or present binds.
class GfxDeviceGLES : public GfxThreadableDevice
{
public:
    GfxDeviceGLES();
    ~GfxDeviceGLES() override;

    // Slot 209: sets up the master context through the shell and the GL layer on it. False when
    // the shell has no usable context.
    virtual bool Init(GlContextLevel level);

    void ResetCachedState() override;
    void BeginPluginEvent() override;
    void EndPluginEvent() override;
    int32_t GetContextLevel() const override;
    void Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, uint32_t stencil) override;
    void SetProjectionFlip(bool) override {}
    void BlendBarrier() override;
    const DeviceBlendState* CreateBlendState(const BlendStateDescriptor& descriptor) override;
    const DeviceDepthState* CreateDepthState(const DepthStateDescriptor& descriptor) override;
    const DeviceStencilState* CreateStencilState(const StencilStateDescriptor& descriptor) override;
    const DeviceRasterState* CreateRasterState(const RasterStateDescriptor& descriptor) override;
    void SetBlendState(const DeviceBlendState* state) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int32_t reference) override;
    void SetSRGBWrite(bool enabled) override { m_SRGBWriteRequested = enabled; }
    bool GetSRGBWrite() override { return false; }
    void SetUserBackfaceMode(bool inverted) override;
    void SetForceCullMode(int32_t mode) override;
    void SetGlobalDepthBias(float bias, float slopeBias) override;
    void SetWireframe(bool) override {}
    bool GetWireframe() const override { return false; }
    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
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
    bool IsShaderStageActive(ShaderStage stage) const override;
    void DestroyShaderProgramData(ShaderProgramData*) override {}
    void DestroyGpuProgram(GpuProgram* program) override;
    void UpdateConstantBuffer(int32_t nameId, uint32_t size, const void* data) override;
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
    GPUSkinPoseBuffer* CreateGPUSkinPoseBuffer() override;
    void DeleteGPUSkinPoseBuffer(GPUSkinPoseBuffer* buffer) override;
    void UpdateSkinPoseBuffer(GPUSkinPoseBuffer* buffer, const Matrix4x4f* boneMatrices, int32_t boneCount) override;
    void SkinOnGPU(const VertexStreamSource& source, GfxBuffer* skinBuffer, GPUSkinPoseBuffer* poseBuffer,
                   GfxBuffer* destination, int32_t vertexCount, int32_t bonesPerVertex, uint32_t channelMask,
                   bool flush) override;
    void SetRenderTargets(const RenderTargetSetup& setup) override;
    void ResolveColorSurface(RenderSurfaceRef* source, RenderSurfaceRef* destination) override;
    void ResolveDepthIntoTexture(RenderSurfaceRef* color, RenderSurfaceRef* depth) override;
    void DiscardContents(RenderSurfaceRef** surfaceSlot) override;
    RenderSurfaceRef* GetActiveRenderColorSurface(int32_t index) override;
    RenderSurfaceRef* GetActiveRenderDepthSurface() override { return m_PendingTarget.depth; }
    int32_t GetActiveRenderSurfaceCount() override { return m_PendingTarget.colorCount; }
    size_t GetRenderSurfaceRecordSize(bool isColor) const override;
    bool CreateColorSurfacePlatform(RenderSurfaceRef* record, int32_t format) override;
    bool CreateDepthSurfacePlatform(RenderSurfaceRef* record, int32_t depthFormat) override;
    void DestroyRenderSurfacePlatform(RenderSurfaceRef* record) override;
    void SetSurfaceUsageHint(RenderSurfaceRef*, int32_t, int32_t) override {}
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
    GfxRectInt CreateSparseTexture(GpuTextureId id, int32_t width, int32_t height, int32_t format,
                                   int32_t mipCount) override;
    void UploadSparseTextureTile(GpuTextureId id, int32_t tileX, int32_t tileY, int32_t mip, const uint8_t* data,
                                 size_t dataSize, int32_t rowBytes) override;
    void DeleteTexture(GpuTextureId id) override;
    // Slots 114-116, with the driver's image copy when it has one: the whole first mip, one face or
    // slice at one mip, and a rectangle of one element and mip placed anywhere in the destination.
    void CopyTexture(GpuTextureId source, GpuTextureId destination) override;
    void CopyTextureElement(GpuTextureId source, int32_t sourceElement, int32_t sourceMip, GpuTextureId destination,
                            int32_t destinationElement, int32_t destinationMip) override;
    void CopyTextureRegion(GpuTextureId source, int32_t sourceElement, int32_t sourceMip, int32_t sourceX,
                           int32_t sourceY, int32_t width, int32_t height, GpuTextureId destination,
                           int32_t destinationElement, int32_t destinationMip, int32_t destinationX,
                           int32_t destinationY) override;
    bool IsFramebufferFetchSupported() const override { return true; }
    void BeginFrame() override;
    void EndFrame() override;
    void PresentToScreen() override;
    bool IsValidState() override { return true; }
    bool HandleInvalidState() override;
    void Flush() override;
    void Finish() override;
    void AcquireThreadOwnership() override;
    // The handle of a context the caller made current; 1 is the master (the shell's) context.
    void SetActiveContext(void* context) override;
    void ReleaseThreadOwnership() override;
    bool CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* destination) override;
    bool ReadbackImage(PixelImageView& image, int32_t x, int32_t y, int32_t width, int32_t height, int32_t destX,
                       int32_t destY) override;
    void GrabIntoRenderTexture(RenderSurfaceRef* surface, int32_t x, int32_t y, int32_t width, int32_t height) override;
    void BeforeDrawCall() override;
    void SetTextureName(GpuTextureId id, const char* name) override;
    void SetRenderSurfaceName(RenderSurfaceRef* surface, const char* name) override;
    void SetBufferName(GfxBuffer* buffer, const char* name) override;
    void SetGpuProgramName(GpuProgram* program, const char* name) override;
    void RecreateDeviceResources() override;
    int32_t GetDefaultRenderTextureFormat() override;
    int32_t GetDefaultHDRRenderTextureFormat() override;
    void* GetNativeTexturePointer(GpuTextureId id) override;
    int32_t QueryHook199() override { return 0; }
    int32_t SetActiveDisplay(int32_t) override { return 0; }
    DynamicVBO* CreateDynamicVBO() override;
    GfxDevice* OnWorkerAttached() override { return this; }
    // Compute, random-write targets and barriers (slots 171-193).
    void UpdateComputeBuffer(ComputeBufferId id, const void* data, uint32_t size) override;
    void SetComputeBufferData(ComputeBufferId id, uint32_t counterValue) override;
    void CopyComputeBufferCount(ComputeBufferId source, ComputeBufferId destination, uint32_t destinationOffset) override;
    void CreateComputeConstantBuffers(int32_t count, const uint32_t* sizes, ComputeBufferId* outIds) override;
    void DestroyComputeConstantBuffers(int32_t count, ComputeBufferId* ids) override;
    void UpdateComputeResources(int32_t count, const ComputeBufferId* ids, uint32_t dirtyMask, const uint8_t* data,
                                const uint32_t* sizes, const uint32_t* offsets, const int32_t* bindPoints) override;
    void GetComputeBufferData(ComputeBufferId id, void* destination, uint32_t size) override;
    void SetRandomWriteTargetTexture(int32_t index, GpuTextureId textureId) override;
    void SetRandomWriteTargetBuffer(int32_t index, ComputeBufferId bufferId) override;
    void ClearRandomWriteTargets() override;
    bool HasRandomWriteTargets() override;
    ComputeProgram* CreateComputeProgram(const uint8_t* code, size_t size) override;
    void DestroyComputeProgram(ComputeProgram*& program) override;
    void ResolveComputeProgramResources(ComputeProgram* program, ComputeKernelResources& resources,
                                        ComputeKernelConstantBuffers& constantBuffers, ComputeKernelUniforms& uniforms,
                                        bool update) override;
    void CreateComputeBuffer(ComputeBufferId id, size_t count, size_t stride, uint32_t flags) override;
    void DestroyComputeBuffer(ComputeBufferId id) override;
    void UpdateComputeConstantBuffers(ComputeProgram* program, const ComputeUniformDesc& uniform, uint32_t byteSize,
                                      const void* data) override;
    void SetComputeTextures(const ComputeResourceBindings& bindings) override;
    void DispatchCompute(ComputeProgram* program, int32_t x, int32_t y, int32_t z) override;
    void DispatchComputeIndirect(ComputeProgram* program, ComputeBufferId buffer, uint32_t offset) override;
    void DrawNullGeometry(GfxPrimitiveType topology, int32_t vertexCount, int32_t instanceCount) override;
    void DrawNullGeometryIndirect(GfxPrimitiveType topology, ComputeBufferId buffer, uint32_t offset) override;
    void SetShadersThreadable(GpuProgram* program, const GpuProgramParameters* parameters,
                              const uint8_t* parameterValues) override;

    // Binds the pending render target when it changed: its framebuffer, viewport and scissor,
    // and the clears or invalidations its load actions ask for.
    void ApplyPendingTarget();

    // The application shell's display surfaces: GL objects that the shell made and keeps. A record
    // describes the shell's texture or renderbuffer (name 0: a placeholder without storage).
    void DescribeShellSurface(RenderSurfaceRef* record, uint32_t glName, bool isTexture, int width, int height, int samples);
    // Forgets the record's GL objects without deleting them, then the record.
    void DestroyShellSurface(RenderSurfaceRef* record);
    // The framebuffer to bind when the pair becomes the render target (replaces an earlier one).
    void RegisterShellFramebuffer(const RenderSurfaceRef* color, const RenderSurfaceRef* depth, uint32_t framebuffer);
    // The pair (with its registered framebuffer) becomes the back buffer; the device's own back
    // buffer is released.
    void UseShellBackBuffer(RenderSurfaceRef* color, RenderSurfaceRef* depth);
    // Binds through the cached framebuffer state: target 0 draw, 1 read.
    void BindShellFramebuffer(int target, uint32_t framebuffer);
    // Draws the source colour surface's texture, scaled, over the destination pair (the shell's
    // present) with the blit resources.
    void BlitShellSurface(RenderSurfaceRef* source, RenderSurfaceRef* destinationColor, RenderSurfaceRef* destinationDepth);

    GlApi& GetGlApi() { return m_Api; }
    int GetContextHandle() const { return m_Contexts.Current().record.handle; }
    uint32_t GetBackBufferFramebuffer() const { return m_Contexts.Current().record.defaultFramebuffer; }
    // The current context's framebuffers.
    const GlFramebufferCache& GetFramebufferCache() const { return m_Contexts.Current().framebuffers; }
    const GlContextTable& GetContextTable() const { return m_Contexts; }
    uint64_t GetPresentedFrameCount() const { return m_PresentedFrameCount; }
    ConstantBufferSet& GetConstantBuffers() { return m_ConstantBuffers; }
    VertexDeclarationCacheGLES& GetVertexDeclarationCache() { return m_VertexDeclarations; }
    const GlslGpuProgramGLES* GetCurrentProgram() const { return m_CurrentProgram; }
    const GlBarrierTracker& GetBarrierTracker() const { return m_Barriers; }
    const GlRandomWriteTargets& GetRandomWriteTargets() const { return m_RandomWriteTargets; }

private:
    void CreateShellBackBuffer(int width, int height);
    // The device's own back buffer takes the screen size on first use (FramebufferOf,
    // ApplyPendingTarget).
    void GiveOwnBackBufferItsStorage();
    // The shell's framebuffer of the pair, 0 when none was registered.
    uint32_t ShellFramebufferOf(const RenderSurfaceRef* color, const RenderSurfaceRef* depth) const;
    void DestroyShellBackBuffer();
    void ApplyBlendState(const GlBlendState& state);
    void ApplyRasterState(const DeviceRasterState& state);
    void ApplyFrontFace();
    void ApplyViewportAndScissor();
    void ClearAttachments(uint32_t glMask, const ColorRGBAf& color, float depth, uint32_t stencil);
    void ForceWriteMasksForClear(uint32_t glMask);
    void ClearDiscardedAttachments();
    uint32_t FramebufferOf(RenderSurfaceRef* surface);
    // The grab's steps (GfxDeviceGLESReadback.cpp).
    bool NeedsResolve(const GlRenderSurface& source) const;
    GlFormat GrabSourceFormat(const GlRenderSurface& source) const;
    bool CanCopyColor(GlFormat from, GlFormat to) const;
    void CopyIntoGrabTexture(const GlRenderSurface& source, GlRenderSurface& destination, const GlRect& rect);
    GlRenderSurface ResolveForRead(const GlRenderSurface& multisampled);
    void ReleaseResolvedForRead(GlRenderSurface& resolved);
    bool IsPendingSurface(const RenderSurfaceRef* surface) const;
    void SetBackBufferAsPendingTarget(uint8_t loadAction);
    GlTextureRecord& TextureForUpload(GpuTextureId id, int dimension);
    void SendBuiltinMatrices(uint32_t dirtyBits);
    void DrawRange(const DrawBuffersRange& range, GfxBuffer* indexBuffer, bool baseVertexInAttributes);
    void SetCurrentProgram(GlslGpuProgramGLES* program, const GpuProgramParameters* parameters);
    static void IssueMemoryBarrier(uint32_t barrierBits, void* device);
    GlComputeBuffer* FindComputeBuffer(ComputeBufferId id);
    void DestroyAllComputeBuffers();
    // Binds a texture as an image and stamps it as written.
    void BindComputeImage(GpuTextureId textureId, uint32_t unit);
    void BindStorageBuffer(const ComputeBufferBinding& binding, bool used, bool written);
    // Moves the buffer's counter into its slot of the shared atomic-counter buffer (the slot's
    // previous holder copied back first) and binds the shared buffer.
    void BindCounter(ComputeBufferId id, GlComputeBuffer& record, int32_t counterBinding, int32_t counterOffset);
    void CopyBufferBytes(DataBufferGLES& source, int32_t sourceOffset, DataBufferGLES& destination, int32_t destinationOffset,
                         int32_t size);
    // Before a draw: the random-write targets at their indices.
    void BindRandomWriteTargets();

    GlApi m_Api;
    GlContextRecord& CurrentContext() { return m_Contexts.Current().record; }
    GlFramebufferCache& CurrentFramebuffers() { return m_Contexts.Current().framebuffers; }
    // The current context's vertex array object, made the first time the context is current.
    void EnsureContextVertexArray();

    GlContextTable m_Contexts;
    ConstantBufferSet m_ConstantBuffers;
    VertexDeclarationCacheGLES m_VertexDeclarations;
    GlslGpuProgramGLES* m_CurrentProgram = nullptr;
    const GpuProgramParameters* m_CurrentParameters = nullptr;
    bool m_LoggedGeometryTopology = false;
    uint32_t m_BackBufferRenderbuffers[2] = {};
    bool m_OwnBackBufferStoragePending = false;
    std::map<std::pair<const RenderSurfaceRef*, const RenderSurfaceRef*>, uint32_t> m_ShellFramebuffers;

    GlStateObjectSet<BlendStateDescriptor, GlBlendState> m_BlendStates;
    GlStateObjectSet<DepthStateDescriptor, DeviceDepthState> m_DepthStates;
    GlStateObjectSet<StencilStateDescriptor, GlStencilState> m_StencilStates;
    GlStateObjectSet<RasterStateDescriptor, DeviceRasterState> m_RasterStates;
    const GlBlendState* m_CurrentBlend = nullptr;
    const DeviceDepthState* m_CurrentDepth = nullptr;
    const GlStencilState* m_CurrentStencil = nullptr;
    int32_t m_CurrentStencilReference = 0;
    const DeviceRasterState* m_CurrentRaster = nullptr;
    const DeviceDepthState* m_DefaultDepth = nullptr;
    const GlBlendState* m_DefaultBlend = nullptr;
    bool m_LoggedLogicBlend = false;

    RenderTargetSetup m_PendingTarget;
    bool m_PendingTargetDirty = true;
    GfxRectInt m_Viewport;
    GfxRectInt m_Scissor;
    bool m_ScissorEnabled = false;
    bool m_InvertWinding = false;
    bool m_SRGBWriteRequested = false;
    uint64_t m_PresentedFrameCount = 0;

    std::map<ComputeBufferId, GlComputeBuffer> m_ComputeBuffers;
    std::map<ComputeBufferId, DataBufferGLES*> m_ComputeConstantBuffers;
    DataBufferGLES* m_AtomicCounters = nullptr;
    ComputeBufferId m_AtomicSlotHolders[kAtomicCounterSlots] = {};
    GlRandomWriteTargets m_RandomWriteTargets;
    GlBarrierTracker m_Barriers { &IssueMemoryBarrier, this };
};

// The device for a renderer kind (8, 11 or 17) at the level the shell's rendering API gives; null
// when its Init fails.
GfxDevice* CreateGfxDeviceGLES(GfxRendererKind kind);
// The level Init is given for a renderer kind and the shell's selected rendering API.
GlContextLevel ContextLevelForRenderer(GfxRendererKind kind, int32_t selectedApi);
// The name the start-up line gives a level.
const char* GlContextLevelName(int level, bool forceClamped);
