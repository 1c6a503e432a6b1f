/*
 * Drives the force module by hand on particle lists that the tests fill themselves, and checks the
 * velocities and positions that come out. Update adds force times step to velocity over an index
 * range, and ApplyClosedForm does the work of many such steps at once from a particle's progress
 * through its life. The two must agree, so one test integrates in small steps and compares. Other
 * tests fix how axis modes combine, how many random values are drawn and which displacement bounds
 * follow from a force range.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ParticleTestSupport.h"
#include "Runtime/Particles/Modules/ForceModule.h"

TEST(ForceModuleTest, AConstantForceAddsItsImpulseEachStep)
{
    ParticleSystemMainSettings settings;
    ParticleSystemRuntimeState state;
    ForceModule module;
    // One step adds -9.81 * 0.02 = -0.1962 to y, so after three steps the velocity is -0.5886.
    module.y.SetScalar(-9.81f);
    ParticleSystemParticles particles;
    OneParticleAtBirth(particles, 1);
    for (int step = 1; step <= 3; ++step)
    {
        module.Update(settings, state, particles, 0, 1, 0.02f);
        EXPECT_NEAR(particles.GetVelocity(0).y, -0.1962f * static_cast<float>(step), 1e-5f);
    }
    EXPECT_EQ(particles.GetVelocity(0).x, 0.0f);

    // The same particle goes through a second module whose axes were never set, so its y velocity
    // must still be the sum of the three steps above.
    ForceModule defaults;
    defaults.Update(settings, state, particles, 0, 1, 0.02f);
    EXPECT_NEAR(particles.GetVelocity(0).y, -0.1962f * 3.0f, 1e-5f) << "the default module adds nothing";
}

TEST(ForceModuleTest, ALocalForceInAWorldSpaceSystemFollowsTheSystemsRotation)
{
    ParticleSystemMainSettings settings;
    settings.moveWithTransform = false;
    ParticleSystemRuntimeState state;
    // The quaternion is a quarter turn about z, which carries the local x axis onto world y. The
    // local force (1, 0, 0) must therefore arrive as (0, 1, 0).
    state.localToWorld.SetTRS(Vector3f(), Quaternionf(0.0f, 0.0f, std::sqrt(0.5f), std::sqrt(0.5f)), Vector3f(1, 1, 1));
    state.localToWorld.InvertFull(state.worldToLocal);
    ForceModule module;
    module.x.SetScalar(1.0f);
    ParticleSystemParticles particles;
    module.Update(settings, state, OneParticleAtBirth(particles, 1), 0, 1, 1.0f);
    EXPECT_NEAR(particles.GetVelocity(0).x, 0.0f, 1e-6f);
    EXPECT_NEAR(particles.GetVelocity(0).y, 1.0f, 1e-6f);
}

TEST(ForceModuleTest, WithFastFormsButAnAxisThatIsNotRandomEveryAxisTakesItsMaxForm)
{
    ParticleSystemMainSettings settings;
    ParticleSystemRuntimeState state;
    ForceModule module;
    TwoSegmentCurve unused;
    // The x axis has different curves, 1 for the minimum and 3 for the maximum, so a random blend
    // would give something between them. A result of exactly 3 shows that the maximum was taken
    // alone.
    MinMaxCurve::SetFlatCurve(module.x.GetMinCurve(), unused, 1.0f);
    MinMaxCurve::SetFlatCurve(module.x.GetMaxCurve(), unused, 3.0f);
    module.x.SetScalar(1.0f);
    module.x.SetMode(MinMaxCurve::kRandomBetweenCurves);
    for (MinMaxCurve* axis : {&module.y, &module.z})
    {
        MinMaxCurve::SetFlatCurve(axis->GetMaxCurve(), unused, 2.0f);
        axis->SetScalar(1.0f);
        axis->SetMode(MinMaxCurve::kCurve);
    }
    // The case under test needs fast forms on all three axes together with mixed modes, so the
    // test stops here if the setup does not provide them.
    ASSERT_TRUE(module.x.HasFastForms() && module.y.HasFastForms() && module.z.HasFastForms());
    ParticleSystemParticles particles;
    for (const uint32_t seed : {1u, 99u})
    {
        module.Update(settings, state, OneParticleAtBirth(particles, seed), 0, 1, 1.0f);
        EXPECT_FLOAT_EQ(particles.GetVelocity(0).x, 3.0f) << "no randomness for seed " << seed;
        EXPECT_FLOAT_EQ(particles.GetVelocity(0).y, 2.0f);
    }
}

TEST(ForceModuleTest, ARandomizedBlendDrawsThreeValuesAParticleFromTheModulesGenerator)
{
    ParticleSystemMainSettings settings;
    ParticleSystemRuntimeState state;
    ForceModule module;
    module.randomizePerFrame = true;
    SetRandomBetweenConstants(module.x, 0.0f, 1.0f);
    ParticleSystemParticles particles;
    particles.Reserve(128);
    particles.Resize(100);
    // The list was sized by hand and not through OneParticleAtBirth, so the values the update
    // starts from are written here for each particle.
    for (size_t i = 0; i < 100; ++i)
    {
        particles.lifetimeProgress[i] = 0.0f;
        particles.SetVelocity(i, Vector3f());
    }
    module.Update(settings, state, particles, 0, 100, 1.0f);
    // Only x is random, yet y and z cost a draw as well: 100 particles times 3 gives 300. The
    // comparison relies on the module's generator starting in the state of a default XorShift128.
    XorShift128 expected;
    for (int i = 0; i < 300; ++i)
        expected.Get();
    // Drawing from a copy leaves the module's own generator where the update left it. The next
    // values agree only if both sequences advanced by the same number of draws.
    XorShift128 after = module.GetRandom();
    EXPECT_EQ(after.Get(), expected.Get());
}

TEST(ForceModuleTest, TheClosedFormMatchesSmallStepsAndTheWorkedExample)
{
    ParticleSystemMainSettings settings;
    ParticleSystemRuntimeState state;
    ForceModule module;
    module.x.SetScalar(2.0f);
    ParticleSystemParticles particles;
    OneParticleAtBirth(particles, 5);
    particles.inverseStartLifetime[0] = 0.25f; // a life of 4 s
    // Progress is in percent, so 50 of a 4 s life is an age of 2 s. The force 2 gives a velocity
    // of 2 * 2 = 4 and a position of 0.5 * 2 * 2 * 2 = 4.
    particles.lifetimeProgress[0] = 50.0f;
    module.ApplyClosedForm(settings, state, particles);
    EXPECT_NEAR(particles.GetVelocity(0).x, 4.0f, 1e-5f);
    EXPECT_NEAR(particles.GetPosition(0).x, 4.0f, 1e-5f);

    // A ramp from 0 to 3 over the life, against 10000 small steps.
    ForceModule ramp;
    TwoSegmentCurve unused;
    MinMaxCurve::SetLinearRamp(ramp.y.GetMaxCurve(), unused);
    ramp.y.SetScalar(3.0f);
    ramp.y.SetMode(MinMaxCurve::kCurve);
    ParticleSystemParticles stepped, closed;
    OneParticleAtBirth(stepped, 5).inverseStartLifetime[0] = 0.5f;
    OneParticleAtBirth(closed, 5).inverseStartLifetime[0] = 0.5f;
    // An inverse lifetime of 0.5 means a life of 2 s, so 10000 steps of this length cover it
    // exactly once. The force is 1.5 t, which ends at a velocity of 3 and a position of 2.
    const float dt = 2.0f / 10000.0f;
    Vector3f position;
    for (int step = 0; step < 10000; ++step)
    {
        ramp.Update(settings, state, stepped, 0, 1, dt);
        // The test integrates the position itself, from the velocity after each step. The small
        // error this leaves is covered by the relative tolerance of one part in a thousand.
        position += stepped.GetVelocity(0) * dt;
        stepped.lifetimeProgress[0] += dt * 100.0f * 0.5f;
    }
    // The stepped progress is a sum of 10000 rounded additions. Copying it, and not writing 100,
    // makes both particles end at the same age.
    closed.lifetimeProgress[0] = stepped.lifetimeProgress[0];
    ramp.ApplyClosedForm(settings, state, closed);
    EXPECT_NEAR(closed.GetVelocity(0).y, stepped.GetVelocity(0).y, 1e-3f * std::fabs(stepped.GetVelocity(0).y));
    EXPECT_NEAR(closed.GetPosition(0).y, position.y, 1e-3f * std::fabs(position.y));
}

TEST(ForceModuleTest, DisplacementBoundsSpanTheDoubleIntegralOverTheLife)
{
    ForceModule module;
    SetRandomBetweenConstants(module.z, -2.0f, 4.0f);
    Vector3f low, high;
    module.GetDisplacementBounds(low, high, Matrix4x4f::Identity(), 3.0f);
    // Half the square of the 3 s life is 4.5, so the range -2 to 4 spans -9 to 18.
    EXPECT_FLOAT_EQ(low.z, -2.0f * 0.5f * 9.0f);
    EXPECT_FLOAT_EQ(high.z, 4.0f * 0.5f * 9.0f);
    EXPECT_EQ(high.x, 0.0f);
}
