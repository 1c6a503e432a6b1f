// Render targets of the OpenGL ES device: the pending target, clears, surfaces and resolves.
#include <algorithm>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlHeaders.h"
#include "Runtime/GfxDevice/opengles/GlRenderSurface.h"
#include "Runtime/GfxDevice/opengles/GlTextureTable.h"

namespace
{
// Null counts as having no storage, so callers can pass an empty attachment slot. Shell surfaces
// described with GL name 0 carry the flag tested here and are therefore left out of clears and
// resolves.
bool HasStorage(const RenderSurfaceRef* surface)
{
    return surface != nullptr && (surface->flags & kSurfaceCreateNoStorage) == 0;
}

// Puts the surface alone in the slot that fits its kind, so that a framebuffer can be made for it
// without the other attachments of the current target.
RenderTargetSetup SingleSurfaceSetup(RenderSurfaceRef* surface)
{
    RenderTargetSetup setup;
    if (surface->isColor)
    {
        setup.color[0] = surface;
        setup.colorCount = 1;
    }
    else
        setup.depth = surface;
    return setup;
}

// A resolve reads the source's multisampled renderbuffer into the destination's texture.
bool CanResolveColor(RenderSurfaceRef* source, RenderSurfaceRef* destination)
{
    if (!source->isColor || !destination->isColor)
    {
        WarningString("RenderTexture: Resolving non-color surfaces.");
        return false;
    }
    const GlTextureRecord* texture = destination->textureId != 0 ? FindGlTexture(destination->textureId) : nullptr;
    // A single-sampled colour surface that has a texture owns no renderbuffer, so it ends here
    // when used as a source. The destination needs a texture record whose GL texture really
    // exists.
    if (AsGlSurface(source)->renderbuffer == 0 || texture == nullptr || texture->name == 0)
    {
        WarningString("RenderTexture: Resolving NULL buffers.");
        return false;
    }
    return true;
}
} // namespace

namespace
{
// Compares everything that affects the binding or the first clear, but not the flags. Load actions
// count: once a target is applied its stored actions are reset to 0, so asking for the same
// surfaces with contents not wanted is a new switch and clears them again.
bool IsSameTarget(const RenderTargetSetup& a, const RenderTargetSetup& b)
{
    return std::equal(a.color, a.color + kMaxColorRenderTargets, b.color) && a.depth == b.depth &&
           a.colorCount == b.colorCount && a.mipLevel == b.mipLevel && a.cubeFace == b.cubeFace &&
           a.depthSlice == b.depthSlice &&
           std::equal(a.colorLoadAction, a.colorLoadAction + kMaxColorRenderTargets, b.colorLoadAction) &&
           a.depthLoadAction == b.depthLoadAction;
}
} // namespace

void GfxDeviceGLES::SetRenderTargets(const RenderTargetSetup& setup)
{
    // The same target again changes nothing unless the caller forces the switch.
    if ((setup.flags & kRenderTargetForceSwitch) == 0 && IsSameTarget(setup, m_PendingTarget))
        return;
    // Nothing is bound yet. ApplyPendingTarget does that when the target is needed, so several
    // switches without a draw or clear between them cost one bind.
    m_PendingTarget = setup;
    m_PendingTargetDirty = true;
}

void GfxDeviceGLES::SetBackBufferAsPendingTarget(uint8_t loadAction)
{
    RenderTargetSetup setup;
    setup.color[0] = GetBackBufferColorSurface();
    setup.colorCount = 1;
    setup.depth = GetBackBufferDepthSurface();
    setup.colorLoadAction[0] = loadAction;
    setup.depthLoadAction = loadAction;
    // The action is written into the surface records as well as the setup. Both back buffer
    // surfaces must exist by now, since they are dereferenced.
    setup.color[0]->loadAction = loadAction;
    setup.depth->loadAction = loadAction;
    SetRenderTargets(setup);
}

bool GfxDeviceGLES::IsPendingSurface(const RenderSurfaceRef* surface) const
{
    for (int index = 0; index < m_PendingTarget.colorCount; ++index)
        if (m_PendingTarget.color[index] == surface)
            return true;
    return m_PendingTarget.depth == surface;
}

RenderSurfaceRef* GfxDeviceGLES::GetActiveRenderColorSurface(int32_t index)
{
    // An index outside the colour slots in use gives null rather than a stale entry.
    return index >= 0 && index < m_PendingTarget.colorCount ? m_PendingTarget.color[index] : nullptr;
}

