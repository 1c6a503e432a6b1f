// Sub-emitters: the parent's per-frame snapshots of its sub-emitters, the requests its particles
// make of them, and how a sub-emitter carries a request out. A parent's job never writes into
// another system: requests wait in the parent until its main-thread post-update.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "Runtime/Core/Math/RotationConstruction.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/Particles/ParticleSystem.h"

namespace
{
// Upper limit for the requests one parent can queue between two clearings; requests beyond the
// reserved capacity are dropped.
constexpr size_t kMaxRequests = 1024;
// Collision and death requests cover this short window of a fresh emission.
constexpr float kInstantWindow = 0.0001f;

// Gives 0 without a time manager, which switches off the catch-up loop in EmitFromRequest.
float FixedTimestep()
{
    const TimeManager* time = TimeManager::Get();
    return time != nullptr ? time->GetFixedTimestep() : 0.0f;
}
}

// Copies what the parent's update needs, so that it need not read the sub-emitters' modules while
// it runs. A snapshot's position equals the sub-emitter's position in GetSubEmitters, and requests
// rely on this index when they are carried out.
void ParticleSystem::BuildSubEmitterSnapshots()
{
    for (int kind = 0; kind < kSubEmitterKindCount; ++kind)
    {
        ParticleSystem* systems[kSubEmittersPerKind];
        const int count = m_SubModule.GetSubEmitters(static_cast<SubEmitterKind>(kind), systems);
        dynamic_array<SubEmitterSnapshot>& snapshots = m_State.subEmitterSnapshots[kind];
        snapshots.clear();
        for (int i = 0; i < count; ++i)
        {
            ParticleSystem& sub = *systems[i];
            SubEmitterSnapshot& snapshot = snapshots.emplace_back();
            snapshot.emission = sub.m_EmissionModule;
            snapshot.system = &sub;
            // Only birth sub-emitters follow a particle over time and need lifetime, delay and
            // duration. A looping one gets FLT_MAX, so its emission does not run out.
            if (kind == static_cast<int>(SubEmitterKind::Birth))
            {
                snapshot.startLifetime = sub.m_InitialModule.startLifetime.GetScalar();
                snapshot.startDelay = sub.EvaluateStartDelay();
                snapshot.duration = sub.m_Settings.looping ? FLT_MAX : sub.m_Settings.lengthInSec;
            }
            sub.EnsureOptionalArrays();
            // Stops the sub-emitter's own emission; from here on its particles come from the
            // parent's requests.
            sub.m_State.stopEmitting = true;
            sub.m_State.settingsDirty = true;
            sub.m_State.isSubEmitter = true;
        }
    }
}

// Sizes the queue from the snapshots, so these have to be built first. Three snapshots with an
// estimate of 200 events reserve 600 requests; with 400 events the product 1200 is cut to 1024.
void ParticleSystem::PrepareSubEmitterRequests(bool fixedStep, float dt)
{
    size_t snapshots = 0;
    for (const dynamic_array<SubEmitterSnapshot>& kind : m_State.subEmitterSnapshots)
        snapshots += kind.size();
    const size_t estimate = snapshots > 0 ? EstimateSubEmitterEvents(fixedStep, dt) : 0;
    m_State.subEmitterRequests.clear();
    m_State.subEmitterRequestCapacity = snapshots > 0 && estimate > 0 ? std::min(snapshots * estimate, kMaxRequests) : 0;
    // Reserved up front: EmitSubEmitter stops at this capacity, so the array does not grow while
    // the update is running. With a capacity of 0 nothing is queued.
    m_State.subEmitterRequests.reserve(m_State.subEmitterRequestCapacity);
}

// The live particles plus what the frame's steps will emit, and five to spare. Counted on a copy
// of the emission module, so the estimate changes nothing of the system.
size_t ParticleSystem::EstimateSubEmitterEvents(bool fixedStep, float dt) const
{
    const float step = SimulationStep(fixedStep, dt) * m_Settings.speed;
    // Written as a negated comparison so that NaN ends here too, as does a step too small for the
    // loop below to finish in reasonable time.
    if (!(step >= 0.0001f))
        return 0;
    size_t n = m_Particles->GetCount(), total = 0;
    if (dt >= step)
    {
        EmissionModule emission = m_EmissionModule;
        EmissionAccumulator scratch;
        const float length = m_Settings.lengthInSec;
        float g = m_State.cycleTime, h = dt;
        do
        {
            h -= step;
            const float target = g + (dt - h);
            // Looping systems wrap at the cycle's length. Others stop at its end, where the span
            // shrinks to 0.
            const float end = m_Settings.looping ? std::fmod(target, length) : std::min(length, target);
            const float span = m_Settings.looping ? step : end - g;
            n += emission.ComputeEmission(scratch, m_State.emitterVelocity, g, end, span, length).total;
            // Adds the whole population after each step, leaving room for a particle to make a
            // request in every step. With 10 live particles and two steps emitting 2 each, n goes
            // to 12 and 14, total to 26, and the result is 14 + 26 + 5 = 45.
            total += n;
            g = end;
        } while (h >= step);
    }
    return n + total + 5;
}

