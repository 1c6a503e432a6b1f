#pragma once
// Where mixed blocks go: SDL's playback device, or nowhere in real time (no sound).
#include <memory>

#include "Platform/AudioKit/AudioKitMemory.h"

namespace AudioKit
{
class Output : public KitObject
{
public:
    virtual ~Output() = default;
    // Starts pulling blocks from the system's mixer; 60 when the device cannot be opened.
    virtual Result Start(System& system, int driver) = 0;
    virtual void Stop() = 0;
};

std::unique_ptr<Output> MakeSdlOutput();
std::unique_ptr<Output> MakeNoSoundOutput();

typedef KitVector<KitString> DriverNameList;

// SDL's playback devices (empty when SDL audio cannot start).
DriverNameList SdlPlaybackDeviceNames();
// The 16-byte identifier of a driver, made from its name.
Guid DriverGuid(const KitString& name);
}
