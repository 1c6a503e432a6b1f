/*
 * Runs the frames, render targets and passes of the Metal device. Choosing targets only records
 * them; the encoder is opened late, by Clear or EnsurePassOpen, so that a leading clear can become
 * the pass's load action. EndCurrentPass closes it before the command buffer is committed.
 * Commands gather in one command buffer, whose completion handler stores its frame number; the
 * constant ring compares that number with its own stamps to learn which buffers the GPU has
 * finished with. Presenting starts the next frame at once, so a command buffer and targets exist
 * before BeginFrame is called.
 */
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/metal/MetalPluginInterface.h"
#include "Runtime/GfxDevice/metal/MetalTextureFormats.h"

#include <algorithm>
#include <cctype>

#include "Platform/GLES/GlesShellBridge.h"
#include "Platform/Metal/MetalShellBridge.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/FlipRectVertically.h"
#include "Runtime/GfxDevice/GenericDynamicVBO.h"
#include "Runtime/GfxDevice/GfxDeviceHostFacts.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/NativePlugins.h"

namespace
{
const InitCleanupRegistration s_MetalInterfaceRegistration([](void*) { RegisterMetalInterface(); }, nullptr, 0);

// Headless, the back buffer has the shell's screen size, as the OpenGL ES device's has.
constexpr int32_t kMetalDefaultBackBufferWidth = kGlesHeadlessScreenWidth;
constexpr int32_t kMetalDefaultBackBufferHeight = kGlesHeadlessScreenHeight;

bool MetalNameMentionsA7(const std::string& name)
{
    std::string lower(name);
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower.find("a7") != std::string::npos;
}
}

// Rounds the memory size up to a power of two and takes a quarter: 1000 MB rounds to 1024 and
// gives 256, while 1025 rounds to 2048 and gives 512. The 64-bit counter keeps the shift from
// overflowing for any 32-bit input. Zero or a negative size gives 0, since 1 / 4 is an integer
// division.
float MetalVideoMemoryEstimateMB(int32_t physicalMemoryMB)
{
    int64_t power = 1;
    while (power < physicalMemoryMB)
        power <<= 1;
    return float(power / 4);
}

// Writes only the fields and format entries named here; texture formats outside the three groups
// below keep the value they already had. The device is asked just for its name, sample counts and
// feature set, and the rest are fixed values.
void FillMetalCapabilities(DeviceCapabilities& caps, const MTLDevice& device)
{
    caps.rendererName = device.name();
    caps.vendorName = "Apple";
    caps.versionName = "Metal";
    caps.driverVersionName = "Metal";
    caps.shaderLevel = 30;
    caps.maxTextureSize = caps.maxCubeMapSize = caps.maxRenderBufferSize = 4096;
    caps.maxTextureArrayLayers = 2048;
    caps.maxAnisotropy = 16;
    caps.hasAnisoFilter = true;
    caps.maxTextureUnits = 16;
    caps.maxRenderTargets = 4;
    caps.hasMultisampledRenderbuffers = caps.hasMultisampledRenderToTexture = true;
    caps.has3DTexture = caps.has2DArrayTexture = caps.hasDepthTexture = caps.hasDepthStencilTexture = true;
    caps.hasRenderToTexture = caps.hasStencil = caps.hasShadowSamplers = true;
    caps.npotSupport = caps.npotRenderTargets = 2;
    caps.hasTextureMaxLevel = caps.hasVertexHalfFloat = caps.hasBlendMinMax = true;
    caps.hasTimerQuery = false;
    caps.hasTransformFeedback = false;
    caps.isNotEs20Level = true;
    caps.usesGLClipSpace = false;
    caps.videoMemoryMB = MetalVideoMemoryEstimateMB(GetGfxDeviceHostFacts().GetPhysicalMemoryMB());
    int32_t samples = 0;
    // The selector is tested first because calling a method that an Objective-C object lacks
    // raises an exception.
    const bool asks = device.respondsToSelector("supportsTextureSampleCount:");
    for (int32_t count : {2, 4, 8})
        if (!asks || device.supportsTextureSampleCount(uint64_t(count)))
            samples |= 1 << count;
    for (int32_t& mask : caps.msaaSampleMasks)
        mask = samples;
    // Both tests must pass: a device whose name contains "a7" in either case is refused before its
    // feature set is asked for. All twelve formats of the loop share the one answer.
    const bool astc = !MetalNameMentionsA7(device.name()) && device.supportsFeatureSet(MTLFeatureSet_iOS_GPUFamily2_v1);
    for (int format = 48; format <= 59; ++format)
        caps.textureFormatSupported[format] = astc;
    for (int format : {14, 30, 31, 32, 33, 41, 42, 43, 44, 45, 46, 47, 15, 16, 17, 18, 19, 20})
        caps.textureFormatSupported[format] = true;
    for (int format : {9, 10, 11, 12})
        caps.textureFormatSupported[format] = false;
    // Derived from the format conversion itself, so a render texture format counts as supported
    // exactly when it has a Metal pixel format. The two assignments after the loop have to follow
    // it, because they replace its result.
    for (int format = 0; format < kRenderTextureFormatCount; ++format)
        caps.renderTextureFormatSupported[format] = MetalRenderTextureFormatOf(format, false) != MTLPixelFormatInvalid;
    // Depth and shadow-map render textures have no colour texture: their depth surface is the
    // texture shaders read (shadow maps through comparing samplers).
    caps.renderTextureFormatSupported[kRTFormatDepth] = caps.hasDepthTexture;
    caps.renderTextureFormatSupported[kRTFormatShadowMap] = caps.hasShadowSamplers;
}

