#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

#include "Platform/GLES/GlesShellBridge.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GenericDynamicVBO.h"
#include "Runtime/GfxDevice/GfxDeviceHostFacts.h"
#include "Runtime/GfxDevice/NativePlugins.h"
#include "Runtime/GfxDevice/TextureIdMap.h"
#include "Runtime/GfxDevice/opengles/DataBufferGLES.h"
#include "Runtime/GfxDevice/opengles/GlesBlitResources.h"
#include "Runtime/GfxDevice/opengles/GlHeaders.h"
#include "Runtime/GfxDevice/opengles/GlRenderSurface.h"
#include "Runtime/GfxDevice/opengles/GlTextureTable.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/opengles/TransformFeedbackSkinning.h"

namespace
{
GlesRenderingApi RenderingApiOfLevel(int level)
{
    if (IsDesktopLevel(level))
        return kGlesRenderingApiDesktopCore;
    return level == kGlContextLevelES20 ? kGlesRenderingApiES2 : kGlesRenderingApiES3;
}

GfxRendererKind RendererKindOfLevel(int level, GfxRendererKind unchanged)
{
    if (level == kGlContextLevelES20)
        return kGfxRendererOpenGLES20;
    if (IsEs3Level(level))
        return kGfxRendererOpenGLES3x;
    if (IsDesktopLevel(level))
        return kGfxRendererOpenGLCore;
    return unchanged;
}

const char* const kLevelNames[] = {" <OpenGL>", " <OpenGL ES 2.0>", " <OpenGL ES 3.0>", " <OpenGL ES 3.1>",
                                   " <OpenGL ES 3.1 AEP>", " <OpenGL 2.1 (deprecated)>", " <OpenGL 3.2>",
                                   " <OpenGL 3.3>", " <OpenGL 4.0>", " <OpenGL 4.1>", " <OpenGL 4.2>",
                                   " <OpenGL 4.3>", " <OpenGL 4.4>", " <OpenGL 4.5>"};
const char* const kClampedLevelNames[] = {
    " <OpenGL>", " <OpenGL ES 2.0 (no extensions)>", " <OpenGL ES 3.0 (no extensions)>",
    " <OpenGL ES 3.1 (no extensions)>", " <OpenGL ES 3.1 AEP (no extensions)>", " <OpenGL 2.1 (deprecated)>",
    " <OpenGL 3.2 (no extensions)>", " <OpenGL 3.3 (no extensions)>", " <OpenGL 4.0 (no extensions)>",
    " <OpenGL 4.1 (no extensions)>", " <OpenGL 4.2 (no extensions)>", " <OpenGL 4.3 (no extensions)>",
    " <OpenGL 4.4 (no extensions)>", " <OpenGL 4.5 (no extensions)>"};
static_assert(std::size(kLevelNames) == kGlContextLevelGL45 + 1 && std::size(kClampedLevelNames) == std::size(kLevelNames));

GlRenderSurface DescribeBackBufferSurface(int width, int height, bool isColor, uint32_t renderbuffer, GlFormat format)
{
    GlRenderSurface surface{};
    surface.width = width;
    surface.height = height;
    surface.depth = 1;
    surface.samples = 1;
    surface.dimension = kTexDim2D;
    surface.isColor = isColor ? 1 : 0;
    surface.isBackBuffer = 1;
    surface.renderbuffer = renderbuffer;
    surface.format = format;
    return surface;
}
} // namespace

const char* GlContextLevelName(int level, bool forceClamped)
{
    if (level < 0 || level > kGlContextLevelGL45)
        level = kGlContextLevelNone;
    return forceClamped ? kClampedLevelNames[level] : kLevelNames[level];
}

GlContextLevel ContextLevelForRenderer(GfxRendererKind kind, int32_t selectedApi)
{
    switch (kind)
    {
    case kGfxRendererOpenGLES3x:
        return selectedApi >= 2 && selectedApi <= 5 ? static_cast<GlContextLevel>(selectedApi - 1)
                                                    : kGlContextLevelES31AEP;
    case kGfxRendererOpenGLCore: return kGlContextLevelGL45;
    case kGfxRendererOpenGLES20: return kGlContextLevelES20;
    default: return kGlContextLevelNone;
    }
}

