#include "Platform/AudioKit/SdlAudioAhead.h"

#include <memory>
#include <mutex>
#include <utility>

#include "Platform/App/SdlLibrary.h"
#include "Platform/App/SdlSubsystemScope.h"

namespace AudioKit
{
namespace
{
struct SdlAudioAhead
{
    std::mutex mutex;
    // An SDL thread, not a std::thread: SDL keeps per-thread state (its error text) that it frees
    // only when a thread of its own ends.
    SDL_Thread* starting = nullptr;
    std::unique_ptr<SdlSubsystemScope> held;
};

int StartAndHold(void* data)
{
    static_cast<SdlAudioAhead*>(data)->held = std::make_unique<SdlSubsystemScope>(SDL_INIT_AUDIO);
    return 0;
}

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
    if (ahead.starting != nullptr || ahead.held != nullptr)
        return;
    // Only the helper writes the hold until it is joined. Without a thread the first device
    // question starts the subsystem itself.
    ahead.starting = Sdl().SDL_CreateThread(&StartAndHold, "QuorlAudioStart", &ahead);
}

void FinishSdlAudioAhead()
{
    SdlAudioAhead& ahead = Ahead();
    std::lock_guard<std::mutex> lock(ahead.mutex);
    if (ahead.starting != nullptr)
        Sdl().SDL_WaitThread(std::exchange(ahead.starting, nullptr), nullptr);
}
}
