// The simulation of one particle system: the main-thread preparation, the update job that steps
// time, emits, initialises and ages particles, and the bounds.
#include <algorithm>
#include <cmath>

#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"

namespace
{
// Longest step of a frame-timed update; SimulationStep cuts longer times into equal parts.
constexpr float kMaxFrameStep = 0.03f;
// UpdateJob returns below this step, for instance at speed 0 with a frame-timed step.
// StepSimulation relies on that: with a step of 0 its loop would never use up the pending time.
constexpr float kMinStep = 0.00001f;

// Adds 3 and clears the two low bits: 5 becomes 8, and 8 stays 8.
size_t RoundUp4(size_t n)
{
    return (n + 3) & ~size_t(3);
}

size_t RoundUpTo64(size_t n)
{
    return (n + 63) & ~size_t(63);
}

// The largest value of the curves a size factor uses on the axes that exist.
float LargestSizeFactor(const SizeModuleBase& module, bool size3D)
{
    // The main curve serves all axes unless the module separates them, so y and z count only when
    // the particles also have 3D sizes.
    float largest = module.curve.ValueRange().second;
    if (size3D && module.separateAxes)
        largest = std::max({largest, module.y.ValueRange().second, module.z.ValueRange().second});
    return largest;
}
}

// A time of 0.1 against the limit of 0.03 gives ceil(3.33) = 4 steps of 0.025, so the steps fill
// the frame exactly. A fixed step ignores t unless there is no time manager.
float ParticleSystem::SimulationStep(bool fixedStep, float t)
{
    if (fixedStep)
    {
        TimeManager* time = TimeManager::Get();
        return time != nullptr ? time->GetFixedTimestep() : t;
    }
    return t > kMaxFrameStep ? t / std::ceil(t / kMaxFrameStep) : t;
}

void ParticleSystem::PreUpdate(bool fixedStep, float dt)
{
    // Must be read before UpdateTransformState overwrites the matrix; UpdateJob derives the
    // emitter velocity from the difference between the two positions.
    m_State.previousEmitterPosition = m_State.localToWorld.GetPosition();
    if (Transform* transform = GetTransform())
        UpdateTransformState(*transform, m_State.localToWorld);
    // The inverse has to follow the transform refresh, since the mesh snapshot below and the
    // collision planes in UpdateJob use it.
    m_State.localToWorld.InvertFull(m_State.worldToLocal);
    MergeStaging();
    if (m_SubModule.GetEnabled())
    {
        const int births = m_SubModule.CountSubEmitters(SubEmitterKind::Birth);
        // Both sets get the same number of arrays because MergeStaging later appends the staged
        // particles to the main ones.
        if (births > 0)
            for (ParticleSystemParticles* particles : {m_Particles, &m_StagingParticles})
                particles->SetExtraFloatArrayCount(births);
        BuildSubEmitterSnapshots();
    }
    if (m_State.preUpdated)
        PrepareSubEmitterRequests(fixedStep, dt);
    if (m_ExternalForcesModule.GetEnabled())
        m_ExternalForcesModule.PrepareZones(m_Settings, m_State);
    if (m_CollisionModule.GetEnabled() && m_CollisionModule.type == CollisionModule::kPlanes)
        m_CollisionModule.PreparePlanes();
    if (m_ShapeModule.GetEnabled())
        m_ShapeModule.PrepareMeshSnapshot(m_MeshUserNode, m_State.worldToLocal);
}

