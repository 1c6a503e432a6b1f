/*
 * Adapts the player's settings, shell and clock to the interface through which the graphics device
 * layer asks for host facts. Installing hands over the address of one static object, so nothing is
 * allocated, and removing passes null.
 */
#include "Runtime/Player/Startup/PlayerGfxDeviceFacts.h"

#include "Runtime/GfxDevice/GfxDeviceHostFacts.h"
#include "Runtime/Objects/Time/MonotonicClock.h"
#include "Runtime/Objects/Settings/PlayerSettings.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"
#include "Runtime/Objects/Shell/ShellSystemInfo.h"

namespace
{
class PlayerGfxDeviceFacts : public GfxDeviceHostFacts
{
public:
    // The leading :: selects the global function; without it the method would call itself without
    // end.
    int32_t GetPhysicalMemoryMB() override { return ::GetPhysicalMemoryMB(); }
    int32_t GetSelectedRenderingApi() override { return ShellGetSelectedRenderingAPI(); }
    double GetSeconds() override { return GetMonotonicSeconds(); }
    std::string GetProgramCacheFolder() override { return ShellGetCachesPath() + "/GpuProgramBinaries"; }

    void SetGraphicsJobsFlag(bool enabled) override
    {
        // Without player settings the flag is dropped, not kept for later.
        if (PlayerSettings* settings = PlayerSettings::GetIfExists())
            settings->graphicsJobs = enabled;
    }

    int32_t ReadActiveColorSpace() override
    {
        const PlayerSettings* settings = PlayerSettings::GetIfExists();
        // -1 tells the caller that no player settings exist yet.
        return settings != nullptr ? settings->m_ActiveColorSpace : -1;
    }
};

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