GfxDevice* CreateGfxDeviceGLES(GfxRendererKind kind)
{
    const GlContextLevel level = ContextLevelForRenderer(kind, GetGfxDeviceHostFacts().GetSelectedRenderingApi());
    GfxDeviceGLES* device = QUORL_NEW(GfxDeviceGLES, kMemGfxDevice);
    if (device->Init(level))
        return device;
    QUORL_DELETE(device, kMemGfxDevice);
    return nullptr;
}

GfxDeviceGLES::GfxDeviceGLES()
{
    m_IsThreadable = true;
}

GfxDeviceGLES::~GfxDeviceGLES()
{
    if (m_Contexts.IsEmpty())
        return;
    AcquireThreadOwnership();
    NotifyGraphicsDeviceEvent(nullptr, m_Renderer, kGfxDeviceEventShutdown);
    ReleaseTFSkinPrograms();
    ReleaseDeviceResources();
    // Textures still alive lose their GL side with the context; their records go with it.
    for (GpuTextureId id : GetGlTextureIds())
        DeleteTexture(id);
    DestroyAllComputeBuffers();
    m_ConstantBuffers.Clear();
    m_VertexDeclarations.Clear();
    DestroyDynamicVBO();
    DestroyBufferPool();
    // The master context is current now; the framebuffers of other contexts went with them or go
    // with them, as no context can delete another's.
    m_Contexts.DeleteOrphanedFramebuffers(m_Api);
    CurrentFramebuffers().DeleteAll(m_Api, CurrentContext().defaultFramebuffer);
    GLESReleaseBlitResources();
    if (CurrentContext().vertexArray != 0)
        m_Api.DeleteVertexArray(CurrentContext().vertexArray);
    DestroyShellBackBuffer();
    m_Api.Submit(0);
    if (CurrentGlApi == &m_Api)
        CurrentGlApi = nullptr;
}

bool GfxDeviceGLES::Init(GlContextLevel level)
{
    DeviceCapabilities& caps = GetDeviceCapabilities();
    caps.gles.level = level;
    int width = 0;
    int height = 0;
    const int handle = GLESInitializeMainContext(RenderingApiOfLevel(level), &width, &height);
    if (handle == 0)
    {
        ErrorString("OPENGL: the shell has no graphics context for the device");
        return false;
    }
    m_Renderer = RendererKindOfLevel(level, m_Renderer);
    m_RandomWriteTargets.Clear();
    m_Barriers.Reset();
    CreateTextureIdMap();
    m_Api.Init(level);
    // The shell's context is the first the device knows: the master.
    m_Contexts.MakeCurrent(handle);
    // Whatever a previous device left in the record (its state objects) is not this device's.
    GLESForgetBlitResources();
    EnsureContextVertexArray();
    CreateShellBackBuffer(width, height);
    m_Viewport = GfxRectInt{0, 0, width, height};

    m_Api.DebugMessage("OPENGL LOG: GfxDeviceGLES::Init - CreateMasterGraphicsContext\n");
    const int negotiated = caps.gles.level;
    PrintConsole("OPENGL LOG: Creating OpenGL%s%d.%d graphics device ; Context level %s ; Context handle %d\n",
                 IsEsLevel(negotiated) ? " ES " : " ", caps.gles.glMajorVersion, caps.gles.glMinorVersion,
                 GlContextLevelName(negotiated, caps.gles.forceClamped), handle);

    m_DefaultDepth = CreateDepthState(DepthStateDescriptor{});
    BlendStateDescriptor noColorOutput;
    noColorOutput.colorWriteMask = 0;
    m_DefaultBlend = reinterpret_cast<const GlBlendState*>(CreateBlendState(noColorOutput));
    SetBackBufferAsPendingTarget(0);
    ResetCachedState();
    m_GlobalDepthBias = 0.0f;
    m_GlobalSlopeDepthBias = 0.0f;
    NotifyGraphicsDeviceEvent(nullptr, m_Renderer, kGfxDeviceEventInitialize);
    return true;
}

