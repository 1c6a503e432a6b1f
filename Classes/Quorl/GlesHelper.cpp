/*
 * Creates, connects, presents and destroys the OpenGL ES objects of one screen surface.
 * InitRenderingGLES fills the shared capabilities that the other functions consult. A surface is
 * then built in order: screen buffer, optional target and multisampled buffers, depth buffer, and
 * last the engine's records of them. In each frame PreparePresentGLES brings the image into the
 * screen's renderbuffer and PresentScreenGLES shows it. The surface's context has to be current
 * for the GL calls, which is what ContextScope is for.
 */
#include "Classes/Quorl/GlesHelper.h"

#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>

#include <vector>

#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/QuorlAppController.h"
#include "Platform/App/NSAssertionHandler.h"
#include "Platform/GLES/CAEAGLLayer.h"
#include "Platform/GLES/EAGLContext.h"
#include "Platform/GLES/GlesContext.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"
#include "Runtime/Player/Shell/ShellRenderSurfaces.h"

namespace
{
constexpr int kDrawFramebuffer = 0;
constexpr int kReadFramebuffer = 1;

GlesSurfaceCapabilities s_Capabilities;

// A sample count of 4 on a driver without support yields no multisampled buffer, and a count of 1
// never does. Creation, depth storage and resolving all ask here, so that they agree on whether
// the buffer exists.
bool HasMultisampledBuffer(const QuorlDisplaySurfaceGLES& surface)
{
    return s_Capabilities.supportsMSAA && surface.msaaSampleCount > 1;
}

// Invalidates on OpenGL ES 3, discards on OpenGL ES 2 (when the driver can).
void InvalidateAttachments(const QuorlDisplaySurfaceGLES& surface, GLenum target, std::vector<GLenum> attachments)
{
    // Tells the driver that the contents of these attachments are no longer needed, which spares a
    // tile-based GPU from writing them to memory. It acts on the framebuffer bound to the given
    // target, so callers bind first. Without either facility nothing happens and the contents
    // simply stay.
    if (surface.context->GetAPI() > apiOpenGLES2)
        GLES_CHK(glInvalidateFramebuffer(target, static_cast<GLsizei>(attachments.size()), attachments.data()));
    else if (s_Capabilities.supportsDiscard)
        if (auto discard = reinterpret_cast<PFNGLDISCARDFRAMEBUFFEREXTPROC>(GlesGetProcAddress("glDiscardFramebufferEXT")))
            GLES_CHK(discard(target, static_cast<GLsizei>(attachments.size()), attachments.data()));
}

// Allocates storage for the renderbuffer that is bound at the time, so callers bind theirs first.
// Colour and depth both come through here and get the same size and sample count, which a complete
// framebuffer requires. OpenGL ES 2 has no core call for this, hence the Apple extension's
// function, looked up by name.
void AllocateMultisampledStorage(const QuorlDisplaySurfaceGLES& surface, GLenum format)
{
    const auto width = static_cast<GLsizei>(surface.targetWidth);
    const auto height = static_cast<GLsizei>(surface.targetHeight);
    if (surface.context->GetAPI() > apiOpenGLES2)
        GLES_CHK(glRenderbufferStorageMultisample(GL_RENDERBUFFER, surface.msaaSampleCount, format, width, height));
    else if (auto storage = reinterpret_cast<PFNGLRENDERBUFFERSTORAGEMULTISAMPLEAPPLEPROC>(GlesGetProcAddress("glRenderbufferStorageMultisampleAPPLE")))
        GLES_CHK(storage(GL_RENDERBUFFER, surface.msaaSampleCount, format, width, height));
}

// The framebuffer and colour object the engine renders into, by preference.
struct RenderingSource
{
    uint32_t framebuffer;
    uint32_t colorName;
    bool isTexture;
};

// The order matters when both extra framebuffers exist: the engine then draws into the
// multisampled one, and the target only receives the resolved image. The screen's own buffer is
// the choice when neither was made.
RenderingSource RenderingSourceOf(const QuorlDisplaySurfaceGLES& surface)
{
    if (surface.msaaFramebuffer != 0)
        return {surface.msaaFramebuffer, surface.msaaColorRenderbuffer, false};
    if (surface.targetFramebuffer != 0)
        return {surface.targetFramebuffer, surface.targetColorTexture, true};
    return {surface.systemFramebuffer, surface.systemColorRenderbuffer, false};
}

// Setting the name to 0 lets the destroy functions run on a surface that is partly built or
// already destroyed.
void DeleteRenderbuffer(uint32_t& name)
{
    if (name != 0)
        GLES_CHK(glDeleteRenderbuffers(1, &name));
    name = 0;
}

void DeleteFramebuffer(uint32_t& name)
{
    if (name != 0)
        GLES_CHK(glDeleteFramebuffers(1, &name));
    name = 0;
}

void ReleaseEngineSurface(RenderSurfaceRef*& record)
{
    // The record can be null here: BindEngineSurfacesGLES releases the system records before it
    // has ever made them.
    ShellDestroyRenderSurface(record);
    record = nullptr;
}
}