// Returns null when neither the shell nor the system provides a Metal device, so the caller has to
// be ready for that. The global capabilities are filled before the device object is constructed.
GfxDevice* CreateGfxDeviceMetal()
{
    // The headless size is the starting value; the shell receives pointers to both numbers and can
    // replace them.
    int32_t width = kMetalDefaultBackBufferWidth;
    int32_t height = kMetalDefaultBackBufferHeight;
    // The shell's device when it made one (its main display renders with it), else one of our own.
    MTLRef<MTLDevice> device = MetalShellInitRendering(&width, &height);
    if (!device)
        device = MTLRef<MTLDevice>::Adopt(MTLCreateSystemDefaultDevice());
    PrintConsole("Init: screen size %ux%u\n", unsigned(width), unsigned(height));
    if (!device)
        return nullptr;
    device->MakeCurrent();
    DeviceCapabilities& caps = GetDeviceCapabilities();
    FillMetalCapabilities(caps, *device);
    PrintConsole("Initializing Metal device caps: %s\n", device->name().c_str());
    return QUORL_NEW(GfxDeviceMetal, kMemGfxDevice, device.get(), width, height);
}

// The order of the steps matters: the back buffer surfaces must exist before the first frame
// starts, because StartFrameOnBackBuffer writes to both records and makes them the active targets.
GfxDeviceMetal::GfxDeviceMetal(MTLDevice* device, int32_t backBufferWidth, int32_t backBufferHeight) : m_Device(device)
{
    m_IsThreadable = true;
    m_Renderer = kGfxRendererMetal;
    m_Queue = MTLRef<MTLCommandQueue>::Adopt(m_Device->newCommandQueue());
    const float ones[] = {1, 1, 1, 1};
    m_DefaultAttribute = MTLRef<MTLBuffer>::Adopt(m_Device->newBufferWithBytes(ones, sizeof(ones), MTLResourceStorageModeShared));
    CreateBackBuffer(backBufferWidth, backBufferHeight);
    m_Ring.Advance(*m_Device, m_FrameNumber.load(), m_LastCompletedFrame.load());
    // The queue autoreleases the first frame's command buffer. Construction runs on the thread
    // that starts the device, outside any command's pool (and that thread may have none at all,
    // which would keep the buffer's autoreleased reference for ever): it drains a pool of its own.
    RunInAutoreleasePool([this] { StartFrameOnBackBuffer(nullptr, nullptr); });
    GfxDevice::ResetCachedState();
    ResetCachedState();
    ResetFrameStats();
    // Sent last, so that plugins hear of the device once its queue, back buffer and first frame
    // are in place.
    NotifyGraphicsDeviceEvent(nullptr, m_Renderer, kGfxDeviceEventInitialize);
}

