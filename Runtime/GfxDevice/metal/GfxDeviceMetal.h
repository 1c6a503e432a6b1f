/*
 * Declares the device that turns the engine's draw, state, target, texture and read-back calls
 * into Metal work. State setters record what is wanted, and many raise a dirty flag; DrawBuffers
 * then builds a pipeline key from the records, finds or makes the pipeline, and sends what changed
 * to the encoder. Pipelines, depth-stencil states and samplers sit in maps keyed by their
 * description, and the raw pointers kept as current borrow from such maps. Code that writes to the
 * encoder outside the draw path has to call ResetCachedState afterwards, as DrawClear does, or the
 * next draw skips commands it still needs.
 */
#pragma once
#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include "Platform/Metal/MTLBlitCommandEncoder.h"
#include "Platform/Metal/MTLCommandBuffer.h"
#include "Platform/Metal/MTLDevice.h"
#include "Platform/Metal/MTLLibrary.h"
#include "Platform/Metal/MTLRenderCommandEncoder.h"
#include "Platform/Metal/MTLRenderPipelineState.h"
#include "Platform/Metal/MTLResources.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VertexDeclarationCache.h"
#include "Runtime/GfxDevice/metal/ConstantBufferRingMetal.h"
#include "Runtime/GfxDevice/metal/GpuProgramMetal.h"
#include "Runtime/GfxDevice/metal/MetalKeys.h"
#include "Runtime/GfxDevice/metal/RenderSurfaceMetal.h"

struct DeviceCapabilities;

// Holds its own copy of the layout, so it does not depend on the caller's object staying alive.
// DrawBuffers casts the declaration it is given to this type without a check, and stores its
// address in the pipeline key.
class VertexDeclarationMetal : public VertexDeclaration
{
public:
    explicit VertexDeclarationMetal(const VertexChannelLayout& inLayout) : layout(inLayout) {}
    VertexChannelLayout layout;
};

class VertexDeclarationCacheMetal : public VertexDeclarationCache
{
protected:
    VertexDeclaration* CreateDeclaration(const VertexChannelLayout& layout) override;
    void DestroyDeclaration(VertexDeclaration* declaration) override;
};

// The Metal device over the Metal-shaped layer (Platform/Metal). Its pass life cycle: targets
// chosen (0), pass open (1), no pass (2); the encoder is made lazily by the first draw or clear.
class GfxDeviceMetal : public GfxThreadableDevice
{
public:
    // The values are fixed by hand. The starting state is kPassNone, which is 2 and not zero, so
    // zeroed memory would not mean "no pass".
    enum PassState : int32_t { kPassTargetsChosen = 0, kPassOpen = 1, kPassNone = 2 };

    GfxDeviceMetal(MTLDevice* device, int32_t backBufferWidth, int32_t backBufferHeight);
    ~GfxDeviceMetal() override;

