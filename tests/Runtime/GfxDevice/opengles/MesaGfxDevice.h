#pragma once
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "TestSupport/ConsoleCapture.h"

// An OpenGL ES device on the shell's headless Mesa context, initialised at a level; the driver
// report of its start-up is kept off the test output.
class MesaGfxDevice
{
public:
    explicit MesaGfxDevice(GlContextLevel level = kGlContextLevelES30)
    {
        ConsoleCapture quiet;
        GetDeviceCapabilities().Reset();
        device = QUORL_NEW(GfxDeviceGLES, kMemGfxDevice);
        ready = device->Init(level);
    }
    ~MesaGfxDevice() { QUORL_DELETE(device, kMemGfxDevice); }
    MesaGfxDevice(const MesaGfxDevice&) = delete;
    MesaGfxDevice& operator=(const MesaGfxDevice&) = delete;

    GfxDeviceGLES* operator->() const { return device; }
    GfxDeviceGLES& operator*() const { return *device; }

    GfxDeviceGLES* device = nullptr;
    bool ready = false;
};
