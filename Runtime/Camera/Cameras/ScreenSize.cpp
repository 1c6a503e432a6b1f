/*
 * Takes the screen's size from the main device's back buffer, or a default ScreenSize while either
 * is absent.
 */
#include "Runtime/Camera/Cameras/ScreenSize.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"

ScreenSize GetScreenSize()
{
    if (!HasMainGfxDevice())
        return {};
    const RenderSurfaceRef* backBuffer = GetMainGfxDevice().GetBackBufferColorSurface();
    return backBuffer == nullptr ? ScreenSize() : ScreenSize{backBuffer->width, backBuffer->height};
}
