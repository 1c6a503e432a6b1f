#include "Runtime/Network/Connect/ConnectDeviceInfo.h"

#include <cstdio>

#include "Runtime/Core/Hash/SpookyHash.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Network/Connect/CloudServiceEvent.h"
#include "Runtime/Objects/BuildSettings.h"
#include "Runtime/Objects/Shell/PlatformQueries.h"
#include "Runtime/Objects/Settings/PlayerSettings.h"
#include "Runtime/Objects/Shell/ShellSystemInfo.h"
#include "Runtime/Objects/Shell/SystemLanguage.h"
#include "Runtime/Serialize/SerializedFile/SerializedFileFormat.h"

namespace
{
// The device-information hash: the low half of the first word of a seeded 128-bit hash.
uint32_t HashDeviceInfo(const ConnectDeviceFacts& facts)
{
    const std::string text = facts.operatingSystem + facts.applicationVersion + facts.engineVersion +
                             (facts.rootedOrJailbroken ? "1" : "0") + (facts.debugBuild ? "1" : "0");
    uint64_t seed1 = 0x12345678;
    uint64_t seed2 = 0x12345678;
    SpookyHashV2Hash128(text.data(), text.size(), &seed1, &seed2);
    return static_cast<uint32_t>(seed1);
}

// Stores the new value in the cache and tells whether it differed.
template <typename T>
bool UpdateCached(T& cached, const T& value)
{
    const bool differs = cached != value;
    cached = value;
    return differs;
}

void SetIfPresent(JsonAccessor& msg, const char* name, const std::string& value)
{
    if (!value.empty())
        msg.SetString(name, value);
}
} // namespace

const char* BuildEdition::LicenseType() const
{
    if (professional)
        return team ? "pro_team" : "pro";
    return team ? "personal_team" : "personal";
}

ConnectDeviceFacts ConnectDeviceFacts::Gather()
{
    ConnectDeviceFacts facts;
    facts.operatingSystem = ShellGetOperatingSystemDescription();
    facts.processorType = ShellGetProcessorType();
    facts.processorCount = GetProcessorCount();
    facts.processorFrequency = ShellGetProcessorFrequency();
    facts.systemMemoryMB = GetPhysicalMemoryMB();
    facts.graphicsMemoryMB = static_cast<int32_t>(GetDeviceCapabilities().videoMemoryMB);
    if (const ScreenManager* screen = ScreenManager::Get())
    {
        facts.screenWidth = static_cast<uint32_t>(screen->GetWidth());
        facts.screenHeight = static_cast<uint32_t>(screen->GetHeight());
        facts.screenDpi = static_cast<int32_t>(screen->GetDPI());
    }
    facts.platform = GetRuntimePlatform();
    facts.deviceModel = ShellGetDeviceModel();
    facts.deviceUniqueId = ShellGetVendorIdentifier();
    facts.engineVersion = SerializedFileFormat::kEngineVersion;
    if (const PlayerSettings* player = PlayerSettings::GetIfExists())
    {
        facts.applicationVersion = player->bundleVersion.c_str();
        facts.applicationName = player->bundleIdentifier.c_str();
    }
    // Installed by the system's package tools: no install channel to name, never rooted.
    facts.installMode = "";
    facts.rootedOrJailbroken = false;
    if (const BuildSettings* build = BuildSettings::Get())
    {
        facts.debugBuild = build->GetIsDebugBuild();
        facts.buildVersion = build->GetVersion().c_str();
    }
    facts.licenseType = BuildEdition::OfThisBuild().LicenseType();
    // A system that names no language (the C locale) speaks English.
    const std::string language = GetSystemLanguageCode(ShellGetSystemLanguage());
    facts.systemLanguage = language.empty() ? "en" : language;
    return facts;
}

std::string ConnectDeviceFacts::ScreenSizeText() const
{
    char text[32];
    std::snprintf(text, sizeof(text), "%u x %u", screenWidth, screenHeight);
    return text;
}

uint32_t BuildDeviceInfo(DeviceInfoCache& cache, const ConnectDeviceFacts& facts, QuorlEngine::Connect::DeviceInfoEvent& event, uint32_t storedHash)
{
    const bool osChanged = UpdateCached(cache.operatingSystem, facts.operatingSystem);
    const bool appChanged = UpdateCached(cache.applicationVersion, facts.applicationVersion);
    const bool engineChanged = UpdateCached(cache.engineVersion, facts.engineVersion);
    const bool rootedChanged = UpdateCached(cache.rootedOrJailbroken, facts.rootedOrJailbroken);
    const bool debugChanged = UpdateCached(cache.debugBuild, facts.debugBuild);
    if (!osChanged && !appChanged && !engineChanged && !rootedChanged && !debugChanged)
        return storedHash;
    const uint32_t hash = HashDeviceInfo(facts);
    if (hash == storedHash)
        return storedHash;

    JsonAccessor& msg = event.Msg();
    msg.SetUInt("device_info_hash", hash);
    msg.SetString("make", GetRuntimePlatformName());
    msg.SetString("model", facts.deviceModel);
    msg.SetString("processor_type", facts.processorType);
    msg.SetString("system_memory_size", std::to_string(facts.systemMemoryMB));
    msg.SetString("engine_ver", facts.engineVersion);
    if (engineChanged)
        event.MarkChanged("engine_ver");
    if (!facts.applicationVersion.empty())
    {
        msg.SetString("app_ver", facts.applicationVersion);
        if (appChanged)
            event.MarkChanged("app_ver");
    }
    SetIfPresent(msg, "app_name", facts.applicationName);
    SetIfPresent(msg, "app_install_mode", facts.installMode);
    if (facts.rootedOrJailbroken || rootedChanged)
        msg.SetBool("rooted_jailbroken", facts.rootedOrJailbroken);
    if (rootedChanged)
        event.MarkChanged("rooted_jailbroken");
    msg.SetBool("debug_build", facts.debugBuild);
    if (debugChanged)
        event.MarkChanged("debug_build");
    SetIfPresent(msg, "license_type", facts.licenseType);
    msg.SetString("os_ver", facts.operatingSystem);
    if (osChanged)
        event.MarkChanged("os_ver");
    msg.SetString("deviceid", facts.deviceUniqueId);
    return hash;
}