// Plugins are told first, while everything still exists. Then the open pass is ended and the
// command buffer is committed and waited for, and only after that are pools, pipelines and
// surfaces released, since the GPU may read them until the wait returns.
GfxDeviceMetal::~GfxDeviceMetal()
{
    NotifyGraphicsDeviceEvent(nullptr, m_Renderer, kGfxDeviceEventShutdown);
    m_Device->MakeCurrent();
    EndCurrentPass();
    if (m_CommandBuffer)
        CommitAndWait();
    ReleaseDeviceResources();
    DestroyDynamicVBO();
    // Has to happen here: the cache's own destructor frees only its maps, not the declarations
    // they point to.
    m_Declarations.Clear();
    m_Ring.Release();
    m_Samplers.clear();
    m_Textures.clear();
    m_Pipelines.clear();
    m_ClearPipelines.clear();
    for (RenderSurfaceRef* record : {m_BackBufferColor, m_BackBufferDepth})
    {
        auto* surface = static_cast<RenderSurfaceMetal*>(record);
        surface->texture.Reset();
        surface->secondTexture.Reset();
        FreeRenderSurfaceRecord(record);
    }
    m_BackBufferColor = m_BackBufferDepth = nullptr;
}

// Makes one colour and one depth record of the same size, both single-sampled. They serve until
// UseShellBackBuffer passes on surfaces from the shell.
void GfxDeviceMetal::CreateBackBuffer(int32_t width, int32_t height)
{
    for (bool color : {true, false})
    {
        auto* surface = static_cast<RenderSurfaceMetal*>(AllocRenderSurfaceRecord(color));
        surface->width = width;
        surface->height = height;
        surface->depth = 1;
        surface->samples = 1;
        surface->dimension = kTexDim2D;
        surface->isBackBuffer = 1;
        // Read back by ColorTargetHasScreenOrigin, which makes viewport and scissor rectangles
        // flip and selects the edge rule while this surface is the colour target.
        surface->screenOrigin = 1;
        if (color)
        {
            CreateColorSurfacePlatform(surface, 0);
            m_BackBufferColor = surface;
        }
        else
        {
            CreateDepthSurfacePlatform(surface, 2);
            m_BackBufferDepth = surface;
        }
    }
}

void GfxDeviceMetal::AcquireThreadOwnership()
{
    m_Device->MakeCurrent();
}

void GfxDeviceMetal::ReleaseThreadOwnership()
{
    m_Device->ReleaseCurrent();
}

// Does nothing while a command buffer is held, so it can be called before any encoding.
void GfxDeviceMetal::EnsureCommandBuffer()
{
    if (m_CommandBuffer)
        return;
    // The shell's queue is preferred over the device's own whenever there is one. The buffer comes
    // back autoreleased, so it is assigned and not adopted, unlike the results of the "new"
    // methods.
    MTLCommandQueue* shellQueue = MetalShellCommandQueue();
    m_CommandBuffer = (shellQueue != nullptr ? shellQueue : m_Queue.get())->commandBuffer();
}

// Leaves m_CommandBuffer empty, so EnsureCommandBuffer has to run before more is encoded. The pass
// must have ended already: Metal does not allow a commit while an encoder is open.
void GfxDeviceMetal::TakeAndCommitCommandBuffer()
{
    MTLRef<MTLCommandBuffer> buffer = std::move(m_CommandBuffer);
    m_CommandBuffer.Reset();
    if (!buffer)
        return;
    const int32_t frame = m_FrameNumber.load();
    std::atomic<int32_t>* lastCompleted = &m_LastCompletedFrame;
    // Metal calls the handler on a thread of its own, which is why the completed frame is atomic.
    // The frame number is captured by value because m_FrameNumber may have moved on by then. The
    // pointer leads into this device, so the device has to outlive the handler.
    buffer->addCompletedHandler([frame, lastCompleted](MTLCommandBuffer*) { lastCompleted->store(frame); });
    buffer->commit();
}

void GfxDeviceMetal::CommitAndWait()
{
    // A second reference is taken first, since the commit empties the member and there would be
    // nothing left to wait on.
    MTLRef<MTLCommandBuffer> buffer = m_CommandBuffer;
    TakeAndCommitCommandBuffer();
    if (buffer)
        buffer->waitUntilCompleted();
}

