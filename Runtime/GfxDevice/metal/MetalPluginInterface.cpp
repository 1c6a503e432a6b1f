/*
 * Hands the Metal device's objects to native plug-ins through a table of function pointers, and to
 * the shell through free functions. Both routes look up the rendering thread's device at each
 * call, so neither holds a pointer that a device change would leave stale. The table's getters for
 * Metal objects retain and autorelease what they return, while MetalGetCurrentCommandBuffer
 * returns the device's plain pointer.
 */
#include "Runtime/GfxDevice/metal/MetalPluginInterface.h"

#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"

namespace
{
template<class Object>
Object* RetainedAndAutoreleased(Object* object)
{
    // The autorelease balances the retain: the caller owes no release, and the object lasts at
    // least until the current pool drains.
    return object != nullptr ? static_cast<Object*>(object->retain()->autorelease()) : nullptr;
}

MTLBundle* MetalInterfaceBundle()
{
    // The bundle does not come from the device; the check only keeps the answer null under another
    // renderer.
    return GetRenderThreadMetalDevice() != nullptr ? RetainedAndAutoreleased(MTLFrameworkBundle()) : nullptr;
}

MTLDevice* MetalInterfaceDevice()
{
    GfxDeviceMetal* device = GetRenderThreadMetalDevice();
    return device != nullptr ? RetainedAndAutoreleased(device->GetMetalDevice()) : nullptr;
}

MTLCommandBuffer* MetalInterfaceCommandBuffer()
{
    return RetainedAndAutoreleased(MetalGetCurrentCommandBuffer());
}

MTLRenderCommandEncoder* MetalInterfaceEncoder()
{
    GfxDeviceMetal* device = GetRenderThreadMetalDevice();
    return device != nullptr ? RetainedAndAutoreleased(device->CurrentEncoder()) : nullptr;
}

RenderSurfaceRef* MetalInterfaceSurface(RenderSurfaceRef* handle)
{
    if (handle == nullptr || GetRenderThreadMetalDevice() == nullptr)
        return nullptr;
    // Without a main device the handle is taken to be the device's own record already.
    return HasMainGfxDevice() ? GetMainGfxDevice().UnwrapRenderSurface(handle) : handle;
}

// The surface's texture, or its second texture when the surface is of the kind that has one.
MTLTexture* MetalInterfaceSurfaceTexture(RenderSurfaceRef* handle, bool second, bool colorKind)
{
    auto* surface = static_cast<RenderSurfaceMetal*>(MetalInterfaceSurface(handle));
    if (surface == nullptr)
        return nullptr;
    if (!second)
        return RetainedAndAutoreleased(surface->texture.get());
    // One field holds either a resolve or a stencil texture, so the kind must match: asking for
    // the stencil (colorKind false) of a surface with isColor 1 gives null, not its resolve
    // texture.
    return (surface->isColor != 0) == colorKind ? RetainedAndAutoreleased(surface->secondTexture.get()) : nullptr;
}

// The entries are matched to the struct's members by position, so both must keep the same order.
QuorlGraphicsMetal s_MetalInterface = {
    &MetalInterfaceBundle,
    &MetalInterfaceDevice,
    &MetalInterfaceCommandBuffer,
    &MetalInterfaceEncoder,
    &MetalEndCurrentPass,
    &MetalInterfaceSurface,
    [](RenderSurfaceRef* surface) { return MetalInterfaceSurfaceTexture(surface, false, true); },
    [](RenderSurfaceRef* surface) { return MetalInterfaceSurfaceTexture(surface, true, true); },
    [](RenderSurfaceRef* surface) { return MetalInterfaceSurfaceTexture(surface, true, false); },
};
}

GfxDeviceMetal* GetRenderThreadMetalDevice()
{
    // The cast gives null both when there is no device and when it is of another class.
    return dynamic_cast<GfxDeviceMetal*>(GetRenderThreadGfxDeviceUnchecked());
}

void MetalEndCurrentPass()
{
    if (GfxDeviceMetal* device = GetRenderThreadMetalDevice())
        device->EndCurrentPass();
}

MTLCommandBuffer* MetalGetCurrentCommandBuffer()
{
    GfxDeviceMetal* device = GetRenderThreadMetalDevice();
    return device != nullptr ? device->CurrentCommandBuffer() : nullptr;
}

void MetalSetRenderTargetsImmediate(const RenderTargetSetup& setup)
{
    if (GfxDeviceMetal* device = GetRenderThreadMetalDevice())
        device->SetRenderTargetsImmediate(setup);
}

void RegisterMetalInterface()
{
    GetPluginInterfaces().RegisterInterface(kMetalInterfaceGUID, &s_MetalInterface);
}
