// The application shell's display surfaces on the OpenGL ES device: the shell builds the GL
// framebuffers of each screen and hands the device records of them and the framebuffer to bind
// for each colour/depth pair.
#include "Runtime/GfxDevice/GpuTextureId.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlRenderSurface.h"
#include "Runtime/GfxDevice/opengles/GlTextureTable.h"
#include "Runtime/GfxDevice/opengles/GlesBlitResources.h"

void GfxDeviceGLES::DescribeShellSurface(RenderSurfaceRef* record, uint32_t glName, bool isTexture, int width, int height, int samples)
{
    GlRenderSurface* surface = AsGlSurface(record);
    m_Contexts.ForgetSurface(m_Api, record);
    if (record->textureId != 0)
        UnregisterNativeTexture(record->textureId);
    record->textureId = 0;
    record->width = width;
    record->height = height;
    record->depth = 1;
    record->samples = samples > 1 ? samples : 1;
    record->dimension = kTexDim2D;
    record->flags = glName == 0 ? static_cast<uint32_t>(kSurfaceCreateNoStorage) : 0u;
    record->isBackBuffer = 0;
    surface->renderbuffer = isTexture ? 0 : glName;
    surface->stencilRenderbuffer = 0;
    surface->format = record->isColor ? kGlFormatRGBA8 : m_Api.Translation().FormatOfDepth(kDepthFormat24);
    if (!isTexture || glName == 0)
        return;
    record->textureId = NextGpuTextureId();
    RegisterNativeTexture(record->textureId, reinterpret_cast<void*>(uintptr_t(glName)));
    GlTextureRecord& texture = FindOrCreateGlTexture(record->textureId);
    texture.format = surface->format;
    texture.width = width;
    texture.height = height;
}

void GfxDeviceGLES::DestroyShellSurface(RenderSurfaceRef* record)
{
    GlRenderSurface* surface = AsGlSurface(record);
    surface->renderbuffer = 0;
    if (record->textureId != 0)
        UnregisterNativeTexture(record->textureId);
    record->textureId = 0;
    for (auto entry = m_ShellFramebuffers.begin(); entry != m_ShellFramebuffers.end();)
        entry = entry->first.first == record || entry->first.second == record ? m_ShellFramebuffers.erase(entry) : std::next(entry);
    DestroyRenderSurface(&record);
}

void GfxDeviceGLES::RegisterShellFramebuffer(const RenderSurfaceRef* color, const RenderSurfaceRef* depth, uint32_t framebuffer)
{
    m_ShellFramebuffers[{color, depth}] = framebuffer;
}

uint32_t GfxDeviceGLES::ShellFramebufferOf(const RenderSurfaceRef* color, const RenderSurfaceRef* depth) const
{
    const auto found = m_ShellFramebuffers.find({color, depth});
    return found != m_ShellFramebuffers.end() ? found->second : 0;
}

void GfxDeviceGLES::UseShellBackBuffer(RenderSurfaceRef* color, RenderSurfaceRef* depth)
{
    const uint32_t framebuffer = ShellFramebufferOf(color, depth);
    if (framebuffer == 0)
        return;
    DestroyShellBackBuffer();
    SetBackBufferColorDepthSurface(color, depth);
    CurrentContext().defaultFramebuffer = framebuffer;
    m_PendingTargetDirty = true;
}

void GfxDeviceGLES::BindShellFramebuffer(int target, uint32_t framebuffer)
{
    m_Api.BindFramebuffer(target, framebuffer);
}

void GfxDeviceGLES::BlitShellSurface(RenderSurfaceRef* source, RenderSurfaceRef* destinationColor, RenderSurfaceRef* destinationDepth)
{
    if (ShellFramebufferOf(destinationColor, destinationDepth) == 0)
        return;
    RenderTargetSetup setup;
    setup.color[0] = destinationColor;
    setup.colorCount = 1;
    setup.depth = destinationDepth;
    // Bound even when the device believes it bound already: the shell binds framebuffers of its own
    // (the target, to render or resolve into) behind the device's pending target, and a draw into
    // the target it samples would read and write the same texture.
    setup.flags = kRenderTargetForceSwitch;
    SetRenderTargets(setup);
    ApplyPendingTarget();
    GLESGetBlitResources().DrawRect(*this, source->textureId, source->width, source->height, GfxRectInt{0, 0, source->width, source->height},
                                    GfxRectInt{0, 0, destinationColor->width, destinationColor->height}, 0);
}