void GfxDeviceMetal::StartFrameOnBackBuffer(RenderSurfaceRef* color, RenderSurfaceRef* depth)
{
    // The shell may start a frame on a new back buffer while a pass is open (a surface made again
    // after the start's shader warm-up): that pass ends first, or its encoder stays open for ever.
    EndCurrentPass();
    // Counted up before the ring advances, so that the ring stamps its buffer with the new frame's
    // number.
    m_FrameNumber.fetch_add(1, std::memory_order_seq_cst);
    EnsureCommandBuffer();
    // Comes before the setup is filled, because it can change which surfaces the two back buffer
    // members point to.
    UseShellBackBuffer(color, depth);
    m_BackBufferColor->loadAction = 1;
    m_BackBufferDepth->loadAction = 1;
    RenderTargetSetup setup;
    setup.color[0] = m_BackBufferColor;
    setup.depth = m_BackBufferDepth;
    setup.colorCount = 1;
    setup.colorLoadAction[0] = 1;
    setup.depthLoadAction = 1;
    MakeTargetsActive(setup);
    m_Ring.Advance(*m_Device, m_FrameNumber.load(), m_LastCompletedFrame.load());
}

// Both surfaces are needed: if either is null, the present back buffer stays.
void GfxDeviceMetal::UseShellBackBuffer(RenderSurfaceRef* color, RenderSurfaceRef* depth)
{
    if (color == nullptr || depth == nullptr)
        return;
    // The main device may hand out wrapped handles, so they are turned into the real surfaces
    // first. Before a main device exists, the handle is taken as it is.
    const auto realOf = [](RenderSurfaceRef* handle) { return HasMainGfxDevice() ? GetMainGfxDevice().UnwrapRenderSurface(handle) : handle; };
    SetBackBufferColorDepthSurface(realOf(color), realOf(depth));
}

void GfxDeviceMetal::BeginFrame()
{
    // Only the first BeginFrame after the frame number changed asks the shell for drawables.
    // Further calls within the same frame merely mark the frame as entered and make sure of a
    // command buffer.
    if (m_FrameNumber.load() != m_LastSeenFrame)
    {
        // The displays take this frame's drawables; the back buffer follows the main display's.
        MetalShellStartFrameRendering();
        UseShellBackBuffer(MetalShellMainDisplayColorSurface(), MetalShellMainDisplayDepthSurface());
        m_LastSeenFrame = m_FrameNumber.load();
    }
    m_InsideFrame = true;
    EnsureCommandBuffer();
}

void GfxDeviceMetal::EndFrame()
{
    m_InsideFrame = false;
}

// The pass ends first so that no encoder is open when the shell presents and the buffer is
// committed. The commit comes before the next frame starts: it reads m_FrameNumber, which
// StartFrameOnBackBuffer increases, and so reports the frame just recorded.
void GfxDeviceMetal::PresentToScreen()
{
    EndCurrentPass();
    MetalShellPresent();
    ResetCachedState();
    MetalShellEndFrameRendering();
    TakeAndCommitCommandBuffer();
    StartFrameOnBackBuffer(MetalShellMainDisplayColorSurface(), MetalShellMainDisplayDepthSurface());
}

// Commits nothing; the commands stay in the command buffer until PresentToScreen or Finish.
void GfxDeviceMetal::Flush()
{
    EndCurrentPass();
    // Needed in addition to EndCurrentPass, which returns early when targets were chosen but no
    // pass was opened and leaves that state in place.
    m_PassState = kPassNone;
}

// Blocks until the GPU has run everything recorded so far, then takes a new command buffer so that
// recording can go on within the same frame.
void GfxDeviceMetal::Finish()
{
    EndCurrentPass();
    CommitAndWait();
    EnsureCommandBuffer();
}

RenderSurfaceRef* GfxDeviceMetal::GetActiveRenderColorSurface(int32_t index)
{
    return index >= 0 && index < kMaxColorRenderTargets ? m_ActiveSetup.color[index] : nullptr;
}

void GfxDeviceMetal::DiscardContents(RenderSurfaceRef** surfaceSlot)
{
    if (surfaceSlot != nullptr && *surfaceSlot != nullptr)
        (*surfaceSlot)->loadAction = kSurfaceLoadDontCare;
}

