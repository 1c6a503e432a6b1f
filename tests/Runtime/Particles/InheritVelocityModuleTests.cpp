/*
 * Checks how particles take over the velocity of a moving emitter, first by calling the module
 * directly and then through a whole particle system. ApplyAtBirth runs once for a new particle and
 * may store the emitter's velocity beside it, while UpdateRange adds a share again on later steps.
 * The fixture sums plain and animated velocity, so a test does not depend on which of the two a
 * mode writes to. Local simulation must receive nothing by either route.
 */
#include <gtest/gtest.h>

#include "ParticleTestSupport.h"
#include "Runtime/Particles/Modules/InheritVelocityModule.h"

namespace
{
const Vector3f kEmitterVelocity(2.0f, 0.0f, 0.0f);

// One world-space particle born while the emitter moves at kEmitterVelocity.
struct InheritFixture
{
    ParticleSystemMainSettings settings;
    ParticleSystemRuntimeState state;
    ParticleSystemParticles particles;

    // The order matters: the particle must exist, and the emitter velocity arrays must be enabled
    // if the module wants them, before ApplyAtBirth has a place to store what it keeps.
    explicit InheritFixture(const InheritVelocityModule& module)
    {
        settings.moveWithTransform = false;
        OneParticleAtBirth(particles, 99);
        if (module.NeedsEmitterVelocityArrays())
            particles.EnableEmitterVelocity();
        state.emitterVelocity = kEmitterVelocity;
        module.ApplyAtBirth(settings, state.emitterVelocity, particles, 0, 1, 0.0f);
    }

    // The velocity of a step at the given age after the emitter moved at emitterVelocity.
    Vector3f StepAt(const InheritVelocityModule& module, float progress, const Vector3f& emitterVelocity)
    {
        // The emitter velocity is replaced for this step only after birth was handled, so a mode
        // that keeps the birth velocity must find it with the particle and not in the state.
        state.emitterVelocity = emitterVelocity;
        particles.lifetimeProgress[0] = progress;
        // Animated velocity is cleared first, so the returned sum holds this step's share alone.
        // Without it, repeated calls would add up and hide whether the module itself accumulates.
        for (int axis = 0; axis < 3; ++axis)
            particles.animatedVelocity[axis][0] = 0.0f;
        module.UpdateRange(settings, state, particles, 0, 1);
        return particles.GetVelocity(0) + AnimatedVelocityOf(particles);
    }
};

InheritVelocityModule EnabledModule(int32_t mode)
{
    InheritVelocityModule module;
    module.SetEnabled(true);
    // The mode is written as a plain integer, which lets a test pass a value such as 7 that names
    // neither of the two modes.
    module.m_Mode = mode;
    module.m_Curve.SetScalar(1.0f);
    return module;
}
}

// Initial mode keeps the birth velocity after the emitter stops; current mode follows the emitter;
// any stored mode but current acts as initial.
TEST(InheritVelocityModuleTest, ModesKeepOrFollowTheEmitterVelocity)
{
    struct Case
    {
        // The first expectation applies at 10 percent of life with the emitter moving, the second
        // at 20 and 30 percent with it at rest.
        int32_t mode;
        Vector3f whileMoving, afterStop;
    };
    for (const Case& c : {Case{InheritVelocityModule::kInitial, kEmitterVelocity, kEmitterVelocity},
                          Case{InheritVelocityModule::kCurrent, kEmitterVelocity, Vector3f()}, Case{7, kEmitterVelocity, kEmitterVelocity}})
    {
        const InheritVelocityModule module = EnabledModule(c.mode);
        InheritFixture fixture(module);
        EXPECT_EQ(fixture.StepAt(module, 10.0f, kEmitterVelocity), c.whileMoving) << c.mode;
        EXPECT_EQ(fixture.StepAt(module, 20.0f, Vector3f()), c.afterStop) << c.mode;
        EXPECT_EQ(fixture.StepAt(module, 30.0f, Vector3f()), c.afterStop) << "nothing builds up, mode " << c.mode;
    }
}

