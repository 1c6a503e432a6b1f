#include <benchmark/benchmark.h>

#include <cmath>

#include "BaselineRatio.h"
#include "BenchScriptWorld.h"
#include "Game/Characters/CharacterScene.h"
#include "Game/Sprites/SpritePhysics.h"
#include "Game/Characters/ArenaTarget.h"
#include "Game/Core/IPanelButton.h"
#include "Game/Characters/PanelComputerPlayer.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Modes/Mode11/ModeFlags.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoHeap.h"
#include "Platform/Vaxo/VaxoList.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "ScriptingAPI/Mathf.h"
#include "TestSupport/ArenaTargetPrefab.h"
#include "Tools/DemoBundle/ComputerPlayerDemo.h"

// The panel computer players per frame, on the whole player started in this process (headless,
// one empty stage): four of them play a match of four markers (the demo's stand-in characters,
// which drive while their button is held and turn while it is up), each deciding, aiming and
// working its button, against the same loop over the same markers that only moves them and takes
// each one's heading difference to the arena's centre: a budget, the computer players against the
// part of their work the loop shares (the markers moved, the heading differences taken), whose
// markers then drive apart, so no end state is the same by design. A frame is one update of
// each. The "gc_bytes_per_update" counter shows what an update allocated on the collected heap.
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

QUORL_BUDGET_RATIO(BM_PanelComputerPlayersUpdate, BM_HeadingDifferencesOnly);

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
    // The arena of four players, well beyond the radius they are sent back in from: nobody rings
    // out (the bench has no flow for a ring-out to ask about).
    Game::GameTuning::arenaSize = 5.5f;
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

QUORL_BUDGET_RATIO_GOAL(BM_CharactersFrame, BM_BareBodiesFrame, 0.33);

// The arena target of mode 11 on a world layer of its own, in a game of the mode (its flag set, a
// stand-in for its scene as the flow's current state, the game not paused), with one character
// pushing it: every frame the character, unless stunned by a contact, is sent at the target at a
// dash's speed, the layer updates (the target's states, the character's own update) and its
// physics step reports their contacts. An iteration is one round of 600 frames from the target's
// spawn: the intro, the spin, the recoils and idles of the pushes, the knock-out with its credit
// and the tumble. The baseline is the same round with the target's behaviour an empty one (the
// sprite of kind 0, so the character does not take it for the target): the same body, model and
// pushes. The hit effects are left out (a low-memory device's), so "gc_bytes_per_frame" shows
// what the rest allocated; "knock_outs" counts the rounds in which the target was knocked out and
// "frames_in_play" the frames it kept its sprite.
constexpr int kRoundFrames = 600;
constexpr float kPushSpeed = 0.2f;
// The pushes take the target past this edge within the round, but its release, 1.5 s after the
// knock-out, comes after the round's end: the target's states run in every frame.
constexpr float kRoundArena = 5.0f;

// The round's objects, kept by the collector's roots.
Game::SpriteLayer* s_RoundLayer = nullptr;
const Vaxo::StaticRoot kRoundLayerRoot {&s_RoundLayer};
Game::ArenaTarget* s_Target = nullptr;
const Vaxo::StaticRoot kTargetRoot {&s_Target};
Game::Character* s_Pusher = nullptr;
const Vaxo::StaticRoot kPusherRoot {&s_Pusher};
VObject* s_EmptyBehaviour = nullptr;
const Vaxo::StaticRoot kEmptyBehaviourRoot {&s_EmptyBehaviour};
VObject* s_ModeScene = nullptr;
const Vaxo::StaticRoot kModeSceneRoot {&s_ModeScene};

