#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GfxDevice;

// Threading request from the command line.
enum GfxThreadingRequest : int32_t
{
    kGfxThreadingRequestDirect = 0,
    kGfxThreadingRequestThreaded = 1,
    kGfxThreadingRequestNoThread = 2,
    kGfxThreadingRequestAuto = 3,
};

// Flags of a device factory request.
enum GfxDeviceCreationFlags : uint32_t
{
    kGfxCreateThreaded = 1,
    kGfxCreateRealDevice = 4,  // the real device, without a recording client
};

// Reads "-force-gfx-direct", "-force-gfx-st" and "-force-gfx-mt", first present wins; without
// any the request stays as it was.
void ParseGfxThreadingSwitches();
GfxThreadingRequest GetGfxThreadingRequest();
void SetGfxThreadingRequest(GfxThreadingRequest request);

// Creates, installs and prepares the main device; null (nothing installed) when none could be made.
GfxDevice* CreateMainGfxDevice();

// The backend device for a renderer kind, or null.
GfxDevice* CreateRealGfxDevice(GfxRendererKind kind);

// Makes a device for a kind and creation flags: with kGfxCreateRealDevice the real device,
// otherwise a recording client in front of it.
using GfxDeviceFactory = GfxDevice* (*)(GfxRendererKind kind, uint32_t flags);
void SetGfxDeviceFactory(GfxDeviceFactory factory);  // null restores the default
GfxDevice* CreateGfxDevice(GfxRendererKind kind, uint32_t flags);

// Whether a recording client may stand in front of a device of this kind.
bool RendererKindAllowsClient(GfxRendererKind kind);
// The renderer kind of a rendering API the shell selected (2 ES 2, 3 ES 3, 4 Metal).
GfxRendererKind RendererKindOfRenderingApi(int32_t api);
