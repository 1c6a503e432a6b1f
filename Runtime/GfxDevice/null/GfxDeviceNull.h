/*
 * Stands in for a GPU backend by dropping work and remembering only what callers read back, such
 * as the viewport, the scissor and the present count. The constructor installs a small back
 * buffer, and the active surface getters answer with the back buffer whatever targets were set.
 * Creating surfaces reports success so that callers carry on, while screenshots and read-backs
 * report failure because there are no pixels to give. State objects are members of the device, one
 * for each kind, so their pointers last exactly as long as it does.
 */
#pragma once
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/EmptyDynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"

// A device that draws nothing: it answers every slot a backend must implement with the neutral
// result and keeps the frame bracket and present count, so that start-up, the player loop and
// shutdown run their full course without a GPU. A run without graphics (-nographics, a dedicated
// server) renders through it, and tests of the layers above the device stand it in for a GPU.
class GfxDeviceNull : public GfxThreadableDevice
{
public:
    explicit GfxDeviceNull(GfxRendererKind kind = kGfxRendererNone)
    {
        // The kind is only a label: a caller can make the device report another renderer, but
        // nothing in this class behaves differently for it.
        m_Renderer = kind;
        RenderSurfaceRef color = MakeBackBufferRecord(true);
        RenderSurfaceRef depth = MakeBackBufferRecord(false);
        SetBackBufferColorDepthSurface(&color, &depth);
    }
    ~GfxDeviceNull() override
    {
        // Done here and not left to a base destructor, because by then virtual calls no longer
        // reach this class's overrides.
        ReleaseDeviceResources();
        DestroyDynamicVBO();
    }

    // The back buffer's size: the screen cameras see.
    void SetScreenSize(int width, int height)
    {
        RenderSurfaceRef color = MakeBackBufferRecord(true);
        color.width = width;
        color.height = height;
        // Copied after the size is written, so the colour and depth surfaces cannot disagree; only
        // the kind differs.
        RenderSurfaceRef depth = color;
        depth.isColor = 0;
        SetBackBufferColorDepthSurface(&color, &depth);
    }

