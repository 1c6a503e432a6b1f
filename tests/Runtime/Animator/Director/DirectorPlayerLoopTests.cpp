#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "DirectorTestSupport.h"
#include "Runtime/Animator/Director/DirectorPlayer.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/Player/Loop/PlayerLoop.h"
#include "tests/Runtime/Player/PlayerTestFakes.h"

namespace directorlooptest
{
namespace
{
// A player that asks for a processing step in every phase and notes, in the frame's trace, the
// phase, its own name and how often its graph's clock was advanced so far.
class PhaseTracingPlayer : public DirectorPlayer
{
public:
    PhaseTracingPlayer(const char* playerName, uint32_t phase) : DirectorPlayer(kMemDirector), name(playerName), m_Phase(phase) {}

    void GetProcessCallbacks(std::vector<DirectorProcessRequest>& callbacks) override
    {
        callbacks.push_back({ &TracePhase<kDirectorPhaseFixedUpdate>, kDirectorPhaseFixedUpdate });
        callbacks.push_back({ &TracePhase<kDirectorPhaseFixedUpdatePost>, kDirectorPhaseFixedUpdatePost });
        callbacks.push_back({ &TracePhase<kDirectorPhaseUpdate>, kDirectorPhaseUpdate });
        callbacks.push_back({ &TracePhase<kDirectorPhasePreAnimation>, kDirectorPhasePreAnimation });
        callbacks.push_back({ &TracePhase<kDirectorPhasePostAnimation>, kDirectorPhasePostAnimation });
        callbacks.push_back({ &TracePhase<kDirectorPhaseLateUpdate>, kDirectorPhaseLateUpdate });
        callbacks.push_back({ &TracePhase<kDirectorPhasePreRender>, kDirectorPhasePreRender });
    }
    void SetUpdatePhase() override { GetGraph()->SetUpdatePhase(m_Phase); }

    std::string name;

private:
    template<uint32_t Phase>
    static void TracePhase(const std::vector<DirectorProcessEntry>& entries)
    {
        for (const DirectorProcessEntry& entry : entries)
            Trace().push_back("P" + std::to_string(Phase) + ":" + static_cast<PhaseTracingPlayer*>(entry.player)->name
                              + std::to_string(entry.graph->GetFrameData().updateId));
    }

    uint32_t m_Phase;
};

// A recorded player-loop frame with the director's hooks in their slots, the physics step and the
// legacy animation frame marked, and a time manager for the graphs' clocks.
class DirectorPlayerLoopTest : public ::testing::Test, protected PlayerLoopFixtureBase
{
protected:
    void SetUp() override
    {
        DirectorManager::Create();
        PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
        hooks.PhysicsSimulate = [] { Trace().push_back("Physics"); };
        hooks.LegacyAnimationUpdate = [] { Trace().push_back("LegacyAnimation"); };
        m_Time.ResetToDefaults();
        GetManagerTable().Set(TimeManager::kManagerTableSlot, &m_Time);
    }
    void TearDown() override
    {
        GetManagerTable().Set(TimeManager::kManagerTableSlot, nullptr);
        DirectorManager::Destroy();
    }

    static std::vector<std::string> Split(const std::string& text)
    {
        std::vector<std::string> words;
        for (size_t start = 0; start < text.size();)
        {
            const size_t end = std::min(text.find(' ', start), text.size());
            words.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return words;
    }

    TimeManager m_Time { kMemDefault };
};
}

// The frame graph advances once before the fixed steps and the fixed graph at the start of each
// fixed step; phases 0 and 1 run in every fixed step around the physics, phase 2 after the
// scripts' update, 3 after the delayed calls that follow it, 4 after the legacy animation, 5 after
// the late update and 6 before rendering.
TEST_F(DirectorPlayerLoopTest, EachOfTheNineHooksRunsAtItsPlaceInAFrame)
{
    Playable* frameRoot = QUORL_NEW(Playable, kMemDirector, 0u);
    Playable* fixedRoot = QUORL_NEW(Playable, kMemDirector, 0u);
    PhaseTracingPlayer frame("frame", kDirectorPhaseUpdate);
    PhaseTracingPlayer fixed("fixed", kDirectorPhaseFixedUpdate);
    frame.Play(frameRoot, nullptr);
    fixed.Play(fixedRoot, nullptr);
    Trace().clear();

    time.fixedStepsPerFrame = 2;
    PlayerLoop(true);

    auto phase = [](int index, int frameAdvances, int fixedAdvances) {
        return "P" + std::to_string(index) + ":frame" + std::to_string(frameAdvances) + " P" + std::to_string(index) + ":fixed"
             + std::to_string(fixedAdvances) + " ";
    };
    const std::string fixedStep1 = "FixedUpdate " + phase(0, 1, 1) + "Physics " + phase(1, 1, 1) + "Delayed1 ";
    const std::string fixedStep2 = "FixedUpdate " + phase(0, 1, 2) + "Physics " + phase(1, 1, 2) + "Delayed1 ";
    const std::string expected = "Time.Update Loading.Update Input.Process Delayed4 " + fixedStep1 + fixedStep2 + "Update " + phase(2, 1, 2)
                               + "Delayed2 " + phase(3, 1, 2) + "LegacyAnimation " + phase(4, 1, 2) + "LateUpdate " + phase(5, 1, 2)
                               + "Delayed2 UpdateManager " + phase(6, 1, 2) + "Delayed32 Input.NewFrame";
    EXPECT_EQ(Trace(), Split(expected));

    frame.Stop();
    fixed.Stop();
    DirectorManager::Get().DestroyPlayable(frameRoot);
    DirectorManager::Get().DestroyPlayable(fixedRoot);
}
}