    // Frame and targets.
    void BeginFrame() override;
    void EndFrame() override;
    void PresentToScreen() override;
    // The device reports itself valid at any time, which fits RecreateDeviceResources being empty.
    bool IsValidState() override { return true; }
    void Finish() override;
    void Flush() override;
    void AcquireThreadOwnership() override;
    void ReleaseThreadOwnership() override;
    void SetRenderTargets(const RenderTargetSetup& setup) override;
    // The target change without comparing with the active targets (the shell binds its own).
    void SetRenderTargetsImmediate(const RenderTargetSetup& setup);
    void ResolveColorSurface(RenderSurfaceRef* source, RenderSurfaceRef* destination) override;
    void CopyTextureElement(GpuTextureId source, int32_t sourceElement, int32_t sourceMip, GpuTextureId destination,
                            int32_t destinationElement, int32_t destinationMip) override;
    void CopyTextureRegion(GpuTextureId source, int32_t sourceElement, int32_t sourceMip, int32_t sourceX, int32_t sourceY,
                           int32_t width, int32_t height, GpuTextureId destination, int32_t destinationElement,
                           int32_t destinationMip, int32_t destinationX, int32_t destinationY) override;
    void ResolveDepthIntoTexture(RenderSurfaceRef*, RenderSurfaceRef*) override {}
    void DiscardContents(RenderSurfaceRef** surfaceSlot) override;
    RenderSurfaceRef* GetActiveRenderColorSurface(int32_t index) override;
    // Can be null when the setup has no depth surface; the draw and clear code then uses format 0
    // for depth and stencil.
    RenderSurfaceRef* GetActiveRenderDepthSurface() override { return m_ActiveSetup.depth; }
    int32_t GetActiveRenderSurfaceCount() override { return m_ActiveSetup.colorCount; }
    void SetViewport(const GfxRectInt& rect) override;
    // Gives back the stored rectangle, not m_Viewport, which is kept separately beside it.
    GfxRectInt GetViewport() const override { return m_StoredViewport; }
    void SetScissorRect(const GfxRectInt& rect) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return false; }
    GfxRectInt GetScissorRect() const override { return m_StoredScissor; }
    void Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, uint32_t stencil) override;
    // Only records the flag: no command is sent and no dirty flag is raised.
    void SetSRGBWrite(bool enabled) override { m_SRGBWrite = enabled; }
    bool GetSRGBWrite() override { return m_SRGBWrite; }

    // State.
    void ResetCachedState() override;
    void SetProjectionFlip(bool flipped) override;
    // The four Create functions return pointers that the device owns, so callers must not delete
    // them. Equal descriptors give the same pointer, and the setters below rely on that to notice
    // a change.
    const DeviceBlendState* CreateBlendState(const BlendStateDescriptor& descriptor) override;
    const DeviceDepthState* CreateDepthState(const DepthStateDescriptor& descriptor) override;
    const DeviceStencilState* CreateStencilState(const StencilStateDescriptor& descriptor) override;
    const DeviceRasterState* CreateRasterState(const RasterStateDescriptor& descriptor) override;
    // Needs no dirty flag, unlike the raster, depth and stencil setters: blending is part of the
    // Metal pipeline, and the pointer goes into the key that each draw looks up.
    void SetBlendState(const DeviceBlendState* state) override { m_BlendState = state; }
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    // The reference value travels with the state but is sent by an encoder call of its own, so one
    // state object can serve many references.
    void SetStencilState(const DeviceStencilState* state, int32_t reference) override;
    void SetUserBackfaceMode(bool inverted) override;
    void SetForceCullMode(int32_t mode) override;
    void SetWireframe(bool enabled) override;
    bool GetWireframe() const override { return m_Wireframe; }
    void SetInvertWinding(bool inverted) override;
    void SetGlobalDepthBias(float bias, float slopeBias) override;
    // Draws several ranges from one set of buffers. At most four streams are used, and the channel
    // mask is ignored because the program's own binding says which channels it reads.
    void DrawBuffers(GfxBuffer* indexBuffer, const VertexStreamSource* streams, int32_t streamCount, const DrawBuffersRange* ranges,
                     int32_t rangeCount, VertexDeclaration* declaration, uint32_t channelMask) override;

    // Programs and constants.
    GpuProgram* CreateGpuProgram(int32_t programType, const uint8_t* data, size_t size, GpuProgramParameters& parameters) override;
    void SetShadersThreadable(GpuProgram* program, const GpuProgramParameters* parameters, const uint8_t* parameterValues) override;
    void SetShaderPropertiesCopied(const ShaderPropertySheet& properties) override;
    bool IsShaderStageActive(ShaderStage stage) const override;
    void DestroyShaderProgramData(ShaderProgramData*) override {}
    void DestroyGpuProgram(GpuProgram* program) override;
    void BeforeDrawCall() override;

    // Buffers.
    GfxBuffer* CreateIndexBuffer() override;
    GfxBuffer* CreateVertexBuffer() override;
    void UpdateBuffer(GfxBuffer* buffer, int32_t usage, int32_t mode, uint32_t size, const void* data, uint32_t flags) override;
    void* BeginBufferWrite(GfxBuffer* buffer, uint32_t offset, uint32_t size) override;
    void EndBufferWrite(GfxBuffer* buffer, uint32_t bytesWritten) override;
    void DeleteBuffer(GfxBuffer* buffer) override;
    VertexDeclaration* GetVertexDeclaration(const VertexChannelLayout& layout) override;
    DynamicVBO* CreateDynamicVBO() override;

    // Textures and surfaces.
    void SetTextures(ShaderStage stage, int32_t count, const GfxTextureBinding* bindings) override;
    void SetTextureParams(GpuTextureId textureId, TextureDimension dimension, int32_t filterMode, int32_t wrapMode, int32_t anisoLevel,
                          float mipBias, bool hasMipMap, int32_t colorSpace, int32_t compareMode) override;
    void RegisterNativeTexture(GpuTextureId id, void* nativeTexture) override;
    void UnregisterNativeTexture(GpuTextureId id) override;
    void UploadTexture2D(GpuTextureId id, TextureDimension dimension, const uint8_t* data, size_t dataSize, int32_t width, int32_t height,
                         int32_t format, int32_t mipCount, uint32_t uploadFlags, int32_t colorSpace) override;
    void UploadTextureSubData2D(GpuTextureId id, const uint8_t* data, size_t dataSize, int32_t mipLevel, int32_t x, int32_t y,
                                int32_t width, int32_t height, int32_t format, int32_t colorSpace) override;
    void UploadTextureCube(GpuTextureId id, const uint8_t* data, size_t elementSize, int32_t size, int32_t format, int32_t mipCount,
                           uint32_t uploadFlags, int32_t colorSpace) override;
    void UploadTexture3D(GpuTextureId id, const uint8_t* data, size_t dataSize, int32_t width, int32_t height, int32_t depth,
                         int32_t format, int32_t mipCount, uint32_t uploadFlags) override;
    void UploadTexture2DArray(GpuTextureId id, const uint8_t* data, size_t elementSize, int32_t width, int32_t height, int32_t layerCount,
                              int32_t format, int32_t mipCount, uint32_t uploadFlags, int32_t colorSpace) override;
    void DeleteTexture(GpuTextureId id) override;
    // The same object that GetMetalDevice returns, as an untyped pointer. No reference is added,
    // so the caller borrows it from m_Device.
    void* GetNativeGfxDevice() override { return m_Device.get(); }
    void* GetNativeTexturePointer(GpuTextureId id) override;
    size_t GetRenderSurfaceRecordSize(bool isColor) const override;
    bool CreateColorSurfacePlatform(RenderSurfaceRef* record, int32_t format) override;
    bool CreateDepthSurfacePlatform(RenderSurfaceRef* record, int32_t depthFormat) override;
    void DestroyRenderSurfacePlatform(RenderSurfaceRef* record) override;
    void CopyRenderSurfaceRecord(RenderSurfaceRef* destination, const RenderSurfaceRef* source) override;
    void SetSurfaceUsageHint(RenderSurfaceRef*, int32_t, int32_t) override {}
    bool IsFramebufferFetchSupported() const override { return false; }
    void SetTextureName(GpuTextureId id, const char* name) override;
    void SetRenderSurfaceName(RenderSurfaceRef* surface, const char* name) override;
    void SetBufferName(GfxBuffer* buffer, const char* name) override;
    void SetGpuProgramName(GpuProgram* program, const char* name) override;

    // Read-back.
    bool CaptureScreenshot(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t* destination) override;
    bool ReadbackImage(PixelImageView& image, int32_t x, int32_t y, int32_t width, int32_t height, int32_t destX, int32_t destY) override;
    void GrabIntoRenderTexture(RenderSurfaceRef* surface, int32_t x, int32_t y, int32_t width, int32_t height) override;

    // Nothing to rebuild, in line with IsValidState, which does not report a lost device.
    void RecreateDeviceResources() override {}

    // The device's own entry points (the shell's and the plug-ins').
    // A new frame: frame number, command buffer, the shell's surfaces (when given) as the back
    // buffer and the render target, loading; the next constant buffer.
    void StartFrameOnBackBuffer(RenderSurfaceRef* color, RenderSurfaceRef* depth);
    // The shell's final blit: the pipeline for the target's pixel format (false when it cannot be
    // made), then the texture registered under the id drawn over the whole target.
    bool PrepareFinalBlit(RenderSurfaceRef* target);
    // Relies on the pipeline chosen by PrepareFinalBlit, so call that first for the same target
    // and go on only if it returned true.
    void DrawFinalBlit(GpuTextureId textureId);
    void EndCurrentPass();
    // Borrowed from m_CommandBuffer and null while there is none. Do not keep it across a commit.
    MTLCommandBuffer* CurrentCommandBuffer() const { return m_CommandBuffer.get(); }
    // Null until a pass has made its encoder, so a pass whose targets are merely chosen may not
    // have one yet.
    MTLRenderCommandEncoder* CurrentEncoder() const { return m_Encoder.get(); }
    PassState GetPassState() const { return m_PassState; }
    int32_t GetFrameNumber() const { return m_FrameNumber.load(); }
    // Starts at -1, one below the first frame number 0, so no frame counts as completed at the
    // start.
    int32_t GetLastCompletedFrame() const { return m_LastCompletedFrame.load(); }
    MTLDevice* GetMetalDevice() const { return m_Device.get(); }
    const ConstantBufferRingMetal& GetConstantRing() const { return m_Ring; }
    // Also counts keys whose pipeline could not be made, because PipelineFor stores an empty entry
    // for them.
    size_t GetPipelineCount() const { return m_Pipelines.size(); }
    size_t GetSamplerCount() const { return m_Samplers.size(); }
    MTLTexture* GetTexture(GpuTextureId id) const;
    // The pass descriptor the open (or last) pass began with.
    const MTLRenderPassDescriptor* GetLastPassDescriptor() const { return m_LastPass.get(); }
    // Draws since creation that were clears drawn as quads.
    int32_t GetDrawnClearCount() const { return m_DrawnClears; }

