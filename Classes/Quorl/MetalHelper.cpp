/*
 * Builds and drives the textures and engine records of a Metal display surface. The create
 * functions fill in the layer, the colour target and the depth texture, and BindEngineSurfacesMTL
 * then wraps them in records for the engine, so it has to run after them. Each frame BeginFrameMTL
 * attaches the layer's next drawable to one of those records, PreparePresentMTL copies an
 * off-screen target onto it, and PresentScreenMTL queues it for display. Which record gets the
 * drawable depends on whether targetColorTexture and targetMsaaColorTexture exist.
 */
#include "Classes/Quorl/MetalHelper.h"

#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/QuorlAppController.h"
#include "Classes/Quorl/GlesHelper.h"
#include "Platform/Metal/MTLTextureDescriptor.h"
#include "Runtime/Player/Shell/ShellRenderSurfaces.h"

namespace
{
ShellSurfaceDesc TargetDescOf(const QuorlDisplaySurfaceMTL& surface)
{
    return ShellSurfaceDesc{static_cast<int>(surface.targetWidth), static_cast<int>(surface.targetHeight), surface.msaaSampleCount};
}

// The sample count is fixed at 1 because a drawable's texture is not multisampled, whatever
// msaaSampleCount says.
ShellSurfaceDesc SystemDescOf(const QuorlDisplaySurfaceMTL& surface)
{
    return ShellSurfaceDesc{static_cast<int>(surface.systemWidth), static_cast<int>(surface.systemHeight), 1};
}

MTLPixelFormat ColorFormatOf(const QuorlDisplaySurfaceMTL& surface)
{
    return surface.srgb ? MTLPixelFormatBGRA8Unorm_sRGB : MTLPixelFormatBGRA8Unorm;
}

// A texture of the rendering size, multisampled when the surface asks for more than one sample.
MTLRef<MTLTexture> NewTargetTexture(const QuorlDisplaySurfaceMTL& surface, MTLPixelFormat format, bool multisampled, const char* label)
{
    // Adopt takes over the reference that new returns, so the descriptor is freed when this
    // function ends.
    MTLRef<MTLTextureDescriptor> descriptor = MTLRef<MTLTextureDescriptor>::Adopt(new MTLTextureDescriptor);
    descriptor->textureType = multisampled ? MTLTextureType2DMultisample : MTLTextureType2D;
    descriptor->pixelFormat = format;
    descriptor->width = surface.targetWidth;
    descriptor->height = surface.targetHeight;
    descriptor->sampleCount = multisampled ? uint64_t(surface.msaaSampleCount) : 1;
    MTLRef<MTLTexture> texture = MTLRef<MTLTexture>::Adopt(surface.device->newTextureWithDescriptor(descriptor.get()));
    if (texture && label != nullptr)
        texture->setLabel(label);
    return texture;
}

// Takes the pointer by reference so that the surface's own field becomes null and a later bind
// does not pass on a destroyed record.
void ReleaseEngineSurfaceMTL(RenderSurfaceRef*& record)
{
    ShellDestroyRenderSurface(record);
    record = nullptr;
}
}

void InitRenderingMTL()
{
    MarkSurfaceMSAASupported();
}

void CreateScreenSurfaceMTL(QuorlDisplaySurfaceMTL& surface)
{
    surface.drawableTexture.Reset();
    CAMetalLayer& layer = *surface.layer;
    layer.setPresentsWithTransaction(false);
    layer.setDrawsAsynchronously(true);
    layer.setBackgroundColor(0, 0, 0, 1);
    layer.setDevice(surface.device.get());
    layer.setPixelFormat(ColorFormatOf(surface));
    // Drawables must be usable as more than render targets: the player layer drawing writes pixels
    // into their textures from the CPU, which a framebuffer-only texture does not allow.
    layer.setFramebufferOnly(false);
    surface.colorFormat = layer.pixelFormat();
}

void DestroyScreenSurfaceMTL(QuorlDisplaySurfaceMTL& surface)
{
    surface.drawableTexture.Reset();
}

// With a 1000x2000 screen and a 500x1000 target, targetColorTexture is made and later scaled up.
// With equal sizes, no video texture cache and 4 samples, only the multisampled texture is made
// and it resolves straight into the drawable. With equal sizes and 1 sample neither exists and the
// engine renders into the drawable itself.
void CreateTargetSurfaceMTL(QuorlDisplaySurfaceMTL& surface)
{
    DestroyTargetSurfaceMTL(surface);
    if (surface.targetWidth != surface.systemWidth || surface.targetHeight != surface.systemHeight || surface.useVideoTextureCache)
    {
        // When the video cache supplies the target, the engine renders into the texture that wraps
        // surface.videoTexture; otherwise an ordinary texture takes its place.
        if (CreateVideoCacheTarget(surface))
        {
            surface.targetColorTexture = GetMetalTextureFromCVTextureCache(surface.videoTexture);
            if (surface.targetColorTexture)
                surface.targetColorTexture->setLabel("targetColorRT");
        }
        else
            surface.targetColorTexture = NewTargetTexture(surface, ColorFormatOf(surface), false, "targetColorRT");
    }
    if (surface.msaaSampleCount > 1)
        surface.targetMsaaColorTexture = NewTargetTexture(surface, ColorFormatOf(surface), true, "targetAAColorRT");
}

void DestroyTargetSurfaceMTL(QuorlDisplaySurfaceMTL& surface)
{
    surface.targetColorTexture.Reset();
    surface.targetMsaaColorTexture.Reset();
    surface.videoTexture = nullptr;
    surface.videoPixelBuffer = nullptr;
    surface.videoTextureCache = nullptr;
}

