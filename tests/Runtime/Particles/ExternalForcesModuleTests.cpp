/*
 * Checks the push that wind zones give to particles, for directional and spherical zones, for the
 * pulse over time and within a whole system. The module works on a snapshot kept in the system's
 * runtime state: PrepareZones sets it up, FillZones writes the zones' current values into it,
 * UpdateRange applies it to the velocities and ReleaseZones gives it back. The calls have to come
 * in that order. Active zones are registered outside the fixture, which has to take them out
 * again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

#include "ParticleTestSupport.h"
#include "Runtime/Meshes/WindZones.h"
#include "Runtime/Particles/Modules/ExternalForcesModule.h"

namespace
{
constexpr float kWindStep = 0.1f;

// Wind zones on scene transforms, active for the test's duration, and one world-space system state
// whose bounds hold the particles.
class ExternalForcesTest : public ParticleSystemTest
{
protected:
    ~ExternalForcesTest() override
    {
        // The list of active zones outlives the fixture, so a zone left in it would reach into
        // later tests.
        for (const WindZone& zone : m_Zones)
            RemoveActiveWindZone(zone);
    }

    WindZone& AddZone(int32_t kind, const Vector3f& position, const Vector3f& scale = Vector3f(1.0f, 1.0f, 1.0f))
    {
        Transform& transform = *static_cast<Transform*>(MakeNode("Wind").FindTransformComponent());
        transform.SetLocalTRS(position, Quaternionf(0.0f, 0.0f, 0.0f, 1.0f), scale);
        WindZone& zone = m_Zones.emplace_back();
        zone.transform = &transform;
        zone.kind = kind;
        zone.radius = 10.0f;
        // Without a pulse the strength stays constant and the expected speeds can be exact.
        zone.windPulseMagnitude = 0.0f;
        AddActiveWindZone(zone);
        return zone;
    }

    // One step of the module on particles at the given positions, from rest.
    std::vector<Vector3f> Push(const ExternalForcesModule& module, const std::vector<Vector3f>& positions)
    {
        ParticleSystemMainSettings settings;
        settings.moveWithTransform = false;
        ParticleSystemRuntimeState state;
        // The bounds stay fixed whatever positions are passed in, so a test can place a particle
        // outside them on purpose.
        state.boundsMin = Vector3f(-1.0f, -1.0f, -1.0f);
        state.boundsMax = Vector3f(1.0f, 1.0f, 1.0f);
        ParticleSystemParticles particles;
        particles.Reserve(64);
        particles.Resize(positions.size());
        for (size_t i = 0; i < positions.size(); ++i)
        {
            particles.SetPosition(i, positions[i]);
            particles.SetVelocity(i, Vector3f());
        }
        module.PrepareZones(settings, state);
        module.FillZones(settings, state);
        module.UpdateRange(settings, state, particles, 0, positions.size(), kWindStep);
        ExternalForcesModule::ReleaseZones(state);
        EXPECT_EQ(state.windZoneCount, 0u);
        std::vector<Vector3f> velocities;
        for (size_t i = 0; i < positions.size(); ++i)
            velocities.push_back(particles.GetVelocity(i));
        return velocities;
    }

    // Growing a deque at the end does not move its elements, so the references handed out by
    // AddZone stay valid when further zones are added.
    std::deque<WindZone> m_Zones;
};
}

TEST_F(ExternalForcesTest, DirectionalZonesPushAlongTheirScaledForwardAxisTimesTheMultiplier)
{
    struct Case
    {
        float multiplier, scaleZ, expectedZ;
    };
    // From rest the speed is multiplier * scale z * step, for example 1 * 2 * 0.1 = 0.2. The zone
    // stands 50 units away, which makes no difference to a directional wind.
    for (const Case& c : {Case{1.0f, 1.0f, kWindStep}, Case{0.0f, 1.0f, 0.0f}, Case{2.0f, 1.0f, 2.0f * kWindStep}, Case{1.0f, 2.0f, 2.0f * kWindStep}})
    {
        AddZone(WindZone::kDirectional, Vector3f(50.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, c.scaleZ));
        ExternalForcesModule module;
        module.multiplier = c.multiplier;
        const Vector3f v = Push(module, {Vector3f(0.5f, 0.0f, 0.0f)})[0];
        EXPECT_NEAR(v.z, c.expectedZ, 1e-6f) << c.multiplier << " " << c.scaleZ;
        EXPECT_EQ(v.x, 0.0f);
        // Takes this case's wind away; otherwise the next case would feel both zones added
        // together.
        RemoveActiveWindZone(m_Zones.back());
    }
}

// Radius 10: three quarters of the pull at distance 5, none at the radius or at the centre; a sphere
// that misses the bounds pulls nothing, even a particle it would reach.
TEST_F(ExternalForcesTest, SphericalZonesPullWithAQuadraticFallOff)
{
    AddZone(WindZone::kSpherical, Vector3f(0.0f, 0.0f, 0.0f));
    ExternalForcesModule module;
    // The pull is 1 - (distance / radius)^2: at distance 5 that is 1 - 0.25 = 0.75, pointing back
    // to the centre. At distance 10 it reaches 0, and at the centre there is no direction to pull
    // in.
    const std::vector<Vector3f> v = Push(module, {Vector3f(5.0f, 0.0f, 0.0f), Vector3f(0.0f, 10.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f)});
    EXPECT_NEAR(v[0].x, -0.75f * kWindStep, 1e-6f);
    EXPECT_EQ(v[1], Vector3f());
    EXPECT_EQ(v[2], Vector3f());

    // The sphere now spans x from 20 to 40 while the bounds end at 1. The particle at 25 lies
    // within the radius but gets nothing, because zones are chosen by the bounds and not by
    // particle.
    m_Zones.back().transform->SetLocalPosition(Vector3f(30.0f, 0.0f, 0.0f));
    EXPECT_EQ(Push(module, {Vector3f(25.0f, 0.0f, 0.0f)})[0], Vector3f()) << "the sphere misses the system's bounds";
}

TEST_F(ExternalForcesTest, PulseFollowsTheWindTimeAndVanishesWithoutMagnitude)
{
    WindZone& zone = AddZone(WindZone::kDirectional, Vector3f());
    zone.windMain = 3.0f;
    zone.windPulseFrequency = 1.0f;
    ExternalForcesModule module;
    ParticleSystemMainSettings settings;
    ParticleSystemRuntimeState state;
    // One preparation serves all the fills below, each of which reads the zone's magnitude and the
    // wind time afresh.
    module.PrepareZones(settings, state);
    for (const float time : {0.0f, 1.0f, 7.5f})
    {
        state.windTime = time;
        zone.windPulseMagnitude = 0.0f;
        module.FillZones(settings, state);
        EXPECT_FLOAT_EQ(state.windZones[0].strength, 3.0f) << time;
        zone.windPulseMagnitude = 0.5f;
        module.FillZones(settings, state);
        const float theta = time * 3.14159265f;
        // Three cosines of different pace are averaged. At time 0 all are 1, so the pulse is 0.999
        // and the strength 3 * (1 + 0.5 * 0.999) = 4.4985.
        const float pulse = (std::cos(theta) + std::cos(0.375f * theta) + std::cos(0.05f * theta)) * 0.333f;
        EXPECT_NEAR(state.windZones[0].strength, 3.0f * (1.0f + 0.5f * pulse), 1e-5f) << time;
    }
    ExternalForcesModule::ReleaseZones(state);
}

TEST_F(ExternalForcesTest, ASystemWithTheModuleIsPushedEveryFrame)
{
    AddZone(WindZone::kDirectional, Vector3f());
    ParticleSystem& system = MakeSystem();
    system.GetSettings().moveWithTransform = false;
    // With no start speed, the velocity found at the end comes from the wind.
    system.GetInitialModule().startSpeed.SetScalar(0.0f);
    system.GetExternalForcesModule().SetEnabled(true);
    system.GetExternalForcesModule().multiplier = 2.0f;
    EXPECT_FALSE(system.CanSimulateProcedurally());
    system.GetShapeModule().SetEnabled(false);
    system.GetEmissionModule().SetBurst(0, 0.0f, 1, 1);
    system.GetEmissionModule().SetBurstCount(1);
    system.Play();
    for (int frame = 0; frame < 5; ++frame)
        StepFrame(system, 0.02f);
    ASSERT_EQ(system.GetParticles().GetCount(), 1u);
    // One frame adds 2 * 0.02 = 0.04, so passing 0.1 takes at least three frames of push; a single
    // one would not do.
    EXPECT_GT(system.GetParticles().GetVelocity(0).z, 0.1f);
    EXPECT_EQ(system.GetState().windZoneCount, 0u) << "the snapshot lives for one update";
}
