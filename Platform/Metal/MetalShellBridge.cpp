/*
 * Forwards each shell call through one table of function pointers, which starts as the headless
 * one and is swapped by InstallMetalShellBridge.
 */
#include "Platform/Metal/MetalShellBridge.h"

namespace
{
// The entries follow the struct's member order. The first leaves width and height untouched, so
// the caller's own values stand.
const MetalShellBridge kHeadlessMetalBridge{
    [](int*, int*) -> MTLDevice* { return nullptr; },
    []() -> MTLCommandQueue* { return nullptr; },
    [] {},
    [] {},
    [] {},
    []() -> RenderSurfaceRef* { return nullptr; },
    []() -> RenderSurfaceRef* { return nullptr; },
};
const MetalShellBridge* s_MetalBridge = &kHeadlessMetalBridge;
}

void InstallMetalShellBridge(const MetalShellBridge* bridge)
{
    // Only the pointer is kept: the bridge must outlive its use, with every member set.
    s_MetalBridge = bridge != nullptr ? bridge : &kHeadlessMetalBridge;
}

MTLDevice* MetalShellInitRendering(int* width, int* height)
{
    return s_MetalBridge->initRendering(width, height);
}

MTLCommandQueue* MetalShellCommandQueue()
{
    return s_MetalBridge->commandQueue();
}

void MetalShellStartFrameRendering()
{
    s_MetalBridge->startFrameRendering();
}

void MetalShellEndFrameRendering()
{
    s_MetalBridge->endFrameRendering();
}

void MetalShellPresent()
{
    s_MetalBridge->present();
}

RenderSurfaceRef* MetalShellMainDisplayColorSurface()
{
    return s_MetalBridge->mainDisplayColorSurface();
}

RenderSurfaceRef* MetalShellMainDisplayDepthSurface()
{
    return s_MetalBridge->mainDisplayDepthSurface();
}
