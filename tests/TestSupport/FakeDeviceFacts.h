#pragma once
#include "Platform/Device/DeviceFactSource.h"

#include <string>

// A device whose facts are plain values the test sets.
struct FakeDeviceFacts
{
    std::string model = "iPhone7,2";
    std::string processorType = "arm64";
    int processorCount = 2;
    uint64_t physicalMemoryBytes = 1024ull * 1024 * 1024;
    std::string systemName = "iOS";
    std::string systemVersion = "9.3";
    std::string vendorIdentifier = "E621E1F8-C36C-495A-93FC-0C247A3E6E5F";
    std::string preferredLanguage = "en-GB";
    std::optional<AdvertisingInfo> advertising;

    // Reads the fields at each query, so a test may change them between calls.
    DeviceFactSource Source()
    {
        DeviceFactSource source;
        source.modelIdentifier = [this] { return model; };
        source.processorType = [this] { return processorType; };
        source.processorCount = [this] { return processorCount; };
        source.physicalMemoryBytes = [this] { return physicalMemoryBytes; };
        source.systemName = [this] { return systemName; };
        source.systemVersion = [this] { return systemVersion; };
        source.vendorIdentifier = [this] { return vendorIdentifier; };
        source.preferredLanguage = [this] { return preferredLanguage; };
        source.advertisingManager = [this] { return advertising; };
        return source;
    }
};
