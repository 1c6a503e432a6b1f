// Lookup of 10,000 live texture ids in the TextureIdMap against std::unordered_map<int32_t, void*>,
// in creation order and shuffled, in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <unordered_map>
#include <vector>

#include "Runtime/GfxDevice/TextureIdMap.h"

namespace
{
constexpr int kTextureCount = 10000;

void* FakeRecord(GpuTextureId id)
{
    return reinterpret_cast<void*>(static_cast<uintptr_t>(id) * 16);
}

// Ids as the device hands them out: 11, 12, ...
std::vector<GpuTextureId> TextureIds(bool shuffled)
{
    std::vector<GpuTextureId> ids(kTextureCount);
    for (int i = 0; i < kTextureCount; ++i)
        ids[i] = 11 + i;
    if (shuffled)
        std::shuffle(ids.begin(), ids.end(), std::mt19937(12345));
    return ids;
}

template<class Find>
void LookUpAll(benchmark::State& state, const std::vector<GpuTextureId>& ids, Find find)
{
    for (auto _ : state)
    {
        for (GpuTextureId id : ids)
            benchmark::DoNotOptimize(find(id));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ids.size()));
}

void BM_TextureIdMap(benchmark::State& state)
{
    TextureIdMap map;
    for (GpuTextureId id : TextureIds(false))
        map.Register(id, FakeRecord(id));
    LookUpAll(state, TextureIds(state.range(0) != 0), [&](GpuTextureId id) { return map.Find(id); });
}

void BM_StdUnorderedMap(benchmark::State& state)
{
    std::unordered_map<int32_t, void*> map;
    for (GpuTextureId id : TextureIds(false))
        map.emplace(id, FakeRecord(id));
    LookUpAll(state, TextureIds(state.range(0) != 0), [&](GpuTextureId id) {
        auto found = map.find(id);
        return found == map.end() ? nullptr : found->second;
    });
}
}

// Argument: 0 creation order, 1 random order.
BENCHMARK(BM_TextureIdMap)->Arg(0)->Arg(1);
BENCHMARK(BM_StdUnorderedMap)->Arg(0)->Arg(1);
