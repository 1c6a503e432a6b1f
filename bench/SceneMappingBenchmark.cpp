// Renderer lookups in a realtime-GI scene mapping of 10k renderers (the sorted lookup) against the
// standard library's hash map from renderer to its first entry, built from the same list, in the
// same run. Both sides sum the systems of the entries they find and fail unless the sums agree.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <unordered_map>
#include <vector>

#include "Runtime/Camera/Lightmaps/EnlightenSceneMapping.h"
#include "BaselineRatio.h"

namespace
{
constexpr int kMappedRendererCount = 10000;
constexpr int kLookupCount = 1000;

// Renderers in shuffled id order, as a lightmapping tool lists them per system.
EnlightenSceneMapping MakeMapping()
{
    std::vector<InstanceID> ids(kMappedRendererCount);
    for (int i = 0; i < kMappedRendererCount; ++i)
        ids[i] = 2 + 2 * i;
    std::shuffle(ids.begin(), ids.end(), std::mt19937(7));
    std::vector<EnlightenRendererInformation> renderers(kMappedRendererCount);
    for (int i = 0; i < kMappedRendererCount; ++i)
    {
        renderers[i].renderer = PPtr<Object>(ids[i]);
        renderers[i].systemId = i / 16;
    }
    EnlightenSceneMapping mapping;
    mapping.SetData(std::move(renderers), {}, {}, {}, {});
    return mapping;
}

std::vector<InstanceID> LookupIds()
{
    std::vector<InstanceID> ids(kLookupCount);
    std::mt19937 random(11);
    for (InstanceID& id : ids)
        id = 2 + 2 * static_cast<InstanceID>(random() % kMappedRendererCount);
    return ids;
}

// The systems of the looked-up renderers, summed as both sides sum them.
int64_t ExpectedSystemSum()
{
    int64_t sum = 0;
    const EnlightenSceneMapping mapping = MakeMapping();
    for (InstanceID id : LookupIds())
        sum += mapping.GetRendererInformation(id)->systemId;
    return sum;
}

void CheckSystemSum(benchmark::State& state, int64_t sum)
{
    static const int64_t expected = ExpectedSystemSum();
    if (sum != expected)
        state.SkipWithError("the lookups found other entries than the mapping's");
}

void BM_SceneMappingRendererLookup(benchmark::State& state)
{
    const EnlightenSceneMapping mapping = MakeMapping();
    const std::vector<InstanceID> ids = LookupIds();
    int64_t sum = 0;
    for (auto _ : state)
    {
        sum = 0;
        for (InstanceID id : ids)
        {
            const EnlightenRendererInformation* entry = mapping.GetRendererInformation(id);
            benchmark::DoNotOptimize(entry);
            sum += entry->systemId;
        }
    }
    CheckSystemSum(state, sum);
    QUORL_CHECK_RESULT(state, uint64_t(sum));
    state.SetItemsProcessed(state.iterations() * kLookupCount);
}

void BM_HashMapRendererLookup(benchmark::State& state)
{
    const EnlightenSceneMapping mapping = MakeMapping();
    std::unordered_map<InstanceID, const EnlightenRendererInformation*> firstEntries;
    for (const EnlightenRendererInformation& entry : mapping.GetRenderers())
        firstEntries.emplace(entry.renderer.GetInstanceID(), &entry);
    const std::vector<InstanceID> ids = LookupIds();
    int64_t sum = 0;
    for (auto _ : state)
    {
        sum = 0;
        for (InstanceID id : ids)
        {
            auto found = firstEntries.find(id);
            const EnlightenRendererInformation* entry = found != firstEntries.end() ? found->second : nullptr;
            benchmark::DoNotOptimize(entry);
            sum += entry->systemId;
        }
    }
    CheckSystemSum(state, sum);
    QUORL_CHECK_RESULT(state, uint64_t(sum));
    state.SetItemsProcessed(state.iterations() * kLookupCount);
}
}

BENCHMARK(BM_SceneMappingRendererLookup);
BENCHMARK(BM_HashMapRendererLookup);

QUORL_BASELINE_RATIO(BM_SceneMappingRendererLookup, BM_HashMapRendererLookup);
