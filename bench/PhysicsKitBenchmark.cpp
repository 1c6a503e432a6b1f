// 1000 boxes settling on a ground: the physics kit's simulate and fetchResults against the same
// world stepped directly in Bullet. The kit adds pair filtering, touch tracking and events.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "BulletBoxWorld.h"
#include "BaselineRatio.h"
#include "Platform/PhysicsKit/DefaultCallbacks.h"
#include "Platform/PhysicsKit/Foundation.h"
#include "Platform/PhysicsKit/Material.h"
#include "Platform/PhysicsKit/Physics.h"
#include "Platform/PhysicsKit/RigidActor.h"
#include "Platform/PhysicsKit/Scene.h"
#include "Platform/PhysicsKit/Shape.h"
#include "Platform/PhysicsKit/SimulationEvents.h"

namespace
{
using BulletBoxWorld::BoxX;
using BulletBoxWorld::BoxY;
using BulletBoxWorld::BoxZ;
using BulletBoxWorld::kBoxCount;
using BulletBoxWorld::kStep;
using BulletBoxWorld::ThreadSeconds;
constexpr int kSteps = 60;
// The kit's bodies take 4 solver iterations unless told otherwise.
constexpr int kKitSolverIterations = 4;

// The boxes' heights added up after each side's last run: equal when the kit's world is Bullet's.
double s_KitHeightSum = 0.0;
double s_BulletHeightSum = 0.0;

double SettleInBullet() { return BulletBoxWorld::Settle(kSteps, kKitSolverIterations, &s_BulletHeightSum); }

// Runs every task as it is submitted, so both worlds step on the benchmark's thread.
class InlineDispatcher : public PhysicsKit::CpuDispatcher
{
public:
    void submitTask(PhysicsKit::BaseTask& task) override
    {
        task.run();
        task.release();
    }
    uint32_t getWorkerCount() const override { return 0; }
};

class CountingEvents : public PhysicsKit::SimulationEventCallback
{
public:
    void onContact(const PhysicsKit::ContactPair*, uint32_t count) override { contacts += count; }
    void onTrigger(const PhysicsKit::TriggerPair*, uint32_t count) override { triggers += count; }
    uint64_t contacts = 0;
    uint64_t triggers = 0;
};

PhysicsKit::FilterFlags ContactShader(PhysicsKit::FilterObjectAttributes, PhysicsKit::FilterData, PhysicsKit::FilterObjectAttributes,
                                      PhysicsKit::FilterData, PhysicsKit::PairFlags& flags, const void*, uint32_t)
{
    flags = PhysicsKit::kPairContactDefault;
    return PhysicsKit::kFilterDefault;
}

double SettleThroughTheKit()
{
    PhysicsKit::DefaultAllocator allocator;
    PhysicsKit::SilentErrorCallback errors;
    InlineDispatcher dispatcher;
    CountingEvents events;
    PhysicsKit::Foundation* foundation = PhysicsKit::CreateFoundation(PhysicsKit::kVersion, allocator, errors);
    PhysicsKit::Physics* physics = PhysicsKit::CreatePhysics(PhysicsKit::kVersion, *foundation, PhysicsKit::TolerancesScale());
    PhysicsKit::SceneDesc desc(physics->getTolerancesScale());
    desc.gravity = PhysicsKit::Vec3{0.0f, -9.81f, 0.0f};
    desc.filterShader = &ContactShader;
    desc.cpuDispatcher = &dispatcher;
    desc.simulationEventCallback = &events;
    PhysicsKit::Scene* scene = physics->createScene(desc);
    PhysicsKit::Material* material = physics->createMaterial(0.6f, 0.6f, 0.0f);
    std::vector<PhysicsKit::RigidActor*> actors;
    PhysicsKit::RigidStatic* ground = physics->createRigidStatic({PhysicsKit::Quat{}, PhysicsKit::Vec3{BulletBoxWorld::kGroundX, BulletBoxWorld::kGroundY, BulletBoxWorld::kGroundZ}});
    ground->createShape(PhysicsKit::Geometry::Box(BulletBoxWorld::kGroundHalfExtent, 0.5f, BulletBoxWorld::kGroundHalfExtent), *material);
    scene->addActor(*ground);
    actors.push_back(ground);
    for (int i = 0; i < kBoxCount; ++i)
    {
        PhysicsKit::RigidDynamic* box = physics->createRigidDynamic({PhysicsKit::Quat{}, PhysicsKit::Vec3{BoxX(i), BoxY(i), BoxZ(i)}});
        box->createShape(PhysicsKit::Geometry::Box(0.5f, 0.5f, 0.5f), *material);
        // The inertia of the box, as the engine's bodies and the baseline's have.
        PhysicsKit::RigidBodyExt::SetMassAndUpdateInertia(*box, 1.0f);
        scene->addActor(*box);
        actors.push_back(box);
    }
    const double start = ThreadSeconds();
    for (int step = 0; step < kSteps; ++step)
    {
        scene->simulate(kStep);
        scene->fetchResults(true);
    }
    const double seconds = ThreadSeconds() - start;
    s_KitHeightSum = 0.0;
    for (size_t i = 1; i < actors.size(); ++i)
        s_KitHeightSum += actors[i]->getGlobalPose().p.y;
    for (PhysicsKit::RigidActor* actor : actors)
        actor->release();
    scene->release();
    physics->release();
    foundation->release();
    return seconds;
}

void BM_KitSettlesBoxes(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(SettleThroughTheKit());
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(&s_KitHeightSum, sizeof(s_KitHeightSum)));
}

void BM_BulletSettlesBoxesBaseline(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(SettleInBullet());
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(&s_BulletHeightSum, sizeof(s_BulletHeightSum)));
}

// The ratio of the two in turns; "same_end_state" is 1 when both worlds ended alike.
void BM_KitOverBulletRatio(benchmark::State& state)
{
    BulletBoxWorld::InterleavedRatio(state, &SettleThroughTheKit, &SettleInBullet);
    state.counters["same_end_state"] = s_KitHeightSum == s_BulletHeightSum ? 1.0 : 0.0;
}
}

// The interleaved ratio first: it also warms the allocator for the two runs alone.
BENCHMARK(BM_KitOverBulletRatio)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_KitSettlesBoxes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BulletSettlesBoxesBaseline)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

QUORL_BASELINE_RATIO(BM_KitSettlesBoxes, BM_BulletSettlesBoxesBaseline);