void SetUpTargetRound()
{
    if (s_Target != nullptr)
        return;
    SetUpCharacters();
    s_RoundLayer = Game::SpriteLayer::New(8, nullptr, 9);
    Game::ArenaTarget::targetPrefab = ArenaTargetPrefab();
    Game::GameTuning::magnitudeA = 6900.0f;
    Game::GameTuning::arenaSize = kRoundArena;
    Game::Mode11::ModeFlags::modeFlag = true;
    Game::Mode11::ModeFlags::dragMultiplier = 2.7f;
    Game::GameState::mode = 11;
    for (VArrayOf<QuorlEngine::AudioSource*>** bank : {&Game::GameAudio::playerChannelsA, &Game::GameAudio::playerChannelsB, &Game::GameAudio::playerChannelsC})
        if (*bank == nullptr)
            *bank = Vaxo::NewArrayOf<QuorlEngine::AudioSource*>(4);
    s_ModeScene = Vaxo::NewObject(VClassOf<Game::SpriteObject>::Get());
    Game::GameState::defaultModeScene = s_ModeScene;
    if (Game::GameState::flowMachine == nullptr)
        Game::GameState::flowMachine = Game::ActorStateMachine::New(nullptr);
    Game::GameState::flowMachine->SetCurrentState(s_ModeScene);
    Game::GameState::paused = false;
    s_Target = Game::ArenaTarget::New(nullptr, s_RoundLayer);
    s_Pusher = Game::Character::New(nullptr, s_RoundLayer, 0);
    Vaxo::ArrayAt<Game::ICharacter*>(Game::GameState::players, 0) = Vaxo::AsInterface<Game::ICharacter>(s_Pusher);
    s_EmptyBehaviour = Vaxo::NewObject(VClassOf<Game::SpriteObject>::Get());
}

// The round's start, outside the timing: the target spawned in the middle, the pusher behind it.
void StartRound(bool emptyTarget)
{
    Game::GameState::focusPlayer = -1;
    s_Target->Spawn();
    // No floor holds the bodies up here: nothing pulls them out of its plane.
    s_RoundLayer->Record(s_Target->spriteId).useGravity = false;
    if (emptyTarget)
    {
        s_RoundLayer->SetBehaviour(s_Target->spriteId, s_EmptyBehaviour);
        s_RoundLayer->Record(s_Target->spriteId).kind = 0;
    }
    s_Pusher->SpawnAt(Vector3 {-1.6f, 0.0f, 0.0f}, 90.0f);
    s_RoundLayer->Record(s_Pusher->spriteId).useGravity = false;
}

void EndRound()
{
    s_Target->ReleaseSprite();
    s_Pusher->Despawn();
}

// The pusher heads for the point at a dash's speed, unless a contact has stunned it.
void TargetFrame(Vector3 aim)
{
    Game::GameState::elapsedTime += kFrameSeconds;
    Game::SpriteRecord& pusher = s_RoundLayer->Record(s_Pusher->spriteId);
    Vector3 towards = aim - pusher.position;
    towards.y = 0.0f;
    if (s_Pusher->GetStateIndex() != Game::Character::kRecoilIndex)
        pusher.velocity = Vector3::Normalize(towards) * kPushSpeed;
    s_RoundLayer->Update();
    Game::SpritePhysics::Step(s_RoundLayer, 0, Game::GameTuning::frameStep);
}

void RunTargetRounds(benchmark::State& state, bool emptyTarget)
{
    SetUpTargetRound();
    uint64_t bytes = 0;
    int knockOuts = 0;
    int64_t held = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        StartRound(emptyTarget);
        const Game::SpriteRecord& target = s_RoundLayer->Record(s_Target->spriteId);
        state.ResumeTiming();
        const uint64_t before = Vaxo::GetAllocatedBytesTotal();
        // Once the target has gone the pusher heads for the middle.
        for (int frame = 0; frame < kRoundFrames; ++frame)
        {
            held += target.active ? 1 : 0;
            TargetFrame(target.active ? target.position : Vector3 {});
        }
        bytes += Vaxo::GetAllocatedBytesTotal() - before;
        state.PauseTiming();
        knockOuts += s_Target->stateMachine->get_GlobalState() == s_Target->knockedOutState ? 1 : 0;
        EndRound();
        state.ResumeTiming();
    }
    state.counters["gc_bytes_per_frame"] = static_cast<double>(bytes) / static_cast<double>(state.iterations() * kRoundFrames);
    state.counters["knock_outs"] = knockOuts;
    state.counters["frames_in_play"] = static_cast<double>(held) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kRoundFrames);
}

void BM_TargetRound(benchmark::State& state) { RunTargetRounds(state, false); }
BENCHMARK(BM_TargetRound)->Iterations(20);

void BM_EmptyTargetRound(benchmark::State& state) { RunTargetRounds(state, true); }
BENCHMARK(BM_EmptyTargetRound)->Iterations(20);

// The target's states may cost its round up to half as much again as the rest of it.
QUORL_BUDGET_RATIO_GOAL(BM_TargetRound, BM_EmptyTargetRound, 0.667);
}
