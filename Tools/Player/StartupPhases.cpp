#include "Tools/Player/StartupPhases.h"

#include <chrono>
#include <cstdio>
#include <string>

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

// Written with one call: a worker thread's line printed meanwhile must not land inside it.
void PrintStartupPhases()
{
    std::string line = "stats start-up:";
    char part[96];
    for (int phase = 0; phase < kStartupPhaseCount; ++phase)
    {
        std::snprintf(part, sizeof(part), " %s %.3f s,", kPhaseNames[phase], s_PhaseSeconds[phase]);
        line += part;
    }
    std::snprintf(part, sizeof(part), " first frame %.3f s\n", SecondsSinceStart());
    line += part;
    std::fputs(line.c_str(), stdout);
}
