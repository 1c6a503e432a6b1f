#include <benchmark/benchmark.h>

#include "BaselineRatio.h"
#include "BenchScriptWorld.h"
#include "Game/Core/GameState.h"
#include "Game/Characters/PlayerPanel.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Game/Sprites/FrameTable.h"
#include "Game/Sprites/QuadBatch.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/GameObject.h"
#include "TestSupport/MatchPlayer.h"
#include "tests/Game/Sprites/FixtureFont.h"

// The four player panels per frame, on the whole player started in this process (headless, one
// empty stage): their layer's update (each panel's tick, with its computer player's, and the
// sprites' tweens) and their batch's mesh update while every panel pulses for attention, against
// the same two updates of four idle panels on their join page, and against those followed by one
// rebuild of the idle panels' quads (a pulsing panel should cost little more than the rebuild its
// changing scale asks for).
namespace
{
using Game::GameState;
using Game::PlayerPanel;
using Game::QuadBatch;
using Game::SpriteLayer;

constexpr int kPanels = 4;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr const char* kBenchImage = "GamePanelBenchmark.dll";

void RegisterBenchImage()
{
    matchplayers::RegisterMatchPlayerClass(kBenchImage);
    Vaxo::FinishImage(kBenchImage);
}

struct PanelSet
{
    SpriteLayer* layer;
    QuadBatch* batch;
    Game::BitmapFont* font;
    PlayerPanel* panels[kPanels];
};

PanelSet s_Pulsing = {};
PanelSet s_Idle = {};
// The idle panels' quads in their batch, listed once.
int32_t s_IdleQuads[kPanels * PlayerPanel::kFirstTextQuad];
const Vaxo::StaticRoot kRoots {&s_Pulsing.layer, &s_Pulsing.batch, &s_Pulsing.font, &s_Pulsing.panels,
                               &s_Idle.layer,    &s_Idle.batch,    &s_Idle.font,    &s_Idle.panels};

PanelSet NewPanelSet(QuorlEngine::Camera* camera, bool pulsing)
{
    PanelSet set = {};
    set.layer = SpriteLayer::New(kPanels, camera, 8);
    set.batch = QuadBatch::New(nullptr, nullptr, 8, 120, 2048, 2048, false, true);
    set.font = fixturefont::FontOf(fixturefont::kGlyphFile, 200);
    set.batch->SetFlat(true);
    for (int32_t slot = 0; slot < kPanels; ++slot)
    {
        PlayerPanel* panel = PlayerPanel::New(nullptr, Game::GameState::PlayerAt(slot), set.layer, -1, set.batch, set.font, slot, 1.0f, 0.5f,
                                              0.0f, 1.0f);
        panel->ShowPage(1);
        if (pulsing)
            panel->StartPulsing();
        set.panels[slot] = panel;
    }
    return set;
}

void StepFrame(const PanelSet& set)
{
    GameState::elapsedTime += kFrameSeconds;
    set.layer->Update();
    set.batch->UpdateMesh();
}

void Build()
{
    if (s_Pulsing.layer != nullptr)
        return;
    benchworld::StartPlayer("GamePanelsBundle", "GamePanelBenchmark", kBenchImage, &RegisterBenchImage);
    QuorlEngine::GameObject* holder = QuorlEngine::GameObject::New();
    auto* camera = holder->AddComponent<QuorlEngine::Camera>();
    camera->set_orthographic(true);
    Game::ScreenMetrics::virtualWidth = 960.0f;
    Game::ScreenMetrics::virtualHeight = 640.0f;
    Game::ScreenMetrics::buttonBaseScale = 1.0f;
    for (int32_t entry = 0; entry < 16; ++entry)
        Game::FrameTable::SetFrame(entry, Game::QuadFrame::Of(entry * 8, 0, 8, 8));
    matchplayers::SeatFourPlayers();
    s_Pulsing = NewPanelSet(camera, true);
    s_Idle = NewPanelSet(camera, false);
    for (int32_t p = 0; p < kPanels; ++p)
    {
        VArrayOf<int32_t>* ids = s_Idle.panels[p]->GetQuadIds();
        for (int32_t i = 0; i < PlayerPanel::kFirstTextQuad; ++i)
            s_IdleQuads[p * PlayerPanel::kFirstTextQuad + i] = Vaxo::ArrayAt<int32_t>(ids, i);
    }
    // The panels slide onto their join page first.
    for (int frame = 0; frame < 60; ++frame)
    {
        StepFrame(s_Pulsing);
        StepFrame(s_Idle);
    }
}

void BM_FourPulsingPanels(benchmark::State& state)
{
    Build();
    for (auto _ : state)
        StepFrame(s_Pulsing);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FourPulsingPanels);

void BM_FourIdlePanels(benchmark::State& state)
{
    Build();
    for (auto _ : state)
        StepFrame(s_Idle);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FourIdlePanels);

// What a pulse's scale change asks of the batch: every quad of the four panels rebuilt.
void BM_FourIdlePanelsAndOneRebuildOfTheirQuads(benchmark::State& state)
{
    Build();
    for (auto _ : state)
    {
        for (int32_t quad : s_IdleQuads)
            s_Idle.batch->MarkDirty(quad);
        StepFrame(s_Idle);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FourIdlePanelsAndOneRebuildOfTheirQuads);

QUORL_BUDGET_RATIO(BM_FourPulsingPanels, BM_FourIdlePanels);
QUORL_BUDGET_RATIO(BM_FourPulsingPanels, BM_FourIdlePanelsAndOneRebuildOfTheirQuads);
}
