#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/PluginInterfaceRegistry.h"

// The table through which native plug-ins describe VR devices. A description is a 304-byte
// record that starts with the device's zero-terminated name; it is kept only when the build
// settings enable a device of that name (letter case aside), replacing an earlier one.
struct VRDeviceDescription
{
    static constexpr size_t kSize = 304;
    uint8_t bytes[kSize];

    // The name at the record's start, never read past the record.
    std::string GetName() const;
};

struct VRDeviceInterface
{
    void (*registerDevice)(const VRDeviceDescription* description);
    uint64_t (*queryVRModule)();
};

constexpr PluginInterfaceGUID kVRDeviceInterfaceGUID = { 0x3C1FEEFF22F14E65ull, 0x80CCBA4F19682DF3ull };

// The accepted descriptions, oldest first.
std::vector<VRDeviceDescription>& GetVRDeviceRegistry();
void RegisterVRDevice(const VRDeviceDescription* description, const std::vector<std::string>& enabledDevices);
// Publishes the interface table in the plug-in interface registry.
void RegisterVRDeviceInterface();