// The depth texture is multisampled exactly when the colour one is, since the attachments of one
// render pass must have the same sample count.
void CreateDepthSurfaceMTL(QuorlDisplaySurfaceMTL& surface)
{
    DestroyDepthSurfaceMTL(surface);
    // One texture holds depth and stencil: OpenGL ES, under the Metal layer, attaches no separate
    // stencil image next to a depth image.
    surface.depthTexture = NewTargetTexture(surface, MTLPixelFormatDepth32Float_Stencil8, surface.msaaSampleCount > 1, nullptr);
    surface.stencilTexture = surface.depthTexture;
}

void DestroyDepthSurfaceMTL(QuorlDisplaySurfaceMTL& surface)
{
    surface.depthTexture.Reset();
    surface.stencilTexture.Reset();
}

// The existing record is passed into each call and the result stored back. A multisampled texture
// takes the target as its resolve texture, which is null when the drawable is to be that; with
// neither texture the colour record is a placeholder of the screen's size.
void BindEngineSurfacesMTL(QuorlDisplaySurfaceMTL& surface)
{
    const ShellSurfaceDesc target = TargetDescOf(surface);
    const ShellSurfaceDesc system = SystemDescOf(surface);
    if (surface.targetMsaaColorTexture)
        surface.engineColorSurface = ShellCreateRenderSurfaceMTL(surface.engineColorSurface, true, surface.targetMsaaColorTexture.get(),
                                                                 surface.targetColorTexture.get(), target);
    else if (surface.targetColorTexture)
        surface.engineColorSurface =
            ShellCreateRenderSurfaceMTL(surface.engineColorSurface, true, surface.targetColorTexture.get(), nullptr, target);
    else
        surface.engineColorSurface = ShellInitRenderSurface(surface.engineColorSurface, true, system);
    surface.engineDepthSurface =
        ShellCreateRenderSurfaceMTL(surface.engineDepthSurface, false, surface.depthTexture.get(), surface.stencilTexture.get(), target);
    surface.systemColorBuffer = ShellInitRenderSurface(surface.systemColorBuffer, true, system);
    surface.systemDepthBuffer = ShellInitRenderSurface(surface.systemDepthBuffer, false, system);
}

void ReleaseEngineSurfacesMTL(QuorlDisplaySurfaceMTL& surface)
{
    for (RenderSurfaceRef** record :
         {&surface.engineColorSurface, &surface.engineDepthSurface, &surface.systemColorBuffer, &surface.systemDepthBuffer})
        ReleaseEngineSurfaceMTL(*record);
}

void BeginFrameMTL(QuorlDisplaySurfaceMTL& surface)
{
    // The last drawable is let go before the next is requested: a layer has only a few, and
    // nextDrawable waits while all are in use.
    surface.drawable.Reset();
    surface.drawableTexture.Reset();
    // The layer's drawable is autoreleased: the pool goes once the surface holds it.
    RunInAutoreleasePool([&surface] { surface.drawable = surface.layer ? surface.layer->nextDrawable() : nullptr; });
    if (!surface.drawable)
        return;
    surface.drawableTexture = surface.drawable->texture();
    if (!surface.drawableTexture)
    {
        ShellDetachRenderSurfaces(surface.engineColorSurface, surface.engineDepthSurface);
        return;
    }
    // With a target, the drawable belongs to the screen's record and is filled by the blit in
    // PreparePresentMTL. Otherwise it goes into the engine's colour record, either as the resolve
    // texture of the multisampled one or as the render target itself.
    if (surface.targetColorTexture)
        surface.systemColorBuffer =
            ShellCreateRenderSurfaceMTL(surface.systemColorBuffer, true, surface.drawableTexture.get(), nullptr, SystemDescOf(surface));
    else if (surface.targetMsaaColorTexture)
        surface.engineColorSurface = ShellCreateRenderSurfaceMTL(surface.engineColorSurface, true, surface.targetMsaaColorTexture.get(),
                                                                 surface.drawableTexture.get(), TargetDescOf(surface));
    else
        surface.engineColorSurface =
            ShellCreateRenderSurfaceMTL(surface.engineColorSurface, true, surface.drawableTexture.get(), nullptr, TargetDescOf(surface));
}

void EndFrameMTL(QuorlDisplaySurfaceMTL& surface)
{
    surface.drawableTexture.Reset();
    surface.drawable.Reset();
}

// Without a target there is nothing to copy, because the engine's colour record already leads to
// the drawable. The plugin delegate is told in both cases, after the blit.
void PreparePresentMTL(QuorlDisplaySurfaceMTL& surface)
{
    if (surface.targetColorTexture)
        ShellBlitToBackBuffer(surface.engineColorSurface, surface.systemColorBuffer, surface.systemDepthBuffer);
    if (RenderPluginDelegate* delegate = QuorlAppController::RenderDelegateAnswering(kRenderPluginFrameResolved))
        delegate->OnFrameResolved();
}

void PresentScreenMTL(QuorlDisplaySurfaceMTL& surface)
{
    if (!surface.drawable)
        return;
    // This only schedules the drawable: it is shown once the command buffer has been committed and
    // run. Without a current command buffer nothing is presented.
    if (MTLCommandBuffer* commandBuffer = ShellCurrentCommandBufferMTL())
        commandBuffer->presentDrawable(surface.drawable.get());
}
