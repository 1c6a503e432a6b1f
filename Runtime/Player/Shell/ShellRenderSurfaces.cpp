// The render-surface entry functions the shell's display surfaces are built with. Every function
// does nothing (or answers null) while no OpenGL ES or Metal device exists: the shell gives its
// records back before the engine ends the device.
#include "Platform/Metal/MTLTexture.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/metal/MetalPluginInterface.h"
#include "Runtime/GfxDevice/metal/MetalShellSurfaces.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/Texture/LowerResBlitTexture.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"
#include "Runtime/Player/Shell/ShellRenderSurfaces.h"

namespace
{
// Null without a device as well as under a device of another kind, so callers need a single test.
// The existence check comes first because GetMainGfxDevice hands out a reference.
GfxDeviceGLES* MainDeviceGLES()
{
    return HasMainGfxDevice() ? dynamic_cast<GfxDeviceGLES*>(&GetMainGfxDevice()) : nullptr;
}

// Goes by the renderer kind rather than by a cast; code that needs the Metal device object itself
// gets it from GetRenderThreadMetalDevice.
bool MainDeviceIsMetal()
{
    return HasMainGfxDevice() && GetMainGfxDevice().GetRenderer() == kGfxRendererMetal;
}

// The shell builds its surfaces on the main thread while the device may run on its own: the
// shell owns the device meanwhile (on the device's thread, during a frame, it already does).
class ShellMetalOwnership
{
public:
    // Needs an existing main device. The thread test is made once and remembered, so the
    // destructor releases exactly when the constructor acquired.
    ShellMetalOwnership() : m_Acquired(!IsRenderThread())
    {
        if (m_Acquired)
            GetMainGfxDevice().AcquireThreadOwnership();
    }
    ~ShellMetalOwnership()
    {
        if (m_Acquired)
            GetMainGfxDevice().ReleaseThreadOwnership();
    }
    // A copy would release the same ownership a second time.
    ShellMetalOwnership(const ShellMetalOwnership&) = delete;
    ShellMetalOwnership& operator=(const ShellMetalOwnership&) = delete;

private:
    bool m_Acquired;
};

MetalSurfaceDesc MetalDescOf(const ShellSurfaceDesc& desc)
{
    return MetalSurfaceDesc{desc.width, desc.height, 1, desc.samples, true};
}

// Shared by placeholders (GL name 0) and surfaces around a real GL object. A null record is
// allocated from the device first, so callers must keep the returned pointer. Without an OpenGL ES
// device the answer is null even when a record was passed in.
RenderSurfaceRef* DescribeSurface(RenderSurfaceRef* record, bool color, uint32_t glName, bool isTexture, const ShellSurfaceDesc& desc)
{
    GfxDeviceGLES* device = MainDeviceGLES();
    if (device == nullptr)
        return nullptr;
    if (record == nullptr)
        record = device->AllocRenderSurfaceRecord(color);
    device->DescribeShellSurface(record, glName, isTexture, desc.width, desc.height, desc.samples);
    return record;
}
}

// The work runs exactly once and before the return, with or without a device, so userData need
// only live as long as the call.
void ShellRunOwningMetalDevice(void (*work)(void* userData), void* userData)
{
    if (!MainDeviceIsMetal())
    {
        work(userData);
        return;
    }
    // Held until the function's end, so the work runs entirely under ownership.
    ShellMetalOwnership ownership;
    work(userData);
}

RenderSurfaceRef* ShellInitRenderSurface(RenderSurfaceRef* record, bool color, const ShellSurfaceDesc& desc)
{
    // The caller's sample count is dropped in both branches: a description of 1280x720 with 4
    // samples makes a placeholder of 1280x720 with 1. Texture id 0, the invalid format and the
    // no-storage flag mark the Metal record as having nothing behind it.
    if (MainDeviceIsMetal())
    {
        ShellMetalOwnership ownership;
        return MetalInitRenderSurface(record, color, kTexDim2D, 0, MTLPixelFormatInvalid, kSurfaceCreateNoStorage,
                                      MetalDescOf(ShellSurfaceDesc{desc.width, desc.height, 1}));
    }
    return DescribeSurface(record, color, 0, false, ShellSurfaceDesc{desc.width, desc.height, 1});
}

RenderSurfaceRef* ShellCreateRenderSurfaceGLES(RenderSurfaceRef* record, bool color, uint32_t glName, bool isTexture, const ShellSurfaceDesc& desc)
{
    return DescribeSurface(record, color, glName, isTexture, desc);
}

RenderSurfaceRef* ShellCreateRenderSurfaceMTL(RenderSurfaceRef* record, bool color, MTLTexture* texture, MTLTexture* second,
                                              const ShellSurfaceDesc& desc)
{
    // The record comes back as it was, which is null if the caller had none.
    if (!MainDeviceIsMetal() || texture == nullptr)
        return record;
    ShellMetalOwnership ownership;
    // Sampling reads what a multisampled surface resolved into.
    MTLTexture* sampled = color && second != nullptr ? second : texture;
    // An existing record passes in the id it already has, a new one passes null. For a
    // multisampled colour surface the resolve texture is registered; for a depth surface it is the
    // depth texture, since the second one is then the stencil.
    const GpuTextureId id = MetalRegisterTextureForSurface(record != nullptr ? &record->textureId : nullptr, sampled);
    record = MetalInitRenderSurface(record, color, kTexDim2D, id, texture->pixelFormat(), 0, MetalDescOf(desc));
    // Comes last because the record may have been created only by the call before. Both textures
    // are handed over here, so the multisampled one is still what gets drawn into although the
    // resolve texture is sampled.
    MetalSetSurfaceTextures(record, texture, second);
    return record;
}

