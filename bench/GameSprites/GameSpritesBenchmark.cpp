#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Game/Sprites/BitmapFont.h"
#include "Game/Sprites/QuadBatch.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Game/Sprites/SpriteObject.h"
#include "Game/Sprites/SpritePhysics.h"
#include "Game/Sprites/TouchInput.h"
#include "Game/Sprites/Vector3TweenPool.h"
#include "Platform/Vaxo/VaxoHeap.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoStringMembers.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/Transform.h"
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
//   string into its lines and copying their characters into a preallocated array;
// - the sprite physics' step of 100 bodies on a jittered 10 x 10 grid, against testing every pair
//   of the same circles;
// - the sprite layer's update of 300 touchable sprites under one touch, against the same visit of
//   behaviours and hit tests with the sprites' positions taken as their screen points.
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

// Whether the batch's mesh holds the batch's own vertices, as every way of refreshing it must leave
// it (1), or not (0).
uint64_t MeshHoldsBatch(QuadBatch* batch)
{
    VArrayOf<Vector3>* held = batch->mesh->get_vertices();
    const int32_t count = Vaxo::ArrayLength(held);
    if (count != Vaxo::ArrayLength(batch->vertices))
        return 0;
    return std::memcmp(VArrayElements<Vector3>(held), VArrayElements<Vector3>(batch->vertices), size_t(count) * sizeof(Vector3)) == 0 ? 1 : 0;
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
    QUORL_CHECK_RESULT(state, MeshHoldsBatch(batch));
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
    QUORL_CHECK_RESULT(state, MeshHoldsBatch(batch));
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
// A variant: the engine's own update made to rewrite every quad.
QUORL_VARIANT_RATIO(BM_UpdateMeshTenPercentDirty, BM_UpdateMeshFullRebuild);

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

// A budget: the pool's update against its lerps alone, without the pool's records, loops and fixed
// step (its loops carry the time past the end over, the plain loop restarts at 0, so the two drift
// apart and leave no shared result).
QUORL_BUDGET_RATIO(BM_TweenPoolUpdate, BM_PlainLerpLoop);

void BM_ResortKeys(benchmark::State& state)
{
    StartWorld();
    QUORL_CHECK_RESULT(state, NearlySortedKeys::RunSortByKeys(state, kQuadCount));
}
BENCHMARK(BM_ResortKeys);

void BM_ResortStableSort(benchmark::State& state) { QUORL_CHECK_RESULT(state, NearlySortedKeys::RunStableSort(state, kQuadCount)); }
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

// A budget, not a baseline: the text set again (split into lines, a quad laid out and written per
// glyph) against the same text's split and copy without the glyph layout.
QUORL_BUDGET_RATIO(BM_SetText200, BM_SplitAndCopyText200);
}

