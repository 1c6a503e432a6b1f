#pragma once
// The baseline world of the physics benchmarks: 1000 unit boxes in a 10 x 10 x 10 block above a
// ground box, stepped directly in Bullet with what the physics kit gives its own world.
#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/SceneWorld.h"

namespace BulletBoxWorld
{
constexpr int kSide = 10;
constexpr int kBoxCount = kSide * kSide * kSide;
constexpr float kStep = 0.02f;
constexpr float kGroundHalfExtent = 50.0f;

inline float BoxX(int i) { return 1.1f * static_cast<float>(i % kSide); }
inline float BoxY(int i) { return 0.6f + 1.1f * static_cast<float>(i / (kSide * kSide)); }
inline float BoxZ(int i) { return 1.1f * static_cast<float>((i / kSide) % kSide); }
// The ground's top face is at y = 0, under the middle of the block.
constexpr float kGroundX = 5.0f;
constexpr float kGroundY = -0.5f;
constexpr float kGroundZ = 5.0f;

// The calling thread's own processor time: other processes' load does not count.
inline double ThreadSeconds()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Whether the program reads the moved bodies' poses after each step, as a game showing them does:
// through Bullet's own motion states, which Bullet writes for every awake body as it steps.
enum class PoseReadBack
{
    kNone,
    kMotionStates,
};

// Steps the world `steps` times; answers the stepping's thread time. The collision pools are the
// kit's; solverIterations is what the bodies are given; the pair friction 0.6 is made as Bullet's
// product of the two bodies' values, the sleep thresholds come from the sleep energy 0.005, the
// boxes' inertia from their shape. heightSum, when given, receives the boxes' heights added up
// after the steps: a world set up and stepped as this one ends with the same sum, to the last bit.
inline double Settle(int steps, int solverIterations, double* heightSum = nullptr, PoseReadBack readBack = PoseReadBack::kNone)
{
    btDefaultCollisionConfiguration configuration(PhysicsKit::StartingCollisionPools());
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));
    world.getSolverInfo().m_numIterations = solverIterations;
    const float friction = std::sqrt(0.6f);
    const float sleepSpeed = std::sqrt(2.0f * 0.005f);
    btBoxShape groundShape(btVector3(kGroundHalfExtent, 0.5f, kGroundHalfExtent));
    btRigidBody::btRigidBodyConstructionInfo groundInfo(0.0f, nullptr, &groundShape);
    groundInfo.m_startWorldTransform.setOrigin(btVector3(kGroundX, kGroundY, kGroundZ));
    groundInfo.m_friction = friction;
    btRigidBody ground(groundInfo);
    world.addRigidBody(&ground);
    btBoxShape boxShape(btVector3(0.5f, 0.5f, 0.5f));
    // The kit gives a body the inertia of its shape, as Bullet computes it (margin included).
    btVector3 boxInertia;
    boxShape.calculateLocalInertia(1.0f, boxInertia);
    std::vector<std::unique_ptr<btRigidBody>> boxes;
    std::vector<btDefaultMotionState> motionStates;
    motionStates.reserve(kBoxCount);
    for (int i = 0; i < kBoxCount; ++i)
    {
        const btTransform start(btQuaternion::getIdentity(), btVector3(BoxX(i), BoxY(i), BoxZ(i)));
        btMotionState* motionState = nullptr;
        if (readBack == PoseReadBack::kMotionStates)
            motionState = &motionStates.emplace_back(start);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, motionState, &boxShape, boxInertia);
        info.m_startWorldTransform = start;
        info.m_friction = friction;
        info.m_angularDamping = 0.05f;
        info.m_linearSleepingThreshold = sleepSpeed;
        info.m_angularSleepingThreshold = sleepSpeed;
        boxes.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(boxes.back().get());
    }
    const double start = ThreadSeconds();
    for (int step = 0; step < steps; ++step)
        world.stepSimulation(kStep, 0);
    const double seconds = ThreadSeconds() - start;
    if (heightSum != nullptr)
    {
        *heightSum = 0.0;
        for (auto& box : boxes)
            *heightSum += box->getWorldTransform().getOrigin().y();
    }
    for (auto& box : boxes)
        world.removeRigidBody(box.get());
    world.removeRigidBody(&ground);
    return seconds;
}

// Both in turns, so the machine's load weighs on each alike; the "ratio" counter is the median
// over the iterations of the engine's time over Bullet's.
inline void InterleavedRatio(benchmark::State& state, double (*engine)(), double (*bullet)())
{
    std::vector<double> ratios;
    for (auto _ : state)
    {
        const double engineSeconds = engine();
        const double bulletSeconds = bullet();
        ratios.push_back(engineSeconds / bulletSeconds);
        state.SetIterationTime(engineSeconds + bulletSeconds);
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["ratio"] = ratios[ratios.size() / 2];
}
}