// The phone's context has no framebuffer of its own: the shell renders into one with colour and
// depth-stencil renderbuffers of the screen size, which presenting shows. Until the shell hands the
// device its own (which it does before its first frame), the device renders into renderbuffers of
// its own. Their storage takes the screen size when first drawn into or read: allocated at once
// (and zeroed by the driver) it would be thrown away unused. Till then it is of one pixel, so that
// the framebuffer is complete for draws that write no pixels (transform feedback).
void GfxDeviceGLES::CreateShellBackBuffer(int width, int height)
{
    const GlFormat colorFormat = kGlFormatRGBA8;
    const GlFormat depthFormat = m_Api.Translation().FormatOfDepth(kDepthFormat24);
    m_BackBufferRenderbuffers[0] = m_Api.CreateRenderbuffer(1, colorFormat, 1, 1);
    m_BackBufferRenderbuffers[1] = m_Api.CreateRenderbuffer(1, depthFormat, 1, 1);
    m_OwnBackBufferStoragePending = true;
    GlRenderSurface color = DescribeBackBufferSurface(width, height, true, m_BackBufferRenderbuffers[0], colorFormat);
    GlRenderSurface depth = DescribeBackBufferSurface(width, height, false, m_BackBufferRenderbuffers[1], depthFormat);

    RenderTargetSetup setup;
    setup.color[0] = &color;
    setup.colorCount = 1;
    setup.depth = &depth;
    GlFramebufferCache shellFramebuffers;
    CurrentContext().defaultFramebuffer = shellFramebuffers.GetOrCreate(m_Api, setup);
    m_Api.ResetState(CurrentContext());
    SetBackBufferColorDepthSurface(&color, &depth);
}

void GfxDeviceGLES::GiveOwnBackBufferItsStorage()
{
    if (!m_OwnBackBufferStoragePending)
        return;
    m_OwnBackBufferStoragePending = false;
    for (RenderSurfaceRef* record : {GetBackBufferColorSurface(), GetBackBufferDepthSurface()})
    {
        const GlRenderSurface* surface = AsGlSurface(record);
        m_Api.AllocateRenderbufferStorage(surface->renderbuffer, 1, surface->format, surface->width, surface->height);
    }
}

// Only the back buffer the device made itself; the shell's belongs to the shell.
void GfxDeviceGLES::DestroyShellBackBuffer()
{
    m_OwnBackBufferStoragePending = false;
    if (m_BackBufferRenderbuffers[0] == 0 || m_BackBufferRenderbuffers[0] == kGlNoObject)
        return;
    m_Api.DeleteFramebuffer(CurrentContext().defaultFramebuffer, 0);
    for (uint32_t& renderbuffer : m_BackBufferRenderbuffers)
        m_Api.DeleteRenderbuffer(renderbuffer);
}

void GfxDeviceGLES::ResetCachedState()
{
    GfxDevice::ResetCachedState();
    MarkTransformDirty(kWorldMatrixDirty | kViewMatrixDirty | kProjectionMatrixDirty);
    m_Api.ResetState(CurrentContext());
    // GL now holds its defaults; the next state set reaches GL whatever object it passes.
    m_CurrentBlend = nullptr;
    m_CurrentDepth = nullptr;
    m_CurrentStencil = nullptr;
    m_CurrentRaster = nullptr;
    m_ScissorEnabled = false;
    ApplyFrontFace();
    m_PendingTargetDirty = true;
}

void GfxDeviceGLES::BeginPluginEvent()
{
    ApplyPendingTarget();
    m_Api.CheckErrors("OPENGL NATIVE PLUG-IN ERROR", __FILE__, __LINE__);
}

void GfxDeviceGLES::EndPluginEvent()
{
    m_Api.CheckErrors("OPENGL NATIVE PLUG-IN ERROR", __FILE__, __LINE__);
    ResetCachedState();
}

int32_t GfxDeviceGLES::GetContextLevel() const
{
    return GetDeviceCapabilities().gles.level;
}

void GfxDeviceGLES::BeginFrame()
{
    m_InsideFrame = true;
    SetBackBufferAsPendingTarget(kSurfaceLoadDontCare);
}

void GfxDeviceGLES::EndFrame()
{
    GetBufferPool().AdvanceFrame();
    m_InsideFrame = false;
}

