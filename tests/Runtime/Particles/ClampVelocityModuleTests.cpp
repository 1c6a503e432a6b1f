/*
 * Checks how a speed limit draws particle velocities back, on the whole vector and on separate
 * axes. ClampOnce carries each velocity case: it puts one particle in a fresh buffer, runs a
 * single module update on it and returns the velocity left in storage. The animated velocity goes
 * in beside the stored one, because the limit is judged on their sum.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ParticleTestSupport.h"
#include "Runtime/Particles/Modules/ClampVelocityModule.h"

namespace
{
// A length limit of the constant with the dampen, validated as a load leaves it.
ClampVelocityModule LengthLimit(float limit, float dampen)
{
    ClampVelocityModule module;
    module.magnitude.SetScalar(limit);
    module.dampen = dampen;
    module.Validate();
    return module;
}

Vector3f ClampOnce(const ClampVelocityModule& module, const Vector3f& velocity, const Vector3f& animated, float dt,
                   const ParticleSystemMainSettings& settings = {}, const ParticleSystemRuntimeState& state = {})
{
    ParticleSystemParticles particles;
    OneParticleAtBirth(particles, 3).SetVelocity(0, velocity);
    particles.animatedVelocity[0][0] = animated.x;
    particles.animatedVelocity[1][0] = animated.y;
    particles.animatedVelocity[2][0] = animated.z;
    module.Update(settings, state, particles, 0, 1, dt);
    return particles.GetVelocity(0);
}
}

TEST(ClampVelocityModuleTest, AnExcessSpeedMovesTowardsTheLimitByTheDampenPerThirtiethOfASecond)
{
    struct Case
    {
        float speed, dt, expected;
    };
    const ClampVelocityModule module = LengthLimit(4.0f, 0.5f);
    // The excess over the limit shrinks by (1 - dampen)^(30 dt). At speed 10 the excess is 6:
    // after 1/30 s half is left, 4 + 3 = 7, and after 1/60 s 6 * sqrt(0.5) = 4.2426 is left. Speed
    // 3 is under the limit and stays.
    for (const Case& c : {Case{10.0f, 1.0f / 30.0f, 7.0f}, Case{10.0f, 1.0f / 60.0f, 8.2426405f}, Case{3.0f, 1.0f / 30.0f, 3.0f}})
    {
        const Vector3f v = ClampOnce(module, Vector3f(0.0f, 0.0f, c.speed), Vector3f(), c.dt);
        EXPECT_NEAR(v.z, c.expected, 1e-4f) << c.speed << " at " << c.dt;
        EXPECT_EQ(v.x, 0.0f);
    }
}

TEST(ClampVelocityModuleTest, TheLimitAppliesToTheTotalButOnlyTheStoredVelocityChanges)
{
    const ClampVelocityModule module = LengthLimit(4.0f, 1.0f);
    // The total is 6 + 2 = 8 and full dampen brings it to 4. The animated 2 is then taken off
    // again, so 2 is stored.
    const Vector3f v = ClampOnce(module, Vector3f(6.0f, 0.0f, 0.0f), Vector3f(2.0f, 0.0f, 0.0f), 0.02f);
    EXPECT_NEAR(v.x, 2.0f, 1e-5f);
    const Vector3f still = ClampOnce(module, Vector3f(0.0f, -1.0f, 0.0f), Vector3f(0.0f, 1.0f, 0.0f), 0.02f);
    EXPECT_EQ(still, Vector3f(0.0f, -1.0f, 0.0f)) << "a total of zero keeps its velocity";

    ClampVelocityModule loaded = LengthLimit(-3.0f, 7.0f);
    EXPECT_EQ(loaded.dampen, 1.0f);
    EXPECT_EQ(loaded.magnitude.GetScalar(), 0.0f);
}

TEST(ClampVelocityModuleTest, SeparateAxesLimitEachComponentInTheModulesAxes)
{
    ClampVelocityModule module;
    module.separateAxis = true;
    module.dampen = 1.0f;
    module.Validate();
    // The limits are still at their default of 1 on each axis: -3 becomes -1 with its sign kept,
    // and 0.5 is already within.
    const Vector3f v = ClampOnce(module, Vector3f(-3.0f, 0.5f, 2.0f), Vector3f(), 0.02f);
    EXPECT_NEAR(v.x, -1.0f, 1e-5f);
    EXPECT_NEAR(v.y, 0.5f, 1e-5f);
    EXPECT_NEAR(v.z, 1.0f, 1e-5f);

    // A world-space simulation turned a quarter about z with local limits: the x limit (0.5)
    // applies to the world y of the velocity.
    module.x.SetScalar(0.5f);
    module.y.SetScalar(10.0f);
    ParticleSystemMainSettings settings;
    settings.moveWithTransform = false;
    ParticleSystemRuntimeState state;
    state.localToWorld.SetTRS(Vector3f(), Quaternionf(0.0f, 0.0f, std::sqrt(0.5f), std::sqrt(0.5f)), Vector3f(1, 1, 1));
    state.localToWorld.InvertFull(state.worldToLocal);
    const Vector3f turned = ClampOnce(module, Vector3f(3.0f, 3.0f, 0.0f), Vector3f(), 0.02f, settings, state);
    EXPECT_NEAR(turned.x, 3.0f, 1e-5f);
    EXPECT_NEAR(turned.y, 0.5f, 1e-5f);
}