// Gives a framebuffer for reading or writing one surface, without changing the pending target. The
// back buffer has no entry in the cache: its framebuffer is the context's default one, which is
// fetched after its storage has been provided.
uint32_t GfxDeviceGLES::FramebufferOf(RenderSurfaceRef* surface)
{
    if (surface->isBackBuffer)
    {
        GiveOwnBackBufferItsStorage();
        return CurrentContext().defaultFramebuffer;
    }
    return CurrentFramebuffers().GetOrCreate(m_Api, SingleSurfaceSetup(surface));
}

// Turns the stored target into GL state, in an order that matters: bind, then viewport and
// scissor, then the clears that the load actions ask for, which act on whatever framebuffer is
// bound.
void GfxDeviceGLES::ApplyPendingTarget()
{
    if (!m_PendingTargetDirty)
        return;
    m_PendingTargetDirty = false;
    // The first colour surface decides whether this is the back buffer, or the depth surface when
    // there is no colour. A target with no surface at all also falls back to the back buffer.
    const RenderSurfaceRef* first = m_PendingTarget.colorCount > 0 ? m_PendingTarget.color[0] : m_PendingTarget.depth;
    const bool backBuffer = first == nullptr || first->isBackBuffer;
    if (backBuffer)
        GiveOwnBackBufferItsStorage();
    uint32_t framebuffer = CurrentContext().defaultFramebuffer;
    if (!backBuffer)
    {
        // A framebuffer the shell registered for exactly this colour and depth pair comes before
        // the device's own cache. A depth-only target is looked up with a null colour, and a
        // result of 0 means that the pair is not registered.
        framebuffer = ShellFramebufferOf(m_PendingTarget.colorCount > 0 ? m_PendingTarget.color[0] : nullptr, m_PendingTarget.depth);
        if (framebuffer == 0)
            framebuffer = CurrentFramebuffers().GetOrCreate(m_Api, m_PendingTarget);
    }
    m_Api.BindFramebuffer(0, framebuffer);
    ApplyViewportAndScissor();
    ClearDiscardedAttachments();
}

// Attachments whose previous contents are not wanted start the target's use cleared (opaque black,
// far depth, zero stencil) rather than undefined, so that what a frame did not draw reads the same
// on every driver.
void GfxDeviceGLES::ClearDiscardedAttachments()
{
    uint32_t mask = 0;
    if (m_PendingTarget.colorCount > 0 && m_PendingTarget.colorLoadAction[0] == kSurfaceLoadDontCare &&
        HasStorage(m_PendingTarget.color[0]))
        mask |= GL_COLOR_BUFFER_BIT;
    if (m_PendingTarget.depthLoadAction == kSurfaceLoadDontCare && HasStorage(m_PendingTarget.depth))
        mask |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    // The actions are used up here, in the setup and in the surface records, even when nothing
    // gets cleared; otherwise a later apply of the same target would wipe what had been drawn.
    std::memset(m_PendingTarget.colorLoadAction, 0, sizeof(m_PendingTarget.colorLoadAction));
    m_PendingTarget.depthLoadAction = 0;
    for (int index = 0; index < m_PendingTarget.colorCount; ++index)
        if (m_PendingTarget.color[index] != nullptr)
            m_PendingTarget.color[index]->loadAction = 0;
    if (m_PendingTarget.depth != nullptr)
        m_PendingTarget.depth->loadAction = 0;
    if (mask == 0)
        return;
    // A GL clear is cut to the scissor rectangle, so scissoring is lifted to reach the whole
    // attachment. m_ScissorEnabled is left alone because the switch is restored right after the
    // clear.
    const bool scissored = m_ScissorEnabled;
    if (scissored)
        m_Api.Disable(kGlCapScissorTest);
    ClearAttachments(mask, ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
    if (scissored)
        m_Api.Enable(kGlCapScissorTest);
}

void GfxDeviceGLES::Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, uint32_t stencil)
{
    RenderSurfaceRef* colorSurface = m_PendingTarget.colorCount > 0 ? m_PendingTarget.color[0] : nullptr;
    RenderSurfaceRef* depthSurface = m_PendingTarget.depth;
    // A clear of the whole target replaces the clear its load actions would do.
    const bool coversTarget = colorSurface != nullptr && m_Viewport.x == 0 && m_Viewport.y == 0 &&
                              m_Viewport.width == colorSurface->width && m_Viewport.height == colorSurface->height;
    // With a 1280x720 target, a viewport of 0, 0, 1280, 720 and no scissor, a colour clear makes
    // the discard clear redundant, so its action is dropped. This works only while the target is
    // still pending; after it is applied, the actions are already spent.
    if (m_PendingTargetDirty && coversTarget && !m_ScissorEnabled)
    {
        if (clearFlags & kGfxClearColor)
            m_PendingTarget.colorLoadAction[0] = 0;
        // Depth and stencil share one load action, so it is dropped only if both are being
        // cleared. A clear of depth alone keeps it, and the stencil still starts at zero.
        if ((clearFlags & (kGfxClearDepth | kGfxClearStencil)) == (kGfxClearDepth | kGfxClearStencil))
            m_PendingTarget.depthLoadAction = 0;
    }
    // Must come after the load actions are adjusted and before the clear, which goes to the bound
    // framebuffer.
    ApplyPendingTarget();

    uint32_t mask = 0;
    if ((clearFlags & kGfxClearColor) && HasStorage(colorSurface))
        mask |= GL_COLOR_BUFFER_BIT;
    if ((clearFlags & kGfxClearDepth) && HasStorage(depthSurface))
        mask |= GL_DEPTH_BUFFER_BIT;
    if ((clearFlags & kGfxClearStencil) && HasStorage(depthSurface))
    {
        const GlRenderSurface* gl = AsGlSurface(depthSurface);
        // Stencil is cleared where there is some: in the back buffer, in a packed depth-stencil
        // format, or in a separate stencil renderbuffer.
        if (depthSurface->isBackBuffer || m_Api.Translation().IsDepthStencilFormat(gl->format) || gl->stencilRenderbuffer != 0)
            mask |= GL_STENCIL_BUFFER_BIT;
    }
    ClearAttachments(mask, color, depth, stencil);
}

