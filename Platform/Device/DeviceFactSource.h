#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// What the advertising manager answers when the platform has one.
struct AdvertisingInfo
{
    std::string identifier;
    bool trackingEnabled;
};

// Where the device facts come from: one query per fact, so tests can put in any model, language
// or identifier. An empty string means the platform gave no answer.
struct DeviceFactSource
{
    std::function<std::string()> modelIdentifier;
    std::function<std::string()> processorType;
    std::function<int()> processorCount;
    std::function<uint64_t()> physicalMemoryBytes;
    std::function<std::string()> systemName;
    std::function<std::string()> systemVersion;
    std::function<std::string()> vendorIdentifier;
    std::function<std::string()> preferredLanguage;
    std::function<std::optional<AdvertisingInfo>()> advertisingManager; // nullopt: no manager
};

// The facts of the machine the process runs on: uname, sysconf, the locale environment and a
// vendor identifier kept in the application's library folder. There is no advertising manager.
DeviceFactSource MachineDeviceFactSource();