void ParticleSystem::UpdateJob(bool fixedStep, float dt, bool procedural)
{
    // Each job starts from the full budget again.
    m_State.jobRaycastBudget = m_CollisionBudget.raycastBudget;
    // On the first update the previous position is set to the current one, so the emitter velocity
    // comes out as zero and not as a jump from a stale place. The start delay is drawn only if no
    // cull time is recorded; otherwise the delay left stands.
    if (m_State.firstUpdate)
    {
        m_State.previousEmitterPosition = m_State.localToWorld.GetPosition();
        if (m_State.cullTime == 0.0)
            m_State.startDelayLeft = EvaluateStartDelay();
        m_State.firstUpdate = false;
    }
    // Uses the unscaled dt, so the playback speed doesn't alter the emitter velocity. For a tiny
    // dt the last velocity is kept, which avoids dividing by almost nothing. Systems that move
    // with their transform simulate in local space and get zero.
    if (dt > 0.0001f && m_State.playing)
        m_State.emitterVelocity = m_Settings.moveWithTransform ? Vector3f()
                                                               : (m_State.localToWorld.GetPosition() - m_State.previousEmitterPosition) / dt;
    // Cleared ahead of the early return below, so a frame too short to simulate doesn't keep the
    // events of the last one.
    m_Particles->collisionEvents.clear();
    EnsureOptionalArrays();
    if (m_ExternalForcesModule.GetEnabled())
        m_ExternalForcesModule.FillZones(m_Settings, m_State);
    if (m_CollisionModule.GetEnabled() && m_CollisionModule.type == CollisionModule::kPlanes && m_Settings.moveWithTransform)
        m_CollisionModule.PlanesToLocalSpace(m_State.worldToLocal);

    // A negative speed counts as 0; time never runs backwards.
    const float scaledTime = std::max(m_Settings.speed, 0.0f) * dt;
    const float step = SimulationStep(fixedStep, scaledTime);
    if (step < kMinStep)
        return;
    if (m_State.playing)
    {
        // Time that doesn't fill a whole step stays here and is added to the next frame's.
        m_State.pendingTime += scaledTime;
        // Emission over distance happens once per frame, before the steps.
        if (m_EmissionModule.GetEnabled() && m_EmissionModule.GetType() == EmissionModule::kRateOverDistance && !m_State.stopEmitting)
        {
            // The cycle time once all pending time is used up. With a length of 5, a cycle time of
            // 4.9 and 0.3 pending, a looping system ends at 0.2 and any other at 5.
            float end = m_State.pendingTime + m_State.cycleTime;
            end = m_Settings.looping ? std::fmod(end, m_Settings.lengthInSec) : std::min(end, m_Settings.lengthInSec);
            const EmissionModule::Emission emission = m_EmissionModule.ComputeEmission(
                m_State.emissionAccumulator, m_State.emitterVelocity, m_State.cycleTime, end, scaledTime, m_Settings.lengthInSec);
            Emit(emission.spread, emission.total, end, scaledTime, 0.0f);
        }
        // In the procedural case the steps only age and add emission records; the particles are
        // rebuilt from them once, after the last step.
        StepSimulation(procedural, step);
        if (procedural)
            RebuildProcedural();
    }
    ComputeBounds();
}

// Takes the delay out of the time to simulate and passes on only what is left over.
void ParticleSystem::ConsumeStartDelay(float& delayLeft, float& time)
{
    if (delayLeft <= 0.0f)
        return;
    // With a delay of 0.05, a time of 0.02 leaves a delay of 0.03 and no time. A further 0.04
    // takes the delay to -0.01, so 0.01 of time is passed on and the delay ends at 0.
    delayLeft -= time;
    time = delayLeft > 0.0f ? 0.0f : -delayLeft;
    delayLeft = std::max(delayLeft, 0.0f);
}

