// The procedural mode of a restarted simulation: each step's emission is recorded instead of
// simulated, and the live particles are rebuilt from the records in closed form afterwards.
#include <algorithm>

#include "Runtime/Particles/ParticleSystem.h"

namespace
{
size_t RecordedTotal(const dynamic_array<ProceduralEmissionRecord>& records)
{
    size_t total = 0;
    for (const ProceduralEmissionRecord& record : records)
        total += static_cast<size_t>(std::max(record.count, 0));
    return total;
}
}

// The records never hold more than the particle limit.
void ParticleSystem::RecordProceduralEmission(uint32_t spread, uint32_t count, float cycleTime, float step)
{
    const size_t total = RecordedTotal(m_State.proceduralRecords);
    const size_t allowed = std::min(static_cast<size_t>(std::max(m_InitialModule.maxNumParticles, 0)), total + count);
    if (allowed == total)
        return;
    ProceduralEmissionRecord record;
    record.cycleTime = cycleTime;
    record.remainder = m_State.emissionAccumulator.remainder;
    record.spacing = m_State.emissionAccumulator.interval * step;
    record.count = static_cast<int32_t>(allowed - total);
    record.spreadCount = spread;
    m_State.proceduralRecords.push_back(record);
}

// Every particle starts where its emission placed it and moves under gravity, then the motion
// modules add what they did since its birth. A particle's age is read back from its progress.
void ParticleSystem::RebuildProcedural()
{
    dynamic_array<ProceduralEmissionRecord>& records = m_State.proceduralRecords;
    if (records.empty())
        return;
    ParticleSystemParticles& particles = *m_Particles;
    particles.Resize(0);
    particles.Reserve((RecordedTotal(records) + 63) & ~size_t(63));
    const Matrix4x4f matrix = m_Settings.moveWithTransform ? Matrix4x4f::Identity() : m_State.localToWorld;
    dynamic_array<size_t> firsts(kMemTempAlloc);
    for (const ProceduralEmissionRecord& record : records)
    {
        firsts.push_back(particles.GetCount());
        m_InitialModule.EmitFromRecord(m_Settings, m_State, particles, record, matrix);
    }
    if (m_ShapeModule.GetEnabled())
        m_ShapeModule.Emit(particles, matrix, m_State.shapeScale, 0);

    const Vector3f gravity = m_InitialModule.ComputeGravity(m_Settings, m_State);
    for (size_t r = 0; r < records.size(); ++r)
    {
        const float t = records[r].cycleTime / m_Settings.lengthInSec;
        const size_t end = r + 1 < records.size() ? firsts[r + 1] : particles.GetCount();
        for (size_t i = firsts[r]; i < end; ++i)
        {
            const float speed = m_InitialModule.startSpeed.EvaluateFast(t, RandomFromSeed(particles.randomSeed[i], InitialModule::kStartSpeedStream));
            const Vector3f velocity = particles.GetVelocity(i) * speed;
            const float age = particles.lifetimeProgress[i] * 0.01f / particles.inverseStartLifetime[i];
            particles.SetPosition(i, particles.GetPosition(i) + velocity * age + gravity * (0.5f * age * age));
            particles.SetVelocity(i, velocity + gravity * age);
        }
    }
    // Records at the end that made no particle any more are done with.
    while (!records.empty() && firsts[records.size() - 1] == particles.GetCount())
    {
        records.pop_back();
        firsts.pop_back();
    }
    if (m_RotationModule.GetEnabled())
        m_RotationModule.IntegrateFromBirth(m_State, particles, m_InitialModule.randomizeRotationDirection);
    if (m_VelocityModule.GetEnabled())
        m_VelocityModule.Integrate(m_Settings, m_State, particles);
    if (m_ForceModule.GetEnabled())
        m_ForceModule.ApplyClosedForm(m_Settings, m_State, particles);
}
