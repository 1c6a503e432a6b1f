// The render-surface entry functions the shell's display surfaces are built with. Every function
// does nothing (or answers null) while no OpenGL ES device exists.
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/Texture/LowerResBlitTexture.h"
#include "Runtime/Player/ShellEntryPoints.h"
#include "Runtime/Player/ShellRenderSurfaces.h"

namespace
{
// Null both when no main device exists and when the main device is of another kind, so callers
// need a single check.
GfxDeviceGLES* MainDeviceGLES()
{
    return HasMainGfxDevice() ? dynamic_cast<GfxDeviceGLES*>(&GetMainGfxDevice()) : nullptr;
}

// Fills in a surface record and returns it. A null record is allocated first; an existing one is
// described again in place, so pointers the shell already holds stay good. The color flag matters
// only for the allocation.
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

// Describes a surface with GL name 0 and takes just the size from the description: a request for 4
// samples is still recorded with 1.
RenderSurfaceRef* ShellInitRenderSurface(RenderSurfaceRef* record, bool color, const ShellSurfaceDesc& desc)
{
    return DescribeSurface(record, color, 0, false, ShellSurfaceDesc{desc.width, desc.height, 1});
}

// Unlike ShellInitRenderSurface, this keeps the caller's GL name and sample count.
RenderSurfaceRef* ShellCreateRenderSurfaceGLES(RenderSurfaceRef* record, bool color, uint32_t glName, bool isTexture, const ShellSurfaceDesc& desc)
{
    return DescribeSurface(record, color, glName, isTexture, desc);
}

// A null record is ignored.
void ShellDestroyRenderSurface(RenderSurfaceRef* record)
{
    if (GfxDeviceGLES* device = MainDeviceGLES(); device != nullptr && record != nullptr)
        device->DestroyShellSurface(record);
}

void ShellRegisterSurfaceFramebuffer(RenderSurfaceRef* color, RenderSurfaceRef* depth, uint32_t framebuffer)
{
    if (GfxDeviceGLES* device = MainDeviceGLES())
        device->RegisterShellFramebuffer(color, depth, framebuffer);
}

// Works through the general device interface, so any main device will do, not just an OpenGL ES
// one.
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

// Makes the given surfaces the back buffer, takes the render size from the color surface and then
// binds the result. Depth may be null as far as the check here goes, but a null color surface
// leaves everything as it was, since its size is read.
void ShellSetBackBuffer(RenderSurfaceRef* color, RenderSurfaceRef* depth)
{
    GfxDeviceGLES* device = MainDeviceGLES();
    if (device == nullptr || color == nullptr)
        return;
    device->UseShellBackBuffer(color, depth);
    ShellSetRenderSize(color->width, color->height);
    // Binds the surfaces the device reports as its back buffer, not the arguments, so this has to
    // follow UseShellBackBuffer.
    ShellSetRenderTarget(device->GetBackBufferColorSurface(), device->GetBackBufferDepthSurface());
}

void ShellBlitToBackBuffer(RenderSurfaceRef* target, RenderSurfaceRef* systemColor, RenderSurfaceRef* systemDepth)
{
    GfxDeviceGLES* device = MainDeviceGLES();
    if (device == nullptr || target == nullptr || systemColor == nullptr)
        return;
    // The blit texture is pointed at the target's size and native texture before the blit. Without
    // a screen manager this step is skipped and the blit still runs.
    if (ScreenManager* screen = ScreenManager::Get())
        screen->GetLowerResBlitTexture().SetSurface(target->width, target->height, device->GetNativeTexturePointer(target->textureId));
    device->BlitShellSurface(target, systemColor, systemDepth);
}

// Both arguments are ignored: the wait covers the whole device, not single surfaces.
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

// Answers false for a null name or without an OpenGL ES device, so false does not prove that the
// driver lacks the extension.
bool ShellHasGLExtension(const char* name)
{
    GfxDeviceGLES* device = MainDeviceGLES();
    return device != nullptr && name != nullptr && device->GetGlApi().HasExtension(name);
}