void ParticleSystem::EmitSubEmitters(SubEmitterKind kind, ParticleSystemParticles& particles, size_t particle)
{
    const size_t count = m_State.subEmitterSnapshots[static_cast<int>(kind)].size();
    for (size_t i = 0; i < count; ++i)
    {
        // A new accumulator for each sub-emitter, so no fraction carries over from one event to
        // the next. With time and step equal, the window runs from 0 to 0.0001.
        EmissionAccumulator fresh;
        EmitSubEmitter(fresh, kind, static_cast<int>(i), particles, particle, kInstantWindow, kInstantWindow, 1.0f);
    }
}

// Works out how much one particle makes one sub-emitter emit. The remainder belongs to the caller
// and is advanced even when nothing is emitted, so fractions can add up over several calls.
void ParticleSystem::EmitSubEmitter(EmissionAccumulator& remainder, SubEmitterKind kind, int index, ParticleSystemParticles& particles,
                                    size_t particle, float time, float dt, float duration)
{
    dynamic_array<SubEmitterSnapshot>& snapshots = m_State.subEmitterSnapshots[static_cast<int>(kind)];
    if (index < 0 || static_cast<size_t>(index) >= snapshots.size())
        return;
    SubEmitterSnapshot& snapshot = snapshots[index];
    Vector3f position = particles.GetPosition(particle);
    Vector3f velocity = particles.GetVelocity(particle) + particles.GetAnimatedVelocity(particle);
    // Particles that move with the transform are stored in local space. Requests are in world
    // space, because the sub-emitter has a transform of its own.
    if (m_Settings.moveWithTransform)
    {
        position = m_State.localToWorld.MultiplyPoint3(position);
        velocity = m_State.localToWorld.MultiplyVector3(velocity);
    }
    // The start is held at 0 for a particle younger than the step: time 0.01 with a step of 0.02
    // covers 0 to 0.01.
    const EmissionModule::Emission emission =
        snapshot.emission.ComputeEmission(remainder, velocity, std::max(time - dt, 0.0f), time, dt, duration);
    if (emission.total == 0)
        return;

    SubEmitterEmitRequest request;
    request.interval = remainder.interval;
    request.remainder = remainder.remainder;
    request.position = position;
    request.velocity = velocity;
    request.type = static_cast<int32_t>(kind);
    request.index = index;
    // The unsigned counts are capped before the cast, as a larger value would turn negative and be
    // rejected as an empty request.
    request.count = static_cast<int32_t>(std::min<uint32_t>(emission.total, INT32_MAX));
    request.spreadCount = static_cast<int32_t>(std::min<uint32_t>(emission.spread, INT32_MAX));
    request.step = dt;
    request.cycleTime = time;
    // Outside an update the target emits at once into its staging particles. During one the
    // request is queued, or dropped when the queue is full.
    if (!m_State.preUpdated)
        snapshot.system->EmitFromRequest(request, true);
    else if (m_State.subEmitterRequests.size() < m_State.subEmitterRequestCapacity)
        m_State.subEmitterRequests.push_back(request);
}

void ParticleSystem::ProcessSubEmitterRequests()
{
    for (const SubEmitterEmitRequest& request : m_State.subEmitterRequests)
    {
        ParticleSystem* systems[kSubEmittersPerKind];
        // The sub-emitters are looked up again instead of using the snapshot's pointer; an index
        // past the current list is skipped.
        const int count = m_SubModule.GetSubEmitters(static_cast<SubEmitterKind>(request.type), systems);
        if (request.index >= count)
            continue;
        // The sub-emitter's own update may not bracket this emission: it reads its mesh through a
        // snapshot of its own.
        ParticleSystem& target = *systems[request.index];
        // Preparation and release must enclose the emission, and worldToLocal must be current,
        // since the mesh snapshot is taken with it.
        target.m_ShapeModule.PrepareMeshSnapshot(target.m_MeshUserNode, target.m_State.worldToLocal);
        target.EmitFromRequest(request, false);
        target.m_ShapeModule.ReleaseMeshSnapshot();
    }
    // Keeps the memory for the next frame, whereas ReleaseSubEmitterFrame gives it back.
    m_State.subEmitterRequests.clear();
}