void ParticleSystem::StepSimulation(bool procedural, float step)
{
    // The delay matters only until the cycle has started. While it lasts it swallows the pending
    // time, so the loop below doesn't run.
    if (m_State.cycleTime == 0.0f)
        ConsumeStartDelay(m_State.startDelayLeft, m_State.pendingTime);
    float s = step;
    // With a step of 0.02 and 12 seconds pending, steps of 1 run down to 10, steps of 0.2 down to
    // 5, and steps of 0.02 take the rest. A remainder shorter than s waits for the next frame.
    while (m_State.pendingTime >= s)
    {
        // Long catch-ups take longer steps, never longer than the cycle.
        if (m_State.pendingTime > 10.0f)
            s = std::min(std::max(step, 1.0f), m_Settings.lengthInSec);
        else if (m_State.pendingTime > 5.0f)
            s = std::min(std::max(step, 0.2f), m_Settings.lengthInSec);
        else
            s = step;
        // Both are read before the step changes them: emission needs the start of the interval,
        // and the pending time must still include this step.
        const float t0 = m_State.cycleTime;
        const float pending = m_State.pendingTime;
        AdvanceTime(s);
        const float t1 = m_State.cycleTime;
        // AdvanceTime holds a system that doesn't loop at its length, so this becomes true on the
        // step that reaches it. Emission ends with it, while particles still alive go on being
        // updated.
        if (t1 >= m_Settings.lengthInSec && !m_Settings.looping)
        {
            m_State.stopped = true;
            m_State.stopEmitting = true;
            m_State.cullTime = 0.0;
        }
        if (procedural)
            for (ProceduralEmissionRecord& record : m_State.proceduralRecords)
                record.age += s;
        else
            UpdateParticles(*m_Particles, 0, s);
        // Emission follows the update, so new particles aren't moved by a whole step;
        // InitNewParticles ages them by their own part of it. Emission over distance is left out
        // because UpdateJob has already done it. The last argument of Emit counts the steps still
        // to come: 0.1 pending at a step of 0.025 gives 3.
        if (m_EmissionModule.GetEnabled() && m_EmissionModule.GetType() != EmissionModule::kRateOverDistance && !m_State.stopEmitting)
        {
            const EmissionModule::Emission emission = m_EmissionModule.ComputeEmission(
                m_State.emissionAccumulator, m_State.emitterVelocity, t0, t1, s, m_Settings.lengthInSec);
            if (procedural)
                RecordProceduralEmission(emission.spread, emission.total, t1, s);
            else
                Emit(emission.spread, emission.total, t1, s, std::max(pending / s - 1.0f, 0.0f));
        }
        // The merge resizes the main arrays, so it waits until the update and the emission of this
        // step are done with them.
        m_State.pendingTime -= s;
        MergeStaging();
        // The wind's spherical zones test the bounds of the particles as they are now.
        if (s <= m_State.pendingTime && !procedural && m_ExternalForcesModule.GetEnabled())
            ComputeBounds();
    }
}

// Takes off one cycle length at most, so a looping step should not be longer than the cycle. With
// a length of 5, 4.99 plus 0.02 wraps to 0.01 and counts a loop; exactly 5 doesn't wrap yet.
void ParticleSystem::AdvanceTime(float step)
{
    m_State.cycleTime += step;
    for (SubEmitterEmitRequest& request : m_State.subEmitterRequests)
        request.elapsed += step;
    if (!m_Settings.looping)
        m_State.cycleTime = std::min(m_State.cycleTime, m_Settings.lengthInSec);
    else if (m_State.cycleTime > m_Settings.lengthInSec)
    {
        m_State.cycleTime -= m_Settings.lengthInSec;
        ++m_State.loopCount;
    }
}

// New particles are written from a four-aligned index and moved down to the old count
// afterwards. Under the cap they are written whole (never cut at the capacity), so every counted
// particle holds a newly emitted one: the count becomes min(cap, old + n) less the kills.
ParticleSystem::EmissionSlots ParticleSystem::ReserveForEmission(ParticleSystemParticles& particles, uint32_t count) const
{
    // With 10 particles, 5 to add and a high cap, base is 10, start 12 and size RoundUp4(17) = 20.
    // Indices 12 to 19 are written, though only 5 particles are meant to stay.
    EmissionSlots slots;
    const size_t old = particles.GetCount();
    const size_t cap = static_cast<size_t>(std::max(m_InitialModule.maxNumParticles, 0));
    const size_t target = std::min(cap, old + count);
    // If the cap has dropped below the old count, target is the cap: base falls to it and nothing
    // is added.
    slots.base = std::min(old, target);
    slots.added = target > old ? target - old : 0;
    if (slots.added == 0)
    {
        // A lowered cap keeps the lowest indices.
        particles.Resize(slots.base);
        return slots;
    }
    slots.start = RoundUp4(slots.base);
    slots.size = RoundUp4(slots.start + slots.added);
    particles.Reserve(RoundUpTo64(slots.size));
    particles.Resize(slots.size);
    return slots;
}

