#pragma once
// Where mixed blocks go: SDL's playback device, or nowhere in real time (no sound).
#include <memory>
#include <string>
#include <vector>

#include "Platform/AudioKit/AudioKitTypes.h"

namespace AudioKit
{
class Output
{
public:
    virtual ~Output() = default;
    // Starts pulling blocks from the system's mixer; 60 when the device cannot be opened.
    virtual Result Start(System& system, int driver) = 0;
    virtual void Stop() = 0;
};

std::unique_ptr<Output> MakeSdlOutput();
std::unique_ptr<Output> MakeNoSoundOutput();

// SDL's playback devices (empty when SDL audio cannot start).
std::vector<std::string> SdlPlaybackDeviceNames();
// The 16-byte identifier of a driver, made from its name.
Guid DriverGuid(const std::string& name);
}
