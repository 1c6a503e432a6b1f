#include <benchmark/benchmark.h>

#include <cmath>

#include "BaselineRatio.h"
#include "BenchScriptWorld.h"
#include "Game/Characters/CharacterScene.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Characters/CharacterStateSupport.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Flow/Bus/IActorState.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoHeap.h"
#include "Runtime/Objects/Transform/TransformWatcher.h"
#include "Runtime/Physics/PhysicsManager.h"

// One frame of the arena on the whole player started in this process (headless, one empty
// stage): four characters' frame updates, whose state machines run the arena state (damping and
// charging) and the turn state (turning), and the world object's update, then the passes that hand
// the moved transforms to their renderers (which the player runs before culling) and place the
// moved bodies in the physics world (which the player runs before its step), against the same
// frame with the characters' machines holding no states. The ratio shows what the states cost a
// frame. A third run gives the characters' machines a state that only turns its character, which
// shows what the turn alone costs: its sine and cosine, its quads, its model's transform and the
// physics placing the model's body again.
// The "gc_bytes_per_frame" counter shows what a frame allocated on the collected heap.
namespace
{
using Game::Character;
using QuorlEngine::Vector3;

constexpr int kPlayers = 4;
constexpr float kFrameSeconds = 1.0f / 60.0f;

struct Arena
{
    charactertests::CharacterScene scene;
    Character* players[kPlayers];
    Game::WorldObject* worldObject;
};

Arena* s_Arena = nullptr;

// Four characters on a circle of radius 2, turning under their arena state, and the world object
// lying at the centre.
Arena& TheArena()
{
    if (s_Arena != nullptr)
        return *s_Arena;
    benchworld::StartPlayer("GameArenaBundle", "GameArenaBenchmark");
    s_Arena = new Arena();
    Game::GameTuning::arenaSize = 5.5f;
    Game::GameTuning::steerRateMin = 2.0f, Game::GameTuning::steerRateMax = 6.0f, Game::GameTuning::steerRateRamp = 1.0f, Game::GameTuning::steerRateHold = 0.5f;
    for (int slot = 0; slot < kPlayers; ++slot)
    {
        const float radians = float(slot) * 1.5707964f;
        s_Arena->players[slot] = s_Arena->scene.SpawnedCharacter(slot, Vector3 {2.0f * std::sin(radians), 0.0f, 2.0f * std::cos(radians)});
    }
    s_Arena->worldObject = Game::WorldObject::New(nullptr, Game::GameState::worldSprites);
    Game::GameState::worldObject = s_Arena->worldObject;
    s_Arena->worldObject->SetGroundPosition(0.0f, 0.0f, 0.0f);
    return *s_Arena;
}

void StepClock()
{
    Game::GameState::elapsedTime += kFrameSeconds;
    Game::GameTuning::frameStep = 0.5f;
}

void ReportAllocations(benchmark::State& state, uint64_t bytesBefore)
{
    state.counters["gc_bytes_per_frame"] = static_cast<double>(Vaxo::GetAllocatedBytesTotal() - bytesBefore) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
}

// Frames of the four characters' updates and the world object's, with what they allocated.
void RunFrames(benchmark::State& state, Arena& arena)
{
    const uint64_t before = Vaxo::GetAllocatedBytesTotal();
    for (auto _ : state)
    {
        StepClock();
        for (Character* character : arena.players)
            character->OnSpriteUpdateBody();
        arena.worldObject->OnSpriteUpdateBody();
        TransformWatcher::ApplyQueued();
        SyncPhysicsTransforms();
    }
    ReportAllocations(state, before);
}

void BM_ArenaFrame(benchmark::State& state) { RunFrames(state, TheArena()); }
BENCHMARK(BM_ArenaFrame)->Iterations(20000);

// The least a turning character's state does: its heading turns at a fixed rate for the step,
// through the same sprite write as the turn state's.
struct TurnOnlyState : VObject
{
    static constexpr float kDegreesPerStep = 4.0f;
    Character* owner;

    void Enter(VObject* ownerObject) { owner = Game::CharacterStates::OwnerAsCharacter(ownerObject); }
    void Execute()
    {
        Game::SpriteRecord& sprite = Game::CharacterStates::SpriteOf(owner);
        Vector3 rotation = sprite.eulerAngles;
        rotation.y += kDegreesPerStep * Game::CharacterStates::Step();
        owner->layer->SetRecordRotation(sprite, rotation);
    }
    void Exit() {}
};

VObject* NewTurnOnlyState()
{
    using S = TurnOnlyState;
    static VClass* const klass = Vaxo::Class<S>("GameArenaBenchmark.dll", "Bench", "TurnOnlyState")
                                     .Implements<Game::IActorState>()
                                     .Field<&S::owner>("owner")
                                     .Method<&S::Enter>("Enter")
                                     .Method<&S::Execute>("Execute")
                                     .Method<&S::Exit>("Exit")
                                     .Get();
    return Vaxo::NewObject(klass);
}

// Frames with each character's machine replaced by a new one, given `current` for its current
// state (null: none), the characters' own machines put back afterwards.
void RunFramesWithMachines(benchmark::State& state, VObject* (*current)())
{
    Arena& arena = TheArena();
    Game::ActorStateMachine* machines[kPlayers];
    for (int slot = 0; slot < kPlayers; ++slot)
    {
        Character* character = arena.players[slot];
        machines[slot] = character->stateMachine;
        character->stateMachine = Game::ActorStateMachine::New(character);
        if (current != nullptr)
            character->stateMachine->ChangeState(current());
    }
    RunFrames(state, arena);
    for (int slot = 0; slot < kPlayers; ++slot)
        arena.players[slot]->stateMachine = machines[slot];
}

void BM_ArenaFrameWithEmptyMachines(benchmark::State& state) { RunFramesWithMachines(state, nullptr); }
BENCHMARK(BM_ArenaFrameWithEmptyMachines)->Iterations(20000);

void BM_ArenaFrameWithTurnOnlyMachines(benchmark::State& state) { RunFramesWithMachines(state, NewTurnOnlyState); }
BENCHMARK(BM_ArenaFrameWithTurnOnlyMachines)->Iterations(20000);
}

// What the characters' states cost the arena's frame. It has no goal of its own: both sides are a few
// hundred nanoseconds of a frame of milliseconds, so the game's whole logic frame carries the goal
// (scripts/game-runtime-goals.py). A turning character's new heading moves its model, whose
// kinematic body and trigger capsule the physics places again.
QUORL_BUDGET_RATIO(BM_ArenaFrame, BM_ArenaFrameWithEmptyMachines);
// The turn alone against the same empty frame: how much of that allowance the turn itself takes.
QUORL_BUDGET_RATIO(BM_ArenaFrameWithTurnOnlyMachines, BM_ArenaFrameWithEmptyMachines);