void GfxDeviceGLES::ClearAttachments(uint32_t glMask, const ColorRGBAf& color, float depth, uint32_t stencil)
{
    // Leaving early also keeps the current blend, depth and stencil states from being replaced for
    // nothing.
    if (glMask == 0)
        return;
    ForceWriteMasksForClear(glMask);
    uint32_t bits = glMask;
    if ((glMask & GL_COLOR_BUFFER_BIT) && GetDeviceCapabilities().gles.hasCoverageSample)
        bits |= 0x8000;  // the coverage buffer of GL_NV_coverage_sample
    const float rgba[4] = {color.r, color.g, color.b, color.a};
    m_Api.Clear(bits, rgba, false, static_cast<int32_t>(stencil), depth);
}

// GL clears only what the write masks let through; the masks are set through state objects so
// that the device's idea of the current state stays true.
void GfxDeviceGLES::ForceWriteMasksForClear(uint32_t glMask)
{
    if (glMask & GL_COLOR_BUFFER_BIT)
    {
        // The current state is copied and only its write mask changed. The copy becomes the
        // current state, so when the next draw sets its original state again the pointers differ
        // and the narrower mask goes back to GL. Setting the mask in GL directly would make that
        // call look like a repeat and be skipped.
        BlendStateDescriptor blend = m_CurrentBlend != nullptr ? m_CurrentBlend->descriptor : BlendStateDescriptor{};
        // 15 sets the four channel bits that ApplyBlendState reads.
        blend.colorWriteMask = 15;
        SetBlendState(CreateBlendState(blend));
    }
    if (glMask & GL_DEPTH_BUFFER_BIT)
    {
        DepthStateDescriptor depth = m_CurrentDepth != nullptr ? m_CurrentDepth->descriptor : DepthStateDescriptor{};
        depth.depthWrite = 1;
        SetDepthState(CreateDepthState(depth));
    }
    if (glMask & GL_STENCIL_BUFFER_BIT)
    {
        StencilStateDescriptor stencil = m_CurrentStencil != nullptr ? m_CurrentStencil->descriptor : StencilStateDescriptor{};
        // Opens all eight stencil bits; the reference value is passed on unchanged.
        stencil.writeMask = 0xFF;
        SetStencilState(CreateStencilState(stencil), m_CurrentStencilReference);
    }
}

size_t GfxDeviceGLES::GetRenderSurfaceRecordSize(bool) const
{
    // Colour and depth surfaces use the same GL record, so the size does not depend on the
    // argument and AsGlSurface suits both kinds.
    return sizeof(GlRenderSurface);
}

