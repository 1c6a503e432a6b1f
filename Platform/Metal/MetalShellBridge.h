#pragma once

class MTLCommandQueue;
class MTLDevice;
struct RenderSurfaceRef;

// What the Metal device asks of the application shell about its display surfaces. The shell
// installs its functions when it chose Metal; until then the headless bridge serves: no shell
// device (the device makes its own), no surfaces (the device keeps its own back buffer, readable)
// and frames that begin, end and present nothing.
struct MetalShellBridge
{
    // Initialises rendering on the main display; answers the shell's Metal device (the reference
    // stays the shell's; null for none) and the screen size in pixels.
    MTLDevice* (*initRendering)(int* width, int* height) = nullptr;
    // The main display's command queue (null: the device's own).
    MTLCommandQueue* (*commandQueue)() = nullptr;
    // Every display takes (or drops) its frame's drawable.
    void (*startFrameRendering)() = nullptr;
    void (*endFrameRendering)() = nullptr;
    // The finished frame: the displays blit and present their drawables on the device's current
    // command buffer.
    void (*present)() = nullptr;
    // The main display's engine surfaces, as handles of the main device (null before they exist).
    RenderSurfaceRef* (*mainDisplayColorSurface)() = nullptr;
    RenderSurfaceRef* (*mainDisplayDepthSurface)() = nullptr;
};

// Null restores the headless bridge.
void InstallMetalShellBridge(const MetalShellBridge* bridge);

MTLDevice* MetalShellInitRendering(int* width, int* height);
MTLCommandQueue* MetalShellCommandQueue();
void MetalShellStartFrameRendering();
void MetalShellEndFrameRendering();
void MetalShellPresent();
RenderSurfaceRef* MetalShellMainDisplayColorSurface();
RenderSurfaceRef* MetalShellMainDisplayDepthSurface();
