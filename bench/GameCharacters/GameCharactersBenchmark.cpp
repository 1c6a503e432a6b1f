#include <benchmark/benchmark.h>

#include <cmath>

#include "BaselineRatio.h"
#include "BenchScriptWorld.h"
#include "Game/Characters/CharacterScene.h"
#include "Game/Sprites/SpritePhysics.h"
#include "Game/Characters/IPanelButton.h"
#include "Game/Characters/PanelComputerPlayer.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoHeap.h"
#include "Platform/Vaxo/VaxoList.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "ScriptingAPI/Mathf.h"
#include "Tools/DemoBundle/ComputerPlayerDemo.h"

// The panel computer players per frame, on the whole player started in this process (headless,
// one empty stage): four of them play a match of four markers (the demo's stand-in characters,
// which drive while their button is held and turn while it is up), each deciding, aiming and
// working its button, against the same loop over the same markers that only moves them and takes
// each one's heading difference to the arena's centre. A frame is one update of each. The
// "gc_bytes_per_update" counter shows what an update allocated on the collected heap.
namespace
{
using Demo::DemoMarker;
using QuorlEngine::Vector3;

constexpr const char* kBenchImage = "GameCharactersBench.dll";
constexpr int kPlayers = 4;
constexpr float kFrameSeconds = 1.0f / 60.0f;

VArrayOf<VObject*>* s_Markers = nullptr;
const Vaxo::StaticRoot kMarkersRoot {&s_Markers};
VArrayOf<VObject*>* s_Computers = nullptr;
const Vaxo::StaticRoot kComputersRoot {&s_Computers};

void RegisterBenchImage()
{
    Demo::RegisterDemoMarker(kBenchImage);
    Vaxo::FinishImage(kBenchImage);
}

DemoMarker* Marker(int slot) { return static_cast<DemoMarker*>(Vaxo::ArrayAt<VObject*>(s_Markers, slot)); }
Game::PanelComputerPlayer* Computer(int slot) { return static_cast<Game::PanelComputerPlayer*>(Vaxo::ArrayAt<VObject*>(s_Computers, slot)); }

// Four markers on a circle of radius 2 facing the centre, joined and in the game state's slots,
// and their computer players, switched on; nobody holds the focus.
void SetUpMatch()
{
    if (s_Markers != nullptr)
        return;
    benchworld::StartPlayer("GameCharactersBundle", "GameCharactersBenchmark", kBenchImage, &RegisterBenchImage);
    s_Markers = Vaxo::NewArrayOf<VObject*>(kPlayers);
    s_Computers = Vaxo::NewArrayOf<VObject*>(kPlayers);
    Game::GameState::players = Vaxo::NewArrayOf<Game::ICharacter*>(kPlayers);
    Game::GameState::joinedPlayers = Vaxo::NewList<int32_t>();
    for (int slot = 0; slot < kPlayers; ++slot)
    {
        const float angle = float(slot) * 90.0f;
        const float radians = angle * 0.017453292f;
        DemoMarker* marker = DemoMarker::New(slot, Vector3 {2.0f * std::sin(radians), 0.0f, 2.0f * std::cos(radians)}, angle + 180.0f);
        Vaxo::ArrayAt<VObject*>(s_Markers, slot) = marker;
        Vaxo::ArrayAt<Game::ICharacter*>(Game::GameState::players, slot) = Vaxo::AsInterface<Game::ICharacter>(marker);
        Game::GameState::joinedPlayers->Add(slot);
    }
    Game::GameState::focusPlayer = -1;
    Game::GameState::leader = -1;
    Game::GameState::mode = 1;
    Game::GameTuning::paceFactor = 1.0f;
    for (int slot = 0; slot < kPlayers; ++slot)
    {
        Game::PanelComputerPlayer* computer = Game::PanelComputerPlayer::New(nullptr, Vaxo::AsInterface<Game::ICharacter>(Marker(slot)),
                                                                             Vaxo::AsInterface<Game::IPanelButton>(Marker(slot)));
        computer->Activate();
        Vaxo::ArrayAt<VObject*>(s_Computers, slot) = computer;
    }
}

// The markers keep to the arena: one that drives past its edge comes back to the centre.
void MoveMarkers()
{
    Game::GameState::elapsedTime += kFrameSeconds;
    for (int slot = 0; slot < kPlayers; ++slot)
    {
        DemoMarker* marker = Marker(slot);
        marker->Move(kFrameSeconds);
        if (marker->position.x * marker->position.x + marker->position.z * marker->position.z > 16.0f)
            marker->position = Vector3 {};
    }
}

void BM_PanelComputerPlayersUpdate(benchmark::State& state)
{
    SetUpMatch();
    const uint64_t before = Vaxo::GetAllocatedBytesTotal();
    for (auto _ : state)
    {
        MoveMarkers();
        for (int slot = 0; slot < kPlayers; ++slot)
            Computer(slot)->Update();
    }
    state.counters["gc_bytes_per_update"] = static_cast<double>(Vaxo::GetAllocatedBytesTotal() - before) / static_cast<double>(state.iterations() * kPlayers);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PanelComputerPlayersUpdate)->Iterations(10000);

void BM_HeadingDifferencesOnly(benchmark::State& state)
{
    SetUpMatch();
    for (auto _ : state)
    {
        MoveMarkers();
        float total = 0.0f;
        for (int slot = 0; slot < kPlayers; ++slot)
        {
            Game::ICharacter* character = Vaxo::ArrayAt<Game::ICharacter*>(Game::GameState::players, slot);
            const Vector3 pos = character->GetPosition();
            const float desired = std::atan2(-pos.x, -pos.z) * 57.29578f;
            total += std::fabs(QuorlEngine::Mathf::DeltaAngle(desired, character->GetRotation().y));
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HeadingDifferencesOnly)->Iterations(10000);

QUORL_BASELINE_RATIO(BM_PanelComputerPlayersUpdate, BM_HeadingDifferencesOnly);

// Four characters on a world layer of their own, on a circle of radius 2, each sliding at a dash's
// speed towards the centre: a frame is the layer's update (every character's own update) and its
// physics step with the contacts the characters take (hit level, clip, push, themed sound); one
// that slid past radius 3 is sent back in. The baseline is the same frame of four bare bodies with
// the same models on a layer of their own: the sprite update and the physics step alone. The hit effects are left out
// (a low-memory device's), so "gc_bytes_per_frame" shows what the rest allocated.
constexpr int kBodies = 4;
constexpr float kSlideSpeed = 0.25f;

charactertests::CharacterScene* s_Scene = nullptr;
Game::SpriteLayer* s_BareLayer = nullptr;
const Vaxo::StaticRoot kBareLayerRoot {&s_BareLayer};
int32_t s_CharacterSprites[kBodies];

Vector3 OnCircle(int body, float radius)
{
    const float radians = float(body) * 90.0f * 0.017453292f;
    return Vector3 {radius * std::sin(radians), 0.0f, radius * std::cos(radians)};
}

void SendInwards(Game::SpriteLayer* layer, int32_t sprite, int body)
{
    Game::SpriteRecord& record = layer->Record(sprite);
    if (record.position.x * record.position.x + record.position.z * record.position.z < 9.0f && record.velocity.get_sqrMagnitude() > 0.0f)
        return;
    record.position = OnCircle(body, 2.0f);
    record.velocity = OnCircle(body, -kSlideSpeed / 2.0f) ;
    record.useGravity = false;
}

void SetUpCharacters()
{
    if (s_Scene != nullptr)
        return;
    benchworld::StartPlayer("GameCharactersBundle", "GameCharactersBenchmark", kBenchImage, &RegisterBenchImage);
    s_Scene = new charactertests::CharacterScene();
    charactertests::CharacterScene::SilentThemedSounds();
    Game::GameTuning::lowMemoryDevice = true;
    s_BareLayer = Game::SpriteLayer::New(kBodies, nullptr, 9);
    for (int body = 0; body < kBodies; ++body)
    {
        Game::Character* character = s_Scene->SpawnedCharacter(body, OnCircle(body, 2.0f), float(body) * 90.0f + 180.0f);
        s_CharacterSprites[body] = character->spriteId;
        const int32_t bare = s_BareLayer->CreateSprite(1, true, OnCircle(body, 2.0f));
        s_BareLayer->AddCircle(bare, Vector3 {}, Game::Character::kBodyRadius);
        s_BareLayer->AttachModel(bare, Game::GameState::characterModelPrefab, 0.14f);
    }
}

void CharacterFrame()
{
    Game::GameState::elapsedTime += kFrameSeconds;
    for (int body = 0; body < kBodies; ++body)
        SendInwards(s_Scene->layer, s_CharacterSprites[body], body);
    s_Scene->layer->Update();
    Game::SpritePhysics::Step(s_Scene->layer, 0, 1.0f);
}

void BM_CharactersFrame(benchmark::State& state)
{
    SetUpCharacters();
    const uint64_t before = Vaxo::GetAllocatedBytesTotal();
    for (auto _ : state)
        for (int frame = 0; frame < 600; ++frame)
            CharacterFrame();
    state.counters["gc_bytes_per_frame"] = static_cast<double>(Vaxo::GetAllocatedBytesTotal() - before) / static_cast<double>(state.iterations() * 600);
    state.SetItemsProcessed(state.iterations() * 600);
}
BENCHMARK(BM_CharactersFrame)->Iterations(5);

void BM_BareBodiesFrame(benchmark::State& state)
{
    SetUpCharacters();
    for (auto _ : state)
        for (int frame = 0; frame < 600; ++frame)
        {
            for (int body = 0; body < kBodies; ++body)
                SendInwards(s_BareLayer, body, body);
            s_BareLayer->Update();
            Game::SpritePhysics::Step(s_BareLayer, 0, 1.0f);
        }
    state.SetItemsProcessed(state.iterations() * 600);
}
BENCHMARK(BM_BareBodiesFrame)->Iterations(5);

QUORL_BASELINE_RATIO_GOAL(BM_CharactersFrame, BM_BareBodiesFrame, 0.33);
}