bool GfxDeviceGLES::CreateColorSurfacePlatform(RenderSurfaceRef* record, int32_t format)
{
    GlRenderSurface* surface = AsGlSurface(record);
    surface->format = m_Api.Translation().FormatOfRenderTexture(static_cast<RenderTextureFormat>(format), false);
    // A format that is missing or that the device cannot use fails here, before any GL object is
    // created.
    if (surface->format == kGlFormatNone || surface->format == kGlFormatUnavailable)
        return false;
    // A multisampled surface renders into a renderbuffer; its texture receives the resolve.
    if (record->samples > 1 || record->textureId == 0)
        surface->renderbuffer = m_Api.CreateRenderbuffer(record->samples, surface->format, record->width, record->height);
    // Without a texture id the renderbuffer is the whole surface, and success depends on it alone.
    if (record->textureId == 0)
        return surface->renderbuffer != 0;
    GlTextureRecord& texture = FindOrCreateGlTexture(record->textureId);
    texture.dimension = record->dimension;
    texture.format = surface->format;
    texture.width = record->width;
    texture.height = record->height;
    texture.depth = record->depth;
    // A mipmapped target holds its whole chain, so that every level can be rendered into and read.
    const bool mipmapped = (record->flags & kSurfaceCreateMipmapped) != 0;
    // A 256x128 2D target that asks for mipmaps gets 9 levels, from 256x128 down to 1x1; without
    // the flag it gets one.
    texture.mipCount = mipmapped ? GlApi::FullMipChainLength(record->dimension, record->width, record->height, record->depth) : 1;
    // No sample count is passed: the texture is single-sampled even when the surface is not.
    texture.name = m_Api.CreateTexture(record->dimension, surface->format, texture.mipCount, record->width, record->height, record->depth);
    return texture.name != 0;
}

bool GfxDeviceGLES::CreateDepthSurfacePlatform(RenderSurfaceRef* record, int32_t depthFormat)
{
    if (depthFormat == kDepthFormatNone)
        return false;
    GlRenderSurface* surface = AsGlSurface(record);
    const GlTranslation& translation = m_Api.Translation();
    surface->format = translation.FormatOfDepth(static_cast<DepthBufferFormat>(depthFormat));
    if (surface->format == kGlFormatNone)
        return false;
    // A depth surface lives in a texture only when it is single-sampled. With more samples it gets
    // a renderbuffer, even if it has a texture id.
    if (record->textureId != 0 && record->samples <= 1)
    {
        GlTextureRecord& texture = FindOrCreateGlTexture(record->textureId);
        texture.dimension = record->dimension;
        texture.format = surface->format;
        texture.width = record->width;
        texture.height = record->height;
        texture.name = m_Api.CreateTexture(record->dimension, surface->format, 1, record->width, record->height, 1);
        return texture.name != 0;
    }
    surface->renderbuffer = m_Api.CreateRenderbuffer(record->samples, surface->format, record->width, record->height);
    // A 24-bit depth buffer comes with stencil; without a packed format the stencil has its own.
    if (depthFormat == kDepthFormat24 && !translation.IsDepthStencilFormat(surface->format))
    {
        // This name is kept in the record so that Clear knows there is stencil to clear and
        // DestroyRenderSurfacePlatform can delete it.
        m_Api.glGenRenderbuffers(1, &surface->stencilRenderbuffer);
        m_Api.glBindRenderbuffer(GL_RENDERBUFFER, surface->stencilRenderbuffer);
        m_Api.glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, record->width, record->height);
        m_Api.glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    return surface->renderbuffer != 0;
}

void GfxDeviceGLES::DestroyRenderSurfacePlatform(RenderSurfaceRef* record)
{
    if (IsPendingSurface(record))
    {
        WarningString("RenderTexture warning: Destroying active render texture. Switching to main context.");
        // The pending target must let go of the record before it is destroyed, or it would keep a
        // dangling pointer. Load action 0 keeps the back buffer's contents instead of clearing
        // them.
        SetBackBufferAsPendingTarget(0);
    }
    // The contexts drop what they hold for this surface while its GL objects still exist.
    m_Contexts.ForgetSurface(m_Api, record);
    GlRenderSurface* surface = AsGlSurface(record);
    // Names are zeroed through pointers into the record. DestroyShellSurface zeroes the
    // renderbuffer name and the texture id beforehand, so GL objects that belong to the shell are
    // not deleted here.
    for (uint32_t* renderbuffer : {&surface->renderbuffer, &surface->stencilRenderbuffer})
    {
        if (*renderbuffer != 0)
            m_Api.DeleteRenderbuffer(*renderbuffer);
        *renderbuffer = 0;
    }
    // A texture id on a surface without storage does not stand for a texture this surface owns, so
    // it is left alone.
    if (record->textureId != 0 && (record->flags & kSurfaceCreateNoStorage) == 0)
        DeleteTexture(record->textureId);
}