const GlesSurfaceCapabilities& GetGlesSurfaceCapabilities()
{
    return s_Capabilities;
}

void InitRenderingGLES(int api)
{
    QUORL_SHELL_ASSERT(api == apiOpenGLES2 || api == apiOpenGLES3, "api == apiOpenGLES2 || api == apiOpenGLES3");
    if (api == apiOpenGLES3)
    {
        // Multisampled renderbuffers, framebuffer invalidation and packed depth-stencil are part
        // of core OpenGL ES 3, so no extension has to be looked for. On OpenGL ES 2 each depends
        // on its own extension.
        s_Capabilities = GlesSurfaceCapabilities{true, true, true};
        return;
    }
    s_Capabilities.supportsDiscard = ShellHasGLExtension("GL_EXT_discard_framebuffer");
    s_Capabilities.supportsMSAA = ShellHasGLExtension("GL_APPLE_framebuffer_multisample");
    s_Capabilities.supportsPackedDepthStencil = ShellHasGLExtension("GL_OES_packed_depth_stencil");
}

void MarkSurfaceMSAASupported()
{
    // Has to follow InitRenderingGLES, which on OpenGL ES 2 overwrites the flag with the result of
    // its extension test.
    s_Capabilities.supportsMSAA = true;
}

// Makes a context current for the life of the scope. Nothing is switched when the context is null
// or already current, and the destructor tests the same condition, so it undoes only a switch that
// was made.
ContextScope::ContextScope(EAGLContext* context) : m_Previous(EAGLContext::CurrentContext()), m_Context(context)
{
    if (m_Context != nullptr && m_Context != m_Previous)
        EAGLContext::SetCurrentContext(m_Context);
}

// The api field tells which derived record the surface is, and so whether the cast is valid. A
// Metal surface gives a null context and the scope does nothing.
ContextScope::ContextScope(const QuorlDisplaySurfaceBase& surface)
    : ContextScope(surface.api != apiMetal ? static_cast<const QuorlDisplaySurfaceGLES&>(surface).context.get() : nullptr)
{
}

ContextScope::~ContextScope()
{
    if (m_Context != nullptr && m_Context != m_Previous)
        EAGLContext::SetCurrentContext(m_Previous);
}

void CheckGLError(const char* file, int line)
{
    // glGetError hands back one recorded error and clears it, so a call reports at most one; the
    // place printed is where the check stands, and the error may stem from an earlier unchecked
    // call.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        PrintConsoleError("OpenGLES error 0x%04X in %s:%i\n", error, file, line);
}

// Starts by destroying what was there, so it can be run again for a surface that already has a
// screen buffer. The layer and the context must be set beforehand.
void CreateScreenSurfaceGLES(QuorlDisplaySurfaceGLES& surface)
{
    DestroyScreenSurfaceGLES(surface);
    surface.layer->SetOpaque(true);
    // Without retained backing the buffer's contents are not kept after a present, so every frame
    // has to be drawn in full.
    surface.layer->SetRetainedBacking(false);
    // The multisampled colour buffer is allocated in this format too, so this function must run
    // before CreateTargetSurfaceGLES.
    surface.colorFormat = GL_RGBA8_OES;
    GLES_CHK(glGenRenderbuffers(1, &surface.systemColorRenderbuffer));
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface.systemColorRenderbuffer));
    // The storage comes from the layer rather than from glRenderbufferStorage; that is what lets
    // the renderbuffer be shown on screen.
    surface.context->RenderbufferStorageFromDrawable(surface.systemColorRenderbuffer, surface.layer);
    GLES_CHK(glGenFramebuffers(1, &surface.systemFramebuffer));
    ShellBindFramebuffer(kDrawFramebuffer, surface.systemFramebuffer);
    GLES_CHK(glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, surface.systemColorRenderbuffer));
}