namespace
{
using Game::SpriteLayer;
using Game::SpriteRecord;

SpriteLayer* s_World = nullptr;
const Vaxo::StaticRoot kWorldRoot {&s_World};
constexpr int kGridSide = 10;
constexpr float kGridSpacing = 3.0f;
constexpr float kGridJitter = 0.6f;
constexpr float kBodyRadius = 1.0f;

// 100 resting bodies of radius 1, 3 apart give or take a seeded jitter, so a few overlap at first.
SpriteLayer* GridWorld()
{
    if (s_World == nullptr)
    {
        StartWorld();
        SpriteLayer* made = SpriteLayer::New(kGridSide * kGridSide, nullptr, 0);
        std::mt19937 random(12345);
        std::uniform_real_distribution<float> jitter(-kGridJitter, kGridJitter);
        for (int i = 0; i < kGridSide * kGridSide; ++i)
        {
            const Vector3 at {float(i % kGridSide) * kGridSpacing + jitter(random), 0, float(i / kGridSide) * kGridSpacing + jitter(random)};
            const int id = made->CreateSprite(1, true, at);
            made->Record(id).useGravity = false;
            made->AddCircle(id, Vector3 {0, 0, 0}, kBodyRadius);
        }
        s_World = made;
    }
    return s_World;
}

void BM_SpritePhysicsStep100(benchmark::State& state)
{
    SpriteLayer* world = GridWorld();
    Game::SpritePhysics::Step(world, 0, 1.0f);
    const uint64_t before = Vaxo::GetAllocatedBytesTotal();
    for (auto _ : state)
        Game::SpritePhysics::Step(world, 0, 1.0f);
    ReportBytesPerFrame(state, before);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpritePhysicsStep100);

void BM_BruteForceCircles100(benchmark::State& state)
{
    SpriteLayer* world = GridWorld();
    std::vector<Vector3> centres;
    std::vector<float> radii;
    for (int i = 0; i < world->activeCount; ++i)
    {
        const SpriteRecord& body = world->Record(Vaxo::ArrayAt<int32_t>(world->activeList, i));
        centres.push_back(body.position);
        radii.push_back(body.boundRadius);
    }
    for (auto _ : state)
    {
        int overlaps = 0;
        for (size_t i = 0; i < centres.size(); ++i)
            for (size_t k = i + 1; k < centres.size(); ++k)
            {
                const float reach = radii[i] + radii[k];
                overlaps += (centres[i] - centres[k]).get_sqrMagnitude() < reach * reach;
            }
        benchmark::DoNotOptimize(overlaps);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BruteForceCircles100);

// A budget, not a baseline: the physics step (bodies moved, paired by a sweep, overlaps pushed apart)
// against the same step's overlap test alone, every pair of circles tested.
QUORL_BUDGET_RATIO(BM_SpritePhysicsStep100, BM_BruteForceCircles100);

SpriteLayer* s_Screen = nullptr;
const Vaxo::StaticRoot kScreenRoot {&s_Screen};
constexpr int kTouchableCount = 300;
constexpr float kTouchRadius = 40.0f;

// 300 touchable sprites spread over an orthographic view, each with a behaviour that does nothing,
// and one finger resting in the middle of the screen.
SpriteLayer* TouchableLayer()
{
    if (s_Screen == nullptr)
    {
        StartWorld();
        QuorlEngine::GameObject* holder = QuorlEngine::GameObject::New();
        auto* camera = holder->AddComponent<QuorlEngine::Camera>();
        camera->set_orthographic(true);
        camera->set_orthographicSize(100.0f);
        holder->get_transform()->set_position(Vector3 {0, 0, -10});
        SpriteLayer* made = SpriteLayer::New(kTouchableCount, camera, 8);
        for (int i = 0; i < kTouchableCount; ++i)
        {
            const int id = made->CreateSpriteAt(9, Vector3 {float(i % 20) * 10.0f - 100.0f, float(i / 20) * 12.0f - 90.0f, 0});
            auto* behaviour = static_cast<Game::SpriteObject*>(Vaxo::NewObject(VClassOf<Game::SpriteObject>::Get()));
            Vaxo::RunDefaultConstructor(behaviour);
            made->SetBehaviour(id, behaviour);
            made->SetTouchCircle(id, false, kTouchRadius);
        }
        s_Screen = made;
    }
    Game::TouchInput::touchCount = 0;
    constexpr int32_t kStationary = 2;
    Game::TouchInput::AddTouch(0, kStationary, 512.0f, 384.0f, 0.0f, 0.0f);
    return s_Screen;
}

void BM_SpriteLayerUpdate300Touchable(benchmark::State& state)
{
    SpriteLayer* layer = TouchableLayer();
    layer->Update();
    const uint64_t before = Vaxo::GetAllocatedBytesTotal();
    for (auto _ : state)
        layer->Update();
    ReportBytesPerFrame(state, before);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpriteLayerUpdate300Touchable);

void BM_SpriteVisitWithoutProjection300(benchmark::State& state)
{
    SpriteLayer* layer = TouchableLayer();
    for (auto _ : state)
    {
        int hits = 0;
        for (int i = layer->activeCount - 1; i >= 0; --i)
        {
            const SpriteRecord& sprite = layer->Record(Vaxo::ArrayAt<int32_t>(layer->activeList, i));
            Vaxo::AsInterface<Game::ISpriteBehaviour>(sprite.behaviour)->OnSpriteUpdate();
            for (int32_t j = 0; j < Game::TouchInput::touchCount; ++j)
                hits += Game::TouchInput::IsTouchNear(j, sprite.position.x, sprite.position.y, sprite.touchRadius * sprite.baseScale);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpriteVisitWithoutProjection300);

// A budget, not a baseline: the layer's update (each sprite projected to the screen, its behaviour
// called and the touches tested) against the same visit without the projection.
QUORL_BUDGET_RATIO(BM_SpriteLayerUpdate300Touchable, BM_SpriteVisitWithoutProjection300);
}
