/*
 * Weighs three particle modules run in sequence against hand-written loops over plain float
 * arrays. The module side works on one particle set built at first use and kept for the process,
 * while the loop side fills its arrays anew on each call. Neither side resets velocities between
 * iterations, so each one starts from what the last left. Only times are compared, not results.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Particles/Curves/TwoSegmentCurve.h"
#include "Runtime/Particles/Modules/ClampVelocityModule.h"
#include "Runtime/Particles/Modules/ForceModule.h"
#include "Runtime/Particles/Modules/VelocityModule.h"
#include "Runtime/Particles/ParticleSystemMainSettings.h"
#include "Runtime/Particles/ParticleSystemParticles.h"
#include "Runtime/Particles/ParticleSystemRuntimeState.h"
#include "BaselineRatio.h"

// One step of 1/60 s over 100k particles of the motion modules: velocity over lifetime (two-segment
// curves on every axis), a constant force and a speed limit, against a plain loop adding the same
// kind of vectors to structure-of-arrays velocities and clamping the speed.
namespace
{
constexpr size_t kModuleParticleCount = 100000;
constexpr float kModuleStep = 1.0f / 60.0f;

ParticleSystemParticles& Particles()
{
    static ParticleSystemParticles* particles = [] {
        auto* made = QUORL_NEW(ParticleSystemParticles, kMemParticles);
        made->Reserve(kModuleParticleCount);
        made->Resize(kModuleParticleCount);
        for (size_t i = 0; i < kModuleParticleCount; ++i)
        {
            made->SetVelocity(i, Vector3f(0.0f, 5.0f, 1.0f));
            made->randomSeed[i] = static_cast<uint32_t>(i);
            // Progress cycles through 0 to 99, so neighbouring particles differ; particle 250 gets
            // 50.
            made->lifetimeProgress[i] = static_cast<float>(i % 100);
            for (int axis = 0; axis < 3; ++axis)
                made->animatedVelocity[axis][i] = 0.0f;
        }
        return made;
    }();
    return *particles;
}

void BM_VelocityAndForceModules(benchmark::State& state)
{
    ParticleSystemMainSettings settings;
    ParticleSystemRuntimeState runtime;
    VelocityModule velocity;
    TwoSegmentCurve unused;
    for (MinMaxCurve* axis : {&velocity.x, &velocity.y, &velocity.z})
    {
        // The call takes two curves, and only the maximum one belongs to the axis; the other is a
        // throwaway.
        MinMaxCurve::SetLinearRamp(axis->GetMaxCurve(), unused);
        axis->SetScalar(2.0f);
        axis->SetMode(MinMaxCurve::kCurve);
    }
    ForceModule force;
    force.y.SetScalar(-9.81f);
    ClampVelocityModule clamp;
    clamp.magnitude.SetScalar(4.0f);
    clamp.dampen = 0.5f;
    clamp.Validate();
    ParticleSystemParticles& particles = Particles();
    for (auto _ : state)
    {
        // The limit comes last, so it acts on velocities that already hold this step's curve and
        // force changes.
        velocity.Update(settings, runtime, particles, 0, kModuleParticleCount);
        force.Update(settings, runtime, particles, 0, kModuleParticleCount, kModuleStep);
        clamp.Update(settings, runtime, particles, 0, kModuleParticleCount, kModuleStep);
    }
    benchmark::DoNotOptimize(particles.velocity[1][0]);
    state.SetItemsProcessed(state.iterations() * kModuleParticleCount);
}
BENCHMARK(BM_VelocityAndForceModules);

void BM_PlainVectorAdds(benchmark::State& state)
{
    std::vector<float> velocity[3], animated[3];
    for (int axis = 0; axis < 3; ++axis)
    {
        velocity[axis].assign(kModuleParticleCount, 1.0f);
        animated[axis].assign(kModuleParticleCount, 0.0f);
    }
    std::vector<float> progress(kModuleParticleCount, 0.5f);
    for (auto _ : state)
    {
        // Progress is a constant 0.5 here, so each iteration adds 1 to every animated value and no
        // curve is evaluated.
        for (int axis = 0; axis < 3; ++axis)
            for (size_t i = 0; i < kModuleParticleCount; ++i)
                animated[axis][i] += 2.0f * progress[i];
        for (size_t i = 0; i < kModuleParticleCount; ++i)
            velocity[1][i] += -9.81f * kModuleStep;
        for (size_t i = 0; i < kModuleParticleCount; ++i)
        {
            // The limit applies to the sum of both velocities, but only the particle's own part is
            // stored, so the animated part is taken off again afterwards.
            const float vx = velocity[0][i] + animated[0][i], vy = velocity[1][i] + animated[1][i], vz = velocity[2][i] + animated[2][i];
            const float speed = std::sqrt(vx * vx + vy * vy + vz * vz);
            // Dampening of 0.5 goes halfway from the speed to the limit: 6 gives (2 + 3) / 6,
            // about 0.83, for a new speed of 5. The test also keeps a speed of zero out of the
            // division.
            const float scale = speed > 4.0f ? (0.5f * 4.0f + 0.5f * speed) / speed : 1.0f;
            velocity[0][i] = vx * scale - animated[0][i];
            velocity[1][i] = vy * scale - animated[1][i];
            velocity[2][i] = vz * scale - animated[2][i];
        }
    }
    // Reading a value from each group of arrays marks the loops' results as used.
    benchmark::DoNotOptimize(velocity[1][0]);
    benchmark::DoNotOptimize(animated[0][0]);
    state.SetItemsProcessed(state.iterations() * kModuleParticleCount);
}
BENCHMARK(BM_PlainVectorAdds);

// A budget, not a baseline: the modules (the velocity curves evaluated per particle and axis)
// against the same step's vector additions and speed clamp without the curves.
QUORL_BUDGET_RATIO(BM_VelocityAndForceModules, BM_PlainVectorAdds);
}
