#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/Sprites/BitmapFont.h"
#include "Game/Sprites/QuadBatch.h"
#include "Game/Sprites/Vector3TweenPool.h"
#include "Platform/Vaxo/VaxoHeap.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoStringMembers.h"
#include "BenchScriptWorld.h"
#include "BaselineRatio.h"
#include "NearlySortedKeys.h"

// The game's 2D framework per frame, on the whole player started in this process (headless, one
// empty stage):
// - UpdateMesh of a batch of 1000 shown quads with 100 of them moved each frame, against copying
//   the full vertex, UV and colour arrays into the mesh, and against a full rebuild (every quad
//   moved, re-framed and recoloured);
// - the tween pool's update of 1000 running tweens, against a plain lerp loop over arrays;
// - the re-sort's stable sort of 1000 nearly sorted keys, against std::stable_sort;
// - the bitmap font's SetText of a 200-character text of four lines, against splitting the same
//   string into its lines and copying their characters into a preallocated array.
// The "gc_bytes_per_frame" counters show what a frame allocated on the collected heap after the first.
namespace
{
using Game::BitmapFont;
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

// A font of the printable ASCII codes, each 10 pixels wide, and a 200-character text of four lines.
BitmapFont* s_Font = nullptr;
const Vaxo::StaticRoot kFontRoot {&s_Font};
VString* s_Text = nullptr;
const Vaxo::StaticRoot kTextRoot {&s_Text};
constexpr int kTextLength = 200;

BitmapFont* TextFont()
{
    if (s_Font == nullptr)
    {
        StartWorld();
        std::string glyphFile = "common lineHeight=20 base=16 scaleW=1024 scaleH=1024\n";
        for (int code = 32; code < 127; ++code)
            glyphFile += "char id=" + std::to_string(code) + " x=" + std::to_string((code % 32) * 12) + " y=" + std::to_string(code / 32 * 20)
                + " width=10 height=16 xoffset=0 yoffset=2 xadvance=11\n";
        s_Font = BitmapFont::NewOfText(Vaxo::NewStringUtf8("bench"), Vaxo::NewStringUtf8(glyphFile.c_str()), kTextLength + 10, nullptr, 0, false);
        std::string text;
        for (int i = 0; i < kTextLength; ++i)
            text += i % 50 == 49 ? '\n' : static_cast<char>('A' + i % 26);
        s_Text = Vaxo::NewStringUtf8(text.c_str());
    }
    return s_Font;
}

void BM_SetText200(benchmark::State& state)
{
    BitmapFont* font = TextFont();
    const Game::QuadId textQuad = font->AddText(s_Text, 4, 4, Vector3 {0, 0, 0}, 1.0f);
    const uint64_t before = Vaxo::GetAllocatedBytesTotal();
    for (auto _ : state)
        font->SetText(textQuad, s_Text, 4, 4, 1.0f);
    ReportBytesPerFrame(state, before);
    font->RemoveText(textQuad);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetText200);

void BM_SplitAndCopyText200(benchmark::State& state)
{
    TextFont();
    VArrayOf<char16_t>* separators = Vaxo::NewArrayOf<char16_t>(1);
    Vaxo::ArrayAt<char16_t>(separators, 0) = u'\n';
    std::vector<char16_t> copied(kTextLength);
    const uint64_t before = Vaxo::GetAllocatedBytesTotal();
    for (auto _ : state)
    {
        VArrayOf<VString*>* lines = static_cast<VStringMembers*>(s_Text)->Split(separators);
        size_t at = 0;
        for (int32_t i = 0; i < Vaxo::ArrayLengthOrZero(lines); ++i)
        {
            VString* line = Vaxo::ArrayAt<VString*>(lines, i);
            for (int32_t c = 0; c < line->length; ++c)
                copied[at++] = Vaxo::StringChars(line)[c];
        }
        benchmark::DoNotOptimize(copied.data());
    }
    ReportBytesPerFrame(state, before);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SplitAndCopyText200);

QUORL_BASELINE_RATIO(BM_SetText200, BM_SplitAndCopyText200);
}
