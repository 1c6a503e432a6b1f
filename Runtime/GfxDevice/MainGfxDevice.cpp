#include "Runtime/GfxDevice/MainGfxDevice.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Startup/CommandLine.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"

namespace
{
GfxDevice* s_MainDevice = nullptr;
bool s_ThreadedRenderingRequested = false;
}

void ParseGfxThreadingSwitches()
{
    s_ThreadedRenderingRequested = HasCommandLineArg("force-gfx-mt") && !HasCommandLineArg("force-gfx-direct");
}

bool IsThreadedRenderingRequested()
{
    return s_ThreadedRenderingRequested;
}

bool CreateMainGfxDevice()
{
    if (s_MainDevice != nullptr)
        return true;
    if (s_ThreadedRenderingRequested)
        WarningString("Threaded rendering is not available with this device; rendering on the main thread");
    s_MainDevice = QUORL_NEW(GfxDeviceNull, kMemGfxDevice);
    return s_MainDevice != nullptr;
}

void SetMainGfxDevice(GfxDevice* device)
{
    DestroyMainGfxDevice();
    s_MainDevice = device;
}

void DestroyMainGfxDevice()
{
    if (s_MainDevice == nullptr)
        return;
    QUORL_DELETE(s_MainDevice, kMemGfxDevice);
    s_MainDevice = nullptr;
}

bool HasMainGfxDevice()
{
    return s_MainDevice != nullptr;
}

GfxDevice& GetMainGfxDevice()
{
    return *s_MainDevice;
}

GfxDevice& GetRenderThreadGfxDevice()
{
    return *s_MainDevice;
}

const char* CheckGraphicsCapabilities()
{
    return "";
}