void GfxDeviceGLES::PresentToScreen()
{
    ApplyPendingTarget();
    m_Api.Submit(0);
    const RenderSurfaceRef* color = GetBackBufferColorSurface();
    m_Api.RecordPresent(CurrentContext().defaultFramebuffer, color->width, color->height);
    GLESPresentFrame(CurrentContext().defaultFramebuffer, color->width, color->height);
    ++m_PresentedFrameCount;
}

bool GfxDeviceGLES::HandleInvalidState()
{
    if (GLESQuerySurfaceLost())
        RecreateDeviceResources();
    ResetCachedState();
    return true;
}

void GfxDeviceGLES::Flush()
{
    m_Api.Submit(0);
}

void GfxDeviceGLES::Finish()
{
    m_Api.Submit(1);
}

void GfxDeviceGLES::AcquireThreadOwnership()
{
    int width = 0;
    int height = 0;
    GLESInitializeMainContext(RenderingApiOfLevel(GetContextLevel()), &width, &height);
    CurrentGlApi = &m_Api;
    m_Contexts.MakeMasterCurrent();
}

void GfxDeviceGLES::SetActiveContext(void* context)
{
    m_Contexts.MakeCurrent(static_cast<int>(reinterpret_cast<intptr_t>(context)));
    EnsureContextVertexArray();
    // GL state is the context's own: the device's cached view of it starts over, and the target
    // is bound again in this context at the next draw.
    ResetCachedState();
    m_Contexts.DeleteOrphanedFramebuffers(m_Api);
    m_PendingTargetDirty = true;
}

void GfxDeviceGLES::EnsureContextVertexArray()
{
    GlContextRecord& record = CurrentContext();
    if (record.vertexArray == 0 && GetDeviceCapabilities().gles.hasVertexArrayObject)
        record.vertexArray = m_Api.GenVertexArray();
}

void GfxDeviceGLES::ReleaseThreadOwnership()
{
    m_Api.Submit(0);
    GLESReleaseMainContext();
}

void GfxDeviceGLES::RecreateDeviceResources()
{
    DestroyDynamicVBO();
    ReloadGraphicsResources(kGfxReloadTextures | kGfxReloadRenderTextures | kGfxReloadShaders);
    // The lost context took its buffers, framebuffers and vertex array object with it.
    GetBufferPool().ForgetAll();
    ReleaseTFSkinPrograms();
    m_Contexts.ForgetAll();
    GLESForgetBlitResources();
    EnsureContextVertexArray();
    ResetCachedState();
}

int32_t GfxDeviceGLES::GetDefaultRenderTextureFormat()
{
    return GetDeviceCapabilities().gles.defaultColorFormat;
}

int32_t GfxDeviceGLES::GetDefaultHDRRenderTextureFormat()
{
    return GetDeviceCapabilities().renderTextureFormatSupported[2] ? 2 : GetDefaultRenderTextureFormat();
}

DynamicVBO* GfxDeviceGLES::CreateDynamicVBO()
{
    // Without the ring flag, every chunk gets a buffer of its own, resized to fit.
    if (GetDeviceCapabilities().usesDynamicVBORing)
        return QUORL_NEW(GenericDynamicVBO, kMemGfxDevice, *this, GenericDynamicVBO::kBufferRing, 1048576u, 65536u);
    return QUORL_NEW(GenericDynamicVBO, kMemGfxDevice, *this, GenericDynamicVBO::kBufferPerChunk, 0u, 0u);
}

void GfxDeviceGLES::BeforeDrawCall()
{
    ApplyPendingTarget();
    const uint32_t dirtyBits = GetTransformDirtyBits();
    if (m_CurrentProgram != nullptr)
    {
        // Another program may have been made current since (skinning, blits).
        m_CurrentProgram->Rebind();
        SendBuiltinMatrices(dirtyBits);
    }
    ClearTransformDirtyBits(kWorldMatrixDirty | kViewMatrixDirty | kProjectionMatrixDirty);
    m_ConstantBuffers.Upload();
    m_ConstantBuffers.RecordUse();
    if (GetDeviceCapabilities().hasCompute)
    {
        BindRandomWriteTargets();
        m_Barriers.Flush();
    }
}

void GfxDeviceGLES::UpdateConstantBuffer(int32_t nameId, uint32_t size, const void* data)
{
    m_ConstantBuffers.FindOrCreate(nameId, size, data);
}
