#include "Runtime/GfxDevice/GfxDeviceCreation.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Startup/CommandLine.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDeviceHostFacts.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/TextureIdMap.h"
#include "Runtime/GfxDevice/metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/null/GfxDeviceNull.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"

namespace
{
GfxThreadingRequest s_ThreadingRequest = kGfxThreadingRequestAuto;

// Renderer kinds a recording client may stand in front of, as bits indexed by the kind.
constexpr uint32_t kClientCapableRendererKinds = 0x117047;

// The real device, or a device client in front of the real device its worker creates.
GfxDevice* CreateRealOrClientDevice(GfxRendererKind kind, uint32_t flags)
{
    return CreateGfxDeviceWithClient(kind, flags, &CreateRealGfxDevice);
}

GfxDeviceFactory s_Factory = &CreateRealOrClientDevice;

bool DecideThreaded()
{
    if (s_ThreadingRequest == kGfxThreadingRequestThreaded)
        return true;
    GfxDeviceHostFacts& facts = GetGfxDeviceHostFacts();
    return facts.GetProcessorCount() > 1 && facts.IsInteractiveSession() && s_ThreadingRequest != kGfxThreadingRequestNoThread;
}

// The device of the rendering API the shell selected, threaded as the switches and the host decide.
GfxDevice* CreateDeviceOfSelectedApi(GfxDeviceHostFacts& facts)
{
    const bool threaded = DecideThreaded();
    const GfxRendererKind kind = RendererKindOfRenderingApi(facts.GetSelectedRenderingApi());
    // A switch that would be ignored is refused: the OpenGL ES device works only on the thread
    // that owns its context, never behind the threaded client.
    if (s_ThreadingRequest == kGfxThreadingRequestThreaded && !RendererKindAllowsClient(kind))
    {
        ErrorString("-force-gfx-mt: this device cannot run on a worker thread (only the Metal device can, with -force-metal); "
                    "start without -force-gfx-mt.");
        return nullptr;
    }
    uint32_t flags = threaded ? uint32_t(kGfxCreateThreaded) : 0u;
    if (!RendererKindAllowsClient(kind) || s_ThreadingRequest == kGfxThreadingRequestDirect)
        flags |= kGfxCreateRealDevice;
    return CreateGfxDevice(kind, flags);
}
}

void ParseGfxThreadingSwitches()
{
    if (HasCommandLineArg("force-gfx-direct"))
        s_ThreadingRequest = kGfxThreadingRequestDirect;
    else if (HasCommandLineArg("force-gfx-st"))
        s_ThreadingRequest = kGfxThreadingRequestNoThread;
    else if (HasCommandLineArg("force-gfx-mt"))
        s_ThreadingRequest = kGfxThreadingRequestThreaded;
}

GfxThreadingRequest GetGfxThreadingRequest()
{
    return s_ThreadingRequest;
}

void SetGfxThreadingRequest(GfxThreadingRequest request)
{
    s_ThreadingRequest = request;
}

bool RendererKindAllowsClient(GfxRendererKind kind)
{
    return kind >= 0 && kind < 32 && ((kClientCapableRendererKinds >> kind) & 1u) != 0;
}

GfxRendererKind RendererKindOfRenderingApi(int32_t api)
{
    switch (api)
    {
        case 2: return kGfxRendererOpenGLES20;
        case 3: return kGfxRendererOpenGLES3x;
        case 4: return kGfxRendererMetal;
        default: return kGfxRendererNone;
    }
}

void SetGfxDeviceFactory(GfxDeviceFactory factory)
{
    s_Factory = factory != nullptr ? factory : &CreateRealOrClientDevice;
}

GfxDevice* CreateGfxDevice(GfxRendererKind kind, uint32_t flags)
{
    return s_Factory(kind, flags);
}

// The OpenGL ES device takes kinds 8, 11 and 17; the Metal device (over the Metal-shaped layer)
// kind 16.
GfxDevice* CreateRealGfxDevice(GfxRendererKind kind)
{
    switch (kind)
    {
        case kGfxRendererOpenGLES20:
        case kGfxRendererOpenGLES3x:
        case kGfxRendererOpenGLCore: return CreateGfxDeviceGLES(kind);
        case kGfxRendererMetal: return CreateGfxDeviceMetal();
        default: return nullptr;
    }
}

GfxDevice* CreateMainGfxDevice()
{
    GfxDeviceHostFacts& facts = GetGfxDeviceHostFacts();
    if (HasCommandLineArg("force-gfx-jobs"))
        facts.SetGraphicsJobsFlag(true);
    GlobalCallbacks::Get().beforeGfxDeviceCreation.Invoke();
    // A run without graphics has no rendering API and no context: its device draws nothing.
    GfxDevice* device = IsNoGraphics() ? QUORL_NEW(GfxDeviceNull, kMemGfxDevice) : CreateDeviceOfSelectedApi(facts);
    if (device == nullptr)
        return nullptr;
    SetMainGfxDevice(device);
    GetActiveColorSpace();
    FinishDeviceCapabilities(GetDeviceCapabilities());
    CreateTextureIdMap();
    return device;
}
