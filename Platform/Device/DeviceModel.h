#pragma once
#include <cstdint>

// The engine's number for a hardware model, derived from the model identifier ("iPhone7,2").
typedef int32_t DeviceModelCode;

struct DeviceModel
{
    DeviceModelCode code; // 0 when the identifier names no known model
    float dotsPerInch;    // 0 when the model has no known density
};

DeviceModel LookupDeviceModel(const char* modelIdentifier);

// The two models that take stylus input.
bool IsStylusCapableModelCode(DeviceModelCode code);
