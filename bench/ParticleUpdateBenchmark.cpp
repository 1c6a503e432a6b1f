/*
 * Times the particle system's update job and a hand-written loop as a pair, then compares their
 * surviving particle counts. Both particle sets are function-local statics, built on first use and
 * stepped further by every later run, so ages and positions carry over between runs. Throughput is
 * reported from the constant particle count, which holds only while neither side kills a particle.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "BaselineRatio.h"

// One frame of 1/60 s of a system of 100k falling particles: the system's update job (emission
// off, so it ages, accelerates, moves and kill-tests every particle) against a plain
// structure-of-arrays loop doing the same arithmetic over arrays of the same size. Each side steps
// its own particles as often as it runs, so the two can only agree on what the kill test kept:
// every particle.
namespace
{
constexpr size_t kUpdatedParticleCount = 100000;
constexpr float kUpdateStep = 1.0f / 60.0f;
constexpr float kGravity = -9.81f;

void FillParticles(ParticleSystemParticles& particles)
{
    // Rounds the capacity up to a multiple of 64: 100000 becomes 100032, while the live count
    // stays 100000.
    particles.Reserve((kUpdatedParticleCount + 63) & ~size_t(63));
    particles.Resize(kUpdatedParticleCount);
    for (size_t i = 0; i < kUpdatedParticleCount; ++i)
    {
        // A grid 100 wide in x; the integer division gives the row in z, so particle 250 starts at
        // (50, 0, 2).
        particles.SetPosition(i, Vector3f(float(i % 100), 0.0f, float(i / 100)));
        particles.SetVelocity(i, Vector3f(0.0f, 5.0f, 1.0f));
        for (int axis = 0; axis < 3; ++axis)
            particles.animatedVelocity[axis][i] = 0.0f;
        particles.rotation[2][i] = 0.0f;
        particles.size[0][i] = 1.0f;
        particles.color[i] = ColorRGBA32(255, 255, 255, 255);
        particles.randomSeed[i] = uint32_t(i);
        particles.lifetimeProgress[i] = 0.0f;
        // At 1/60 s a step, the plain loop's formula adds about 1.67e-5 to a progress that ends at
        // 100, so death is some six million steps away.
        particles.inverseStartLifetime[i] = 1e-5f; // lives long past the benchmark
    }
}

ParticleSystem& FallingSystem()
{
    // The lambda runs once, on the first call; later calls get the same system with its particles
    // as the last run left them.
    static ParticleSystem* system = [] {
        auto* made = QUORL_NEW(ParticleSystem, kMemBaseObject, kMemBaseObject);
        made->GetEmissionModule().SetEnabled(false);
        made->GetInitialModule().gravityModifier = 1.0f;
        ParticleSystemRuntimeState& state = made->GetState();
        state.playing = true;
        state.stopped = false;
        state.firstUpdate = false;
        FillParticles(made->GetParticles());
        return made;
    }();
    return *system;
}

void BM_ParticleSystemUpdateJob(benchmark::State& state)
{
    ParticleSystem& system = FallingSystem();
    for (auto _ : state)
        system.UpdateJob(false, kUpdateStep);
    benchmark::DoNotOptimize(system.GetParticles().position[1][0]);
    state.SetItemsProcessed(state.iterations() * kUpdatedParticleCount);
    QUORL_CHECK_RESULT(state, uint64_t(system.GetParticles().GetCount()));
}
BENCHMARK(BM_ParticleSystemUpdateJob);

struct PlainParticles
{
    std::vector<float> position[3], velocity[3], progress, inverseLifetime;
    size_t count = kUpdatedParticleCount;

    PlainParticles()
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            position[axis].assign(kUpdatedParticleCount, 0.0f);
            velocity[axis].assign(kUpdatedParticleCount, axis == 1 ? 5.0f : 1.0f);
        }
        progress.assign(kUpdatedParticleCount, 0.0f);
        inverseLifetime.assign(kUpdatedParticleCount, 1e-5f);
    }

    void Step(float dt)
    {
        const float fall = kGravity * dt;
        // Velocity changes before position, so the first step moves y by the new speed: 5 - 0.1635
        // = 4.8365, times 1/60, about 0.081.
        for (size_t i = 0; i < count; ++i)
            velocity[1][i] += fall;
        for (int axis = 0; axis < 3; ++axis)
            for (size_t i = 0; i < count; ++i)
                position[axis][i] += velocity[axis][i] * dt;
        for (size_t i = 0; i < count; ++i)
            progress[i] += dt * 100.0f * inverseLifetime[i];
        for (size_t i = 0; i < count;)
        {
            if (progress[i] > 100.0f)
            {
                // Fills the hole with the last live particle and leaves i in place, since the one
                // moved in is still untested. With count 3 and slot 0 expired, slot 2 is copied to
                // 0, count becomes 2 and slot 0 is tested again. The vectors keep their size; only
                // count shrinks.
                --count;
                for (int axis = 0; axis < 3; ++axis)
                {
                    position[axis][i] = position[axis][count];
                    velocity[axis][i] = velocity[axis][count];
                }
                progress[i] = progress[count];
                inverseLifetime[i] = inverseLifetime[count];
            }
            else
                ++i;
        }
    }
};

void BM_PlainStructureOfArraysStep(benchmark::State& state)
{
    static PlainParticles particles;
    for (auto _ : state)
        particles.Step(kUpdateStep);
    benchmark::DoNotOptimize(particles.position[1][0]);
    state.SetItemsProcessed(state.iterations() * kUpdatedParticleCount);
    QUORL_CHECK_RESULT(state, uint64_t(particles.count));
}
BENCHMARK(BM_PlainStructureOfArraysStep);

QUORL_BASELINE_RATIO(BM_ParticleSystemUpdateJob, BM_PlainStructureOfArraysStep);
}
