/*
 * Scales the sizes about to be drawn, in place, by a curve read at each particle's age or speed.
 * Both Update methods only supply the curve input and a blend stream; the shared Scale walks the
 * axes and particles. Since it multiplies, the two modules can be applied to the same arrays one
 * after the other.
 */
#include "Runtime/Particles/Modules/SizeModules.h"

#include <algorithm>

#include "Runtime/Particles/Modules/SpeedRangeInput.h"
#include "Runtime/Particles/Modules/VelocityModule.h"
#include "Runtime/Particles/ParticleSystemParticles.h"
#include "Runtime/Particles/XorShift128.h"

namespace
{
// NaN counts as a negative factor.
float NonNegativeSizeFactor(float value)
{
    return value > 0.0f ? value : 0.0f;
}
}

SizeModuleBase::SizeModuleBase() : ParticleSystemModule(false)
{
    curve.SetMode(MinMaxCurve::kCurve);
}

// One loop per axis, the curve's form chosen outside it; constants skip the input and the blend.
template<class InputOf>
void SizeModuleBase::Scale(const ParticleSystemParticles& particles, float* const (&sizes)[3], uint32_t blendStream,
                           InputOf inputOf) const
{
    const size_t count = particles.GetCount();
    const MinMaxCurve* axes[3] = {&curve, separateAxes ? &y : &curve, separateAxes ? &z : &curve};
    // Without 3D sizes only sizes[0] is read, so the other two pointers do not matter.
    for (int axis = 0; axis < (particles.hasSize3D ? 3 : 1); ++axis)
    {
        const MinMaxCurve& axisCurve = *axes[axis];
        float* size = sizes[axis];
        if (axisCurve.GetMode() == MinMaxCurve::kConstant)
        {
            const float factor = NonNegativeSizeFactor(axisCurve.GetScalar());
            for (size_t i = 0; i < count; ++i)
                size[i] *= factor;
            continue;
        }
        // The seeded random number is computed only for curves that blend two forms; others get 0.
        const bool blended = BlendsTwoForms(axisCurve);
        for (size_t i = 0; i < count; ++i)
        {
            const float r = blended ? RandomFromSeed(particles.randomSeed[i], blendStream) : 0.0f;
            size[i] *= NonNegativeSizeFactor(axisCurve.EvaluateFast(inputOf(i), r));
        }
    }
}

void SizeModule::Update(const ParticleSystemParticles& particles, float* const (&sizes)[3]) const
{
    const dynamic_array<float>& progress = particles.lifetimeProgress;
    // Progress is stored in percent: 25 becomes the curve time 0.25.
    Scale(particles, sizes, kBlendStream, [&progress](size_t i) { return progress[i] * 0.01f; });
}

void SizeBySpeedModule::Update(const ParticleSystemParticles& particles, float* const (&sizes)[3]) const
{
    Scale(particles, sizes, kBlendStream, SpeedRangeInput(particles, range));
}

void SizeBySpeedModule::Validate()
{
    // A range of (5, 2) becomes (1.999, 2), which keeps the speed mapping from an empty or
    // reversed span.
    range.x = std::min(range.x, range.y - 0.001f);
}
