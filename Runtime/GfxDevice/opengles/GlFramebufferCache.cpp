/*
 * Maps a render target setup to a framebuffer name, building the framebuffer only on a miss.
 * GetOrCreate reduces the setup to a Key and looks it up; on a miss Create attaches the surfaces,
 * sets the draw buffers and checks completeness before the name is stored. Keys compare surfaces
 * by pointer, so a surface has to go through ForgetSurface or ReleaseSurface before its memory is
 * reused, or a new surface at the same address would find the old framebuffer.
 */
#include "Runtime/GfxDevice/opengles/GlFramebufferCache.h"

#include <algorithm>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/opengles/GlApi.h"
#include "Runtime/GfxDevice/opengles/GlHeaders.h"
#include "Runtime/GfxDevice/opengles/GlRenderSurface.h"
#include "Runtime/GfxDevice/opengles/GlTextureTable.h"

namespace
{
bool SurfaceHasStorage(const RenderSurfaceRef* surface)
{
    return surface != nullptr && (surface->flags & kSurfaceCreateNoStorage) == 0;
}

// Attaches a surface's texture (its mip, cube face or slice) or its renderbuffer.
void Attach(GlApi& api, uint32_t attachment, const RenderSurfaceRef* surface, const RenderTargetSetup& setup)
{
    const uint32_t target = api.Translation().framebufferTargets[0];
    const GlRenderSurface* gl = static_cast<const GlRenderSurface*>(surface);
    // A renderbuffer wins over the texture id, so a surface that has both is attached as its
    // renderbuffer.
    if (gl->renderbuffer != 0)
    {
        api.glFramebufferRenderbuffer(target, attachment, GL_RENDERBUFFER, gl->renderbuffer);
        return;
    }
    const GlTextureRecord* texture = FindGlTexture(surface->textureId);
    if (texture == nullptr)
        return;
    // The six face targets are consecutive enumerants, so face 2 is POSITIVE_X + 2. An unset face
    // or slice of -1 becomes 0 here.
    if (texture->dimension == kGlTexDimCube)
        api.glFramebufferTexture2D(target, attachment, GL_TEXTURE_CUBE_MAP_POSITIVE_X + std::clamp(setup.cubeFace, 0, 5),
                                   texture->name, setup.mipLevel);
    else if (texture->dimension == kGlTexDim3D || texture->dimension == kGlTexDim2DArray)
        api.glFramebufferTextureLayer(target, attachment, texture->name, setup.mipLevel, std::max(setup.depthSlice, 0));
    else
        api.glFramebufferTexture2D(target, attachment, GL_TEXTURE_2D, texture->name, setup.mipLevel);
}

// Dereferences depth without a test, so the caller checks SurfaceHasStorage first. A packed format
// fills the depth and stencil points with one attachment; a separate stencil renderbuffer is
// attached on its own.
void AttachDepth(GlApi& api, const RenderSurfaceRef* depth, const RenderTargetSetup& setup)
{
    const GlRenderSurface* gl = static_cast<const GlRenderSurface*>(depth);
    const bool packedStencil = api.Translation().IsDepthStencilFormat(gl->format);
    Attach(api, packedStencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT, depth, setup);
    if (gl->stencilRenderbuffer != 0)
        api.glFramebufferRenderbuffer(api.Translation().framebufferTargets[0], GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      gl->stencilRenderbuffer);
}
} // namespace

GlFramebufferCache::Key GlFramebufferCache::KeyOf(const RenderTargetSetup& setup)
{
    Key key;
    // A depth-only target carries one placeholder colour surface.
    key.colorCount = setup.colorCount == 1 && !SurfaceHasStorage(setup.color[0]) ? 0 : setup.colorCount;
    // Slots past the count stay null, so stale pointers in the setup cannot make two equal targets
    // compare as different.
    for (int index = 0; index < key.colorCount && index < kMaxColorRenderTargets; ++index)
        key.color[index] = setup.color[index];
    key.depth = setup.depth;
    key.mipLevel = setup.mipLevel;
    key.cubeFace = setup.cubeFace;
    key.depthSlice = setup.depthSlice;
    return key;
}

