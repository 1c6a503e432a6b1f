#include <benchmark/benchmark.h>

#include "Game/Flow/Arena/CameraRig.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Modes/Common/ModeDirector.h"
#include "Game/Modes/ModeDefault/Family.h"
#include "Game/Sprites/FrameTable.h"
#include "Game/Sprites/QuadBatch.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoHeap.h"
#include "Platform/Vaxo/VaxoList.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoVirtual.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/MonoBehaviour.h"
#include "ScriptingAPI/Transform.h"
#include "BaselineRatio.h"
#include "BenchScriptWorld.h"
#include "TestSupport/MatchPlayer.h"
#include "tests/Game/Sprites/FixtureFont.h"

// A frame of a match in play on the whole player started in this process (headless, one empty
// stage, nothing rendered): four seated players, the default family's director with its playing
// state current (time displays, tap zone, seconds, warnings, the carrier's award), the world
// object, the game audio, the screen and world sprite layers and the bus's deliveries, stepped as
// the game steps them. Against the same player frame with no match: a budget, the frame against
// the same frame without the match, so there is no shared result to compare. A match in play may
// cost at most four such frames. The "gc_bytes_per_frame" counter shows what a frame allocated on the collected heap once
// warm (the time displays take a new text once a second; nothing else may allocate). The
// characters and the panels are not in the frame: the benchmark's bundle has none of the game's
// assets.
namespace
{
using Game::GameState;

constexpr const char* kBenchImage = "GameMatchBenchmark.dll";
// Long enough that no game ends while it is measured.
constexpr int32_t kGameSeconds = 1000000;
constexpr int kWarmUpFrames = 120;

// The owner of the game audio's sources: a behaviour with nothing of its own.
struct AudioOwner : QuorlEngine::MonoBehaviour
{
};

void RegisterBenchImage()
{
    Vaxo::Class<AudioOwner, QuorlEngine::MonoBehaviour>(kBenchImage, "", "MatchBenchAudioOwner");
    matchplayers::RegisterMatchPlayerClass(kBenchImage);
    Vaxo::FinishImage(kBenchImage);
}

constexpr int32_t kScreenLayer = 8;
constexpr int32_t kLayerCapacity = 64;

Game::SpriteLayer* s_Screen = nullptr;
Game::SpriteLayer* s_World = nullptr;
VObject* s_Director = nullptr;
Game::GameAudio* s_Audio = nullptr;
const Vaxo::StaticRoot kScreenRoot {&s_Screen};
const Vaxo::StaticRoot kWorldRoot {&s_World};
const Vaxo::StaticRoot kDirectorRoot {&s_Director};
const Vaxo::StaticRoot kAudioRoot {&s_Audio};

Game::SpriteLayer* NewLayer(float cameraDepth, int32_t layerIndex)
{
    QuorlEngine::GameObject* holder = QuorlEngine::GameObject::New();
    auto* camera = holder->AddComponent<QuorlEngine::Camera>();
    camera->set_orthographic(true);
    holder->get_transform()->set_position(QuorlEngine::Vector3 {0.0f, 0.0f, cameraDepth});
    return Game::SpriteLayer::New(kLayerCapacity, camera, layerIndex);
}

// The pieces of the game state that a match's states build on, and four seated players.
void MakeMatchWorld()
{
    if (s_Director != nullptr)
        return;
    benchworld::StartPlayer("GameMatchBundle", "GameMatchBenchmark", kBenchImage, &RegisterBenchImage);
    s_Screen = NewLayer(-10.0f, kScreenLayer);
    s_World = NewLayer(-250.0f, kScreenLayer + 1);
    GameState::screenSprites = s_Screen;
    GameState::worldSprites = s_World;
    GameState::worldObject = Game::WorldObject::New(nullptr, s_World);
    GameState::cameraRig = Game::CameraRig::New();
    s_Audio = Game::GameAudio::New(QuorlEngine::GameObject::New(Vaxo::NewStringUtf8("Match Audio Owner"))->AddComponent<AudioOwner>());
    s_Audio->CreateSources();
    GameState::screenBatch = Game::QuadBatch::New(nullptr, nullptr, kScreenLayer, 32, 64, 64, false, false);
    GameState::uiFont = fixturefont::FontOf(fixturefont::kGlyphFile);
    Game::FrameTable::SetFrame(8, Game::QuadFrame::Of(0, 0, 32, 32));
    Game::GameTuning::screenEdgeX = 40.0f;
    matchplayers::SeatFourPlayers();
    GameState::joinedPlayers = Vaxo::NewList<int32_t>();
    for (int32_t slot = 0; slot < 4; ++slot)
        GameState::joinedPlayers->Add(slot);
    // The game state's class constructor makes the modifier slots the playing state configures.
    static_cast<void>(Vaxo::Static<&GameState::modifiers>());
    GameState::CreateModifiers();
    s_Director = Game::ModeDefault::ModeDirector::New();
}

void PlayerFrame(bool inPlay)
{
    scriptworld::StepPlayerFrames(1, benchworld::kFrameSeconds);
    Game::MessageDispatcher::Update();
    if (inPlay)
        Vaxo::Via<Game::IActorState>(s_Director)->Execute();
    s_Screen->Update();
    s_World->Update();
    if (!GameState::paused)
        GameState::elapsedTime += static_cast<float>(benchworld::kFrameSeconds);
}

// The default family's match past its lead-in, in play.
void StartPlay()
{
    MakeMatchWorld();
    if (Game::ModeDefault::Family::Flags::modeFlag)
        return;
    GameState::mode = 1;
    GameState::round = 1;
    GameState::roundSeconds = kGameSeconds;
    GameState::paused = false;
    Vaxo::Via<Game::IActorState>(s_Director)->Enter(nullptr);
    // The lead-in's countdown ends in play seven seconds after its first frame.
    for (int frame = 0; frame < 8 * 60 && !Game::ModeDefault::Family::Flags::modeFlag; ++frame)
        PlayerFrame(true);
}

void MeasureFrames(benchmark::State& state, bool inPlay)
{
    StartPlay();
    if (!Game::ModeDefault::Family::Flags::modeFlag)
        state.SkipWithError("the lead-in did not start play");
    for (int frame = 0; frame < kWarmUpFrames; ++frame)
        PlayerFrame(inPlay);
    const uint64_t before = Vaxo::GetAllocatedBytesTotal();
    for (auto _ : state)
        PlayerFrame(inPlay);
    state.counters["gc_bytes_per_frame"] = static_cast<double>(Vaxo::GetAllocatedBytesTotal() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
}

void BM_MatchInPlayFrame(benchmark::State& state) { MeasureFrames(state, true); }
BENCHMARK(BM_MatchInPlayFrame);

void BM_EmptyPlayerFrame(benchmark::State& state) { MeasureFrames(state, false); }
BENCHMARK(BM_EmptyPlayerFrame);

// A frame of a match in play reaches at least a quarter of the empty frame's throughput.
QUORL_BUDGET_RATIO_GOAL(BM_MatchInPlayFrame, BM_EmptyPlayerFrame, 0.25);
}
