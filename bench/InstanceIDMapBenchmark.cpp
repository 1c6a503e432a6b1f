// Lookup of 100k registered ids in the InstanceIDMap against std::unordered_map with the standard
// hash, sequential (creation order) and random (shuffled), in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "Runtime/Objects/InstanceIDMap.h"
#include "IdLookupLoop.h"
#include "BaselineRatio.h"

namespace
{
constexpr int kObjectCount = 100000;

Object* FakeObject(InstanceID id)
{
    return reinterpret_cast<Object*>(static_cast<uintptr_t>(-id) * 16);
}

// Run-time ids as the engine hands them out: -12, -14, ...
std::vector<InstanceID> RuntimeIds(bool shuffled)
{
    std::vector<InstanceID> ids(kObjectCount);
    for (int i = 0; i < kObjectCount; ++i)
        ids[i] = -12 - 2 * i;
    if (shuffled)
        std::shuffle(ids.begin(), ids.end(), std::mt19937(12345));
    return ids;
}

void BM_InstanceIDMap(benchmark::State& state)
{
    InstanceIDMap map;
    for (InstanceID id : RuntimeIds(false))
        map.InsertObject(id, FakeObject(id));
    const uint64_t lookedUp = LookUpEveryId(state, RuntimeIds(state.range(0) != 0), [&](InstanceID id) { return map.Find(id); });
    QUORL_CHECK_RESULT_AT(state, "/" + std::to_string(state.range(0)), lookedUp);
}

void BM_InstanceIDStdUnorderedMap(benchmark::State& state)
{
    std::unordered_map<InstanceID, Object*> map;
    map.reserve(RuntimeIds(false).size());
    for (InstanceID id : RuntimeIds(false))
        map.emplace(id, FakeObject(id));
    const uint64_t lookedUp = LookUpEveryId(state, RuntimeIds(state.range(0) != 0), [&](InstanceID id) {
        auto found = map.find(id);
        return found == map.end() ? nullptr : found->second;
    });
    QUORL_CHECK_RESULT_AT(state, "/" + std::to_string(state.range(0)), lookedUp);
}
}

// Argument: 0 sequential ids, 1 random order.
BENCHMARK(BM_InstanceIDMap)->Arg(0)->Arg(1);
BENCHMARK(BM_InstanceIDStdUnorderedMap)->Arg(0)->Arg(1);

QUORL_BASELINE_RATIO(BM_InstanceIDMap, BM_InstanceIDStdUnorderedMap);