// Closes the gap between the old particles and the born ones.
void ParticleSystem::CompactEmitted(ParticleSystemParticles& particles, const EmissionSlots& slots, size_t born)
{
    // The gap is 0 to 3 slots. Only as many particles as fit into it are moved, taken from the end
    // of the born ones: with base 10, start 12 and 5 born, 15 and 16 go to 10 and 11 and the count
    // becomes 15. The order of the new particles is not kept.
    const size_t gap = slots.start - slots.base;
    const size_t moved = std::min(born, gap);
    for (size_t i = 0; i < moved; ++i)
        particles.CopyParticle(slots.base + i, slots.start + born - moved + i);
    particles.Resize(slots.base + born);
}

// Reserves aligned slots, initialises all of them, then closes the gap and sets the final count.
// The cycle time and step describe the interval in which the particles are born.
void ParticleSystem::Emit(uint32_t spread, uint32_t count, float cycleTime, float step, float stepsRemaining)
{
    if (count == 0)
        return;
    ParticleSystemParticles& particles = *m_Particles;
    const EmissionSlots slots = ReserveForEmission(particles, count);
    if (slots.added == 0)
        return;
    // Particles that move with the transform are stored in local space, the others in world space.
    const Matrix4x4f matrix = m_Settings.moveWithTransform ? Matrix4x4f::Identity() : m_State.localToWorld;
    const uint32_t kills = InitNewParticles(particles, m_State.emissionAccumulator, m_State.emitterVelocity, matrix, slots.start,
                                            slots.size, step, cycleTime, stepsRemaining, spread);
    // Kills are counted over the rounded range and can exceed the number added; the test keeps the
    // unsigned subtraction from wrapping.
    CompactEmitted(particles, slots, slots.added > kills ? slots.added - kills : 0);
}

