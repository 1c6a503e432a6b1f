#pragma once
#include "Runtime/GfxDevice/PluginInterfaceRegistry.h"

class GfxDeviceMetal;
class MTLBundle;
class MTLCommandBuffer;
class MTLDevice;
class MTLRenderCommandEncoder;
class MTLTexture;
struct RenderSurfaceRef;
struct RenderTargetSetup;

// The identifier native plug-ins look the Metal interface up by.
constexpr PluginInterfaceGUID kMetalInterfaceGUID {0x992C8EAEA95811E5ull, 0x9A62C4B5B9876117ull};

// The Metal interface of native plug-ins. Objects come retained and autoreleased; everything
// answers null (and ending the pass does nothing) while the rendering device is not Metal.
struct QuorlGraphicsMetal
{
    MTLBundle* (*MetalBundle)();
    MTLDevice* (*MetalDevice)();
    MTLCommandBuffer* (*CurrentCommandBuffer)();
    MTLRenderCommandEncoder* (*CurrentCommandEncoder)();
    void (*EndCurrentCommandEncoder)();
    // The device's own record behind a surface handle of the main device.
    RenderSurfaceRef* (*AsRenderSurface)(RenderSurfaceRef* handle);
    MTLTexture* (*TextureFromRenderSurface)(RenderSurfaceRef* surface);
    // The resolve texture of a colour surface (null for depth surfaces).
    MTLTexture* (*AATextureFromRenderSurface)(RenderSurfaceRef* surface);
    // The stencil texture of a depth surface (null for colour surfaces).
    MTLTexture* (*StencilTextureFromRenderSurface)(RenderSurfaceRef* surface);
};

// The Metal device's entry points for the shell and plug-ins, on the rendering thread.
GfxDeviceMetal* GetRenderThreadMetalDevice();
void MetalEndCurrentPass();
MTLCommandBuffer* MetalGetCurrentCommandBuffer();
void MetalSetRenderTargetsImmediate(const RenderTargetSetup& setup);

// Offers the interface in the plug-in registry (the first registration stays).
void RegisterMetalInterface();