void ParticleSystem::ReleaseSubEmitterFrame()
{
    for (dynamic_array<SubEmitterSnapshot>& snapshots : m_State.subEmitterSnapshots)
        snapshots.clear_dealloc();
    m_State.subEmitterRequests.clear_dealloc();
    // The capacity must drop together with the storage; otherwise a later request would make the
    // freed array grow again.
    m_State.subEmitterRequestCapacity = 0;
}

// The emitter faces along the parent particle's velocity and stands at its position; the new
// particles catch up on the time the request waited, in whole fixed steps.
void ParticleSystem::EmitFromRequest(const SubEmitterEmitRequest& request, bool toStaging)
{
    if (request.count <= 0)
        return;
    const float speed = Magnitude(request.velocity);
    // A nearly resting particle has no usable direction. The zero vector avoids dividing by almost
    // nothing, and the rotation falls back to identity when none can be built from it.
    const Vector3f direction = speed > 0.00001f ? request.velocity / speed : Vector3f();
    // Shifts the up vector with the direction: (0, 1, 0) when looking along z, (0, 0, 1) when
    // looking along x or y. Straight up thus does not coincide with its own up vector.
    const float dz = std::fabs(direction.z);
    Quaternionf rotation = Quaternionf::Identity();
    if (!LookRotationToQuaternion(direction, Vector3f(0.0f, dz, 1.0f - dz), rotation))
        rotation = Quaternionf::Identity();
    Matrix4x4f matrix;
    matrix.SetTranslateRotate(request.position, rotation);
    Vector3f velocity = request.velocity;
    // The request is in world space, so a system that stores local particles converts both the
    // emitter matrix and the velocity.
    if (m_Settings.moveWithTransform)
    {
        Matrix4x4f local;
        MultiplyMatrices4x4(&m_State.worldToLocal, &matrix, &local);
        matrix = local;
        velocity = m_State.worldToLocal.MultiplyVector3(velocity);
    }
    // Wraps the time into the cycle: 12 seconds in a looping 5 second cycle become 2.
    const float cycleTime = m_Settings.looping ? std::fmod(request.cycleTime, m_Settings.lengthInSec) : request.cycleTime;

    ParticleSystemParticles& particles = toStaging ? m_StagingParticles : *m_Particles;
    const EmissionSlots slots = ReserveForEmission(particles, static_cast<uint32_t>(request.count));
    if (slots.added == 0)
        return;
    const EmissionAccumulator spacing{request.interval, request.remainder};
    const uint32_t kills = InitNewParticles(particles, spacing, velocity, matrix, slots.start, slots.size, request.step, cycleTime, 0.0f,
                                            static_cast<uint32_t>(std::max(request.spreadCount, 0)));
    // Particles killed during initialisation are cut off the end. With start 10, 5 added and 2
    // killed, born is 3 and the array is resized to 13. The comparison keeps the unsigned
    // difference from wrapping.
    size_t born = slots.added > kills ? slots.added - kills : 0;
    particles.Resize(slots.start + born);

    // A sub-emitter with no particle lives on its parent's requests alone.
    if (slots.start == 0 && GetGameObjectPtr() != nullptr && IsActiveInHierarchy())
    {
        m_State.playing = true;
        m_State.stopEmitting = true;
        AddToManager();
    }
    const float fixedStep = FixedTimestep();
    // With 0.05 seconds elapsed and a step of 0.02 this updates twice and leaves the last 0.01
    // unsimulated. Only particles from slots.start on are advanced, so older ones do not age
    // twice. The lower limit on the step prevents an endless loop at 0.
    for (float elapsed = request.elapsed; fixedStep > 0.0001f && elapsed >= fixedStep; elapsed -= fixedStep)
        born -= std::min(born, UpdateParticles(particles, slots.start, fixedStep));
    // Comes last because it needs the number of new particles that survived the catch-up.
    CompactEmitted(particles, slots, born);
}
