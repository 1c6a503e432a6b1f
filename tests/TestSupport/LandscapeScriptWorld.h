#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Game/GameImage.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Mono/ScriptImageRegistry.h"
#include "Runtime/Objects/Time/MonotonicClock.h"
#include "Runtime/Player/ShellEntryPoints.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "TestSupport/ScriptWorldBundle.h"
#include "TestSupport/TemporaryHome.h"

// A game script world on a landscape screen of a fixed size: one player per process, started
// headless in it on the bundle the test program describes (listing the engine and game images),
// in a home of its own and under the injected clock. The in-process player has no view to report
// its size, so the world reports it through the shell. Tests make their game objects with
// NewTestObject; the world destroys them after each test (persistent ones included) and steps a
// frame, so nothing a test made still runs in the next.
namespace scriptworld
{
// The objects a test made, in a managed array where the collector sees them.
inline VArrayOf<VObject*>* s_TestObjects = nullptr;
inline const Vaxo::StaticRoot kTestObjectsRoot { &s_TestObjects };

inline QuorlEngine::GameObject* NewTestObject(const char* name)
{
    QuorlEngine::GameObject* object = QuorlEngine::GameObject::New(Vaxo::NewStringUtf8(name));
    const int32_t made = Vaxo::ArrayLengthOrZero(s_TestObjects);
    VArrayOf<VObject*>* grown = Vaxo::NewArrayOf<VObject*>(made + 1);
    for (int32_t i = 0; i < made; ++i)
        Vaxo::ArrayAt<VObject*>(grown, i) = Vaxo::ArrayAt<VObject*>(s_TestObjects, i);
    Vaxo::ArrayAt<VObject*>(grown, made) = reinterpret_cast<VObject*>(object);
    s_TestObjects = grown;
    return object;
}

class TestObjectsReset : public ::testing::EmptyTestEventListener
{
public:
    explicit TestObjectsReset(double frameSeconds) : m_FrameSeconds(frameSeconds) {}

    void OnTestEnd(const ::testing::TestInfo& /*test*/) override
    {
        for (int32_t i = 0; i < Vaxo::ArrayLengthOrZero(s_TestObjects); ++i)
            QuorlEngine::Object::Destroy(reinterpret_cast<QuorlEngine::GameObject*>(Vaxo::ArrayAt<VObject*>(s_TestObjects, i)));
        s_TestObjects = nullptr;
        StepPlayerFrames(1, m_FrameSeconds);
    }

private:
    double m_FrameSeconds;
};

inline void IgnoreLandscapeWorldStop() {}

class LandscapeWorldEnvironment : public ::testing::Environment
{
public:
    static constexpr int kLandscapeOrientation = 3;

    LandscapeWorldEnvironment(const char* bundlePrefix, const char* programName, int width, int height, double frameSeconds)
        : m_BundlePrefix(bundlePrefix), m_ProgramName(programName), m_Width(width), m_Height(height)
    {
        ::testing::UnitTest::GetInstance()->listeners().Append(new TestObjectsReset(frameSeconds));
    }

    void SetUp() override
    {
        m_Bundle = WriteBundle(m_BundlePrefix, Files());
        m_Home = std::make_unique<TemporaryHome>();
        AddScriptImageRegistration(&RegisterQuorlEngineImage);
        AddScriptImageRegistration(&RegisterGameImage);
        SetMonotonicClockSource(&InjectedClock);
        StartPlayerInProcess(m_Bundle, m_ProgramName, &IgnoreLandscapeWorldStop);
        ShellUpdateScreenSize(m_Width, m_Height, kLandscapeOrientation);
        ShellSetRenderSize(m_Width, m_Height);
        Started();
    }

    void TearDown() override
    {
        StopPlayerInProcess();
        m_Home.reset();
    }

protected:
    virtual BundleFiles Files() = 0;
    // What the world does once the player runs, before the first test.
    virtual void Started() = 0;

private:
    const char* m_BundlePrefix;
    const char* m_ProgramName;
    int m_Width;
    int m_Height;
    std::filesystem::path m_Bundle;
    std::unique_ptr<TemporaryHome> m_Home;
};
}
