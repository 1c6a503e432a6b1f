#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Game/GameImages.h"
#include "Runtime/Objects/Time/MonotonicClock.h"
#include "ScriptingAPI/Resources.h"
#include "tests/TestSupport/PlayerProcess.h"
#include "tests/TestSupport/ScriptWorldBundle.h"
#include "tests/TestSupport/TemporaryHome.h"

// The environment of a test program whose suites run on the game's own bundle: the player started
// headless in this process on build/Tools/GameBundle, in a fresh home, under the injected clock,
// with the program's hook on every resource load. Prepare runs in the fresh home before the
// player starts (seeding preferences, say); Started once it runs, before the first test.
namespace scriptworld
{
inline void IgnoreGameStop() {}

class GameBundleEnvironment : public ::testing::Environment
{
public:
    GameBundleEnvironment(const char* programName, QuorlEngine::Resources::LoadHook loadHook) : m_ProgramName(programName), m_LoadHook(loadHook) {}

    void SetUp() override
    {
        m_Home = std::make_unique<TemporaryHome>();
        Prepare(m_Home->Path());
        QuorlEngine::Resources::loadHook = m_LoadHook;
        AddGameScriptImageRegistrations();
        SetMonotonicClockSource(&InjectedClock);
        StartPlayerInProcess(ToolsFolder() / "GameBundle", m_ProgramName, &IgnoreGameStop);
        Started();
    }

    void TearDown() override
    {
        StopPlayerInProcess();
        QuorlEngine::Resources::loadHook = nullptr;
        m_Home.reset();
    }

protected:
    virtual void Prepare(const std::string& /*home*/) {}
    virtual void Started() {}

private:
    const char* m_ProgramName;
    QuorlEngine::Resources::LoadHook m_LoadHook;
    std::unique_ptr<TemporaryHome> m_Home;
};
}
