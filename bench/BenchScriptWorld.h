#pragma once
// The whole player started in a benchmark's process, headless, on a bundle of one empty stage
// with the engine's and the game's script images (and the benchmark's own, when it has one),
// under an injected clock; frames step at a fixed 1/60 s. Started once per process.
#include <memory>

#include "Game/GameImage.h"
#include "Runtime/Mono/ScriptImageRegistry.h"
#include "Runtime/Objects/Time/MonotonicClock.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "TestSupport/ScriptWorldBundle.h"
#include "TestSupport/TemporaryHome.h"

namespace benchworld
{
constexpr double kFrameSeconds = 1.0 / 60.0;

constexpr const char* kStageLevel = R"({"objects": [
    {"pathID": 1, "class": "GameObject", "fields": {"m_Name": "Stage", "m_IsActive": true, "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 2}}]}},
    {"pathID": 2, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1}, "m_Children": [], "m_Father": {"m_FileID": 0, "m_PathID": 0}}}
]}
)";

inline void IgnoreStop() {}

inline void StartPlayer(const char* bundlePrefix, const char* programName, void (*registerOwnImage)() = nullptr)
{
    static std::unique_ptr<TemporaryHome> home;
    if (home != nullptr)
        return;
    const auto bundle = scriptworld::WriteBundle(bundlePrefix, scriptworld::DemoBundleWith("[\"QuorlEngine.dll\", \"Game.dll\"]", kStageLevel));
    home = std::make_unique<TemporaryHome>();
    AddScriptImageRegistration(&RegisterQuorlEngineImage);
    AddScriptImageRegistration(&RegisterGameImage);
    if (registerOwnImage != nullptr)
        AddScriptImageRegistration(registerOwnImage);
    SetMonotonicClockSource(&scriptworld::InjectedClock);
    scriptworld::StartPlayerInProcess(bundle, programName, &IgnoreStop);
    scriptworld::StepPlayerFrames(3, kFrameSeconds);
}
}
