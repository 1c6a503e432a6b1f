// The GI kit's probe phase (a worker solving its probe sets) shared out by the engine's thread group
// of 4 worker threads against the same phase of the same worker shared out by a plain pool of 4
// threads (3 std::threads and the caller) that take the group's task records from a shared atomic
// index, in the same run. Both sides run each task record as the group's threads do: the kit's task
// steps until the phase has no item left. The group's threads block on their events as soon as a
// phase is done, so the pool's block at once too: the pair compares the two ways of handing out a
// phase, not a watching pool against a sleeping group. Both check the probe coefficients they solved.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "Platform/GIKit/UpdateManager.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GI/Enlighten/HLRTThreadGroup.h"
#include "AtomicIndexPool.h"
#include "BaselineRatio.h"

namespace
{
constexpr int kThreads = 4;
constexpr int kProbeSets = 16;
constexpr uint32_t kProbesPerSet = 32;

// What the kit's thread group does with one task record on its own thread.
void RunTask(const GIKit::TaskRecord& task)
{
    while (GIKit::ExecuteTaskStep(task.worker, task.threadIndex) && (task.limiter == nullptr || !task.limiter->ShouldStop()))
    {
    }
}

// A thread group on the plain pool: thread i of a phase is whichever pool thread takes index i.
class PoolThreadGroup : public GIKit::IThreadGroup
{
public:
    void Release() override {}
    void Start() override {}
    void Stop() override {}
    int32_t GetNumThreads() const override { return kThreads; }
    void Execute(GIKit::TaskRecord* tasks, const char*) override
    {
        m_Pool.ForEach([](void* records, unsigned index) { RunTask(static_cast<GIKit::TaskRecord*>(records)[index]); }, tasks, kThreads);
    }

private:
    AtomicIndexPool m_Pool { kThreads - 1, std::chrono::nanoseconds::zero() };
};

// A worker holding probe sets lit by one environment, each set seeing it through visibilities of
// its own, so that every set's coefficients differ and a set left unsolved shows in the result.
class ProbeScene
{
public:
    explicit ProbeScene(GIKit::IThreadGroup* group) : m_Worker(PropertiesWith(group))
    {
        GIKit::EnvironmentFaces environment;
        environment.m_Guid = GIKit::GeoGuid::FromWords(1, 1);
        for (int face = 0; face < GIKit::kCubeFaces; ++face)
            environment.m_Faces[face] = GIKit::Colour4 { 0.2f + 0.1f * face, 0.5f, 0.9f - 0.1f * face, 1.0f };
        m_Worker.SetEnvironment(environment);
        m_Visibility.resize(kProbeSets * kProbesPerSet * GIKit::kCubeFaces);
        for (size_t i = 0; i < m_Visibility.size(); ++i)
            m_Visibility[i] = static_cast<float>(i % 97) / 96.0f;
        m_Output.resize(kProbeSets * kProbesPerSet * GIKit::BaseProbeSet::kFloatsPerProbe);
        for (int set = 0; set < kProbeSets; ++set)
            AddProbeSet(set, environment.m_Guid);
    }

    // One solved frame: every probe set, in one parallel phase.
    void Solve()
    {
        m_Worker.MarkAllChanged();
        m_Worker.SolveFrame();
    }

    // The coefficients the last solve left, as one number; cleared first so that none is stale.
    uint64_t SolvedCoefficients()
    {
        std::fill(m_Output.begin(), m_Output.end(), 0.0f);
        for (GIKit::BaseProbeSet* probeSet : m_ProbeSets)
            probeSet->WriteOutput();
        return BaselineRatio::DigestOf(m_Output.data(), m_Output.size() * sizeof(float));
    }

private:
    static GIKit::UpdateManagerProperties PropertiesWith(GIKit::IThreadGroup* group)
    {
        GIKit::UpdateManagerProperties properties;
        properties.m_ThreadGroup = group;
        return properties;
    }

    void AddProbeSet(int set, const GIKit::GeoGuid& environment)
    {
        GIKit::RadProbeSetCore& core = m_Cores[set];
        core.SetGuid(GIKit::GeoGuid::FromWords(2, static_cast<uint64_t>(set)));
        core.m_Blocks[0].m_DataStart = &m_Visibility[set * kProbesPerSet * GIKit::kCubeFaces];
        core.m_Blocks[0].m_Length = kProbesPerSet * GIKit::kCubeFaces * sizeof(float);
        auto* probeSet = GIKit::KitNew<GIKit::BaseProbeSet>("bench", &core, nullptr, kProbesPerSet,
                                                             &m_Output[set * kProbesPerSet * GIKit::BaseProbeSet::kFloatsPerProbe]);
        probeSet->SetEnvironmentId(environment);
        m_Worker.AddProbeSet(probeSet);
        m_ProbeSets.push_back(probeSet);
    }

    // The cores point into m_Visibility rather than owning kit blocks, so they outlive the worker.
    GIKit::RadProbeSetCore m_Cores[kProbeSets];
    std::vector<float> m_Visibility;
    std::vector<float> m_Output;
    GIKit::CpuWorker m_Worker;
    std::vector<GIKit::BaseProbeSet*> m_ProbeSets;
};

// The probe sets' coefficients after the timed phases.
uint64_t RunProbePhases(benchmark::State& state, GIKit::IThreadGroup& group)
{
    ProbeScene scene(&group);
    for (auto _ : state)
        scene.Solve();
    state.SetItemsProcessed(state.iterations() * kProbeSets);
    return scene.SolvedCoefficients();
}

void BM_ThreadGroupProbePhase(benchmark::State& state)
{
    auto* group = QUORL_NEW(HLRTThreadGroup, kMemGI, kThreads);
    group->Start();
    const uint64_t coefficients = RunProbePhases(state, *group);
    group->Release();
    QUORL_CHECK_RESULT(state, coefficients);
}

void BM_AtomicIndexPoolProbePhase(benchmark::State& state)
{
    PoolThreadGroup group;
    QUORL_CHECK_RESULT(state, RunProbePhases(state, group));
}
}

BENCHMARK(BM_ThreadGroupProbePhase)->UseRealTime();
BENCHMARK(BM_AtomicIndexPoolProbePhase)->UseRealTime();

QUORL_BASELINE_RATIO(BM_ThreadGroupProbePhase, BM_AtomicIndexPoolProbePhase);
