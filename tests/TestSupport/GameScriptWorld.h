#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Game/GameImage.h"
#include "Runtime/Mono/ScriptImageRegistry.h"
#include "Runtime/Objects/Time/MonotonicClock.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "TestSupport/ScriptWorldBundle.h"
#include "TestSupport/TemporaryHome.h"

// The environment of a test program whose suites run in the game's script world: the player
// started headless in the process, under the injected clock and in a home of its own, on a bundle
// of the demo's managers listing the engine's, the game's and the program's test image, and a
// level0 of one stage object; three frames of 1/60 s are stepped before the first test. A
// benchmark starts it with SetUp and has no test image.
namespace scriptworld
{
constexpr const char* kStageLevel = R"({"objects": [
    {"pathID": 1, "class": "GameObject", "fields": {"m_Name": "Stage", "m_IsActive": true, "m_Component": [{"first": 4, "second": {"m_FileID": 0, "m_PathID": 2}}]}},
    {"pathID": 2, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1}, "m_Children": [], "m_Father": {"m_FileID": 0, "m_PathID": 0}}}
]}
)";

// The assembly list of the engine's, the game's and the test image (when there is one).
inline std::string GameAssemblies(const char* testImage)
{
    return std::string("[\"QuorlEngine.dll\", \"Game.dll\"") + (testImage != nullptr ? std::string(", \"") + testImage + "\"" : std::string()) + "]";
}

inline void IgnoreUnhandledExceptionStop() {}

class GameScriptWorldEnvironment : public ::testing::Environment
{
public:
    GameScriptWorldEnvironment(const char* bundlePrefix, const char* programName, const char* testImage, void (*registerTestImage)())
        : m_BundlePrefix(bundlePrefix), m_ProgramName(programName), m_TestImage(testImage), m_RegisterTestImage(registerTestImage)
    {
    }

    void SetUp() override
    {
        m_Bundle = WriteBundle(m_BundlePrefix, Files());
        m_Home = std::make_unique<TemporaryHome>();
        AddScriptImageRegistration(&RegisterQuorlEngineImage);
        AddScriptImageRegistration(&RegisterGameImage);
        if (m_RegisterTestImage != nullptr)
            AddScriptImageRegistration(m_RegisterTestImage);
        SetMonotonicClockSource(&InjectedClock);
        StartPlayerInProcess(m_Bundle, m_ProgramName, &IgnoreUnhandledExceptionStop);
        StepPlayerFrames(3, 1.0 / 60.0);
        Started();
    }

    void TearDown() override
    {
        StopPlayerInProcess();
        m_Home.reset();
    }

protected:
    // The bundle's files: by default the demo's managers and the stage level.
    virtual BundleFiles Files() { return DemoBundleWith(GameAssemblies(m_TestImage), kStageLevel); }
    // What the world needs once the player runs, before the first test.
    virtual void Started() {}

private:
    const char* m_BundlePrefix;
    const char* m_ProgramName;
    const char* m_TestImage;
    void (*m_RegisterTestImage)();
    std::filesystem::path m_Bundle;
    std::unique_ptr<TemporaryHome> m_Home;
};
}