private:
    // Lets the constant ring reach the device's private members, since the two work on the same
    // frame.
    friend class ConstantBufferRingMetal;
    // The sampler is kept as a key and not as an object, so textures with equal settings can share
    // one entry of m_Samplers.
    struct TextureRecord
    {
        MTLRef<MTLTexture> texture;
        MetalSamplerKey sampler;
    };

    void EnsureCommandBuffer();
    void TakeAndCommitCommandBuffer();
    void CommitAndWait();
    // Takes the clear values with it because a clear at the start of a pass can be done by the
    // load actions, with no draw.
    void BeginPass(uint32_t clearFlags, const ColorRGBAf& color, float depth, uint32_t stencil);
    // Has to run before anything uses m_Encoder; DrawClear calls it first for that reason.
    void EnsurePassOpen();
    void ApplyViewportAndScissor();
    bool ColorTargetHasScreenOrigin() const;
    GfxRectInt FlipForScreenOrigin(const GfxRectInt& rect) const;
    void MakeTargetsActive(const RenderTargetSetup& setup);
    // Takes no depth or stencil value: a drawn clear writes the far plane and zero, so a caller
    // wanting other values cannot get them here.
    void DrawClear(uint32_t clearFlags, const ColorRGBAf& color);

    // Returns a pointer borrowed from m_Pipelines, or null when Metal could not make the pipeline
    // for this key.
    MTLRenderPipelineState* PipelineFor(const MetalPipelineKey& key, const VertexChannelLayout& layout,
                                        const VertexChannelBinding& binding);
    MTLDepthStencilState* DepthStencilFor(const MetalDepthStencilKey& key);
    // Needs an open encoder and sends only what differs from the last draw.
    void ApplyEncoderState(MTLRenderPipelineState* pipeline);
    // Texture and sampler units are separate arguments because they can differ; the resend in
    // ApplyEncoderState passes the same number for both.
    void BindTexture(ShaderStage stage, int32_t unit, int32_t samplerUnit, GpuTextureId id);
    MTLSamplerState* SamplerFor(const MetalSamplerKey& key);
    void UploadCommon(GpuTextureId id, int32_t dimension, int32_t format, const uint8_t* data, size_t sliceStride, int32_t width,
                      int32_t height, int32_t depth, int32_t mipCount, int32_t colorSpace);
    void CreateBackBuffer(int32_t width, int32_t height);
    // The back-buffer records take the values and textures of the shell's surface handles.
    void UseShellBackBuffer(RenderSurfaceRef* color, RenderSurfaceRef* depth);
    void ReadSurfacePixels(RenderSurfaceMetal* surface, int32_t x, int32_t y, int32_t width, int32_t height,
                           std::vector<uint8_t>& pixels, int32_t& format);
    void ReadSurfacePixelsFromBottom(RenderSurfaceMetal* surface, const GfxRectInt& rect, std::vector<uint8_t>& pixels, int32_t& format);
    void PrepareReadback();

    // Declared first, so it is destroyed last, after the queue, pipelines and buffers below. Keep
    // it above them.
    MTLRef<MTLDevice> m_Device;
    MTLRef<MTLCommandQueue> m_Queue;
    MTLRef<MTLCommandBuffer> m_CommandBuffer;
    MTLRef<MTLRenderCommandEncoder> m_Encoder;
    MTLRef<MTLRenderPassDescriptor> m_LastPass;
    // The stage of the pass life cycle described above the class.
    PassState m_PassState = kPassNone;
    // Atomic, as is the completed count below, so that both can be read from a thread other than
    // the one that changes them.
    std::atomic<int32_t> m_FrameNumber{0};
    std::atomic<int32_t> m_LastCompletedFrame{-1};
    int32_t m_LastSeenFrame = -1;
    // The targets that draws and clears go to. Their formats and sample count are read from here
    // into the pipeline keys, so a change of targets can lead to another pipeline.
    RenderTargetSetup m_ActiveSetup;
    GfxRectInt m_StoredViewport, m_StoredScissor, m_Viewport, m_Scissor;
    bool m_SRGBWrite = false;

    // Render state.
    std::map<BlendStateDescriptor, std::unique_ptr<DeviceBlendState>> m_BlendStates;
    std::map<DepthStateDescriptor, std::unique_ptr<DeviceDepthState>> m_DepthStates;
    std::map<StencilStateDescriptor, std::unique_ptr<DeviceStencilState>> m_StencilStates;
    std::map<RasterStateDescriptor, std::unique_ptr<DeviceRasterState>> m_RasterStates;
    // These four borrow from the maps above and start null. A null blend state leaves the
    // attachments at their defaults, and a null raster state postpones the raster commands until
    // one is set.
    const DeviceBlendState* m_BlendState = nullptr;
    const DeviceRasterState* m_RasterState = nullptr;
    const DeviceDepthState* m_DepthState = nullptr;
    const DeviceStencilState* m_StencilState = nullptr;
    // ResetCachedState sets this to -1, which no longer matches an ordinary reference, so the next
    // SetStencilState raises the flag.
    int32_t m_CurrentStencilReference = 0;
    // All three start true so that the first draw sends the whole state.
    bool m_RasterDirty = true, m_DepthStencilDirty = true, m_TexturesDirty = true;
    bool m_Wireframe = false, m_WorldFrontFaceFlip = false;
    // What the encoder was last given, compared by address. Null forces the next draw to set its
    // pipeline again.
    MTLRenderPipelineState* m_CurrentPipeline = nullptr;
    // Indexed by Metal buffer index: stream k is kept at k + 1, so streams 0 to 3 fill entries 1
    // to 4. The default attribute at index 5 is not tracked here.
    std::array<MTLBuffer*, 5> m_BoundVertexBuffers{};
    std::array<int64_t, 5> m_BoundVertexOffsets{};
    // The key holds addresses of programs, declarations and blend states, so an entry has meaning
    // only while those objects live.
    std::map<MetalPipelineKey, MTLRef<MTLRenderPipelineState>> m_Pipelines;
    std::map<MetalDepthStencilKey, MTLRef<MTLDepthStencilState>> m_DepthStencilStates;
    // Supplies one four-float value for attributes that the program reads but the mesh lacks. The
    // pipeline steps it as a constant, so 16 bytes are enough for any vertex count.
    MTLRef<MTLBuffer> m_DefaultAttribute;

    // Programs and constants.
    GpuProgramMetal* m_Programs[kPassProgramSlotCount] = {};
    // Runs parallel to m_Programs: entry 1 belongs to the vertex program in slot 1. A null entry
    // means an empty channel binding.
    const GpuProgramParameters* m_Parameters[kPassProgramSlotCount] = {};
    ConstantBufferRingMetal m_Ring;

    // Buffers, textures, samplers.
    VertexDeclarationCacheMetal m_Declarations;
    std::map<MetalSamplerKey, MTLRef<MTLSamplerState>> m_Samplers;
    std::map<GpuTextureId, TextureRecord> m_Textures;
    // The texture id for each stage and unit, kept so that a new or reset encoder can be given
    // them again. Both 0 and -1 mean that nothing is bound.
    int32_t m_BoundTextures[kPassProgramSlotCount][32] = {};

    // Drawn clears.
    std::map<MetalClearPipelineKey, MTLRef<MTLRenderPipelineState>> m_ClearPipelines;
    // Empty until the first drawn clear compiles them.
    MTLRef<MTLFunction> m_ClearVertex, m_ClearFragment;
    int32_t m_DrawnClears = 0;

    // The final blit.
    MTLRef<MTLFunction> m_BlitVertex, m_BlitFragment;
    // Keyed by the pixel format of the target, since a Metal pipeline fits only the attachment
    // format it was made for.
    std::map<uint64_t, MTLRef<MTLRenderPipelineState>> m_BlitPipelines;
    // Borrowed from m_BlitPipelines; PrepareFinalBlit selects it and DrawFinalBlit uses it.
    MTLRenderPipelineState* m_BlitPipeline = nullptr;
    MTLRef<MTLBuffer> m_BlitQuad, m_BlitIndices;
    MTLRef<MTLSamplerState> m_BlitSampler;
};

// The real Metal device, or null when the layer has no device (no OpenGL ES 3.2).
GfxDevice* CreateGfxDeviceMetal();
// Stored values of the viewport rectangle flip on a target with the screen-origin flag.
GfxRectInt FlipRectForScreenOrigin(const GfxRectInt& rect, int32_t targetHeight);
// The video memory estimate: the smallest power of two not below the physical memory, over four.
float MetalVideoMemoryEstimateMB(int32_t physicalMemoryMB);
// Fills the capability record from the layer's device.
void FillMetalCapabilities(DeviceCapabilities& caps, const MTLDevice& device);
