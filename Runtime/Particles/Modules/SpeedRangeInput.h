#pragma once
#include <algorithm>
#include <cstddef>
#include <utility>

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Particles/Curves/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemParticles.h"

// The input of the by-speed modules: a particle's speed (velocity plus animated velocity) mapped
// from range (low, high) to [0, 1] and clamped there.
class SpeedRangeInput
{
public:
    SpeedRangeInput(const ParticleSystemParticles& particles, const Vector2f& range)
        : m_Particles(particles), m_ScaleOffset(MakeRangeScaleOffset({range.x, range.y}))
    {
    }

    float operator()(size_t i) const
    {
        const float speed = Magnitude(m_Particles.GetVelocity(i) + m_Particles.GetAnimatedVelocity(i));
        return std::clamp(speed * m_ScaleOffset.first + m_ScaleOffset.second, 0.0f, 1.0f);
    }

private:
    const ParticleSystemParticles& m_Particles;
    std::pair<float, float> m_ScaleOffset;
};
