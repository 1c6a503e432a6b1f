#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Runtime/Animator/Director/DirectorManager.h"
#include "Runtime/Animator/Director/DirectorPlayer.h"
#include "Runtime/Animator/Director/Playable.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "BaselineRatio.h"

// One director phase over a thousand graphs of ten playables that need no script (walked on job
// threads, or on the main thread without a job queue), against a plain recursive walk of the same
// trees that only counts the nodes.
namespace
{
constexpr int kGraphCount = 1000;
constexpr int kPlayablesPerGraph = 10;

class JobSafePlayable : public Playable
{
public:
    JobSafePlayable() : Playable(0u) {}
    bool IsJobSafe() const override { return true; }
};

// Asks for no processing step: the phase is the walks alone.
class WalkOnlyPlayer : public DirectorPlayer
{
public:
    WalkOnlyPlayer() : DirectorPlayer(kMemDirector) {}
    void GetProcessCallbacks(std::vector<DirectorProcessRequest>&) override {}
};

// A root with three inputs, each feeding two more: ten playables.
Playable* MakePlayableTree()
{
    Playable* root = QUORL_NEW(JobSafePlayable, kMemDirector);
    int made = 1;
    for (int branch = 0; branch < 3; ++branch)
    {
        Playable* middle = QUORL_NEW(JobSafePlayable, kMemDirector);
        Playable::Connect(middle, root, -1, -1);
        ++made;
        for (int leaf = 0; leaf < 2 && made < kPlayablesPerGraph; ++leaf, ++made)
            Playable::Connect(QUORL_NEW(JobSafePlayable, kMemDirector), middle, -1, -1);
    }
    return root;
}

struct Graphs
{
    std::vector<Playable*> roots;
    std::vector<std::unique_ptr<WalkOnlyPlayer>> players;

    Graphs()
    {
        DirectorManager::Create();
        for (int i = 0; i < kGraphCount; ++i)
        {
            roots.push_back(MakePlayableTree());
            players.push_back(std::make_unique<WalkOnlyPlayer>());
            players.back()->Play(roots.back(), nullptr);
        }
    }
    ~Graphs()
    {
        for (auto& player : players)
            player->Stop();
        for (Playable* root : roots)
            DirectorManager::Get().DestroyPlayable(root);
        players.clear();
        DirectorManager::Destroy();
    }
};

void RunPhases(benchmark::State& state)
{
    Graphs graphs;
    for (auto _ : state)
        DirectorManager::Get().ProcessPhase(kDirectorPhaseUpdate);
    state.SetItemsProcessed(state.iterations() * kGraphCount * kPlayablesPerGraph);
}

void BM_DirectorPhaseParallel(benchmark::State& state)
{
    CreateWorkerJobQueue();
    RunPhases(state);
    DestroyWorkerJobQueue();
}
BENCHMARK(BM_DirectorPhaseParallel)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_DirectorPhaseSerial(benchmark::State& state) { RunPhases(state); }
BENCHMARK(BM_DirectorPhaseSerial)->Unit(benchmark::kMicrosecond)->UseRealTime();

int CountNodes(const Playable* playable)
{
    int count = 1;
    for (int32_t port = 0; port < playable->GetInputCount(); ++port)
        if (const Playable* input = playable->GetInput(port))
            count += CountNodes(input);
    return count;
}

void BM_PlainRecursiveCountBaseline(benchmark::State& state)
{
    Graphs graphs;
    for (auto _ : state)
    {
        int total = 0;
        for (const Playable* root : graphs.roots)
            total += CountNodes(root);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kGraphCount * kPlayablesPerGraph);
}
BENCHMARK(BM_PlainRecursiveCountBaseline)->Unit(benchmark::kMicrosecond)->UseRealTime();
}

// Budgets, not baselines: the phase (the director's walks through each graph, with their calls on
// every playable) against the same trees walked by a plain recursion that only counts the nodes.
QUORL_BUDGET_RATIO(BM_DirectorPhaseParallel, BM_PlainRecursiveCountBaseline);
QUORL_BUDGET_RATIO(BM_DirectorPhaseSerial, BM_PlainRecursiveCountBaseline);
