#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "BaselineRatio.h"

// One frame of 1/60 s of a full legacy emitter (16250 particles that outlive the run): the
// animator's pass (ageing, colour keys, force, damping, random force, move, growth and bounds)
// against a plain loop doing the same over the same array: ageing with the dead swapped out, the
// colour ramp between the animator's five keys, force and damping, move, growth, spin and bounds.
// Both sides check they leave the particles of one frame alike.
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

ParticleAnimator& BenchAnimator()
{
    static ParticleAnimator* animator = [] {
        auto* made = QUORL_NEW(ParticleAnimator, kMemBaseObject, kMemBaseObject);
        made->damping = 0.9f;
        made->force = Vector3f(0.0f, -9.81f, 0.0f);
        return made;
    }();
    return *animator;
}

// What a frame leaves of each particle: position, velocity, size, rotation, energy and colour.
std::vector<float> ParticleState(const LegacyParticleList& particles)
{
    std::vector<float> values;
    for (const LegacyParticle& p : particles)
        values.insert(values.end(), { p.position.x, p.position.y, p.position.z, p.velocity.x, p.velocity.y, p.velocity.z, p.size,
                                      p.rotation, p.energy, float(p.color.r), float(p.color.g), float(p.color.b), float(p.color.a) });
    return values;
}

// Each side checks one frame of fresh particles against the other's: the particles the timed frames
// leave depend on how many frames ran.
constexpr float kStateTolerance = 1e-3f;

void AnimatorFrame(LegacyParticleList& particles)
{
    LegacyParticleInfo info;
    BenchAnimator().UpdateAnimator(particles, info, kEmitterStep);
}

void BM_LegacyParticleAnimator(benchmark::State& state)
{
    static LegacyParticleList particles = MakeParticles();
    for (auto _ : state)
        AnimatorFrame(particles);
    benchmark::DoNotOptimize(particles[0].position);
    state.SetItemsProcessed(state.iterations() * kMaxLegacyParticles);
    LegacyParticleList fresh = MakeParticles();
    AnimatorFrame(fresh);
    QUORL_CHECK_CLOSE_RESULT(state, ParticleState(fresh), kStateTolerance);
}
BENCHMARK(BM_LegacyParticleAnimator);

// Byte by byte between two keys, weight 0-255.
ColorRGBA32 LerpBytes(const ColorRGBA32& from, const ColorRGBA32& to, int weight)
{
    auto lerp = [weight](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + ((b - a) * weight >> 8)); };
    return ColorRGBA32(lerp(from.r, to.r), lerp(from.g, to.g), lerp(from.b, to.b), lerp(from.a, to.a));
}

void PlainFrame(LegacyParticleList& particles)
{
    const ParticleAnimator& animator = BenchAnimator();
    // The ramp from death (0) to birth (4).
    const ColorRGBA32 keys[5] = {animator.colorAnimation[4], animator.colorAnimation[3], animator.colorAnimation[2],
                                 animator.colorAnimation[1], animator.colorAnimation[0]};
    const float damp = std::pow(animator.damping, kEmitterStep);
    const float growth = std::pow(1.0f + animator.sizeGrow, kEmitterStep);
    const Vector3f fall = animator.force * kEmitterStep;
    size_t count = particles.size();
    Vector3f lower(1e30f, 1e30f, 1e30f), upper(-1e30f, -1e30f, -1e30f);
    for (size_t j = 0; j < count; ++j)
    {
        LegacyParticle& particle = particles[j];
        particle.energy -= kEmitterStep;
        if (!(particle.energy > 0.0f))
        {
            particle = particles[--count];
            --j;
            continue;
        }
        const float ramp = std::clamp(particle.energy * 4.0f / particle.startEnergy, 0.0f, 3.99999f);
        const int key = static_cast<int>(ramp);
        particle.color = LerpBytes(keys[key], keys[key + 1], static_cast<int>((ramp - float(key)) * 255.0f + 0.5f));
        particle.velocity = fall + particle.velocity * damp;
        particle.position += particle.velocity * kEmitterStep;
        particle.size *= growth;
        particle.rotation += particle.angularVelocity * kEmitterStep;
        lower = Vector3f(std::min(lower.x, particle.position.x), std::min(lower.y, particle.position.y), std::min(lower.z, particle.position.z));
        upper = Vector3f(std::max(upper.x, particle.position.x), std::max(upper.y, particle.position.y), std::max(upper.z, particle.position.z));
    }
    particles.resize_uninitialized(count);
    benchmark::DoNotOptimize(lower);
    benchmark::DoNotOptimize(upper);
}

void BM_PlainLegacyParticleLoop(benchmark::State& state)
{
    static LegacyParticleList particles = MakeParticles();
    for (auto _ : state)
        PlainFrame(particles);
    benchmark::DoNotOptimize(particles[0].position);
    state.SetItemsProcessed(state.iterations() * kMaxLegacyParticles);
    LegacyParticleList fresh = MakeParticles();
    PlainFrame(fresh);
    QUORL_CHECK_CLOSE_RESULT(state, ParticleState(fresh), kStateTolerance);
}
BENCHMARK(BM_PlainLegacyParticleLoop);

QUORL_BASELINE_RATIO(BM_LegacyParticleAnimator, BM_PlainLegacyParticleLoop);
}