// Fills the slots from start to end, ages each particle from its moment of birth to the end of the
// step and drops those already dead. Returns the number dropped; survivors lie packed from start,
// and the caller sets the count.
uint32_t ParticleSystem::InitNewParticles(ParticleSystemParticles& particles, const EmissionAccumulator& spacing,
                                          const Vector3f& emitterVelocity, const Matrix4x4f& matrix, size_t start, size_t end,
                                          float step, float cycleTime, float stepsRemaining, uint32_t spread)
{
    m_InitialModule.StartParticles(m_Settings, particles, matrix, start, cycleTime);
    if (m_ShapeModule.GetEnabled())
        m_ShapeModule.Emit(particles, matrix, m_State.shapeScale, start);
    ApplyStartSpeedAndInheritVelocity(particles, emitterVelocity, start, end, cycleTime);

    for (size_t i = 0; start + i < end; ++i)
    {
        const size_t index = start + i;
        // The fraction of the step the particle has lived already; bursts have lived none.
        const float f = i < spread ? std::clamp((static_cast<float>(i) + spacing.remainder) * spacing.interval, 0.0f, 1.0f) : 0.0f;
        // With a remainder of 0.5, an interval of 0.25 and a step of 0.02, the first three spread
        // particles have fractions 0.125, 0.375 and 0.625, hence ages 0.0025, 0.0075 and 0.0125.
        const float age = f * step;
        // Runs before the velocities are read below, so the move includes what the modules set for
        // this particle.
        UpdateModules(particles, index, index + 1, age);
        // The matrix holds the emitter's place at the end of the frame, so the particle is moved
        // back to where the emitter was at its birth. At 10 units a second, a fraction of 0.25, 3
        // steps remaining and a step of 0.02, that is 10 * 3.25 * 0.02 = 0.65.
        const Vector3f back = emitterVelocity * ((f + stepsRemaining) * step);
        const Vector3f velocity = particles.GetVelocity(index) + particles.GetAnimatedVelocity(index);
        particles.SetPosition(index, particles.GetPosition(index) - back + velocity * age);
        particles.lifetimeProgress[index] += age * 100.0f * particles.inverseStartLifetime[index];
        // Without 3D rotation only axis 2 is turned.
        if (particles.hasAngularVelocity)
            for (int axis = particles.hasRotation3D ? 0 : 2; axis < 3; ++axis)
                particles.rotation[axis][index] += age * particles.angularVelocity[axis][index];
        if (m_SubModule.GetEnabled())
            SubModule::EmitBirth(*this, particles, index, index + 1, age);
    }

    // A pass of its own, because the loop above derives the birth fraction from the index and a
    // kill moves the last particle to another index. After a kill the index stays, so that the
    // particle moved in is tested too.
    uint32_t kills = 0;
    for (size_t index = start; index < end;)
    {
        if (particles.lifetimeProgress[index] > ParticleSystemParticles::kDeadProgress)
        {
            KillParticle(particles, index, end);
            ++kills;
        }
        else
            ++index;
    }
    return kills;
}

void ParticleSystem::ApplyStartSpeedAndInheritVelocity(ParticleSystemParticles& particles, const Vector3f& emitterVelocity, size_t start,
                                                       size_t end, float cycleTime)
{
    // Curves are read at the fraction of the cycle: 1.5 seconds into a cycle of 6 gives 0.25.
    const float t = cycleTime / m_Settings.lengthInSec;
    for (size_t i = start; i < end; ++i)
    {
        // The velocity holds only a direction up to here; the speed is multiplied in, with the
        // random part taken from the particle's own seed.
        const float speed = m_InitialModule.startSpeed.EvaluateFast(t, RandomFromSeed(particles.randomSeed[i], InitialModule::kStartSpeedStream));
        particles.SetVelocity(i, particles.GetVelocity(i) * speed);
    }
    // Follows the scaling, so the start speed doesn't multiply any velocity this adds.
    if (m_InheritVelocityModule.GetEnabled())
        m_InheritVelocityModule.ApplyAtBirth(m_Settings, emitterVelocity, particles, start, end, cycleTime);
}

// Steps the particles from first on and returns how many were lost. Integrate may shrink the
// count, so the later stages read it again and do not use the earlier value.
size_t ParticleSystem::UpdateParticles(ParticleSystemParticles& particles, size_t first, float step)
{
    const size_t before = particles.GetCount();
    UpdateModules(particles, first, before, step);
    Integrate(particles, first, step);
    PostModules(particles, first, step);
    return before - particles.GetCount();
}

// Runs for all live particles with the whole step, and for a single new one with its age. The
// order matters: the clamp comes after the modules that drive velocity, and rotation by speed sees
// the velocities as the clamp left them.
void ParticleSystem::UpdateModules(ParticleSystemParticles& particles, size_t first, size_t end, float step)
{
    const float randomizeRotationDirection = m_InitialModule.randomizeRotationDirection;
    m_InitialModule.UpdateRange(m_Settings, m_State, particles, first, end, RotationModulesActive(), step);
    if (m_RotationModule.GetEnabled())
        m_RotationModule.UpdateRange(m_Settings, m_State, particles, first, end, randomizeRotationDirection);
    if (m_VelocityModule.GetEnabled())
        m_VelocityModule.Update(m_Settings, m_State, particles, first, end);
    if (m_InheritVelocityModule.GetEnabled())
        m_InheritVelocityModule.UpdateRange(m_Settings, m_State, particles, first, end);
    if (m_ForceModule.GetEnabled())
        m_ForceModule.Update(m_Settings, m_State, particles, first, end, step);
    if (m_ExternalForcesModule.GetEnabled())
        m_ExternalForcesModule.UpdateRange(m_Settings, m_State, particles, first, end, step);
    if (m_ClampVelocityModule.GetEnabled())
        m_ClampVelocityModule.Update(m_Settings, m_State, particles, first, end, step);
    if (m_RotationBySpeedModule.GetEnabled())
        m_RotationBySpeedModule.UpdateRange(m_Settings, m_State, particles, first, end, randomizeRotationDirection);
}