void DestroyScreenSurfaceGLES(QuorlDisplaySurfaceGLES& surface)
{
    // The bindings are cleared first so that none of the objects deleted below is still bound.
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, 0));
    ShellBindFramebuffer(kDrawFramebuffer, 0);
    if (surface.systemColorRenderbuffer != 0)
    {
        // Gives the layer's storage back before the renderbuffer's name is deleted.
        surface.context->RenderbufferStorageFromDrawable(surface.systemColorRenderbuffer, nullptr);
        DeleteRenderbuffer(surface.systemColorRenderbuffer);
    }
    // Without a target or multisampled buffer the depth buffer was the system framebuffer's.
    if (surface.targetFramebuffer == 0 && surface.msaaFramebuffer == 0)
        DeleteRenderbuffer(surface.depthRenderbuffer);
    DeleteFramebuffer(surface.systemFramebuffer);
}

// Makes the off-screen texture, the multisampled buffer, both or neither. Example: rendering at
// 1280x720 for a 1920x1080 screen needs the texture, which is scaled up at present. With equal
// sizes, no video cache and no multisampling, nothing is made and the engine draws straight into
// the screen's buffer.
void CreateTargetSurfaceGLES(QuorlDisplaySurfaceGLES& surface)
{
    DestroyTargetSurfaceGLES(surface);
    const auto width = static_cast<GLsizei>(surface.targetWidth);
    const auto height = static_cast<GLsizei>(surface.targetHeight);
    if (surface.targetWidth != surface.systemWidth || surface.targetHeight != surface.systemHeight || surface.useVideoTextureCache)
    {
        // If the cache target cannot be made, an ordinary texture takes its place, and
        // videoTexture stays the mark that tells the two apart below and at destruction.
        if (CreateVideoCacheTarget(surface))
            surface.targetColorTexture = GetGLTextureFromCVTextureCache(surface.videoTexture);
        else
            GLES_CHK(glGenTextures(1, &surface.targetColorTexture));
        // The texture binding is saved here and restored after the framebuffer is set up, so that
        // the change does not leak into the state other code relies on.
        GLint previousTexture = 0;
        GLES_CHK(glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture));
        GLES_CHK(glBindTexture(GL_TEXTURE_2D, surface.targetColorTexture));
        // Linear filtering smooths the scaling to the screen. Filters without mipmaps and clamped
        // edges are also what OpenGL ES 2 demands of a texture whose sides are not powers of two.
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
        // A texture from the cache already has its pixel buffer as storage; only a plain one is
        // allocated, with undefined contents until the first frame.
        if (surface.videoTexture == nullptr)
            GLES_CHK(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr));
        GLES_CHK(glGenFramebuffers(1, &surface.targetFramebuffer));
        ShellBindFramebuffer(kDrawFramebuffer, surface.targetFramebuffer);
        GLES_CHK(glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, surface.targetColorTexture, 0));
        GLES_CHK(glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture)));
    }
    // Independent of the target above: without one, the samples are resolved directly into the
    // screen's framebuffer.
    if (HasMultisampledBuffer(surface))
    {
        GLES_CHK(glGenRenderbuffers(1, &surface.msaaColorRenderbuffer));
        GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface.msaaColorRenderbuffer));
        GLES_CHK(glGenFramebuffers(1, &surface.msaaFramebuffer));
        ShellBindFramebuffer(kDrawFramebuffer, surface.msaaFramebuffer);
        AllocateMultisampledStorage(surface, surface.colorFormat);
        GLES_CHK(glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, surface.msaaColorRenderbuffer));
    }
}

void DestroyTargetSurfaceGLES(QuorlDisplaySurfaceGLES& surface)
{
    // A texture of the cache goes back to the cache with its cache texture.
    if (surface.targetColorTexture != 0 && surface.videoTexture == nullptr)
        GLES_CHK(glDeleteTextures(1, &surface.targetColorTexture));
    // The names and references are cleared only after the test above has used them. The cache
    // texture is let go before the pixel buffer and the cache it came from.
    surface.targetColorTexture = 0;
    ShellBindFramebuffer(kDrawFramebuffer, 0);
    ShellBindFramebuffer(kReadFramebuffer, 0);
    surface.videoTexture = nullptr;
    surface.videoPixelBuffer = nullptr;
    surface.videoTextureCache = nullptr;
    DeleteFramebuffer(surface.targetFramebuffer);
    DeleteRenderbuffer(surface.msaaColorRenderbuffer);
    DeleteFramebuffer(surface.msaaFramebuffer);
}

