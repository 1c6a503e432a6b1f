// 1000 boxes settling on a ground: the physics kit's simulate and fetchResults against the same
// world stepped directly in Bullet. The kit adds pair filtering, touch tracking and events.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/Foundation.h"
#include "Platform/PhysicsKit/Material.h"
#include "Platform/PhysicsKit/Physics.h"
#include "Platform/PhysicsKit/RigidActor.h"
#include "Platform/PhysicsKit/Scene.h"
#include "Platform/PhysicsKit/Shape.h"
#include "Platform/PhysicsKit/SimulationEvents.h"

namespace
{
constexpr int kSide = 10; // 10 x 10 x 10 boxes
constexpr int kSteps = 60;
constexpr float kStep = 0.02f;

// The stepping thread's own processor time: other processes' load does not count.
double ThreadSeconds()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

float BoxX(int i) { return 1.1f * static_cast<float>(i % kSide); }
float BoxY(int i) { return 0.6f + 1.1f * static_cast<float>(i / (kSide * kSide)); }
float BoxZ(int i) { return 1.1f * static_cast<float>((i / kSide) % kSide); }

class MallocAllocator : public PhysicsKit::AllocatorCallback
{
public:
    // malloc's blocks are 16-byte aligned on this platform, as Bullet's own allocator assumes.
    void* allocate(size_t size, const char*, const char*, int) override { return std::malloc(size); }
    void deallocate(void* pointer) override { std::free(pointer); }
};

class SilentErrors : public PhysicsKit::ErrorCallback
{
public:
    void reportError(int32_t, const char*, const char*, int) override {}
};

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
    MallocAllocator allocator;
    SilentErrors errors;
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
    PhysicsKit::RigidStatic* ground = physics->createRigidStatic({PhysicsKit::Quat{}, PhysicsKit::Vec3{5.0f, -0.5f, 5.0f}});
    ground->createShape(PhysicsKit::Geometry::Box(50.0f, 0.5f, 50.0f), *material);
    scene->addActor(*ground);
    actors.push_back(ground);
    for (int i = 0; i < kSide * kSide * kSide; ++i)
    {
        PhysicsKit::RigidDynamic* box = physics->createRigidDynamic({PhysicsKit::Quat{}, PhysicsKit::Vec3{BoxX(i), BoxY(i), BoxZ(i)}});
        box->createShape(PhysicsKit::Geometry::Box(0.5f, 0.5f, 0.5f), *material);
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
    for (PhysicsKit::RigidActor* actor : actors)
        actor->release();
    scene->release();
    physics->release();
    foundation->release();
    return seconds;
}

double SettleInBullet()
{
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));
    // What the kit gives its world: the bodies' solver iterations, sleep thresholds from the sleep
    // energy 0.005, and the pair friction 0.6 that Bullet makes as a product.
    world.getSolverInfo().m_numIterations = 4;
    const float friction = std::sqrt(0.6f);
    const float sleepSpeed = std::sqrt(2.0f * 0.005f);
    btBoxShape groundShape(btVector3(50.0f, 0.5f, 50.0f));
    btRigidBody::btRigidBodyConstructionInfo groundInfo(0.0f, nullptr, &groundShape);
    groundInfo.m_startWorldTransform.setOrigin(btVector3(5.0f, -0.5f, 5.0f));
    groundInfo.m_friction = friction;
    btRigidBody ground(groundInfo);
    world.addRigidBody(&ground);
    btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
    std::vector<std::unique_ptr<btRigidBody>> boxes;
    for (int i = 0; i < kSide * kSide * kSide; ++i)
    {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &boxShape, btVector3(1, 1, 1));
        info.m_startWorldTransform.setOrigin(btVector3(BoxX(i), BoxY(i), BoxZ(i)));
        info.m_friction = friction;
        info.m_angularDamping = 0.05f;
        info.m_linearSleepingThreshold = sleepSpeed;
        info.m_angularSleepingThreshold = sleepSpeed;
        boxes.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(boxes.back().get());
    }
    const double start = ThreadSeconds();
    for (int step = 0; step < kSteps; ++step)
        world.stepSimulation(kStep, 0);
    const double seconds = ThreadSeconds() - start;
    for (auto& box : boxes)
        world.removeRigidBody(box.get());
    world.removeRigidBody(&ground);
    return seconds;
}

void BM_KitSettlesBoxes(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(SettleThroughTheKit());
}

void BM_BulletSettlesBoxesBaseline(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(SettleInBullet());
}

// Both in turns, so the machine's load weighs on each alike; "ratio" is the median over the
// iterations of kit time over Bullet time.
void BM_KitOverBulletRatio(benchmark::State& state)
{
    std::vector<double> ratios;
    for (auto _ : state)
    {
        const double kit = SettleThroughTheKit();
        const double bullet = SettleInBullet();
        ratios.push_back(kit / bullet);
        state.SetIterationTime(kit + bullet);
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["ratio"] = ratios[ratios.size() / 2];
}
}

// The interleaved ratio first: it also warms the allocator for the two runs alone.
BENCHMARK(BM_KitOverBulletRatio)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_KitSettlesBoxes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BulletSettlesBoxesBaseline)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
