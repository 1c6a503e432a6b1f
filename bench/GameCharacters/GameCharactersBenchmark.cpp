#include <benchmark/benchmark.h>

#include <cmath>

#include "BaselineRatio.h"
#include "BenchScriptWorld.h"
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
}
