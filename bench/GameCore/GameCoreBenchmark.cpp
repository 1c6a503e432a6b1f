#include <benchmark/benchmark.h>

#include "Game/Flow/Arena/CameraRig.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Stage.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Sprites/QuadBatch.h"
#include "Game/Sprites/SpritePhysics.h"
#include "Platform/Vaxo/VaxoHeap.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/GameObject.h"
#include "BenchScriptWorld.h"
#include "BaselineRatio.h"
#include "TestSupport/MatchPlayer.h"

// The stage's frame on the whole player started in this process (headless, one empty stage): the
// stage built and its game state shown, 80 quads spread over its four batches and a tenth of them
// moved each frame. The stage's early tick and tick (the frame step, the four mesh updates, the
// clock and the switcher's steps) against running the game state's two steps and UpdateMesh on
// the same four batches directly: what the frame driver adds must stay within a tenth. The
// "gc_bytes_per_frame" counter shows what a frame allocated on the collected heap,
// "vertex_uploads_per_frame" how many batches sent moved vertices to their meshes. The game
// state's world update (the world sprite layer, the
// camera rig, the sprite physics and the arena floor) on four bodies and twenty props is timed
// against the layer update and the physics step alone.
// A budget: crediting a player through the game state (its score text, last gainer, leader and
// last places with four joined players, in round 3 where the last places are checked) against the
// same credits without the bookkeeping, the amounts added through the player interface alone.
namespace
{
using Game::QuadBatch;
using Game::Stage;

constexpr int kQuadCount = 80;
constexpr int kMovedPerFrame = kQuadCount / 10;

constexpr const char* kBenchImage = "GameCoreBenchmark.dll";

void RegisterBenchImage()
{
    matchplayers::RegisterMatchPlayerClass(kBenchImage);
    Vaxo::FinishImage(kBenchImage);
}

void StartBenchPlayer() { benchworld::StartPlayer("GameCoreBundle", "GameCoreBenchmark", kBenchImage, &RegisterBenchImage); }

Stage* s_Stage = nullptr;
const Vaxo::StaticRoot kStageRoot {&s_Stage};

struct PlacedQuad
{
    QuadBatch* batch;
    Game::QuadId id;
};
PlacedQuad s_Quads[kQuadCount];

// The stage's four batches with their shares of the 80 quads (within each batch's capacity).
void FillBatches(Stage* stage)
{
    const struct
    {
        QuadBatch* batch;
        int count;
    } shares[] = {{stage->screenBatch, 40}, {stage->overlayBatch, 20}, {stage->worldBatch, 15}, {stage->backdropBatch, 5}};
    int placed = 0;
    for (const auto& share : shares)
        for (int i = 0; i < share.count; ++i, ++placed)
        {
            const Game::QuadId id = share.batch->AddQuadFromTemplate(Game::QuadFrame::Of(i * 8, 0, 8, 8), QuorlEngine::Vector3 {float(i), 0, 0});
            share.batch->SetVisible(id, true, false);
            s_Quads[placed] = {share.batch, id};
        }
}

// A stage driven through its start-up steps until the game state is on show, as the start-up
// object drives it.
Stage* ShownStage()
{
    if (s_Stage == nullptr)
    {
        StartBenchPlayer();
        // The bench world holds none of the game's assets (the loading state would find no
        // character model and raise): the game state is shown without it, as the core tests show it.
        Vaxo::EnsureClassConstructed(VClassOf<Game::GameState>::Get());
        Game::GameState::flowStateA = nullptr;
        Stage* stage = Stage::New();
        s_Stage = stage;
        stage->Start();
        for (int frame = 0; frame < 60 && stage->screens->Current() == nullptr; ++frame)
        {
            scriptworld::StepPlayerFrames(1, benchworld::kFrameSeconds);
            Game::MessageDispatcher::Update();
            stage->EarlyTick();
            stage->Tick();
        }
        FillBatches(stage);
        stage->EarlyTick();
        stage->Tick();
    }
    return s_Stage;
}

void MoveTenth(int frame)
{
    for (int k = 0; k < kMovedPerFrame; ++k)
    {
        const PlacedQuad& quad = s_Quads[(frame * kMovedPerFrame + k) % kQuadCount];
        quad.batch->SetPosition(quad.id, 0, float(k), float(frame % 7), 0.0f);
    }
}

int TotalVertexUploads(Stage* stage)
{
    return stage->screenBatch->vertexUploads + stage->backdropBatch->vertexUploads + stage->overlayBatch->vertexUploads + stage->worldBatch->vertexUploads;
}

// What a frame allocated on the collected heap, and how many batches uploaded moved vertices: both
// sides must do the same mesh work.
void ReportPerFrame(benchmark::State& state, uint64_t bytesBefore, int uploadsBefore)
{
    const double frames = static_cast<double>(state.iterations());
    state.counters["gc_bytes_per_frame"] = static_cast<double>(Vaxo::GetAllocatedBytesTotal() - bytesBefore) / frames;
    state.counters["vertex_uploads_per_frame"] = static_cast<double>(TotalVertexUploads(s_Stage) - uploadsBefore) / frames;
}

void BM_StageFrame(benchmark::State& state)
{
    Stage* stage = ShownStage();
    if (stage->screens->Current() == nullptr || Game::GameState::paused)
        state.SkipWithError("the stage did not show its game state");
    int frame = 0;
    const uint64_t before = Vaxo::GetAllocatedBytesTotal();
    const int uploads = TotalVertexUploads(stage);
    for (auto _ : state)
    {
        MoveTenth(++frame);
        stage->EarlyTick();
        stage->Tick();
    }
    ReportPerFrame(state, before, uploads);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StageFrame);

void BM_ScreenStepsAndFourBatches(benchmark::State& state)
{
    Stage* stage = ShownStage();
    QuadBatch* batches[] = {stage->screenBatch, stage->backdropBatch, stage->overlayBatch, stage->worldBatch};
    int frame = 0;
    const uint64_t before = Vaxo::GetAllocatedBytesTotal();
    const int uploads = TotalVertexUploads(stage);
    for (auto _ : state)
    {
        MoveTenth(++frame);
        // The shown screen's own two steps, which the stage's ticks run through its switcher.
        Game::GameState::Step();
        stage->gameState->UpdateWorld();
        for (QuadBatch* batch : batches)
            batch->UpdateMesh();
    }
    ReportPerFrame(state, before, uploads);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScreenStepsAndFourBatches);

// A budget: the stage's frame against the same steps and updates without the frame driver keeps
// at least 1 / 1.1 of their throughput.
QUORL_BUDGET_RATIO_GOAL(BM_StageFrame, BM_ScreenStepsAndFourBatches, 1.0 / 1.1);

constexpr int kBodyCount = 4;
constexpr int kPropCount = 20;

// The shown stage's arena for the world update: four bodies and twenty props on the world sprite
// layer, a camera rig on a camera of its own (the benchmark's scene has none), a full step.
Game::GameState* ArenaWorld()
{
    static bool made = false;
    Stage* stage = ShownStage();
    if (!made)
    {
        made = true;
        Game::SpriteLayer* layer = Game::GameState::worldSprites;
        for (int i = 0; i < kBodyCount; ++i)
            layer->InitBody(layer->CreateSprite(0, true, QuorlEngine::Vector3 {float(i) - 1.5f, 0.0f, 1.0f}));
        for (int i = 0; i < kPropCount; ++i)
            layer->CreateSpriteAt(0, QuorlEngine::Vector3 {float(i % 5) * 2.0f - 4.0f, 0.0f, float(i / 5) * 2.0f - 4.0f});
        Game::GameState::cameraRig = Game::CameraRig::New();
        Game::GameState::cameraRig->camera = QuorlEngine::GameObject::New(Vaxo::NewStringUtf8("World Update Camera"))->AddComponent<QuorlEngine::Camera>();
        Game::GameState::cameraRig->mode = 3;
    }
    Game::GameTuning::frameStep = 1.0f;
    Game::GameTuning::arenaSize = 5.5f;
    return stage->gameState;
}

void ReportAllocations(benchmark::State& state, uint64_t bytesBefore)
{
    state.counters["gc_bytes_per_frame"] = static_cast<double>(Vaxo::GetAllocatedBytesTotal() - bytesBefore) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
}

void BM_WorldUpdate(benchmark::State& state)
{
    Game::GameState* gameState = ArenaWorld();
    const uint64_t before = Vaxo::GetAllocatedBytesTotal();
    for (auto _ : state)
        gameState->UpdateWorld();
    ReportAllocations(state, before);
}
BENCHMARK(BM_WorldUpdate);

void BM_LayerUpdateAndPhysicsStep(benchmark::State& state)
{
    ArenaWorld();
    Game::SpriteLayer* layer = Game::GameState::worldSprites;
    const uint64_t before = Vaxo::GetAllocatedBytesTotal();
    for (auto _ : state)
    {
        layer->Update();
        Game::SpritePhysics::Step(layer, 0, Game::GameTuning::frameStep);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_LayerUpdateAndPhysicsStep);

// A budget: the world update (with the camera rig and the arena floor) keeps at least 1 / 1.3 of the
// same frame without the rig and the floor, the layer update and physics step alone.
QUORL_BUDGET_RATIO_GOAL(BM_WorldUpdate, BM_LayerUpdateAndPhysicsStep, 1.0 / 1.3);

constexpr int kCreditsPerRun = 10000;

// Four joined players with no scores, in round 3 of the default mode so that the last places
// are checked on every credit.
void SeatScoringMatch()
{
    StartBenchPlayer();
    matchplayers::SeatFourPlayers();
    for (int32_t slot = 0; slot < 4; ++slot)
        Game::GameState::joinedPlayers->Add(slot);
    Game::GameState::mode = 1;
    Game::GameState::round = 3;
    Game::GameState::leader = -1;
    Game::GameState::focusPlayer = -1;
}

// Amounts that move the lead around: each credit goes to the next slot, some of them losses.
int32_t CreditAmount(int credit) { return (credit % 7 == 0) ? -300 : 250 + credit % 5; }

// The four players' scores summed with wrap-around: the fast side credits long enough for a score
// to wrap.
uint32_t SeatedScoreSum()
{
    uint32_t sum = 0;
    for (int32_t slot = 0; slot < 4; ++slot)
        sum += static_cast<uint32_t>(Game::GameState::PlayerAt(slot)->GetScore());
    return sum;
}

// Both sides must have added every credit's amount to the four players' scores.
void CheckCreditedScores(benchmark::State& state, uint32_t before)
{
    uint32_t credited = 0;
    for (int credit = 0; credit < kCreditsPerRun; ++credit)
        credited += static_cast<uint32_t>(CreditAmount(credit));
    if (SeatedScoreSum() - before != credited * static_cast<uint32_t>(state.iterations()))
        state.SkipWithError("the players' scores did not gain the credited amounts");
}

void BM_ApplyPlayerAmount(benchmark::State& state)
{
    SeatScoringMatch();
    const uint32_t before = SeatedScoreSum();
    for (auto _ : state)
        for (int credit = 0; credit < kCreditsPerRun; ++credit)
            Game::GameState::ApplyPlayerAmount(CreditAmount(credit), credit % 4);
    CheckCreditedScores(state, before);
    state.SetItemsProcessed(state.iterations() * kCreditsPerRun);
}
BENCHMARK(BM_ApplyPlayerAmount);

void BM_AddScoreAlone(benchmark::State& state)
{
    SeatScoringMatch();
    const uint32_t before = SeatedScoreSum();
    for (auto _ : state)
        for (int credit = 0; credit < kCreditsPerRun; ++credit)
            Vaxo::ArrayAt<Game::ICharacter*>(Game::GameState::players, credit % 4)->AddScore(CreditAmount(credit));
    CheckCreditedScores(state, before);
    state.SetItemsProcessed(state.iterations() * kCreditsPerRun);
}
BENCHMARK(BM_AddScoreAlone);

// A budget, not a baseline: a credit in round 3 asks every joined player for its score, finish,
// power and mark (about twenty interface calls), the score addition alone is one of them. The
// whole credit costs at most fifty score additions.
QUORL_BUDGET_RATIO_GOAL(BM_ApplyPlayerAmount, BM_AddScoreAlone, 1.0 / 50.0);
}
