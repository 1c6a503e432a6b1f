/*
 * Keeps a list of VR devices announced by plugins through a registered interface of function
 * pointers. An announced device is copied into the list if its name is among the build's enabled
 * devices, compared without regard to case.
 */
#include "Runtime/Network/Connect/VRDeviceRegistry.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Objects/BuildSettings.h"
#include "Runtime/Objects/ModuleInterfaces.h"

namespace
{
bool SameName(const std::string& a, const std::string& b) { return StringToLower(a) == StringToLower(b); }

void RegisterFromPlugin(const VRDeviceDescription* description)
{
    std::vector<std::string> enabled;
    // Without build settings the list stays empty, and RegisterVRDevice then rejects the device.
    if (const BuildSettings* settings = BuildSettings::Get())
        for (const auto& device : settings->GetEnabledVRDevices())
            enabled.emplace_back(device.c_str());
    RegisterVRDevice(description, enabled);
}

// This build has no VR module.
uint64_t QueryVRModule() { return GetVRModule() != nullptr ? 1 : 0; }

VRDeviceInterface s_Interface = { &RegisterFromPlugin, &QueryVRModule };
} // namespace

std::string VRDeviceDescription::GetName() const
{
    // A name that fills all kSize bytes has no terminator; the bounded search then takes the full
    // array instead of reading past it.
    const void* end = std::memchr(bytes, 0, kSize);
    return std::string(reinterpret_cast<const char*>(bytes), end != nullptr ? static_cast<const uint8_t*>(end) - bytes : kSize);
}

std::vector<VRDeviceDescription>& GetVRDeviceRegistry()
{
    static std::vector<VRDeviceDescription> registry;
    return registry;
}

void RegisterVRDevice(const VRDeviceDescription* description, const std::vector<std::string>& enabledDevices)
{
    if (description == nullptr)
        return;
    const std::string name = description->GetName();
    if (std::none_of(enabledDevices.begin(), enabledDevices.end(), [&](const std::string& device) { return SameName(device, name); }))
        return;
    std::vector<VRDeviceDescription>& registry = GetVRDeviceRegistry();
    // Registering "ABC" after "abc" drops the old entry and appends the new one, so the latest
    // description wins and a name is not listed twice.
    registry.erase(std::remove_if(registry.begin(), registry.end(), [&](const VRDeviceDescription& kept) { return SameName(kept.GetName(), name); }),
                   registry.end());
    registry.push_back(*description);
}

void RegisterVRDeviceInterface() { GetPluginInterfaces().RegisterInterface(kVRDeviceInterfaceGUID, &s_Interface); }