void ShellDestroyRenderSurface(RenderSurfaceRef* record)
{
    if (MainDeviceIsMetal() && record != nullptr)
    {
        // The platform side goes first, while the record that describes it still exists; only then
        // is the record itself given back.
        GetMainGfxDevice().DestroyRenderSurfacePlatform(record);
        GetMainGfxDevice().FreeRenderSurfaceRecord(record);
        return;
    }
    if (record == nullptr)
        return;
    if (GfxDeviceGLES* device = MainDeviceGLES())
        device->DestroyShellSurface(record);
}

void ShellRegisterSurfaceFramebuffer(RenderSurfaceRef* color, RenderSurfaceRef* depth, uint32_t framebuffer)
{
    if (GfxDeviceGLES* device = MainDeviceGLES())
        device->RegisterShellFramebuffer(color, depth, framebuffer);
}

// One colour slot is always counted, even if the colour record is null.
void ShellSetRenderTarget(RenderSurfaceRef* color, RenderSurfaceRef* depth)
{
    if (!HasMainGfxDevice())
        return;
    RenderTargetSetup setup;
    setup.color[0] = color;
    setup.colorCount = 1;
    setup.depth = depth;
    GetMainGfxDevice().SetRenderTargets(setup);
}

// In both branches the device learns its back buffer first, because the target set at the end is
// read back from it. The render size follows the colour record in between: a 1334x750 surface
// makes the engine render at 1334x750. A null colour record changes nothing.
void ShellSetBackBuffer(RenderSurfaceRef* color, RenderSurfaceRef* depth)
{
    if (MainDeviceIsMetal() && color != nullptr)
    {
        GfxDevice& main = GetMainGfxDevice();
        main.SetBackBufferColorDepthSurface(color, depth);
        ShellSetRenderSize(color->width, color->height);
        {
            // The inner block ends the ownership before the render target is set through the main
            // device again.
            ShellMetalOwnership ownership;
            MetalStartFrameOnBackBuffer(color, depth);
        }
        ShellSetRenderTarget(main.GetBackBufferColorSurface(), main.GetBackBufferDepthSurface());
        return;
    }
    GfxDeviceGLES* device = MainDeviceGLES();
    if (device == nullptr || color == nullptr)
        return;
    device->UseShellBackBuffer(color, depth);
    ShellSetRenderSize(color->width, color->height);
    ShellSetRenderTarget(device->GetBackBufferColorSurface(), device->GetBackBufferDepthSurface());
}

void ShellBlitToBackBuffer(RenderSurfaceRef* target, RenderSurfaceRef* systemColor, RenderSurfaceRef* systemDepth)
{
    // Metal: the present runs on the device's thread; the target is drawn over the drawable.
    if (GfxDeviceMetal* metal = MainDeviceIsMetal() ? GetRenderThreadMetalDevice() : nullptr)
    {
        if (target == nullptr || systemColor == nullptr)
            return;
        RenderTargetSetup setup;
        // The records come from the main device, while the calls below go straight to the Metal
        // device, so they are unwrapped first. The depth record is optional.
        setup.color[0] = GetMainGfxDevice().UnwrapRenderSurface(systemColor);
        setup.depth = systemDepth != nullptr ? GetMainGfxDevice().UnwrapRenderSurface(systemDepth) : nullptr;
        setup.colorCount = 1;
        metal->SetRenderTargetsImmediate(setup);
        // The draw depends on the preparation succeeding, but the pass opened for the target is
        // ended either way.
        if (MetalPrepareFinalBlit(metal, systemColor))
            MetalDrawFinalBlit(metal, target->textureId);
        metal->EndCurrentPass();
        return;
    }
    // Under Metal with no render-thread device control also arrives here; the cast then gives null
    // and nothing is drawn.
    GfxDeviceGLES* device = MainDeviceGLES();
    if (device == nullptr || target == nullptr || systemColor == nullptr)
        return;
    // Set before the blit from the target's size and native texture, so the blit texture matches
    // the surface being scaled.
    if (ScreenManager* screen = ScreenManager::Get())
        screen->GetLowerResBlitTexture().SetSurface(target->width, target->height, device->GetNativeTexturePointer(target->textureId));
    device->BlitShellSurface(target, systemColor, systemDepth);
}

// Neither record is looked at: the finish covers the whole device, so null records do no harm.
void ShellDetachRenderSurfaces(RenderSurfaceRef*, RenderSurfaceRef*)
{
    // Cameras render only into render textures or the back buffer here: finishing the GL work on
    // the surfaces is all that is left before they go.
    if (HasMainGfxDevice())
        GetMainGfxDevice().Finish();
}

void ShellBindFramebuffer(int target, uint32_t framebuffer)
{
    if (GfxDeviceGLES* device = MainDeviceGLES())
        device->BindShellFramebuffer(target, framebuffer);
}

// False under Metal, without a device and for a null name.
bool ShellHasGLExtension(const char* name)
{
    GfxDeviceGLES* device = MainDeviceGLES();
    return device != nullptr && name != nullptr && device->GetGlApi().HasExtension(name);
}

MTLCommandBuffer* ShellCurrentCommandBufferMTL() { return MetalGetCurrentCommandBuffer(); }
