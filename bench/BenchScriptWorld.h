#pragma once
// The whole player started in a benchmark's process, headless, on a bundle of one empty stage
// with the engine's and the game's script images (and the benchmark's own, when it has one),
// under an injected clock; frames step at a fixed 1/60 s. Started once per process.
#include "TestSupport/GameScriptWorld.h"

namespace benchworld
{
constexpr double kFrameSeconds = 1.0 / 60.0;

inline void StartPlayer(const char* bundlePrefix, const char* programName, const char* ownImage = nullptr, void (*registerOwnImage)() = nullptr)
{
    static const bool started = [&] {
        // Kept for the whole process: the player runs until the process ends.
        auto* world = new scriptworld::GameScriptWorldEnvironment(bundlePrefix, programName, ownImage, registerOwnImage);
        world->SetUp();
        return true;
    }();
    (void)started;
}
}