// Copies no pixels. A multisampled pass already resolves into the source's secondTexture when it
// ends, so the destination just takes a reference to that texture. Without a secondTexture, or
// with a null surface, nothing happens.
void GfxDeviceMetal::ResolveColorSurface(RenderSurfaceRef* source, RenderSurfaceRef* destination)
{
    auto* from = static_cast<RenderSurfaceMetal*>(source);
    auto* to = static_cast<RenderSurfaceMetal*>(destination);
    if (from == nullptr || to == nullptr || !from->secondTexture)
        return;
    to->texture = from->secondTexture;
    // The texture table keeps its own reference per id, so it has to be updated too or lookups by
    // id would still find the old texture. Id 0 has no entry.
    if (to->textureId != 0)
        m_Textures[to->textureId].texture = to->texture;
}

void GfxDeviceMetal::SetRenderTargets(const RenderTargetSetup& setup)
{
    const bool same = std::equal(std::begin(setup.color), std::end(setup.color), std::begin(m_ActiveSetup.color)) &&
                      setup.depth == m_ActiveSetup.depth && setup.colorCount == m_ActiveSetup.colorCount &&
                      setup.mipLevel == m_ActiveSetup.mipLevel && setup.cubeFace == m_ActiveSetup.cubeFace &&
                      setup.depthSlice == m_ActiveSetup.depthSlice;
    if (!same)
        SetRenderTargetsImmediate(setup);
}

// EndCurrentPass must come before MakeTargetsActive: it generates mipmaps for the old colour
// target and then points the active setup back at the back buffer, which would overwrite a new
// setup stored earlier.
void GfxDeviceMetal::SetRenderTargetsImmediate(const RenderTargetSetup& setup)
{
    ++m_Stats.renderTargetChanges;
    ResetCachedState();
    EndCurrentPass();
    MakeTargetsActive(setup);
}

// Records the targets without opening an encoder. In the kPassTargetsChosen state a following
// Clear can still be folded into the start of the pass.
void GfxDeviceMetal::MakeTargetsActive(const RenderTargetSetup& setup)
{
    m_ActiveSetup = setup;
    m_PassState = kPassTargetsChosen;
    // A depth-only setup takes its size from the depth surface. The size follows the mip level and
    // never drops below 1: a width of 1000 at level 4 gives 62, and 512 at level 10 gives 1. With
    // no surface at all the rectangles are empty.
    const RenderSurfaceRef* color = setup.color[0] != nullptr ? setup.color[0] : setup.depth;
    const int32_t width = color != nullptr ? std::max(1, color->width >> setup.mipLevel) : 0;
    const int32_t height = color != nullptr ? std::max(1, color->height >> setup.mipLevel) : 0;
    // No flip is needed here, since a rectangle covering the full target is its own mirror image.
    m_StoredViewport = m_StoredScissor = m_Viewport = m_Scissor = GfxRectInt {0, 0, width, height};
}

GfxRectInt FlipRectForScreenOrigin(const GfxRectInt& rect, int32_t targetHeight)
{
    GfxRectInt flipped = rect;
    FlipRectVertically(flipped, targetHeight);
    return flipped;
}

bool GfxDeviceMetal::ColorTargetHasScreenOrigin() const
{
    const auto* color = static_cast<const RenderSurfaceMetal*>(m_ActiveSetup.color[0]);
    return color != nullptr && color->screenOrigin;
}

GfxRectInt GfxDeviceMetal::FlipForScreenOrigin(const GfxRectInt& rect) const
{
    // The height may be read without a null check because ColorTargetHasScreenOrigin is false when
    // there is no first colour surface.
    return ColorTargetHasScreenOrigin() ? FlipRectForScreenOrigin(rect, m_ActiveSetup.color[0]->height) : rect;
}

void GfxDeviceMetal::ApplyViewportAndScissor()
{
    // Without an encoder the rectangles simply wait in m_Viewport and m_Scissor; BeginPass calls
    // this again once it has one.
    if (!m_Encoder)
        return;
    m_Encoder->setViewport(MTLViewport {double(m_Viewport.x), double(m_Viewport.y), double(m_Viewport.width), double(m_Viewport.height), 0, 1});
    // Metal takes unsigned values, so a negative number is raised to 0 first; cast directly, -1
    // would become an enormous coordinate.
    m_Encoder->setScissorRect(MTLScissorRect {uint64_t(std::max(0, m_Scissor.x)), uint64_t(std::max(0, m_Scissor.y)),
                                              uint64_t(std::max(0, m_Scissor.width)), uint64_t(std::max(0, m_Scissor.height))});
}

