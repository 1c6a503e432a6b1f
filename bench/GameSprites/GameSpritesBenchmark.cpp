#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Game/Sprites/QuadBatch.h"
#include "Game/Sprites/Vector3TweenPool.h"
#include "Platform/Vaxo/VaxoHeap.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "BenchScriptWorld.h"
#include "BaselineRatio.h"
#include "NearlySortedKeys.h"

// The game's 2D framework per frame, on the whole player started in this process (headless, one
// empty stage):
// - UpdateMesh of a batch of 1000 shown quads with 100 of them moved each frame, against copying
//   the full vertex, UV and colour arrays into the mesh, and against a full rebuild (every quad
//   moved, re-framed and recoloured);
// - the tween pool's update of 1000 running tweens, against a plain lerp loop over arrays;
// - the re-sort's stable sort of 1000 nearly sorted keys, against std::stable_sort.
// The "gc_bytes_per_frame" counters show what a frame allocated on the collected heap after the first.
namespace
{
using Game::QuadBatch;
using Game::Vector3TweenPool;
using QuorlEngine::Color;
using QuorlEngine::Vector3;

constexpr int kQuadCount = 1000;
constexpr int kDirtyPerFrame = kQuadCount / 10;

void StartWorld() { benchworld::StartPlayer("GameSpritesBundle", "GameSpritesBenchmark"); }

QuadBatch* s_Batch = nullptr;
const Vaxo::StaticRoot kBatchRoot {&s_Batch};
Vector3TweenPool* s_Pool = nullptr;
const Vaxo::StaticRoot kPoolRoot {&s_Pool};

// A dynamic flat batch of shown quads, each on a 64 x 64 frame, built once.
QuadBatch* FullBatch()
{
    if (s_Batch == nullptr)
    {
        StartWorld();
        QuadBatch* made = QuadBatch::New(nullptr, nullptr, 0, kQuadCount, 1024, 1024, false, true);
        made->SetFlat(true);
        for (int i = 0; i < kQuadCount; ++i)
        {
            const int id = made->AddQuadFromTemplate(Game::QuadFrame::Of((i % 16) * 64, (i / 16 % 16) * 64, 64, 64), Vector3 {float(i % 40), float(i / 40), 0});
            made->SetVisible(id, true, false);
        }
        made->UpdateMesh();
        s_Batch = made;
    }
    return s_Batch;
}

void ReportBytesPerFrame(benchmark::State& state, uint64_t before)
{
    state.counters["gc_bytes_per_frame"] = static_cast<double>(Vaxo::GetAllocatedBytesTotal() - before) / static_cast<double>(state.iterations());
}

void BM_UpdateMeshTenPercentDirty(benchmark::State& state)
{
    QuadBatch* batch = FullBatch();
    int frame = 0;
    const uint64_t before = Vaxo::GetAllocatedBytesTotal();
    for (auto _ : state)
    {
        ++frame;
        for (int k = 0; k < kDirtyPerFrame; ++k)
        {
            const int id = (frame * kDirtyPerFrame + k) % kQuadCount;
            batch->SetPosition(id, 0, float(id % 40), float(id / 40), float(frame % 2));
        }
        batch->UpdateMesh();
    }
    ReportBytesPerFrame(state, before);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UpdateMeshTenPercentDirty);

void BM_CopyFullMeshArrays(benchmark::State& state)
{
    QuadBatch* batch = FullBatch();
    for (auto _ : state)
    {
        batch->mesh->set_vertices(batch->vertices);
        batch->mesh->set_uv(batch->uvs);
        batch->mesh->set_colors(batch->colors);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CopyFullMeshArrays);

void BM_UpdateMeshFullRebuild(benchmark::State& state)
{
    QuadBatch* batch = FullBatch();
    int frame = 0;
    for (auto _ : state)
    {
        ++frame;
        for (int id = 0; id < kQuadCount; ++id)
        {
            batch->SetPosition(id, 0, float(id % 40), float(id / 40), float(frame % 2));
            batch->SetFrame(id, batch->Record(id).frame);
            batch->SetColor(id, true, false, Color {1, 1, 1, float(frame % 2)});
        }
        batch->UpdateMesh();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UpdateMeshFullRebuild);

QUORL_BASELINE_RATIO(BM_UpdateMeshTenPercentDirty, BM_CopyFullMeshArrays);
QUORL_BASELINE_RATIO(BM_UpdateMeshTenPercentDirty, BM_UpdateMeshFullRebuild);

// 1000 endless tweens of different lengths at the fixed step.
Vector3TweenPool* RunningPool()
{
    if (s_Pool == nullptr)
    {
        StartWorld();
        Vector3TweenPool* made = Vector3TweenPool::New(kQuadCount);
        made->useFixedStep = true;
        for (int i = 0; i < kQuadCount; ++i)
            made->SetLoops(made->Add(0, Vector3 {0, 0, 0}, Vector3 {float(i), 1, 2}, 1.0f + float(i % 7), 0.0f), -1);
        made->Update();
        s_Pool = made;
    }
    return s_Pool;
}

void BM_TweenPoolUpdate(benchmark::State& state)
{
    Vector3TweenPool* pool = RunningPool();
    const uint64_t before = Vaxo::GetAllocatedBytesTotal();
    for (auto _ : state)
    {
        pool->Update();
        benchmark::DoNotOptimize(VArrayElements<Game::Vector3Tween>(pool->records)[0].current);
    }
    ReportBytesPerFrame(state, before);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TweenPoolUpdate);

void BM_PlainLerpLoop(benchmark::State& state)
{
    std::vector<Vector3> starts(kQuadCount), ends(kQuadCount), current(kQuadCount);
    std::vector<float> elapsed(kQuadCount, 0.0f), durations(kQuadCount);
    for (int i = 0; i < kQuadCount; ++i)
    {
        ends[i] = Vector3 {float(i), 1, 2};
        durations[i] = 1.0f + float(i % 7);
    }
    for (auto _ : state)
    {
        for (int i = 0; i < kQuadCount; ++i)
        {
            const float t = std::min(elapsed[i] / durations[i], 1.0f);
            current[i] = starts[i] + (ends[i] - starts[i]) * t;
            elapsed[i] = t >= 1.0f ? 0.0f : elapsed[i] + 1.0f / 60.0f;
        }
        benchmark::DoNotOptimize(current.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainLerpLoop);

QUORL_BASELINE_RATIO(BM_TweenPoolUpdate, BM_PlainLerpLoop);

void BM_ResortKeys(benchmark::State& state)
{
    StartWorld();
    NearlySortedKeys::RunSortByKeys(state, kQuadCount);
}
BENCHMARK(BM_ResortKeys);

void BM_ResortStableSort(benchmark::State& state) { NearlySortedKeys::RunStableSort(state, kQuadCount); }
BENCHMARK(BM_ResortStableSort);

QUORL_BASELINE_RATIO(BM_ResortKeys, BM_ResortStableSort);
}
