// Renderer lookups in a realtime-GI scene mapping of 10k renderers (the sorted lookup) against a
// linear scan of the renderer list for the first entry of each renderer, in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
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

void BM_SceneMappingRendererLookup(benchmark::State& state)
{
    const EnlightenSceneMapping mapping = MakeMapping();
    const std::vector<InstanceID> ids = LookupIds();
    for (auto _ : state)
        for (InstanceID id : ids)
            benchmark::DoNotOptimize(mapping.GetRendererInformation(id));
    state.SetItemsProcessed(state.iterations() * kLookupCount);
}

void BM_LinearRendererScan(benchmark::State& state)
{
    const EnlightenSceneMapping mapping = MakeMapping();
    const std::vector<EnlightenRendererInformation>& renderers = mapping.GetRenderers();
    const std::vector<InstanceID> ids = LookupIds();
    for (auto _ : state)
        for (InstanceID id : ids)
            benchmark::DoNotOptimize(std::find_if(renderers.begin(), renderers.end(), [id](const EnlightenRendererInformation& entry) {
                return entry.renderer.GetInstanceID() == id;
            }));
    state.SetItemsProcessed(state.iterations() * kLookupCount);
}
}

BENCHMARK(BM_SceneMappingRendererLookup);
BENCHMARK(BM_LinearRendererScan);

QUORL_BASELINE_RATIO(BM_SceneMappingRendererLookup, BM_LinearRendererScan);
