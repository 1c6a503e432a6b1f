#pragma once
#include <cstdint>
#include <string>

namespace QuorlEngine::Connect
{
class DeviceInfoEvent;
}

// What the connect services report about the device, the build and the application. Gathered
// on demand; the shell caches most of the values for the run.
struct ConnectDeviceFacts
{
    std::string operatingSystem; // system name and version
    std::string processorType;
    int32_t processorCount = 0;
    int32_t processorFrequency = 0;
    int32_t systemMemoryMB = 0;
    int32_t graphicsMemoryMB = 0;
    uint32_t screenWidth = 0;
    uint32_t screenHeight = 0;
    int32_t screenDpi = 0;
    int32_t platform = 0;
    std::string deviceModel;
    std::string deviceUniqueId;
    std::string engineVersion;
    std::string applicationVersion;
    std::string applicationName;
    std::string installMode;
    bool rootedOrJailbroken = false;
    bool debugBuild = false;
    std::string licenseType;
    std::string buildVersion;
    std::string systemLanguage; // two-letter code

    static ConnectDeviceFacts Gather();
    // "<width> x <height>"
    std::string ScreenSizeText() const;
};

// The two edition flags of a build and the licence type they name. This product is built in one
// edition, so both are off.
struct BuildEdition
{
    bool professional = false;
    bool team = false;
    static BuildEdition OfThisBuild() { return {}; }
    const char* LicenseType() const;
};

// The last values the device-information change test saw; kept in memory for the run only.
struct DeviceInfoCache
{
    std::string operatingSystem;
    std::string applicationVersion;
    std::string engineVersion;
    bool rootedOrJailbroken = false;
    bool debugBuild = false;
};

// Fills the event when the device information differs from both the run's cache and the stored
// hash, returning the new hash; returns the stored hash (event untouched) otherwise.
uint32_t BuildDeviceInfo(DeviceInfoCache& cache, const ConnectDeviceFacts& facts, QuorlEngine::Connect::DeviceInfoEvent& event, uint32_t storedHash);
