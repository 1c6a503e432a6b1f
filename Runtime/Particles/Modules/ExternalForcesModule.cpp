/*
 * Turns the active wind zones into velocity changes on particles. The data passes through
 * ParticleSystemRuntimeState: PrepareZones sizes the record array and fixes the wind time,
 * FillZones writes the records, UpdateRange applies them to a range of particles and ReleaseZones
 * frees them. The order matters, because the records are uninitialized until FillZones has run.
 */
#include "Runtime/Particles/Modules/ExternalForcesModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Math/BoundsIntersection.h"
#include "Runtime/Meshes/WindZones.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Particles/ParticleSystemMainSettings.h"
#include "Runtime/Particles/ParticleSystemParticles.h"
#include "Runtime/Particles/ParticleSystemRuntimeState.h"

namespace
{
constexpr float kPi = 3.14159265f;
constexpr float kMinCentreDistance = 1e-5f;

// The main strength with its pulse: three cosines of falling frequency, averaged by 0.333.
float PulsedStrength(const WindZone& zone, float time)
{
    const float theta = time * kPi * zone.windPulseFrequency;
    // At time 0 all three cosines are 1, so a main strength of 2 with magnitude 0.5 gives 2 * (1 +
    // 0.5 * 3 * 0.333) = 2.999.
    return zone.windMain * (1.0f + zone.windPulseMagnitude * (std::cos(theta) + std::cos(0.375f * theta) + std::cos(0.05f * theta)) * 0.333f);
}

void PushAlong(const Vector3f& push, ParticleSystemParticles& particles, size_t first, size_t end)
{
    for (int axis = 0; axis < 3; ++axis)
        for (size_t i = first; i < end; ++i)
            particles.velocity[axis][i] += push[axis];
}

// Towards the centre, strongest near it and nothing from the radius outwards; a particle at the
// centre has no direction and gets nothing.
void PullTowards(const Vector3f& centre, float radius, float push, ParticleSystemParticles& particles, size_t first, size_t end)
{
    const float inverseRadius = 1.0f / radius;
    for (size_t i = first; i < end; ++i)
    {
        const Vector3f delta = centre - particles.GetPosition(i);
        const float distance = Magnitude(delta);
        if (distance <= kMinCentreDistance)
            continue;
        // With radius 10, a particle at distance 5 has f = 0.5 and gets 1 - 0.25 = 0.75 of the
        // push.
        const float f = std::clamp(distance * inverseRadius, 0.0f, 1.0f);
        // Dividing by the distance brings delta to unit length; the skip above keeps that divisor
        // away from zero.
        particles.SetVelocity(i, particles.GetVelocity(i) + delta * (push * (1.0f - f * f) / distance));
    }
}
}

void ExternalForcesModule::PrepareZones(const ParticleSystemMainSettings& /*settings*/, ParticleSystemRuntimeState& state) const
{
    state.windZoneCount = GetActiveWindZones().size();
    state.windZones.resize_uninitialized(state.windZoneCount);
    const TimeManager* time = TimeManager::Get();
    state.windTime = time != nullptr ? static_cast<float>(time->GetTimeSinceLevelLoad()) : 0.0f;
}

void ExternalForcesModule::FillZones(const ParticleSystemMainSettings& /*settings*/, ParticleSystemRuntimeState& state) const
{
    const std::vector<const WindZone*>& zones = GetActiveWindZones();
    // The zone list may have changed length since PrepareZones counted it; the smaller count keeps
    // the index inside both the list and the record array.
    const size_t count = std::min(zones.size(), state.windZoneCount);
    for (size_t i = 0; i < count; ++i)
    {
        const WindZone& zone = *zones[i];
        WindZoneSnapshot& record = state.windZones[i];
        if (zone.transform != nullptr)
        {
            record.position = zone.transform->GetWorldPosition();
            // Column 2 is the transform's z axis in world space, taken at its own length, which
            // then multiplies a directional push.
            const Vector4f forward = zone.transform->GetLocalToWorldMatrix().GetColumn(2);
            record.direction = Vector3f(forward.x, forward.y, forward.z);
        }
        else
        {
            record.position = Vector3f(0.0f, 0.0f, 0.0f);
            record.direction = Vector3f(0.0f, 0.0f, 1.0f);
        }
        record.kind = zone.kind;
        record.radius = zone.radius;
        record.strength = PulsedStrength(zone, state.windTime);
    }
    // Lowered to the number written, so UpdateRange does not reach an uninitialized record.
    state.windZoneCount = count;
}

void ExternalForcesModule::UpdateRange(const ParticleSystemMainSettings& settings, const ParticleSystemRuntimeState& state,
                                       ParticleSystemParticles& particles, size_t first, size_t end, float dt) const
{
    // Centre and half size: a range from -1 to 3 on an axis becomes centre 1 and extent 2.
    const AABB bounds((state.boundsMin + state.boundsMax) * 0.5f, (state.boundsMax - state.boundsMin) * 0.5f);
    for (size_t z = 0; z < state.windZoneCount; ++z)
    {
        const WindZoneSnapshot& record = state.windZones[z];
        Vector3f position = record.position, direction = record.direction;
        // The records are in world space, while these particles live in the system's local space.
        // The position converts as a point, with translation, and the direction as a vector,
        // without it.
        if (settings.moveWithTransform)
        {
            position = state.worldToLocal.MultiplyPoint3(position);
            direction = state.worldToLocal.MultiplyVector3(direction);
        }
        const float strength = record.strength * multiplier;
        if (record.kind == WindZone::kDirectional)
            PushAlong(direction * (strength * dt), particles, first, end);
        else if (record.kind == WindZone::kSpherical && IntersectAABBSphere(bounds, Sphere(position, record.radius)))
            PullTowards(position, record.radius, strength * dt, particles, first, end);
    }
}

void ExternalForcesModule::ReleaseZones(ParticleSystemRuntimeState& state)
{
    state.windZones.clear_dealloc();
    // With a zero count, UpdateRange loops over nothing until zones are prepared again.
    state.windZoneCount = 0;
}
