#include <benchmark/benchmark.h>

#include "BaselineRatio.h"
#include "BenchScriptWorld.h"
#include "Game/Core/GameState.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Game/Flow/Widgets/ActionButton.h"
#include "Game/Sprites/QuadBatch.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Game/Sprites/SpriteObject.h"
#include "Game/Sprites/TouchInput.h"
#include "Platform/Vaxo/VaxoHeap.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/Transform.h"

// The tap widgets per frame, on the whole player started in this process (headless, one empty
// stage): a screen layer of 40 action buttons, 30 pulsing every 0.8 s of game time and 10 in a row
// that one finger presses in turn (each swells, then shrinks as the finger moves off it), against
// the same 40 sprites with their quads and touch circles under the same finger, attached to the
// sprite object that answers every callback with nothing (so the layer projects and hit-tests them
// as it does the buttons) and each rescaled every frame as a tween would.
// A frame is the layer's update and the batch's mesh update. "gc_bytes_per_frame" shows what a
// frame allocated on the collected heap after the first.
namespace
{
using Game::SpriteLayer;
using QuorlEngine::Vector3;

constexpr int kPulsing = 30;
constexpr int kSwept = 10;
constexpr int kButtons = kPulsing + kSwept;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kFramesPerButton = 12;
// Beyond the 40-pixel touch circle.
constexpr float kOffButtonPixels = 60.0f;

struct WidgetScreen
{
    SpriteLayer* layer;
    Game::QuadBatch* batch;
};

WidgetScreen s_Buttons {};
WidgetScreen s_Plain {};
const Vaxo::StaticRoot kButtonsLayerRoot {&s_Buttons.layer};
const Vaxo::StaticRoot kButtonsBatchRoot {&s_Buttons.batch};
const Vaxo::StaticRoot kPlainLayerRoot {&s_Plain.layer};
const Vaxo::StaticRoot kPlainBatchRoot {&s_Plain.batch};

QuorlEngine::Camera* NewScreenCamera()
{
    QuorlEngine::GameObject* holder = QuorlEngine::GameObject::New();
    auto* camera = holder->AddComponent<QuorlEngine::Camera>();
    camera->set_orthographic(true);
    camera->set_orthographicSize(100.0f);
    holder->get_transform()->set_position(Vector3 {0, 0, -10});
    return camera;
}

// The pulsing buttons in a grid over the upper screen, the swept ones in a row across the middle.
Vector3 PlaceOf(int i)
{
    if (i < kPulsing)
        return Vector3 {float(i % 10) * 20.0f - 90.0f, float(i / 10) * 20.0f + 30.0f, 0.0f};
    return Vector3 {float(i - kPulsing) * 16.0f - 72.0f, 0.0f, 0.0f};
}

WidgetScreen NewScreen()
{
    QuorlEngine::Camera* camera = NewScreenCamera();
    return WidgetScreen {SpriteLayer::New(kButtons, camera, 8), Game::QuadBatch::New(nullptr, nullptr, 8, kButtons * 2, 64, 64, false, false)};
}

const WidgetScreen& Buttons()
{
    if (s_Buttons.layer == nullptr)
    {
        benchworld::StartPlayer("GameScreensBundle", "GameScreensBenchmark");
        Game::ScreenMetrics::buttonBaseScale = 1.0f;
        WidgetScreen made = NewScreen();
        for (int i = 0; i < kButtons; ++i)
        {
            Game::ActionButton* button = Game::ActionButton::New(nullptr, made.layer, made.batch, Game::QuadFrame::Of(0, 0, 32, 32), Vaxo::NewStringUtf8("Bench"));
            made.layer->SetPosition(button->spriteId, PlaceOf(i));
            if (i < kPulsing)
                button->StartPulse();
        }
        s_Buttons = made;
    }
    return s_Buttons;
}

const WidgetScreen& Plain()
{
    if (s_Plain.layer == nullptr)
    {
        benchworld::StartPlayer("GameScreensBundle", "GameScreensBenchmark");
        WidgetScreen made = NewScreen();
        for (int i = 0; i < kButtons; ++i)
        {
            const Game::SpriteId id = made.layer->CreateSpriteAt(9, PlaceOf(i));
            auto* inert = static_cast<Game::SpriteObject*>(Vaxo::NewObject(VClassOf<Game::SpriteObject>::Get()));
            Vaxo::RunDefaultConstructor(inert);
            made.layer->SetBehaviour(id, inert);
            made.layer->SetTouchCircle(id, true, 40.0f);
            made.layer->AddColoredQuad(id, made.batch, Game::QuadFrame::Of(0, 0, 32, 32), Vector3 {});
            made.layer->SetBaseScale(id, 1.0f);
        }
        s_Plain = made;
    }
    return s_Plain;
}

// The baseline's stand-in for the buttons' tweens: every sprite's scale set each frame.
void ScaleAsTweensWould(SpriteLayer* layer, int frame)
{
    const float scale = 1.0f + 0.2f * float(frame % kFramesPerButton) / kFramesPerButton;
    for (int32_t i = 0; i < layer->activeCount; ++i)
        layer->SetScale(Vaxo::ArrayAt<int32_t>(layer->activeList, i), scale);
}

// One frame of the game clock with the finger's part of its round: it presses each swept button in
// turn (the button swells), drags on it, moves off (the button shrinks) and lifts beside it.
void Frame(const WidgetScreen& screen, int frame)
{
    constexpr int32_t kBegan = 0, kMoved = 1, kEnded = 3;
    Game::GameState::elapsedTime += kFrameSeconds;
    const int step = frame % kFramesPerButton;
    const Vector3 centre = screen.layer->camera->WorldToScreenPoint(PlaceOf(kPulsing + frame / kFramesPerButton % kSwept));
    const int32_t phase = step == 0 ? kBegan : step == kFramesPerButton - 1 ? kEnded : kMoved;
    const float offset = step >= kFramesPerButton - 2 ? kOffButtonPixels : float(step) * 2.0f;
    Game::TouchInput::touchCount = 0;
    Game::TouchInput::AddTouch(0, phase, centre.x + offset, centre.y, 0.0f, 0.0f);
    screen.layer->Update();
    if (screen.layer == s_Plain.layer)
        ScaleAsTweensWould(screen.layer, frame);
    screen.batch->UpdateMesh();
}

void RunFrames(benchmark::State& state, const WidgetScreen& screen)
{
    int frame = 0;
    for (int warm = 0; warm < kFramesPerButton * kSwept; ++warm)
        Frame(screen, frame++);
    const uint64_t before = Vaxo::GetAllocatedBytesTotal();
    for (auto _ : state)
        Frame(screen, frame++);
    state.counters["gc_bytes_per_frame"] = static_cast<double>(Vaxo::GetAllocatedBytesTotal() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
}

void BM_ActionButtonsPulsingAndSwept(benchmark::State& state) { RunFrames(state, Buttons()); }
BENCHMARK(BM_ActionButtonsPulsingAndSwept)->Iterations(600 * 20);

void BM_SameSpritesWithInertBehaviours(benchmark::State& state) { RunFrames(state, Plain()); }
BENCHMARK(BM_SameSpritesWithInertBehaviours)->Iterations(600 * 20);

QUORL_BUDGET_RATIO(BM_ActionButtonsPulsingAndSwept, BM_SameSpritesWithInertBehaviours);
}