// Runs after the target surface is made, because the depth buffer takes the target's size and
// sample count and is attached to whichever framebuffer the engine renders into.
void CreateDepthSurfaceGLES(QuorlDisplaySurfaceGLES& surface)
{
    DestroyDepthSurfaceGLES(surface);
    if (surface.disableDepthAndStencil)
        return;
    // The packed format holds 24 bits of depth and 8 of stencil in one buffer. Without it there is
    // depth only, and no stencil attachment is made.
    surface.depthFormat = s_Capabilities.supportsPackedDepthStencil ? GL_DEPTH24_STENCIL8_OES : GL_DEPTH_COMPONENT24_OES;
    GLES_CHK(glGenRenderbuffers(1, &surface.depthRenderbuffer));
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface.depthRenderbuffer));
    if (HasMultisampledBuffer(surface))
        AllocateMultisampledStorage(surface, surface.depthFormat);
    else
        GLES_CHK(glRenderbufferStorage(GL_RENDERBUFFER, surface.depthFormat, static_cast<GLsizei>(surface.targetWidth),
                                       static_cast<GLsizei>(surface.targetHeight)));
    ShellBindFramebuffer(kDrawFramebuffer, RenderingSourceOf(surface).framebuffer);
    GLES_CHK(glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, surface.depthRenderbuffer));
    // The same renderbuffer is attached a second time, since it carries the stencil bits as well.
    if (s_Capabilities.supportsPackedDepthStencil)
        GLES_CHK(glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, surface.depthRenderbuffer));
}

void DestroyDepthSurfaceGLES(QuorlDisplaySurfaceGLES& surface)
{
    DeleteRenderbuffer(surface.depthRenderbuffer);
}

// Brings the engine's records in line with the GL objects, so it has to follow any rebuilding of
// them. The engine's colour and depth records describe the buffer it draws into, at the target's
// size and sample count; the system records describe the screen's buffer, with one sample.
void BindEngineSurfacesGLES(QuorlDisplaySurfaceGLES& surface)
{
    const ShellSurfaceDesc target{static_cast<int>(surface.targetWidth), static_cast<int>(surface.targetHeight), surface.msaaSampleCount};
    const ShellSurfaceDesc system{static_cast<int>(surface.systemWidth), static_cast<int>(surface.systemHeight), 1};
    const RenderingSource source = RenderingSourceOf(surface);
    surface.engineColorSurface = ShellCreateRenderSurfaceGLES(surface.engineColorSurface, true, source.colorName, source.isTexture, target);
    // With depth disabled there is no renderbuffer, but the engine still gets a depth record to
    // pair with the colour one.
    surface.engineDepthSurface = surface.depthRenderbuffer != 0
                                     ? ShellCreateRenderSurfaceGLES(surface.engineDepthSurface, false, surface.depthRenderbuffer, false, target)
                                     : ShellInitRenderSurface(surface.engineDepthSurface, false, target);
    ShellRegisterSurfaceFramebuffer(surface.engineColorSurface, surface.engineDepthSurface, source.framebuffer);

    ReleaseEngineSurface(surface.systemColorBuffer);
    ReleaseEngineSurface(surface.systemDepthBuffer);
    // The engine draws straight into the screen's buffer here, so its own records already stand
    // for it and separate system records would be duplicates.
    if (surface.msaaFramebuffer == 0 && surface.targetFramebuffer == 0)
    {
        ReleaseEngineSurface(surface.resolvedTargetSurface);
        return;
    }
    surface.systemColorBuffer = ShellCreateRenderSurfaceGLES(nullptr, true, surface.systemColorRenderbuffer, false, system);
    surface.systemDepthBuffer = ShellInitRenderSurface(nullptr, false, system);
    ShellRegisterSurfaceFramebuffer(surface.systemColorBuffer, surface.systemDepthBuffer, surface.systemFramebuffer);
    // Needed only when both buffers exist: engineColorSurface then names the multisampled
    // renderbuffer, while the copy to the screen must read the resolved texture. The record
    // therefore has one sample.
    if (surface.msaaFramebuffer != 0 && surface.targetFramebuffer != 0)
        surface.resolvedTargetSurface = ShellCreateRenderSurfaceGLES(surface.resolvedTargetSurface, true, surface.targetColorTexture, true,
                                                                     ShellSurfaceDesc{target.width, target.height, 1});
    else
        ReleaseEngineSurface(surface.resolvedTargetSurface);
}

