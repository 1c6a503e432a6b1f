// Lookup of 10,000 live texture ids in the TextureIdMap against std::unordered_map<int32_t, void*>,
// in creation order and shuffled, in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "Runtime/GfxDevice/TextureIdMap.h"
#include "IdLookupLoop.h"
#include "BaselineRatio.h"

namespace
{
constexpr int kLiveTextureCount = 10000;

// Turns an id into a distinct non-null pointer value, e.g. id 11 gives 176. No object lies behind
// it, so it may be compared but not dereferenced.
void* FakeRecord(GpuTextureId id)
{
    return reinterpret_cast<void*>(static_cast<uintptr_t>(id) * 16);
}

// Ids as the device hands them out: 11, 12, ...
std::vector<GpuTextureId> TextureIds(bool shuffled)
{
    std::vector<GpuTextureId> ids(kLiveTextureCount);
    for (int i = 0; i < kLiveTextureCount; ++i)
        ids[i] = 11 + i;
    // The fixed seed gives the same permutation on each call, so both benchmarks look ids up in
    // the same shuffled order.
    if (shuffled)
        std::shuffle(ids.begin(), ids.end(), std::mt19937(12345));
    return ids;
}

void BM_TextureIdMap(benchmark::State& state)
{
    TextureIdMap map;
    // Registration runs in creation order for both arguments; only the lookup order changes.
    for (GpuTextureId id : TextureIds(false))
        map.Register(id, FakeRecord(id));
    // The id list is built before the call is entered, so shuffling stays outside the lookup loop.
    const uint64_t lookedUp = LookUpEveryId(state, TextureIds(state.range(0) != 0), [&](GpuTextureId id) { return map.Find(id); });
    QUORL_CHECK_RESULT_AT(state, "/" + std::to_string(state.range(0)), lookedUp);
}

void BM_TextureIdStdUnorderedMap(benchmark::State& state)
{
    std::unordered_map<int32_t, void*> map;
    for (GpuTextureId id : TextureIds(false))
        map.emplace(id, FakeRecord(id));
    const uint64_t lookedUp = LookUpEveryId(state, TextureIds(state.range(0) != 0), [&](GpuTextureId id) {
        auto found = map.find(id);
        // A missing id yields nullptr, which no stored record equals because ids start at 11.
        return found == map.end() ? nullptr : found->second;
    });
    QUORL_CHECK_RESULT_AT(state, "/" + std::to_string(state.range(0)), lookedUp);
}
}

// Argument: 0 creation order, 1 random order.
BENCHMARK(BM_TextureIdMap)->Arg(0)->Arg(1);
BENCHMARK(BM_TextureIdStdUnorderedMap)->Arg(0)->Arg(1);

QUORL_BASELINE_RATIO(BM_TextureIdMap, BM_TextureIdStdUnorderedMap);
