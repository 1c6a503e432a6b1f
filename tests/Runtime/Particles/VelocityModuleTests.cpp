/*
 * Calls VelocityModule on a hand-made particle and reads back the animated velocity it adds, then
 * checks the bounds it reports and its effect in a running system. The module turns its values
 * into the simulation's space before adding them. Random axes draw their blends from the
 * particle's seed, so the same particle gets the same values on each update. Update accumulates
 * into animatedVelocity, so a second direct call needs that array cleared first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ParticleTestSupport.h"
#include "Runtime/Particles/Modules/VelocityModule.h"

// A system turned a quarter about z and scaled 2: values in the other space are turned (and
// scaled) into the simulation's; values in the simulation's own space are added as they are.
TEST(VelocityModuleTest, ValuesAreTurnedIntoTheSimulationSpace)
{
    ParticleSystemRuntimeState state;
    // The quaternion is a turn of 90 degrees about z, which takes +x to +y. The translation of 3
    // must not show up in any result, because a velocity is a direction.
    state.localToWorld.SetTRS(Vector3f(3, 0, 0), Quaternionf(0.0f, 0.0f, std::sqrt(0.5f), std::sqrt(0.5f)), Vector3f(2, 2, 2));
    state.localToWorld.InvertFull(state.worldToLocal);
    struct Case
    {
        bool moveWithTransform, inWorldSpace;
        Vector3f expected;
    };
    // World values in a local simulation go through the inverse: x turns to -y and is halved,
    // giving -0.5. Local values in a world simulation turn to +y and double, giving 2. When both
    // spaces agree, the value stays (1, 0, 0).
    for (const Case& c : {Case{true, false, {1, 0, 0}}, Case{true, true, {0, -0.5f, 0}}, Case{false, true, {1, 0, 0}}, Case{false, false, {0, 2, 0}}})
    {
        ParticleSystemMainSettings settings;
        settings.moveWithTransform = c.moveWithTransform;
        VelocityModule module;
        module.x.SetScalar(1.0f);
        module.inWorldSpace = c.inWorldSpace;
        ParticleSystemParticles particles;
        module.Update(settings, state, OneParticleAtBirth(particles, 7), 0, 1);
        const Vector3f v = AnimatedVelocityOf(particles);
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << c.moveWithTransform << c.inWorldSpace;
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << c.moveWithTransform << c.inWorldSpace;
        EXPECT_NEAR(v.z, c.expected.z, 1e-5f) << c.moveWithTransform << c.inWorldSpace;
    }
}

TEST(VelocityModuleTest, EachAxisBlendsWithItsOwnRandomAndKeepsItForLife)
{
    ParticleSystemMainSettings settings;
    ParticleSystemRuntimeState state;
    VelocityModule module;
    SetRandomBetweenConstants(module.x, 2.0f, 4.0f);
    module.y.SetScalar(5.0f);
    SetRandomBetweenConstants(module.z, 2.0f, 4.0f);
    ParticleSystemParticles particles;
    OneParticleAtBirth(particles, 1234);
    module.Update(settings, state, particles, 0, 1);
    // Repeats the module's own draw: a generator seeded with the particle's seed plus the module's
    // stream constant. A change to the stream or to the order of draws changes the look of
    // existing effects and fails here.
    XorShift128 blends(1234 + VelocityModule::kBlendStream);
    // One number is drawn per axis in the order x, y, z. The constant y axis still uses up its
    // draw, which is why z depends on r3.
    const float r1 = blends.GetFloat(), r2 = blends.GetFloat(), r3 = blends.GetFloat();
    const Vector3f v = AnimatedVelocityOf(particles);
    // The blend runs from the lower to the upper constant: 2 + (4 - 2) * r.
    EXPECT_NEAR(v.x, 2.0f + 2.0f * r1, 1e-5f);
    EXPECT_EQ(v.y, 5.0f) << "a constant beside blended axes";
    EXPECT_NEAR(v.z, 2.0f + 2.0f * r3, 1e-5f) << "the third output, not the second (" << r2 << ")";
    EXPECT_NE(v.x, v.z);

    particles.lifetimeProgress[0] = 60.0f;
    // Update adds to what is already there, so without this reset the second result would be twice
    // the first.
    for (int axis = 0; axis < 3; ++axis)
        particles.animatedVelocity[axis][0] = 0.0f;
    module.Update(settings, state, particles, 0, 1);
    EXPECT_EQ(AnimatedVelocityOf(particles), v) << "the same blends later in life";
}

TEST(VelocityModuleTest, BoundsSpanTheIntegralOverTheLongestLife)
{
    VelocityModule module;
    SetRandomBetweenConstants(module.x, -1.0f, 2.0f);
    Vector3f low, high;
    module.GetVelocityBounds(3.0f, Matrix4x4f::Identity(), low, high);
    // The bounds are distances, not speeds: the lowest value times the longest life is -1 * 3 =
    // -3, and the highest is 2 * 3 = 6.
    EXPECT_FLOAT_EQ(low.x, -3.0f);
    EXPECT_FLOAT_EQ(high.x, 6.0f);
    EXPECT_EQ(low.y, 0.0f);

    module.inWorldSpace = true;
    Matrix4x4f quarterTurn;
    quarterTurn.SetTRS(Vector3f(10, 10, 10), Quaternionf(0.0f, 0.0f, std::sqrt(0.5f), std::sqrt(0.5f)), Vector3f(1, 1, 1));
    module.GetVelocityBounds(3.0f, quarterTurn, low, high);
    EXPECT_NEAR(low.y, -3.0f, 1e-5f) << "x turned onto y, without the translation";
    EXPECT_NEAR(high.y, 6.0f, 1e-5f);
    // The range that lay on x now lies on y, so x is left with no extent. A result near 10 would
    // mean that the translation had been applied.
    EXPECT_NEAR(high.x, 0.0f, 1e-5f);
}

TEST_F(ParticleSystemTest, DisablingTheVelocityModuleStopsItsMotionAtOnce)
{
    ParticleSystem& system = MakeSystem();
    EmissionModule& emission = system.GetEmissionModule();
    emission.SetBurst(0, 0.0f, 1, 1);
    emission.SetBurstCount(1);
    system.GetShapeModule().SetEnabled(false);
    system.GetInitialModule().startSpeed.SetScalar(0.0f);
    VelocityModule& velocity = system.GetVelocityModule();
    velocity.SetEnabled(true);
    velocity.x.SetScalar(2.0f);
    system.Play();
    StepFrame(system, 0.1f);
    ASSERT_EQ(system.GetParticles().GetCount(), 1u);
    // Measured after the frame that emits the particle, so the comparison covers one full step
    // only: 2 units a second for 0.1 s is 0.2.
    const float before = system.GetParticles().GetPosition(0).x;
    StepFrame(system, 0.1f);
    const float moved = system.GetParticles().GetPosition(0).x;
    EXPECT_NEAR(moved - before, 0.2f, 1e-4f);
    // With a start speed of 0 the module is the only source of motion. If its value had been
    // written into the stored velocity, the particle would go on drifting after this.
    velocity.SetEnabled(false);
    StepFrame(system, 0.1f);
    EXPECT_NEAR(system.GetParticles().GetPosition(0).x, moved, 1e-6f) << "the stored velocity never held it";
}
