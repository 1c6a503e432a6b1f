#include <benchmark/benchmark.h>

#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "BaselineRatio.h"

// One frame of 1/60 s of a full legacy emitter (16250 particles that outlive the run): the
// animator's pass (ageing, colour keys, force, damping, random force, move, growth and bounds)
// against a plain loop doing the ageing, damping and move over the same array.
namespace
{
constexpr float kEmitterStep = 1.0f / 60.0f;

LegacyParticleList MakeParticles()
{
    LegacyParticleList particles(kMemParticles);
    for (int i = 0; i < kMaxLegacyParticles; ++i)
    {
        LegacyParticle particle{};
        particle.position = Vector3f(float(i % 100), 0.0f, float(i / 100));
        particle.velocity = Vector3f(0.0f, 5.0f, 1.0f);
        particle.size = 1.0f;
        particle.energy = particle.startEnergy = 1e9f;
        particles.push_back(particle);
    }
    return particles;
}

void BM_LegacyParticleAnimator(benchmark::State& state)
{
    static ParticleAnimator* animator = [] {
        auto* made = QUORL_NEW(ParticleAnimator, kMemBaseObject, kMemBaseObject);
        made->damping = 0.9f;
        made->force = Vector3f(0.0f, -9.81f, 0.0f);
        return made;
    }();
    static LegacyParticleList particles = MakeParticles();
    LegacyParticleInfo info;
    for (auto _ : state)
        animator->UpdateAnimator(particles, info, kEmitterStep);
    benchmark::DoNotOptimize(particles[0].position);
    state.SetItemsProcessed(state.iterations() * kMaxLegacyParticles);
}
BENCHMARK(BM_LegacyParticleAnimator);

void BM_PlainLegacyParticleLoop(benchmark::State& state)
{
    static LegacyParticleList particles = MakeParticles();
    const float damp = 0.9983577f; // 0.9 to the power of one frame
    const Vector3f fall(0.0f, -9.81f * kEmitterStep, 0.0f);
    for (auto _ : state)
    {
        for (LegacyParticle& particle : particles)
        {
            particle.energy -= kEmitterStep;
            particle.velocity = fall + particle.velocity * damp;
            particle.position += particle.velocity * kEmitterStep;
        }
    }
    benchmark::DoNotOptimize(particles[0].position);
    state.SetItemsProcessed(state.iterations() * kMaxLegacyParticles);
}
BENCHMARK(BM_PlainLegacyParticleLoop);

QUORL_BASELINE_RATIO(BM_LegacyParticleAnimator, BM_PlainLegacyParticleLoop);
}