// Frees the engine's records only; the GL objects they name are left to the destroy functions.
void ReleaseEngineSurfacesGLES(QuorlDisplaySurfaceGLES& surface)
{
    for (RenderSurfaceRef** record : {&surface.engineColorSurface, &surface.engineDepthSurface, &surface.systemColorBuffer,
                                      &surface.systemDepthBuffer, &surface.resolvedTargetSurface})
        ReleaseEngineSurface(*record);
}

// Takes the finished frame to the screen's buffer: resolve the samples, capture a pending
// screenshot, notify the render plugin, copy the target to the screen, then discard what is no
// longer needed. Each step reads the result of the earlier ones, so discarding has to come last.
void PreparePresentGLES(QuorlDisplaySurfaceGLES& surface)
{
    const GLsizei width = static_cast<GLsizei>(surface.targetWidth);
    const GLsizei height = static_cast<GLsizei>(surface.targetHeight);
    const uint32_t resolveInto = surface.targetFramebuffer != 0 ? surface.targetFramebuffer : surface.systemFramebuffer;
    if (HasMultisampledBuffer(surface))
    {
        ShellBindFramebuffer(kReadFramebuffer, surface.msaaFramebuffer);
        ShellBindFramebuffer(kDrawFramebuffer, resolveInto);
        // Only colour is resolved, so depth and stencil can be dropped before the blit.
        InvalidateAttachments(surface, GL_READ_FRAMEBUFFER, {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT});
        // Source and destination rectangles are equal because a multisampled blit in OpenGL ES 3
        // may not scale. Any scaling to the screen's size is left to ShellBlitToBackBuffer.
        if (surface.context->GetAPI() > apiOpenGLES2)
            GLES_CHK(glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST));
        else if (auto resolve = reinterpret_cast<PFNGLRESOLVEMULTISAMPLEFRAMEBUFFERAPPLEPROC>(GlesGetProcAddress("glResolveMultisampleFramebufferAPPLE")))
            GLES_CHK(resolve());
    }
    // Placed after the resolve, so that single-sample pixels are read, and before the copy to the
    // screen, so a capture from a target has the rendering size.
    if (surface.screenshotAllowed != 0 && ShellIsScreenshotPending())
    {
        // The device reads back from the framebuffer bound for drawing.
        ShellBindFramebuffer(kReadFramebuffer, resolveInto);
        ShellBindFramebuffer(kDrawFramebuffer, resolveInto);
        ShellCaptureScreenshot();
    }
    if (RenderPluginDelegate* delegate = QuorlAppController::RenderDelegateAnswering(kRenderPluginFrameResolved))
        delegate->OnFrameResolved();
    if (surface.targetColorTexture != 0)
    {
        QUORL_SHELL_ASSERT(surface.systemColorBuffer != nullptr && surface.systemDepthBuffer != nullptr,
                           "surface->systemColorBuffer != 0 && surface->systemDepthBuffer != 0");
        // With multisampling the resolved texture is the source; without it the engine's colour
        // surface is the target texture itself.
        RenderSurfaceRef* source = surface.resolvedTargetSurface != nullptr ? surface.resolvedTargetSurface : surface.engineColorSurface;
        ShellBlitToBackBuffer(source, surface.systemColorBuffer, surface.systemDepthBuffer);
    }
    if (!s_Capabilities.supportsDiscard)
        return;
    // The colour here has already been resolved or copied, so it is dropped along with depth and
    // stencil.
    if (surface.msaaFramebuffer != 0)
    {
        ShellBindFramebuffer(kReadFramebuffer, surface.msaaFramebuffer);
        InvalidateAttachments(surface, GL_READ_FRAMEBUFFER, {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT});
    }
    if (surface.targetFramebuffer != 0)
    {
        ShellBindFramebuffer(kDrawFramebuffer, surface.targetFramebuffer);
        InvalidateAttachments(surface, GL_DRAW_FRAMEBUFFER, {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT});
    }
    ShellBindFramebuffer(kDrawFramebuffer, surface.systemFramebuffer);
    // Colour is left out on purpose: it is the image PresentScreenGLES is about to show.
    InvalidateAttachments(surface, GL_DRAW_FRAMEBUFFER, {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT});
}

void PresentScreenGLES(QuorlDisplaySurfaceGLES& surface)
{
    // Nothing is presented before the screen surface is made or after it is destroyed, when the
    // renderbuffer's name is 0.
    if (!surface.context || surface.systemColorRenderbuffer == 0)
        return;
    // Preparing the frame may have left another renderbuffer bound, and the present works on the
    // bound one.
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface.systemColorRenderbuffer));
    surface.context->PresentRenderbuffer(surface.systemColorRenderbuffer);
}
