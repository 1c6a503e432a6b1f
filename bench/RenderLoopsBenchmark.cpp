#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "BaselineRatio.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/RenderLoops/DevicePropertySheet.h"
#include "Runtime/RenderLoops/ForwardPassSort.h"
#include "Runtime/RenderLoops/SortRenderEntries.h"
#include "Runtime/GfxDevice/null/GfxDeviceNull.h"

namespace
{
constexpr int kSortNodeCount = 2000;
constexpr size_t kSortEntryCount = 100000;
constexpr int kSheetVectorCount = 8;
// Ids past the built-in groups' tag bits: plain property names.
constexpr int32_t kFirstSheetName = 1000;

// A forward opaque stage of 100k pass entries over 2000 nodes with few queues, materials and
// meshes, so most comparisons go deep into the keys.
struct ForwardSortScene
{
    ForwardSortScene() : nodes(kMemTempJobAlloc), objects(kMemTempJobAlloc)
    {
        std::mt19937 random(41);
        nodes.GetNodes().resize_initialized(kSortNodeCount, RenderNode());
        nodes.SetCounts(kSortNodeCount, 0);
        for (int i = 0; i < kSortNodeCount; ++i)
            nodes.GetNode(i).rendererData.lightmapIndex = static_cast<uint16_t>(random() % 3);
        for (size_t i = 0; i < kSortEntryCount; ++i)
        {
            RenderObjectEntry object{};
            object.nodeIndex = random() % kSortNodeCount;
            object.queue = random() % 4 == 0 ? 2450 : 2000;
            object.materialID = static_cast<int32_t>(random() % 16);
            object.meshKey = (random() % 32) << 16;
            object.sortDistance = float(random() % 1000) * 0.25f;
            objects.push_back(object);
            entries.push_back(ForwardPassEntry{nullptr, static_cast<int32_t>(i), kForwardPassFirstOfObject});
        }
    }

    RenderNodeQueue nodes;
    RenderObjectList objects;
    std::vector<ForwardPassEntry> entries;
};

// The entries' objects in sorted order, as one number: both sorts must reach the same order.
uint64_t SortedOrder(const std::vector<ForwardPassEntry>& entries)
{
    uint64_t digest = BaselineRatio::DigestOf(nullptr, 0);
    for (const ForwardPassEntry& entry : entries)
        digest = BaselineRatio::DigestOf(&entry.objectIndex, sizeof(entry.objectIndex), digest);
    return digest;
}

const ForwardSortScene& SortScene()
{
    static const ForwardSortScene scene;
    return scene;
}

void SortRenderEntriesForwardOpaque(benchmark::State& state)
{
    const ForwardSortScene& scene = SortScene();
    const ForwardSortData data{scene.nodes, scene.objects, true};
    for (auto _ : state)
    {
        std::vector<ForwardPassEntry> entries = scene.entries;
        SortRenderEntriesAndWait(entries.data(), entries.size(), OpaquePassLess{&data});
        benchmark::DoNotOptimize(entries.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kSortEntryCount));
    std::vector<ForwardPassEntry> entries = scene.entries;
    SortRenderEntriesAndWait(entries.data(), entries.size(), OpaquePassLess{&data});
    QUORL_CHECK_RESULT(state, SortedOrder(entries));
}

void StableSortForwardOpaque(benchmark::State& state)
{
    const ForwardSortScene& scene = SortScene();
    const ForwardSortData data{scene.nodes, scene.objects, true};
    for (auto _ : state)
    {
        std::vector<ForwardPassEntry> entries = scene.entries;
        std::stable_sort(entries.begin(), entries.end(), OpaquePassLess{&data});
        benchmark::DoNotOptimize(entries.data());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kSortEntryCount));
    std::vector<ForwardPassEntry> entries = scene.entries;
    std::stable_sort(entries.begin(), entries.end(), OpaquePassLess{&data});
    QUORL_CHECK_RESULT(state, SortedOrder(entries));
}

// Eight per-draw vectors appended and handed to a device that draws nothing.
void DevicePropertySheetAddVectorApply(benchmark::State& state)
{
    GfxDeviceNull device;
    DevicePropertySheet sheet(device);
    const Vector4f value(1.0f, 2.0f, 3.0f, 4.0f);
    for (auto _ : state)
    {
        for (int i = 0; i < kSheetVectorCount; ++i)
            sheet.AddVector(kFirstSheetName + i, value);
        sheet.Apply();
    }
    state.SetItemsProcessed(state.iterations() * kSheetVectorCount);
}

void ShaderPropertySheetSetVectorClear(benchmark::State& state)
{
    ShaderPropertySheet sheet(kMemTempAlloc);
    const Vector4f value(1.0f, 2.0f, 3.0f, 4.0f);
    for (auto _ : state)
    {
        for (int i = 0; i < kSheetVectorCount; ++i)
            sheet.SetVector(kFirstSheetName + i, value);
        benchmark::DoNotOptimize(sheet.GetValueData());
        sheet.Clear(true);
    }
    state.SetItemsProcessed(state.iterations() * kSheetVectorCount);
}
}

BENCHMARK(SortRenderEntriesForwardOpaque)->Unit(benchmark::kMillisecond);
BENCHMARK(StableSortForwardOpaque)->Unit(benchmark::kMillisecond);
BENCHMARK(DevicePropertySheetAddVectorApply);
BENCHMARK(ShaderPropertySheetSetVectorClear);

QUORL_BASELINE_RATIO(SortRenderEntriesForwardOpaque, StableSortForwardOpaque);
// A variant: the engine's per-draw sheet, which hands its vectors to the device, against its general
// sheet filled and cleared, which hands them nowhere; they keep the vectors in layouts of their own.
QUORL_VARIANT_RATIO(DevicePropertySheetAddVectorApply, ShaderPropertySheetSetVectorClear);
