#include <benchmark/benchmark.h>

#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Objects/Behaviour/Behaviour.h"
#include "Runtime/Objects/Behaviour/BehaviourManager.h"
#include "BaselineRatio.h"

// One Update pass over 10k behaviours spread over four execution orders. The managers walk one
// array of entries per order, which tolerates entering and leaving during the pass; the baseline
// calls the same virtual Update through a plain array already in order, which tolerates neither.
// Both must call every behaviour's Update once an iteration.
namespace
{
constexpr int kBehaviourCount = 10240;
constexpr int kOrderKeys[] = {-10, 0, 5, 100};

int s_Updates = 0;

class CountingBehaviour : public Behaviour
{
public:
    explicit CountingBehaviour(MemoryLabel label) : Behaviour(label), m_Node(this) {}
    void Update() override { ++s_Updates; }
    void Enter(int32_t orderKey) { GetBehaviourManager().AddBehaviour(m_Node, orderKey); }

protected:
    void AddToManager() override {}
    void RemoveFromManager() override { m_Node.RemoveFromList(); }

private:
    BehaviourUpdateSlot m_Node;
};

std::vector<Behaviour*>& Behaviours()
{
    static std::vector<Behaviour*> behaviours = [] {
        CreateBehaviourManagers();
        std::vector<Behaviour*> made;
        for (int32_t orderKey : kOrderKeys)
        {
            for (int index = 0; index < kBehaviourCount / 4; ++index)
            {
                auto* behaviour = QUORL_NEW(CountingBehaviour, kMemBaseObject, kMemBaseObject);
                behaviour->Enter(orderKey);
                made.push_back(behaviour);
            }
        }
        return made;
    }();
    return behaviours;
}

// The Update calls a run made beyond (or short of) one per behaviour an iteration, since the count
// before it (both wrap alike).
uint64_t UpdatesMissed(int before, const benchmark::State& state)
{
    return uint32_t(s_Updates) - uint32_t(before) - uint32_t(state.iterations() * kBehaviourCount);
}

void BM_BehaviourManagerPass(benchmark::State& state)
{
    Behaviours();
    const int before = s_Updates;
    for (auto _ : state)
        GetBehaviourManager().Update();
    benchmark::DoNotOptimize(s_Updates);
    state.SetItemsProcessed(state.iterations() * kBehaviourCount);
    QUORL_CHECK_RESULT(state, UpdatesMissed(before, state));
}
BENCHMARK(BM_BehaviourManagerPass);

void BM_BaselineArrayOfBehaviours(benchmark::State& state)
{
    std::vector<Behaviour*>& behaviours = Behaviours();
    const int before = s_Updates;
    for (auto _ : state)
    {
        for (Behaviour* behaviour : behaviours)
            behaviour->Update();
    }
    benchmark::DoNotOptimize(s_Updates);
    state.SetItemsProcessed(state.iterations() * kBehaviourCount);
    QUORL_CHECK_RESULT(state, UpdatesMissed(before, state));
}
BENCHMARK(BM_BaselineArrayOfBehaviours);
}

QUORL_BASELINE_RATIO(BM_BehaviourManagerPass, BM_BaselineArrayOfBehaviours);
