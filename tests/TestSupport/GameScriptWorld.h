#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Game/GameImage.h"
#include "Runtime/Mono/ScriptImageRegistry.h"
#include "Runtime/Objects/Time/MonotonicClock.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "TestSupport/ScriptWorldBundle.h"
#include "TestSupport/TemporaryHome.h"

// For game test programs whose script classes need the engine running: one headless player per
// process on a bundle of the engine and game images and a level of one empty object, under the
// injected clock. Frames are stepped at a fixed step.
namespace gameworld
{
constexpr double kFrameSeconds = 1.0 / 60.0;

inline void StepFrames(int count, double seconds = kFrameSeconds) { scriptworld::StepPlayerFrames(count, seconds); }

inline void IgnoreStop() {}

constexpr const char* kLevel = R"({"objects": [
    {"pathID": 1, "class": "GameObject", "fields": {"m_Name": "Stage", "m_IsActive": true, "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 2}}]}},
    {"pathID": 2, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1}, "m_Children": [], "m_Father": {"m_FileID": 0, "m_PathID": 0}}}
]}
)";

// A program's own image of test script classes, loaded after the game's.
struct TestImage
{
    const char* name = nullptr;
    void (*registration)() = nullptr;
};

// Starts the player in this process on the game world's bundle; the home lives as long as the player.
inline std::unique_ptr<TemporaryHome> StartGameWorld(const char* programName, TestImage testImage = {})
{
    std::string assemblies = "[\"QuorlEngine.dll\", \"Game.dll\"";
    if (testImage.name != nullptr)
        assemblies += std::string(", \"") + testImage.name + "\"";
    const auto bundle = scriptworld::WriteBundle("GameWorldBundle", scriptworld::DemoBundleWith(assemblies + "]", kLevel));
    auto home = std::make_unique<TemporaryHome>();
    AddScriptImageRegistration(&RegisterQuorlEngineImage);
    AddScriptImageRegistration(&RegisterGameImage);
    if (testImage.registration != nullptr)
        AddScriptImageRegistration(testImage.registration);
    SetMonotonicClockSource(&scriptworld::InjectedClock);
    scriptworld::StartPlayerInProcess(bundle, programName, &IgnoreStop);
    StepFrames(2);
    return home;
}

class GameWorldEnvironment : public ::testing::Environment
{
public:
    explicit GameWorldEnvironment(const char* programName, TestImage testImage = {}) : m_ProgramName(programName), m_TestImage(testImage) {}

    void SetUp() override { m_Home = StartGameWorld(m_ProgramName.c_str(), m_TestImage); }

    void TearDown() override
    {
        scriptworld::StopPlayerInProcess();
        m_Home.reset();
    }

private:
    std::string m_ProgramName;
    TestImage m_TestImage;
    std::unique_ptr<TemporaryHome> m_Home;
};
}