// Only marks the surface; nothing is sent to GL. ClearDiscardedAttachments reads the marks in the
// pending target when that target is next applied.
void GfxDeviceGLES::DiscardContents(RenderSurfaceRef** surfaceSlot)
{
    RenderSurfaceRef* surface = surfaceSlot != nullptr ? *surfaceSlot : nullptr;
    if (surface == nullptr)
        return;
    surface->loadAction = kSurfaceLoadDontCare;
    for (int index = 0; index < m_PendingTarget.colorCount; ++index)
        if (m_PendingTarget.color[index] == surface)
            m_PendingTarget.colorLoadAction[index] = kSurfaceLoadDontCare;
    if (m_PendingTarget.depth == surface)
        m_PendingTarget.depthLoadAction = kSurfaceLoadDontCare;
}

void GfxDeviceGLES::ResolveColorSurface(RenderSurfaceRef* source, RenderSurfaceRef* destination)
{
    // The storage checks come first because they also reject null, which CanResolveColor would
    // dereference.
    if (!HasStorage(source) || !HasStorage(destination) || !CanResolveColor(source, destination))
        return;
    // If the source is the pending target, its outstanding discard clear has to land before its
    // contents are copied.
    ApplyPendingTarget();
    const GlRenderSurface* gl = AsGlSurface(source);
    uint32_t destinationFramebuffer = 0;
    if (destination == source)
    {
        // The surface's own texture takes the resolve of its multisampled renderbuffer.
        GlRenderSurface textureOnly = *gl;
        // With the renderbuffer hidden in this copy, the framebuffer built from it attaches the
        // texture instead, which gives the blit a destination different from its source.
        textureOnly.renderbuffer = 0;
        RenderTargetSetup setup = SingleSurfaceSetup(&textureOnly);
        // The setup points to a record on the stack, so its framebuffer must not enter the
        // context's cache, where the entry would outlive that record. The scratch cache is emptied
        // as soon as the blit is done.
        GlFramebufferCache scratch;
        destinationFramebuffer = scratch.GetOrCreate(m_Api, setup);
        m_Api.BlitFramebufferSameSize(FramebufferOf(source), 1, destinationFramebuffer, source->width, source->height, 0);
        scratch.DeleteAll(m_Api, CurrentContext().defaultFramebuffer);
        return;
    }
    destinationFramebuffer = FramebufferOf(destination);
    // The blit does not scale: resolving 512x512 into 256x256 copies a 256x256 area.
    m_Api.BlitFramebufferSameSize(FramebufferOf(source), 1, destinationFramebuffer, std::min(source->width, destination->width),
                                  std::min(source->height, destination->height), 0);
}

// Copies the bound target's depth into the texture of a depth surface: the deferred loops read the
// camera's depth while the same buffer stays bound for testing.
void GfxDeviceGLES::ResolveDepthIntoTexture(RenderSurfaceRef*, RenderSurfaceRef* depth)
{
    // Without framebuffer blits the texture is left as it was, and no warning is given.
    if (!GetDeviceCapabilities().gles.hasBlitFramebuffer || !HasStorage(depth))
        return;
    // The source is whatever framebuffer GL has bound, so the pending target has to be bound first
    // for the right depth to be copied.
    ApplyPendingTarget();
    constexpr uint32_t kDepthBlitMask = 1;
    m_Api.BlitFramebufferSameSize(m_Api.GetBoundFramebuffer(0), 1, FramebufferOf(depth), depth->width, depth->height, kDepthBlitMask);
}

void GfxDeviceGLES::SetRenderSurfaceName(RenderSurfaceRef* surface, const char* name)
{
    if (!HasStorage(surface))
        return;
    const GlRenderSurface* gl = AsGlSurface(surface);
    // A multisampled surface may have both a renderbuffer and a texture; the label then goes to
    // the renderbuffer, and the texture is named only when there is none.
    if (gl->renderbuffer != 0)
        m_Api.SetObjectLabel(kGlObjectRenderbuffer, gl->renderbuffer, 0, name);
    else
        SetTextureName(surface->textureId, name);
}
