// 1000 box rigid bodies falling onto a ground: the engine's fixed step (the kit's step, the
// write-back of 1000 Transforms and the contact reports) against the same world stepped directly
// in Bullet, which writes its awake bodies' motion states. Without a worker queue the kit runs its
// tasks inline, so both sides step on the benchmark's thread and are timed by its processor time.
#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

#include "BulletBoxWorld.h"
#include "BaselineRatio.h"
#include "EnginePhysicsScene.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/Physics/PhysicsFixedStep.h"
#include "Runtime/Physics/PhysicsManager.h"

namespace
{
using namespace BulletBoxWorld;
using namespace EnginePhysicsScene;
constexpr int kSteps = 60;
// What a fresh physics manager gives every body.
constexpr int kManagerSolverIterations = 6;

// The boxes' heights added up after each side's last run: equal when the engine's world is Bullet's.
double s_EngineHeightSum = 0.0;
double s_BulletHeightSum = 0.0;

double BoxHeightSum()
{
    std::vector<Object*> bodies;
    Object::FindAllObjectsOfClass(Rigidbody::kClassID, bodies, false);
    double sum = 0.0;
    for (Object* body : bodies)
        sum += static_cast<Rigidbody*>(body)->GetPosition().y;
    return sum;
}

// A scene of game objects with the physics and time managers in their slots; answers the thread
// time of the fixed steps alone.
double SettleThroughTheEngine()
{
    SetUpEngineOnce();
    PhysicsManager* physics = Make<PhysicsManager>();
    TimeManager* time = Make<TimeManager>();
    GetManagerTable().Set(PhysicsManager::kManagerTableSlot, physics);
    GetManagerTable().Set(TimeManager::kManagerTableSlot, time);
    MakeBox(Vector3f(kGroundX, kGroundY, kGroundZ), Vector3f(2 * kGroundHalfExtent, 1, 2 * kGroundHalfExtent), false);
    for (int i = 0; i < kBoxCount; ++i)
        MakeBox(Vector3f(BoxX(i), BoxY(i), BoxZ(i)), Vector3f(1, 1, 1), true);

    const double start = ThreadSeconds();
    for (int step = 0; step < kSteps; ++step)
        SimulateFixedStep();
    const double seconds = ThreadSeconds() - start;
    s_EngineHeightSum = BoxHeightSum();

    DestroyAllOfClass(kClassIDComponent);
    DestroyAllOfClass(kClassIDGameObject);
    // As after a scene unloads in the player: the emptied scene is made anew, so every run starts
    // from a fresh world, as the baseline's does.
    ResetSceneIfEmpty();
    GetManagerTable().Set(TimeManager::kManagerTableSlot, nullptr);
    GetManagerTable().Set(PhysicsManager::kManagerTableSlot, nullptr);
    Object::DestroyAndFree(time);
    Object::DestroyAndFree(physics);
    return seconds;
}

// The engine writes every awake body's pose to its Transform after each step; the baseline reads
// them as a plain Bullet program does.
double SettleInBullet() { return Settle(kSteps, kManagerSolverIterations, &s_BulletHeightSum, PoseReadBack::kMotionStates); }

void BM_EngineFixedStepsSettleBoxes(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(SettleThroughTheEngine());
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(&s_EngineHeightSum, sizeof(s_EngineHeightSum)));
}

void BM_BulletStepsSettleBoxesBaseline(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(SettleInBullet());
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(&s_BulletHeightSum, sizeof(s_BulletHeightSum)));
}

// The ratio of the two in turns (goal: within 1.1); "same_end_state" is 1 when both worlds ended
// alike, so both did the same work.
void BM_EngineOverBulletRatio(benchmark::State& state)
{
    BulletBoxWorld::InterleavedRatio(state, &SettleThroughTheEngine, &SettleInBullet);
    state.counters["same_end_state"] = s_EngineHeightSum == s_BulletHeightSum ? 1.0 : 0.0;
}
}

// The interleaved ratio first: it also warms the allocators for the two runs alone.
BENCHMARK(BM_EngineOverBulletRatio)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_EngineFixedStepsSettleBoxes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BulletStepsSettleBoxesBaseline)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The engine's fixed step should take at most 1.1 times Bullet's own step.
QUORL_BASELINE_RATIO_GOAL(BM_EngineFixedStepsSettleBoxes, BM_BulletStepsSettleBoxesBaseline, 1 / 1.1);