void ParticleSystem::Integrate(ParticleSystemParticles& particles, size_t first, float step)
{
    size_t end = particles.GetCount();
    // Progress is a percentage of the lifetime: with a lifetime of 2, a step of 0.02 adds 0.02 *
    // 100 * 0.5 = 1.
    for (size_t i = first; i < end; ++i)
        particles.lifetimeProgress[i] += step * 100.0f * particles.inverseStartLifetime[i];
    // Positions move before the dead are removed, so death sub-emitters fire from where the
    // particle ended.
    for (int axis = 0; axis < 3; ++axis)
        for (size_t i = first; i < end; ++i)
            particles.position[axis][i] += (particles.velocity[axis][i] + particles.animatedVelocity[axis][i]) * step;

    // Groups of four, the dead of a group killed from its highest index down; a group that lost
    // a particle is tested again, since the particles moved into it may be dead too.
    for (size_t group = first; group < end;)
    {
        bool killed = false;
        for (size_t i = std::min(group + 4, end); i-- > group;)
        {
            if (i < end && particles.lifetimeProgress[i] > ParticleSystemParticles::kDeadProgress)
            {
                KillParticle(particles, i, end);
                killed = true;
            }
        }
        if (!killed)
            group += 4;
    }
    // The kills only lowered the local end; the arrays are cut here, once.
    particles.Resize(end);

    if (particles.hasAngularVelocity)
        for (int axis = particles.hasRotation3D ? 0 : 2; axis < 3; ++axis)
            for (size_t i = first; i < end; ++i)
                particles.rotation[axis][i] += particles.angularVelocity[axis][i] * step;
}

// Birth sub-emitters, collisions and triggers see the particles where the step left them.
void ParticleSystem::PostModules(ParticleSystemParticles& particles, size_t first, float step)
{
    if (m_SubModule.GetEnabled())
        SubModule::EmitBirth(*this, particles, first, particles.GetCount(), step);
    if (m_CollisionModule.GetEnabled())
        m_CollisionModule.Update(*this, particles, first, step);
    if (m_TriggerModule.GetEnabled())
        m_TriggerModule.Update(*this, particles, first, step);
}

// Removes by overwriting with the last particle: index 2 of 8 receives particle 7 and end becomes
// 7. The sub-emitters run first, while the dying particle's data is still there. The caller must
// test the index again and resize the arrays afterwards.
void ParticleSystem::KillParticle(ParticleSystemParticles& particles, size_t index, size_t& end)
{
    EmitSubEmitters(SubEmitterKind::Death, particles, index);
    particles.CopyParticle(index, end - 1);
    --end;
}

void ParticleSystem::MergeStaging()
{
    const size_t staged = m_StagingParticles.GetCount();
    if (staged == 0)
        return;
    ParticleSystemParticles& particles = *m_Particles;
    const size_t old = particles.GetCount();
    // The old particles keep their indices and the staged ones follow them. With 60 old and 10
    // staged, room for 128 is reserved and the count is 70.
    particles.Reserve(RoundUpTo64(old + staged));
    particles.Resize(old + staged);
    particles.AppendFrom(m_StagingParticles, old, particles.hasAxisOfRotation, particles.extraFloatArrayCount > 0);
    // Without this the same particles would be appended again at the next merge.
    m_StagingParticles.Resize(0);
}

