/*
 * Works out how many particles a step emits. ComputeEmission turns the rate into a fractional
 * amount, emits the whole part and carries the rest in the caller's accumulator, then adds bursts
 * when the rate is over time. The rate and the bursts draw from one generator, so the order of the
 * draws affects the result.
 */
#include "Runtime/Particles/Modules/EmissionModule.h"

#include <cmath>

EmissionModule::EmissionModule()
    : ParticleSystemModule(true)
{
    m_Rate.SetScalar(10.0f);
}

void EmissionModule::Validate()
{
    m_Rate.SetScalar(m_Rate.GetScalar() > 0.0f ? m_Rate.GetScalar() : 0.0f);
    for (int i = 0; i < m_BurstCount; ++i)
    {
        m_BurstTimes[i] = m_BurstTimes[i] > 0.0f ? m_BurstTimes[i] : 0.0f;
        m_BurstMaxCounts[i] = static_cast<int32_t>(std::max(static_cast<float>(m_BurstCounts[i]), static_cast<float>(m_BurstMaxCounts[i])));
    }
}

// The index must be in [0, kMaxBursts), as it is not checked. The slot takes part only once
// SetBurstCount covers it.
void EmissionModule::SetBurst(int index, float time, int32_t count, int32_t maxCount)
{
    m_BurstTimes[index] = time;
    m_BurstCounts[index] = count;
    m_BurstMaxCounts[index] = maxCount;
}

EmissionModule::Emission EmissionModule::ComputeEmission(EmissionAccumulator& accumulator, const Vector3f& emitterVelocity,
                                                         float t0, float t1, float dt, float duration)
{
    const float r = m_Random.GetFloat();
    // Time before zero emits nothing: a step from -0.1 to 0.2 counts as 0.2 s.
    const float s = std::max(t0, 0.0f);
    const float e = std::max(t1, 0.0f);
    float amount;
    if (m_Type != kRateOverTime)
        amount = std::max(m_Rate.EvaluateFast(t1 / duration, r), 0.0f) * dt * Magnitude(emitterVelocity);
    else if (e < s)
        amount = e * std::max(m_Rate.EvaluateFast(e / duration, r), 0.0f) + (duration - s) * std::max(m_Rate.EvaluateFast(1.0f, r), 0.0f);
    else
        amount = (e - s) * std::max(m_Rate.EvaluateFast(e / duration, r), 0.0f);

    accumulator.interval = amount >= 1e-4f ? 1.0f / amount : 1.0f;
    // Bounded so the count stays representable whatever the settings.
    const float total = std::min(amount + accumulator.remainder, 1e9f);
    Emission emission;
    emission.spread = static_cast<uint32_t>(total);
    accumulator.remainder = total - static_cast<float>(emission.spread);
    emission.total = emission.spread;
    if (m_Type == kRateOverTime)
    {
        float upper = e;
        if (e < s)
        {
            // A burst at exactly the end of the wrapped cycle still fires.
            emission.total += CountBursts(0.0f, e);
            upper = duration + 1e-4f;
        }
        // The range is half-open, so a burst exactly at e waits for the next step and does not
        // fire twice.
        emission.total += CountBursts(s, upper);
    }
    return emission;
}

uint32_t EmissionModule::CountBursts(float from, float to)
{
    uint32_t total = 0;
    for (int i = 0; i < m_BurstCount; ++i)
    {
        if (!(from <= m_BurstTimes[i] && m_BurstTimes[i] < to))
            continue;
        int32_t n = m_BurstCounts[i];
        // The upper count is exclusive: 10 and 15 give 10 to 14. Equal counts skip both branches,
        // which also avoids a modulo by zero.
        if (m_BurstCounts[i] < m_BurstMaxCounts[i])
            n += static_cast<int32_t>(m_Random.Get() % static_cast<uint32_t>(m_BurstMaxCounts[i] - m_BurstCounts[i]));
        else if (m_BurstCounts[i] > m_BurstMaxCounts[i])
            n -= static_cast<int32_t>(m_Random.Get() % static_cast<uint32_t>(m_BurstCounts[i] - m_BurstMaxCounts[i]));
        total += static_cast<uint32_t>(std::max(n, 0));
    }
    return total;
}
