#include "Platform/AudioKit/SdlAudioAhead.h"

#include <memory>
#include <mutex>
#include <thread>

#include "Platform/App/SdlSubsystemScope.h"

namespace AudioKit
{
namespace
{
struct SdlAudioAhead
{
    std::mutex mutex;
    std::thread starting;
    std::unique_ptr<SdlSubsystemScope> held;
};

// Never destroyed: the hold lasts as long as the process.
SdlAudioAhead& Ahead()
{
    static auto* ahead = new SdlAudioAhead();
    return *ahead;
}
}

void StartSdlAudioAhead()
{
    SdlAudioAhead& ahead = Ahead();
    std::lock_guard<std::mutex> lock(ahead.mutex);
    if (ahead.starting.joinable() || ahead.held != nullptr)
        return;
    // Only the helper writes the hold until it is joined.
    ahead.starting = std::thread([&ahead] { ahead.held = std::make_unique<SdlSubsystemScope>(SDL_INIT_AUDIO); });
}

void FinishSdlAudioAhead()
{
    SdlAudioAhead& ahead = Ahead();
    std::lock_guard<std::mutex> lock(ahead.mutex);
    if (ahead.starting.joinable())
        ahead.starting.join();
}
}
