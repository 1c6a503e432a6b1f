#include "Tools/Player/DeterministicRunOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "Platform/App/RunLoop.h"
#include "Runtime/Core/Random/GlobalRandom.h"
#include "Runtime/Core/Startup/DeterministicRun.h"
#include "Runtime/Objects/Time/MonotonicClock.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Tools/Player/OfflineAudioOutput.h"

namespace
{
// Longer frames than this are no animation any more.
constexpr double kMaxFrameTime = 10.0;
double s_FrameTime = 0.0;
bool s_SeedGiven = false;
uint32_t s_Seed = 0;
}

bool SetFrameTimeOption(const char* text)
{
    char* end = nullptr;
    errno = 0;
    const double seconds = std::strtod(text, &end);
    if (end == text || *end != '\0' || errno != 0 || !std::isfinite(seconds) || seconds <= 0.0 || seconds > kMaxFrameTime)
        return false;
    s_FrameTime = seconds;
    return true;
}

bool SetSeedOption(const char* text)
{
    char* end = nullptr;
    errno = 0;
    const unsigned long long seed = std::strtoull(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || text[0] == '-' || seed > UINT32_MAX)
        return false;
    s_Seed = static_cast<uint32_t>(seed);
    s_SeedGiven = true;
    return true;
}

void ApplyDeterministicRunOptions(bool headless)
{
    if (s_FrameTime > 0.0 || s_SeedGiven)
        SeedGlobalRandom(s_Seed);
    if (s_FrameTime == 0.0)
        return;
    SetDeterministicRun(true);
    TimeManager::SetFixedFrameTime(s_FrameTime);
    MixAudioOffline();
    // Headless frames follow one another at once; in a window the display still paces them. Either
    // way the run loop's timers and the engine's clock keep game time.
    RunLoop::UseSteppedClock(s_FrameTime, !headless);
    SetMonotonicClockSource(&RunLoop::Now);
}
