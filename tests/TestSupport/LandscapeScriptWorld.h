#pragma once
#include <gtest/gtest.h>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"
#include "ScriptingAPI/GameObject.h"
#include "TestSupport/GameScriptWorld.h"

// A game script world (GameScriptWorld.h) on a landscape screen of a fixed size: the in-process
// player has no view to report its size, so the world reports it through the shell. Tests make
// their game objects with NewTestObject; the world destroys them after each test (persistent ones
// included) and steps a frame, so nothing a test made still runs in the next.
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

class LandscapeWorldEnvironment : public GameScriptWorldEnvironment
{
public:
    static constexpr int kLandscapeOrientation = 3;

    LandscapeWorldEnvironment(const char* bundlePrefix, const char* programName, int width, int height, double frameSeconds)
        : GameScriptWorldEnvironment(bundlePrefix, programName, nullptr, nullptr), m_Width(width), m_Height(height)
    {
        ::testing::UnitTest::GetInstance()->listeners().Append(new TestObjectsReset(frameSeconds));
    }

protected:
    void Started() override
    {
        ReportLandscapeScreen(m_Width, m_Height);
        ScreenReported();
    }
    // What the world does once the screen is reported, before the first test.
    virtual void ScreenReported() = 0;

private:
    int m_Width;
    int m_Height;
};
}