void GfxDeviceMetal::SetViewport(const GfxRectInt& rect)
{
    // The rectangle is kept twice: as the caller gave it, and as Metal needs it for the present
    // target.
    m_StoredViewport = rect;
    m_Viewport = FlipForScreenOrigin(rect);
    ApplyViewportAndScissor();
}

void GfxDeviceMetal::SetScissorRect(const GfxRectInt& rect)
{
    m_StoredScissor = rect;
    m_Scissor = FlipForScreenOrigin(rect);
    ApplyViewportAndScissor();
}

void GfxDeviceMetal::DisableScissor()
{
    const RenderSurfaceRef* color = m_ActiveSetup.color[0];
    m_Scissor = GfxRectInt {0, 0, color != nullptr ? color->width : 0, color != nullptr ? color->height : 0};
    ApplyViewportAndScissor();
}

// Turns the active setup into a render pass and opens its encoder. The clear flags decide the load
// action of each attachment first; without the matching flag, the setup's load action chooses
// between keeping and ignoring the old contents.
void GfxDeviceMetal::BeginPass(uint32_t clearFlags, const ColorRGBAf& color, float depth, uint32_t stencil)
{
    EnsureCommandBuffer();
    const RenderTargetSetup& setup = m_ActiveSetup;
    const RenderSurfaceRef* first = setup.color[0];
    const bool layered = first != nullptr && (first->dimension == kTexDim3D || first->dimension == kTexDim2DArray);
    // Array and volume targets pick their layer by depthSlice, others by cube face. The clamps
    // turn a negative slice into 0 and keep the face within 0 to 5, so an unsigned cast never sees
    // a negative number.
    const uint64_t slice = layered ? uint64_t(std::max(0, setup.depthSlice)) : uint64_t(std::clamp(setup.cubeFace, 0, 5));
    m_LastPass = MTLRef<MTLRenderPassDescriptor>::Adopt(new MTLRenderPassDescriptor);
    MTLRenderPassDescriptor& pass = *m_LastPass;
    for (int32_t i = 0; i < setup.colorCount && i < kMTLMaxColorAttachments; ++i)
    {
        auto* surface = static_cast<RenderSurfaceMetal*>(setup.color[i]);
        if (surface == nullptr || !surface->texture)
            continue;
        MTLRenderPassColorAttachmentDescriptor& attachment = pass.colorAttachments[size_t(i)];
        attachment.texture = surface->texture;
        attachment.slice = slice;
        attachment.depthPlane = slice;
        attachment.level = uint64_t(setup.mipLevel);
        attachment.clearColor = MTLClearColor {color.r, color.g, color.b, color.a};
        attachment.loadAction = (clearFlags & kGfxClearColor) ? MTLLoadActionClear
                                : setup.colorLoadAction[i] == kSurfaceLoadDontCare ? MTLLoadActionDontCare
                                                                                   : MTLLoadActionLoad;
        attachment.storeAction = setup.colorStoreAction[i] == 1 ? MTLStoreActionDontCare : MTLStoreActionStore;
        // Overrides the setup's store action: a multisampled surface is always resolved into its
        // secondTexture, and the samples themselves are not kept.
        if (surface->samples >= 2)
        {
            attachment.storeAction = MTLStoreActionMultisampleResolve;
            attachment.resolveTexture = surface->secondTexture;
        }
    }
    auto* depthSurface = static_cast<RenderSurfaceMetal*>(setup.depth);
    if (depthSurface != nullptr && depthSurface->texture)
    {
        // Multisampled depth is never stored, whatever the setup asks for, as this pass gives it
        // no resolve texture.
        const bool storeNothing = setup.depthStoreAction == 1 || depthSurface->samples >= 2;
        const auto loadFor = [&](uint32_t flag) {
            return (clearFlags & flag) ? MTLLoadActionClear
                   : setup.depthLoadAction == kSurfaceLoadDontCare ? MTLLoadActionDontCare : MTLLoadActionLoad;
        };
        pass.depthAttachment.texture = depthSurface->texture;
        pass.depthAttachment.slice = slice;
        pass.depthAttachment.clearDepth = depth;
        pass.depthAttachment.loadAction = loadFor(kGfxClearDepth);
        pass.depthAttachment.storeAction = storeNothing ? MTLStoreActionDontCare : MTLStoreActionStore;
        // For a depth surface, secondTexture holds the stencil part. It is cleared by its own
        // flag, but shares the depth's load choice and store action.
        if (depthSurface->secondTexture)
        {
            pass.stencilAttachment.texture = depthSurface->secondTexture;
            pass.stencilAttachment.slice = slice;
            pass.stencilAttachment.clearStencil = stencil;
            pass.stencilAttachment.loadAction = loadFor(kGfxClearStencil);
            pass.stencilAttachment.storeAction = pass.depthAttachment.storeAction;
        }
    }
    m_Encoder = m_CommandBuffer->renderCommandEncoderWithDescriptor(&pass);
    // The engine counts a screen's rows from the bottom, as OpenGL ES stores them; Metal stores
    // them from the top. Edges through pixel centres (a GUI drawn at half scale puts them there)
    // then fall on the rows OpenGL ES gives them. Render textures agree already: the engine draws
    // them with the projection flipped.
    m_Encoder->setEdgeTiesOfBottomRowFirstStorage(ColorTargetHasScreenOrigin());
    m_PassState = kPassOpen;
    m_CurrentPipeline = nullptr;
    // A new Metal encoder inherits nothing from the one before, so the remembered pipeline and
    // vertex buffers are forgotten and the dirty flags raised. An offset of -1 matches no real
    // binding.
    m_RasterDirty = m_DepthStencilDirty = m_TexturesDirty = true;
    m_BoundVertexBuffers.fill(nullptr);
    m_BoundVertexOffsets.fill(-1);
    // Brings in rectangles that were set while no encoder was open.
    ApplyViewportAndScissor();
}