    void Clear(uint32_t, const ColorRGBAf&, float, uint32_t) override {}
    const DeviceBlendState* CreateBlendState(const BlendStateDescriptor& descriptor) override
    {
        // The same object is returned for every descriptor, and a later call rewrites what earlier
        // pointers show. That is enough for callers that only hand the state back to
        // SetBlendState, which ignores it, but a pointer cannot tell two blend states apart. The
        // depth, stencil and raster states work the same way.
        m_BlendState.descriptor = descriptor;
        return &m_BlendState;
    }
    const DeviceDepthState* CreateDepthState(const DepthStateDescriptor& descriptor) override
    {
        m_DepthState.descriptor = descriptor;
        return &m_DepthState;
    }
    const DeviceStencilState* CreateStencilState(const StencilStateDescriptor& descriptor) override
    {
        m_StencilState.descriptor = descriptor;
        return &m_StencilState;
    }
    const DeviceRasterState* CreateRasterState(const RasterStateDescriptor& descriptor) override
    {
        m_RasterState.descriptor = descriptor;
        return &m_RasterState;
    }
    void SetBlendState(const DeviceBlendState*) override {}
    void SetRasterState(const DeviceRasterState*) override {}
    void SetDepthState(const DeviceDepthState*) override {}
    void SetStencilState(const DeviceStencilState*, int32_t) override {}
    void SetSRGBWrite(bool) override {}
    bool GetSRGBWrite() override { return false; }
    void SetUserBackfaceMode(bool inverted) override { m_UserBackfaceMode = inverted; }
    void SetForceCullMode(int32_t mode) override { m_ForceCullMode = mode; }
    void SetWireframe(bool) override {}
    bool GetWireframe() const override { return false; }
    void SetInvertWinding(bool) override {}
    void SetViewport(const GfxRectInt& rect) override { m_Viewport = rect; }
    GfxRectInt GetViewport() const override { return m_Viewport; }
    void SetScissorRect(const GfxRectInt& rect) override
    {
        // Setting a rectangle also turns the scissor on. DisableScissor clears only the flag, so
        // GetScissorRect still answers the last rectangle afterwards.
        m_Scissor = rect;
        m_ScissorEnabled = true;
    }
    void DisableScissor() override { m_ScissorEnabled = false; }
    bool IsScissorEnabled() const override { return m_ScissorEnabled; }
    GfxRectInt GetScissorRect() const override { return m_Scissor; }
    void SetTextures(ShaderStage, int32_t, const GfxTextureBinding*) override {}
    void SetTextureParams(GpuTextureId, TextureDimension, int32_t, int32_t, int32_t, float, bool, int32_t, int32_t) override {}
    void SetShaderPropertiesCopied(const ShaderPropertySheet&) override {}
    bool IsShaderStageActive(ShaderStage) const override { return false; }
    void DestroyShaderProgramData(ShaderProgramData*) override {}
    void SetRenderTargets(const RenderTargetSetup&) override {}
    void ResolveColorSurface(RenderSurfaceRef*, RenderSurfaceRef*) override {}
    void DiscardContents(RenderSurfaceRef**) override {}
    // SetRenderTargets keeps nothing, so the index is ignored and the back buffer is always the
    // active target; the count of 1 below agrees with that.
    RenderSurfaceRef* GetActiveRenderColorSurface(int32_t) override { return GetBackBufferColorSurface(); }
    RenderSurfaceRef* GetActiveRenderDepthSurface() override { return GetBackBufferDepthSurface(); }
    int32_t GetActiveRenderSurfaceCount() override { return 1; }
    // No backend fields follow the common record, so the plain size serves both colour and depth
    // surfaces.
    size_t GetRenderSurfaceRecordSize(bool) const override { return sizeof(RenderSurfaceRef); }
    // Succeeds without allocating anything, which is why destroying a surface has nothing to undo.
    bool CreateColorSurfacePlatform(RenderSurfaceRef*, int32_t) override { return true; }
    bool CreateDepthSurfacePlatform(RenderSurfaceRef*, int32_t) override { return true; }
    void DestroyRenderSurfacePlatform(RenderSurfaceRef*) override {}
    void SetSurfaceUsageHint(RenderSurfaceRef*, int32_t, int32_t) override {}
    // The pixel pointer is never read, here or in the other uploads, so its contents and size do
    // not matter.
    void UploadTexture2D(GpuTextureId, TextureDimension, const uint8_t*, size_t, int32_t, int32_t, int32_t, int32_t, uint32_t,
                         int32_t) override
    {
    }
    void UploadTextureSubData2D(GpuTextureId, const uint8_t*, size_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                int32_t) override
    {
    }
    void UploadTextureCube(GpuTextureId, const uint8_t*, size_t, int32_t, int32_t, int32_t, uint32_t, int32_t) override {}
    void UploadTexture3D(GpuTextureId, const uint8_t*, size_t, int32_t, int32_t, int32_t, int32_t, int32_t, uint32_t) override {}
    void DeleteTexture(GpuTextureId) override {}
    bool IsFramebufferFetchSupported() const override { return false; }
    void BeginFrame() override { m_InsideFrame = true; }
    void EndFrame() override { m_InsideFrame = false; }
    // Counts each call, whether or not a frame is open, so tests can check how often the layers
    // above present.
    void PresentToScreen() override { ++m_PresentedFrameCount; }
    bool IsValidState() override { return true; }
    void Finish() override {}
    // The buffer is left untouched, so a caller must heed the false result before reading it. The
    // same goes for the image view of ReadbackImage.
    bool CaptureScreenshot(int32_t, int32_t, int32_t, int32_t, uint8_t*) override { return false; }
    bool ReadbackImage(PixelImageView&, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override { return false; }
    void GrabIntoRenderTexture(RenderSurfaceRef*, int32_t, int32_t, int32_t, int32_t) override {}
    void BeforeDrawCall() override {}
    void RecreateDeviceResources() override {}
    // An object and not null, so that code drawing dynamic geometry has something to call.
    DynamicVBO* CreateDynamicVBO() override { return QUORL_NEW(EmptyDynamicVBO, kMemGfxDevice); }
    void SetShadersThreadable(GpuProgram*, const GpuProgramParameters*, const uint8_t*) override {}

    uint64_t GetPresentedFrameCount() const { return m_PresentedFrameCount; }

private:
    // A back buffer of the size the statistics assume until the shell says otherwise.
    static RenderSurfaceRef MakeBackBufferRecord(bool isColor)
    {
        // Value-initialised, so the fields not set below do not hold leftover stack bytes.
        RenderSurfaceRef record{};
        record.width = 64;
        record.height = 64;
        record.depth = 1;
        record.samples = 1;
        record.dimension = kTexDim2D;
        record.isColor = isColor ? 1 : 0;
        return record;
    }

    GfxRectInt m_Viewport;
    GfxRectInt m_Scissor;
    bool m_ScissorEnabled = false;
    uint64_t m_PresentedFrameCount = 0;
    DeviceBlendState m_BlendState;
    DeviceDepthState m_DepthState;
    DeviceStencilState m_StencilState;
    DeviceRasterState m_RasterState;
};
