/*
 * Connects the Metal device to the displays through a constant table of functions, handed over
 * when the bridge is installed. The command queue and the surface records are looked up through
 * the main display at each call, so they follow a surface that is made anew. Frame begin and end
 * go to the display manager, presenting goes to the application controller, and the device
 * reference is held in a file-level pointer.
 */
#include "Classes/Quorl/MetalDeviceBridge.h"

#include "Classes/QuorlAppController.h"
#include "Classes/Quorl/DisplayManager.h"
#include "Platform/Metal/MetalShellBridge.h"

namespace
{
// Not a static object, for the same reason as the display manager's instance.
MTLDevice* s_ShellDevice = nullptr;

// Null when there is no main display, when it has no surface, or when that surface renders with
// another API; api is checked before GetSurfaceMTL is called.
QuorlDisplaySurfaceMTL* MainDisplaySurfaceMTL()
{
    DisplayConnection* display = DisplayManager::Instance().GetMainDisplay();
    return display != nullptr && display->GetSurface() != nullptr && display->GetSurface()->api == apiMetal ? display->GetSurfaceMTL()
                                                                                                             : nullptr;
}

MTLDevice* InitializeMainDisplayRendering(int* width, int* height)
{
    DisplayConnection* display = DisplayManager::Instance().GetMainDisplay();
    // Without a display the two sizes are left unwritten.
    if (display == nullptr)
        return s_ShellDevice;
    display->InitRendering();
    const CGSize size = display->GetScreenSize();
    *width = static_cast<int>(size.width);
    *height = static_cast<int>(size.height);
    return s_ShellDevice;
}

MTLCommandQueue* MainDisplayCommandQueue()
{
    QuorlDisplaySurfaceMTL* surface = MainDisplaySurfaceMTL();
    return surface != nullptr ? surface->commandQueue.get() : nullptr;
}

void PresentMainDisplays()
{
    if (QuorlAppController* controller = QuorlAppController::GetAppController())
        controller->CallbackPresent();
}

RenderSurfaceRef* MainDisplayColorSurface()
{
    QuorlDisplaySurfaceMTL* surface = MainDisplaySurfaceMTL();
    return surface != nullptr ? surface->engineColorSurface : nullptr;
}

RenderSurfaceRef* MainDisplayDepthSurface()
{
    QuorlDisplaySurfaceMTL* surface = MainDisplaySurfaceMTL();
    return surface != nullptr ? surface->engineDepthSurface : nullptr;
}

const MetalShellBridge kShellMetalBridge{
    &InitializeMainDisplayRendering,
    &MainDisplayCommandQueue,
    [] { DisplayManager::Instance().StartFrameRendering(); },
    [] { DisplayManager::Instance().EndFrameRendering(); },
    &PresentMainDisplays,
    &MainDisplayColorSurface,
    &MainDisplayDepthSurface,
};
}

void InstallShellMetalBridge()
{
    InstallMetalShellBridge(&kShellMetalBridge);
}

void RemoveShellMetalBridge()
{
    InstallMetalShellBridge(nullptr);
    MetalKeepShellDevice(nullptr);
}

// The new pointer is stored without a retain, and the device held before is released; null just
// drops it.
void MetalKeepShellDevice(MTLDevice* device)
{
    if (s_ShellDevice != nullptr)
        s_ShellDevice->release();
    s_ShellDevice = device;
}

MTLDevice* MetalGetShellDevice()
{
    return s_ShellDevice;
}