// Opens the pass with no clear flags, so the colour, depth and stencil arguments have no effect
// and the setup's load actions apply.
void GfxDeviceMetal::EnsurePassOpen()
{
    if (m_PassState != kPassOpen)
        BeginPass(0, ColorRGBAf(0, 0, 0, 0), 1.0f, 0);
}

// Does nothing unless a pass is open, so callers need not check; targets that were only chosen
// stay chosen.
void GfxDeviceMetal::EndCurrentPass()
{
    if (m_PassState != kPassOpen)
        return;
    m_Encoder->endEncoding();
    m_Encoder.Reset();
    auto* color = static_cast<RenderSurfaceMetal*>(m_ActiveSetup.color[0]);
    // Reads the first colour target of the pass just ended, so it has to run before the active
    // setup is changed below. Both flags must be set: the surface has mip levels and wants them
    // generated.
    if (color != nullptr && color->texture && (color->flags & kSurfaceMetalMipMaps) && (color->flags & kSurfaceMetalGenerateMips))
    {
        // A command buffer allows one open encoder at a time, so the blit can begin only after the
        // render encoder has ended.
        MTLBlitCommandEncoder* blit = m_CommandBuffer->blitCommandEncoder();
        blit->generateMipmapsForTexture(color->texture.get());
        blit->endEncoding();
    }
    m_PassState = kPassNone;
    m_ActiveSetup.color[0] = m_BackBufferColor;
    m_ActiveSetup.depth = m_BackBufferDepth;
    m_ActiveSetup.mipLevel = 0;
    m_StoredViewport = m_StoredScissor = m_Viewport = m_Scissor =
        GfxRectInt {0, 0, m_BackBufferColor->width, m_BackBufferColor->height};
}

void GfxDeviceMetal::Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, uint32_t stencil)
{
    // Nothing has been drawn to these targets yet, so the clear becomes the load action of the
    // pass. Metal applies that to the whole attachment, regardless of viewport and scissor.
    if (m_PassState == kPassTargetsChosen)
    {
        BeginPass(clearFlags, color, depth, stencil);
        return;
    }
    DrawClear(clearFlags, color);
}

DynamicVBO* GfxDeviceMetal::CreateDynamicVBO()
{
    return QUORL_NEW(GenericDynamicVBO, kMemGfxDevice, *this, GenericDynamicVBO::kBufferRing, 1048576u, 65536u);
}
