#include <benchmark/benchmark.h>

#include "BaselineRatio.h"
#include "BenchScriptWorld.h"
#include "Game/Core/GameState.h"
#include "Game/Flow/Widgets/ButtonWidget.h"
#include "Game/Sprites/QuadBatch.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/GameObject.h"
#include "tests/Game/Sprites/FixtureFont.h"

// The flow widgets per frame, on the whole player started in this process (headless, one empty
// stage): the screen layer's update of 36 plain sprites and four shown, spinning circular
// buttons, against the same layer update without the buttons, and against that update followed
// by one rebuild of the buttons' quads and labels (the buttons should cost no more than that).
namespace
{
using Game::ButtonWidget;
using Game::GameState;
using Game::QuadBatch;
using Game::SpriteLayer;

constexpr int kPlainSprites = 36;
constexpr int kButtons = 4;

SpriteLayer* s_WithButtons = nullptr;
SpriteLayer* s_WithoutButtons = nullptr;
VArrayOf<ButtonWidget*>* s_Buttons = nullptr;
const Vaxo::StaticRoot kRoots {&s_WithButtons, &s_WithoutButtons, &s_Buttons};

SpriteLayer* PlainLayer(QuorlEngine::Camera* camera)
{
    SpriteLayer* layer = SpriteLayer::New(kPlainSprites + kButtons, camera, 8);
    for (int i = 0; i < kPlainSprites; ++i)
        layer->CreateSpriteAt(1, QuorlEngine::Vector3 {float(i % 6) * 40.0f, float(i / 6) * 40.0f, 0.0f});
    return layer;
}

void Build()
{
    if (s_WithButtons != nullptr)
        return;
    benchworld::StartPlayer("GameWidgetsBundle", "GameWidgetBenchmark");
    QuorlEngine::GameObject* holder = QuorlEngine::GameObject::New();
    auto* camera = holder->AddComponent<QuorlEngine::Camera>();
    camera->set_orthographic(true);
    Vaxo::Static<&GameState::mode>() = 0;
    GameState::backdropBatch = QuadBatch::New(nullptr, nullptr, 8, 40, 2560, 2560, false, true);
    GameState::backdropBatch->SetFlat(true);
    GameState::uiFont = fixturefont::FontOf(fixturefont::kGlyphFile, 400);
    s_WithButtons = PlainLayer(camera);
    s_WithoutButtons = PlainLayer(camera);
    s_Buttons = Vaxo::NewArrayOf<ButtonWidget*>(kButtons);
    for (int i = 0; i < kButtons; ++i)
    {
        ButtonWidget* button = ButtonWidget::New(nullptr, s_WithButtons, 2, 1 + i % 3);
        button->Show();
        Vaxo::ArrayAt<ButtonWidget*>(s_Buttons, i) = button;
    }
    for (int frame = 0; frame < 90; ++frame)
        s_WithButtons->Update();
    GameState::backdropBatch->UpdateMesh();
    GameState::uiFont->Update();
}

void BM_LayerUpdateWithFourSpinningButtons(benchmark::State& state)
{
    Build();
    for (auto _ : state)
        s_WithButtons->Update();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LayerUpdateWithFourSpinningButtons);

void BM_LayerUpdateWithoutButtons(benchmark::State& state)
{
    Build();
    for (auto _ : state)
        s_WithoutButtons->Update();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LayerUpdateWithoutButtons);

// The rebuild the buttons' spin asks for each frame: their quads and labels turned and rebuilt.
void BM_LayerUpdateWithoutButtonsAndOneRebuildOfTheirQuads(benchmark::State& state)
{
    Build();
    for (auto _ : state)
    {
        s_WithoutButtons->Update();
        for (int i = 0; i < kButtons; ++i)
        {
            ButtonWidget* button = Vaxo::ArrayAt<ButtonWidget*>(s_Buttons, i);
            for (int32_t quad : {button->innerQuad, button->middleQuad, button->outerQuad})
                GameState::backdropBatch->MarkDirty(quad);
            GameState::uiFont->quadBatch->MarkDirty(button->primaryLabel);
            GameState::uiFont->quadBatch->MarkDirty(button->secondaryLabel);
        }
        GameState::backdropBatch->UpdateMesh();
        GameState::uiFont->Update();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LayerUpdateWithoutButtonsAndOneRebuildOfTheirQuads);

QUORL_BUDGET_RATIO(BM_LayerUpdateWithFourSpinningButtons, BM_LayerUpdateWithoutButtons);
QUORL_BUDGET_RATIO(BM_LayerUpdateWithFourSpinningButtons, BM_LayerUpdateWithoutButtonsAndOneRebuildOfTheirQuads);
}
