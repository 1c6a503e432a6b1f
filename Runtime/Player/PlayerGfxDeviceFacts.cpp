/*
 * Answers the graphics device layer's questions about memory, rendering API and time through one
 * static object, installed by pointer and removed by installing null.
 */
#include "Runtime/Player/PlayerGfxDeviceFacts.h"

#include "Runtime/GfxDevice/GfxDeviceHostFacts.h"
#include "Runtime/Objects/Time/MonotonicClock.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/ShellEntryPoints.h"
#include "Runtime/Player/ShellSystemInfo.h"

namespace
{
class PlayerGfxDeviceFacts : public GfxDeviceHostFacts
{
public:
    int32_t GetPhysicalMemoryMB() override { return ::GetPhysicalMemoryMB(); }
    int32_t GetSelectedRenderingApi() override { return ShellGetSelectedRenderingAPI(); }
    double GetSeconds() override { return GetMonotonicSeconds(); }

    // Without a PlayerSettings object the flag is dropped, not kept for later.
    void SetGraphicsJobsFlag(bool enabled) override
    {
        if (PlayerSettings* settings = PlayerSettings::GetIfExists())
            settings->graphicsJobs = enabled;
    }
};

// Static storage keeps the installed pointer valid between install and removal.
PlayerGfxDeviceFacts s_Facts;
}

void InstallPlayerGfxDeviceFacts()
{
    InstallGfxDeviceHostFacts(&s_Facts);
}

void RemovePlayerGfxDeviceFacts()
{
    InstallGfxDeviceHostFacts(nullptr);
}