// The optional groups the enabled modules ask for: 3D rotation and size, angular velocity and the
// emitter velocity at birth.
void ParticleSystem::EnsureOptionalArrays()
{
    const auto separateRotation = [](const RotationModuleBase& module) { return module.GetEnabled() && module.separateAxes; };
    const bool wantsRotation3D = m_InitialModule.rotation3D || separateRotation(m_RotationModule) || separateRotation(m_RotationBySpeedModule);
    const bool wantsSize3D = m_InitialModule.size3D;
    const bool wantsAngularVelocity = RotationModulesActive();
    const bool wantsEmitterVelocity = m_InheritVelocityModule.NeedsEmitterVelocityArrays();
    // The staging set gets the same groups, as its particles are appended to the main set.
    for (ParticleSystemParticles* particles : {m_Particles, &m_StagingParticles})
    {
        if (wantsAngularVelocity && !particles->hasAngularVelocity)
            particles->EnableAngularVelocity();
        if (wantsEmitterVelocity && !particles->hasEmitterVelocity)
            particles->EnableEmitterVelocity();
        if (wantsRotation3D && !particles->hasRotation3D)
            particles->EnableRotation3D();
        if (wantsSize3D && !particles->hasSize3D)
            particles->EnableSize3D();
        // Only the 3D flags are taken back when no longer wanted, which returns the rotation loops
        // to axis 2 alone. Angular and emitter velocity stay on once enabled.
        if (!wantsRotation3D)
            particles->hasRotation3D = false;
        if (!wantsSize3D)
            particles->hasSize3D = false;
    }
}

// Cullable systems get a box from their settings, which doesn't depend on the particles' present
// positions; the others get the box around the live particles. Stretched tails and the margin are
// then added in both cases.
void ParticleSystem::ComputeBounds()
{
    ParticleSystemParticles& particles = *m_Particles;
    Vector3f& boundsMin = m_State.boundsMin;
    Vector3f& boundsMax = m_State.boundsMax;
    if (IsCullable())
    {
        // Where any particle of this system can be, from the settings alone.
        const float lifetime = m_InitialModule.startLifetime.ValueRange().second;
        const std::pair<float, float> speed = m_InitialModule.startSpeed.ValueRange();
        const float nearDistance = lifetime * speed.first, farDistance = lifetime * speed.second;
        // Zero is included because particles start at the origin. Speeds of 2 to 4 over a lifetime
        // of 5 give 0 to 20 on z; speeds of -1 to 2 give -5 to 10.
        boundsMin = Vector3f(0.0f, 0.0f, std::min({0.0f, nearDistance, farDistance}));
        boundsMax = Vector3f(0.0f, 0.0f, std::max({0.0f, nearDistance, farDistance}));
        if (m_ShapeModule.GetEnabled())
            m_ShapeModule.ComputeBounds(boundsMin, boundsMax, m_State.shapeScale, {nearDistance, farDistance});
        // Distance fallen in a whole lifetime: gravity of -9.81 on y over 2 seconds gives -19.62.
        // Each axis grows only on the side the fall points to, here the minimum of y.
        const Vector3f fall = m_InitialModule.ComputeGravity(m_Settings, m_State) * (0.5f * lifetime * lifetime);
        for (int axis = 0; axis < 3; ++axis)
            (fall[axis] > 0.0f ? boundsMax[axis] : boundsMin[axis]) += fall[axis];
        // The motion modules' displacement ranges, min to min and max to max.
        Vector3f low, high;
        if (m_VelocityModule.GetEnabled())
        {
            m_VelocityModule.GetVelocityBounds(lifetime, m_State.worldToLocal, low, high);
            boundsMin += low;
            boundsMax += high;
        }
        if (m_ForceModule.GetEnabled())
        {
            // The two results come first in this call but last in the one above.
            m_ForceModule.GetDisplacementBounds(low, high, m_State.worldToLocal, lifetime);
            boundsMin += low;
            boundsMax += high;
        }
    }
    else if (particles.GetCount() == 0)
        boundsMin = boundsMax = Vector3f();
    else
    {
        // Starts from a particle and not from zero, which would pull the origin into the box.
        boundsMin = boundsMax = particles.GetPosition(0);
        for (size_t i = 1; i < particles.GetCount(); ++i)
        {
            boundsMin = Min(boundsMin, particles.GetPosition(i));
            boundsMax = Max(boundsMax, particles.GetPosition(i));
        }
    }
    const ParticleSystemRenderer* renderer = FindRenderer();
    if (renderer != nullptr && renderer->settings.renderMode == kParticleRenderStretched)
        IncludeStretchedTails(*renderer);
    // Added last, so the tails are padded as well.
    const float margin = BoundsMargin(renderer);
    boundsMin -= Vector3f(margin, margin, margin);
    boundsMax += Vector3f(margin, margin, margin);
}

