#include "Tools/Player/StartupPhases.h"

#include <chrono>
#include <cstdio>

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"

namespace
{
using Clock = std::chrono::steady_clock;

const Clock::time_point s_ProgramStart = Clock::now();

enum StartupPhase
{
    kNoGraphicsEngine,
    kGraphicsDeviceBegun,
    kGraphicsEngine,
    kGraphicsManagers,
    kFirstScene,
    kStartupPhaseCount,
};

// In the order the start passes them; a stage a run never reaches prints as -1.
const char* const kPhaseNames[kStartupPhaseCount] = {
    "engine without graphics", "graphics device begun", "engine graphics", "graphics managers", "first scene loaded",
};

double s_PhaseSeconds[kStartupPhaseCount] = {-1.0, -1.0, -1.0, -1.0, -1.0};

double SecondsSinceStart()
{
    return std::chrono::duration<double>(Clock::now() - s_ProgramStart).count();
}

template <StartupPhase phase>
void MarkPhase()
{
    // Later launches and scene loads in the process are no start-up stages.
    if (s_PhaseSeconds[phase] < 0.0)
        s_PhaseSeconds[phase] = SecondsSinceStart();
}
}

void RecordStartupPhases()
{
    GlobalCallbacks& callbacks = GlobalCallbacks::Get();
    callbacks.initializedEngineNoGraphics.Register(&MarkPhase<kNoGraphicsEngine>);
    callbacks.beforeGfxDeviceCreation.Register(&MarkPhase<kGraphicsDeviceBegun>);
    callbacks.initializedEngineGraphics.Register(&MarkPhase<kGraphicsEngine>);
    callbacks.initializedEngineGraphicsManagers.Register(&MarkPhase<kGraphicsManagers>);
    callbacks.sceneLoadCompleted.Register(&MarkPhase<kFirstScene>);
}

void PrintStartupPhases()
{
    std::printf("stats start-up:");
    for (int phase = 0; phase < kStartupPhaseCount; ++phase)
        std::printf(" %s %.3f s,", kPhaseNames[phase], s_PhaseSeconds[phase]);
    std::printf(" first frame %.3f s\n", SecondsSinceStart());
}