TEST(InheritVelocityModuleTest, AFallingCurveFadesTheVelocityKeptAtBirth)
{
    InheritVelocityModule module = EnabledModule(InheritVelocityModule::kInitial);
    TwoSegmentCurve unused;
    MinMaxCurve::SetLinearRamp(module.m_Curve.GetMaxCurve(), unused);
    // The ramp is turned round to fall from 1 to 0 with slope -1, so its value is one minus the
    // share of life that has passed.
    module.m_Curve.GetMaxCurve().GetKeys()[0] = Keyframe(0.0f, 1.0f, 0.0f, -1.0f);
    module.m_Curve.GetMaxCurve().GetKeys()[1] = Keyframe(1.0f, 0.0f, -1.0f, 0.0f);
    // The keys were edited in place, so anything the curve derived from the rising ramp has to be
    // dropped before it is evaluated.
    module.m_Curve.GetMaxCurve().InvalidateCache();
    module.m_Curve.SetMode(MinMaxCurve::kCurve);
    ASSERT_TRUE(module.NeedsEmitterVelocityArrays());
    InheritFixture fixture(module);
    EXPECT_EQ(fixture.particles.GetVelocity(0), Vector3f()) << "the curve modes keep the emitter velocity aside";
    EXPECT_NEAR(fixture.StepAt(module, 0.0f, Vector3f()).x, 2.0f, 1e-4f);
    // The emitter stands still in these steps, so the speed can only come from the stored 2 units
    // per second: 2 * (1 - 0.5) = 1 at half life, and 0 at the end.
    EXPECT_NEAR(fixture.StepAt(module, 50.0f, Vector3f()).x, 1.0f, 1e-4f);
    EXPECT_NEAR(fixture.StepAt(module, 100.0f, Vector3f()).x, 0.0f, 1e-4f);
}

TEST(InheritVelocityModuleTest, LocalSimulationInheritsNothing)
{
    for (const int32_t mode : {InheritVelocityModule::kInitial, InheritVelocityModule::kCurrent})
    {
        const InheritVelocityModule module = EnabledModule(mode);
        ParticleSystemMainSettings settings;
        settings.moveWithTransform = true;
        ParticleSystemRuntimeState state;
        state.emitterVelocity = kEmitterVelocity;
        ParticleSystemParticles particles;
        OneParticleAtBirth(particles, 99);
        module.ApplyAtBirth(settings, state.emitterVelocity, particles, 0, 1, 0.0f);
        module.UpdateRange(settings, state, particles, 0, 1);
        // Birth and update both ran with a moving emitter. Summing the two velocities shows that
        // neither of them let any of it through.
        EXPECT_EQ(particles.GetVelocity(0) + AnimatedVelocityOf(particles), Vector3f()) << mode;
    }
}

// Through the system: a burst particle born while the emitter moves keeps its velocity when the
// emitter stops.
TEST_F(ParticleSystemTest, BurstParticlesInheritTheMovingEmittersVelocity)
{
    ParticleSystem& system = MakeSystem();
    Transform& transform = *static_cast<Transform*>(system.GetGameObject().FindTransformComponent());
    system.GetSettings().moveWithTransform = false;
    // With no start speed here and the shape module off below, the emitter's motion is the only
    // source of velocity left.
    system.GetInitialModule().startSpeed.SetScalar(0.0f);
    system.GetInheritVelocityModule().SetEnabled(true);
    system.GetInheritVelocityModule().m_Curve.SetScalar(1.0f);
    system.GetShapeModule().SetEnabled(false);
    // The burst time of 0.03 s lies inside the second frame, from 0.02 to 0.04 s, which is the one
    // in which the emitter moves.
    system.GetEmissionModule().SetBurst(0, 0.03f, 1, 1);
    system.GetEmissionModule().SetBurstCount(1);
    system.Play();
    StepFrame(system, 0.02f);
    // A move of 0.04 units in a frame of 0.02 s is a speed of 2 units per second, the value
    // expected at the end.
    transform.SetLocalPositionAndNotify(Vector3f(0.04f, 0.0f, 0.0f));
    StepFrame(system, 0.02f);
    // The transform is not touched before this frame, so the emitter is at rest and the particle
    // has to keep its velocity by itself.
    StepFrame(system, 0.02f);
    ASSERT_GE(system.GetParticles().GetCount(), 1u);
    EXPECT_NEAR(system.GetParticles().GetVelocity(0).x, 2.0f, 1e-3f);
}