float ParticleSystem::BoundsMargin(const ParticleSystemRenderer* renderer) const
{
    const bool size3D = m_Particles->hasSize3D;
    float largestSize = m_InitialModule.startSize.ValueRange().second;
    if (size3D)
        largestSize = std::max({largestSize, m_InitialModule.startSizeY.ValueRange().second, m_InitialModule.startSizeZ.ValueRange().second});
    // A largest size of 2 gives 1.42; an enabled size curve that peaks at 1.5 raises it to 2.13.
    float margin = largestSize * 0.71f;
    for (const SizeModuleBase* module : {static_cast<const SizeModuleBase*>(&m_RenderModules->size), static_cast<const SizeModuleBase*>(&m_RenderModules->sizeBySpeed)})
        if (module->GetEnabled())
            margin *= LargestSizeFactor(*module, size3D);
    // Curves whose largest value is negative would otherwise shrink the box.
    margin = std::max(margin, 0.0f);
    if (renderer == nullptr)
        return margin;
    // A radius of 0 is ignored, as it would wipe out the margin.
    if (renderer->settings.renderMode == kParticleRenderMesh && renderer->settings.meshRadius != 0.0f)
        margin *= renderer->settings.meshRadius;
    // The pivot counts by its largest component, whatever the sign: (0, -0.5, 0.2) adds 0.5.
    const Vector3f& pivot = renderer->settings.pivot;
    return margin + std::max({std::fabs(pivot.x), std::fabs(pivot.y), std::fabs(pivot.z)});
}

// Widens the bounds ComputeBounds has just set by the far end of each live particle's tail, which
// lies against its direction of motion.
void ParticleSystem::IncludeStretchedTails(const ParticleSystemRenderer& renderer)
{
    const ParticleSystemParticles& particles = *m_Particles;
    const ParticleRendererSettings& settings = renderer.settings;
    for (size_t i = 0; i < particles.GetCount(); ++i)
    {
        const Vector3f v = particles.GetVelocity(i) + particles.GetAnimatedVelocity(i);
        const float lengthSquared = SqrMagnitude(v);
        // Dividing by the speed makes this part of the tail independent of it. At speed 4, size
        // 0.5, length scale 2 and velocity scale 0.1, the factor is 0.25 and the tail is 4 * 0.35
        // = 1.4 long. Particles almost at rest skip the division.
        const float perSpeed = lengthSquared <= 0.00001f ? 0.0f : particles.size[0][i] * settings.lengthScale / std::sqrt(lengthSquared);
        const Vector3f tail = particles.GetPosition(i) - v * (settings.velocityScale + perSpeed);
        m_State.boundsMin = Min(m_State.boundsMin, tail);
        m_State.boundsMax = Max(m_State.boundsMax, tail);
    }
}