// Attaching needs the new framebuffer bound; the caller's bindings are put back afterwards, since
// callers that only want a copy's destination go on drawing into the target they had bound.
uint32_t GlFramebufferCache::Create(GlApi& api, const RenderTargetSetup& setup)
{
    const uint32_t previousDraw = api.GetBoundFramebuffer(0);
    const uint32_t previousRead = api.GetBoundFramebuffer(1);
    const uint32_t framebuffer = api.GenFramebuffer();
    api.BindFramebuffer(0, framebuffer);
    uint32_t drawBuffers[kMaxColorRenderTargets] = {};
    int drawBufferCount = 0;
    for (int index = 0; index < setup.colorCount && index < kMaxColorRenderTargets; ++index)
    {
        const bool attached = SurfaceHasStorage(setup.color[index]);
        if (attached)
            Attach(api, GL_COLOR_ATTACHMENT0 + index, setup.color[index], setup);
        // GL ES requires slot i to name attachment i or GL_NONE, so a surface without storage
        // keeps its place: storage in 0 and 2 only gives attachment 0, none, attachment 2.
        drawBuffers[drawBufferCount++] = attached ? GL_COLOR_ATTACHMENT0 + index : GL_NONE;
    }
    if (SurfaceHasStorage(setup.depth))
        AttachDepth(api, setup.depth, setup);
    // Without colour surfaces the list still needs one entry, GL_NONE, to turn colour output off.
    if (drawBufferCount == 0)
        drawBuffers[drawBufferCount++] = GL_NONE;
    if (api.glDrawBuffers != nullptr)
        api.SetDrawBuffers(drawBufferCount, drawBuffers);
    // An incomplete framebuffer is logged but still returned, so GetOrCreate stores it and the
    // check is not repeated for that key.
    if (!api.CheckFramebufferStatus(framebuffer, true))
        ErrorString(api.LastFramebufferDescription());
    api.BindFramebuffer(0, previousDraw);
    api.BindFramebuffer(1, previousRead);
    return framebuffer;
}

uint32_t GlFramebufferCache::GetOrCreate(GlApi& api, const RenderTargetSetup& setup)
{
    const Key key = KeyOf(setup);
    const auto found = m_Framebuffers.find(key);
    if (found != m_Framebuffers.end())
        return found->second;
    const uint32_t framebuffer = Create(api, setup);
    m_Framebuffers.emplace(key, framebuffer);
    return framebuffer;
}

bool GlFramebufferCache::Holds(const Key& key, const RenderSurfaceRef* surface)
{
    bool holds = key.depth == surface;
    for (int index = 0; index < key.colorCount; ++index)
        holds = holds || key.color[index] == surface;
    return holds;
}

void GlFramebufferCache::ForgetSurface(GlApi& api, const RenderSurfaceRef* surface, uint32_t defaultFramebuffer)
{
    // The entries leave the map before any GL call, so the cache no longer hands out a name that
    // is being deleted.
    std::vector<uint32_t> released;
    ReleaseSurface(surface, released);
    for (uint32_t& framebuffer : released)
        api.DeleteFramebuffer(framebuffer, defaultFramebuffer);
}

void GlFramebufferCache::ReleaseSurface(const RenderSurfaceRef* surface, std::vector<uint32_t>& released)
{
    // One surface can belong to several entries, for instance one per mip level or paired with
    // different depth surfaces, so the whole map is scanned.
    std::erase_if(m_Framebuffers, [&](const auto& entry) {
        if (!Holds(entry.first, surface))
            return false;
        released.push_back(entry.second);
        return true;
    });
}

void GlFramebufferCache::DeleteAll(GlApi& api, uint32_t defaultFramebuffer)
{
    for (auto& [key, framebuffer] : m_Framebuffers)
        api.DeleteFramebuffer(framebuffer, defaultFramebuffer);
    m_Framebuffers.clear();
}
