/*
 * Checks how the rotation modules fill angular velocity per particle, and how the closed-form turn
 * from birth agrees with many small updates. The tests share one pattern: SpinningParticles
 * prepares zeroed arrays, a module's UpdateRange runs over an index range, and the angular
 * velocity is read back. The z axis is the one used for flat particles; x and y come into play
 * with 3D rotation. The load test instead goes through a whole ParticleSystem and its stored
 * fields.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ParticleTestSupport.h"
#include "Runtime/Particles/Modules/RotationModules.h"

namespace
{
constexpr float kQuarterTurn = 0.7853982f;

// Particles at birth with angular velocity (and, when asked, 3D rotation) and distinct seeds.
ParticleSystemParticles& SpinningParticles(ParticleSystemParticles& particles, size_t count, bool rotation3D)
{
    // Because rotation and angular velocity are reset here, the same container can be passed in
    // again between UpdateRange calls, and what is read afterwards comes from the latest call
    // alone.
    particles.Reserve(64);
    particles.Resize(count);
    if (rotation3D)
        particles.EnableRotation3D();
    particles.EnableAngularVelocity();
    for (size_t i = 0; i < count; ++i)
    {
        // Seeds 1000, 8919, 16838 and so on differ per index, so random choices made from the seed
        // can differ between particles while staying the same from run to run.
        particles.randomSeed[i] = 1000u + 7919u * static_cast<uint32_t>(i);
        particles.lifetimeProgress[i] = 0.0f;
        particles.inverseStartLifetime[i] = 1.0f;
        particles.SetVelocity(i, Vector3f());
        for (int axis = 0; axis < 3; ++axis)
            particles.animatedVelocity[axis][i] = 0.0f;
        // Without 3D rotation the loop starts at axis 2, so the x and y arrays, which were not
        // enabled, are left untouched.
        for (int axis = rotation3D ? 0 : 2; axis < 3; ++axis)
        {
            particles.rotation[axis][i] = 0.0f;
            particles.angularVelocity[axis][i] = 0.0f;
        }
    }
    return particles;
}

// The curve runs from 0 to 1 and the scalar multiplies it: with scalar 10, t = 0.5 gives 5. The
// second curve argument is demanded by SetLinearRamp, but its result is not read here.
void SetRamp(MinMaxCurve& curve, float scalar)
{
    TwoSegmentCurve unused;
    MinMaxCurve::SetLinearRamp(curve.GetMaxCurve(), unused);
    curve.SetScalar(scalar);
    curve.SetMode(MinMaxCurve::kCurve);
}

// 1 falling to 0 below the ramp 0 to 1: the blend of two curves.
void SetTwoCurves(MinMaxCurve& curve, float scalar)
{
    TwoSegmentCurve unused;
    MinMaxCurve::SetLinearRamp(curve.GetMaxCurve(), unused);
    AnimationCurve& low = curve.GetMinCurve();
    MinMaxCurve::SetLinearRamp(low, unused);
    // The two keys are overwritten to form a straight line of slope -1, so at t = 0.25 the low
    // curve gives 0.75 and the high one 0.25, before the scalar.
    low.GetKeys()[0] = Keyframe(0.0f, 1.0f, 0.0f, -1.0f);
    low.GetKeys()[1] = Keyframe(1.0f, 0.0f, -1.0f, 0.0f);
    // The keys were edited in place, so anything the curve cached from the earlier ramp has to be
    // dropped before it is evaluated.
    low.InvalidateCache();
    curve.SetScalar(scalar);
    curve.SetMode(MinMaxCurve::kRandomBetweenCurves);
}
}

// The default quarter turn a second about z, signed like the start rotation.
TEST(RotationModuleTest, DefaultsTurnEveryParticleSignedByTheRotationDirection)
{
    ParticleSystemMainSettings settings;
    ParticleSystemRuntimeState state;
    // The two extremes take the seed out of the result: at 0 all eight particles turn positively,
    // at 1 all eight turn negatively.
    for (const float randomize : {0.0f, 1.0f})
    {
        RotationModule module;
        ParticleSystemParticles particles;
        module.UpdateRange(settings, state, SpinningParticles(particles, 8, false), 0, 8, randomize);
        for (size_t i = 0; i < 8; ++i)
            EXPECT_FLOAT_EQ(particles.angularVelocity[2][i], randomize == 0.0f ? kQuarterTurn : -kQuarterTurn) << randomize << " " << i;
    }
}

TEST(RotationModuleTest, ThreeDimensionalArraysWithoutSeparateAxesTakeTheZCurveOnEveryAxis)
{
    ParticleSystemMainSettings settings;
    ParticleSystemRuntimeState state;
    RotationModule module;
    // This x value must have no effect until separateAxes is set; the first pass expects the z
    // curve's quarter turn on x as well.
    module.x.SetScalar(5.0f);
    ParticleSystemParticles particles;
    module.UpdateRange(settings, state, SpinningParticles(particles, 1, true), 0, 1, 0.0f);
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_FLOAT_EQ(particles.angularVelocity[axis][0], kQuarterTurn) << axis;

    module.separateAxes = true;
    module.UpdateRange(settings, state, SpinningParticles(particles, 1, true), 0, 1, 0.0f);
    EXPECT_FLOAT_EQ(particles.angularVelocity[0][0], 5.0f);
    EXPECT_FLOAT_EQ(particles.angularVelocity[1][0], 0.0f);
}

// The speed counts the animated velocity; slower than the range reads t = 0, faster t = 1.
TEST(RotationModuleTest, RotationBySpeedMapsTheSpeedIntoItsRange)
{
    ParticleSystemMainSettings settings;
    ParticleSystemRuntimeState state;
    RotationBySpeedModule module;
    module.range = Vector2f(2.0f, 4.0f);
    SetRamp(module.curve, 10.0f);
    struct Case
    {
        float speed, animated, expected;
    };
    // With the range 2 to 4, speed 3 gives t = (3 - 2) / (4 - 2) = 0.5 and so 5. The third case
    // reaches the same 3 as 2 own plus 1 animated.
    for (const Case& c : {Case{1.0f, 0.0f, 0.0f}, Case{3.0f, 0.0f, 5.0f}, Case{2.0f, 1.0f, 5.0f}, Case{9.0f, 0.0f, 10.0f}})
    {
        ParticleSystemParticles particles;
        SpinningParticles(particles, 1, false);
        particles.SetVelocity(0, Vector3f(0.0f, c.speed, 0.0f));
        particles.animatedVelocity[1][0] = c.animated;
        module.UpdateRange(settings, state, particles, 0, 1, 0.0f);
        EXPECT_NEAR(particles.angularVelocity[2][0], c.expected, 1e-4f) << c.speed << "+" << c.animated;
    }
}

TEST_F(ParticleSystemTest, AnEmptySpeedRangeIsWidenedOnLoad)
{
    ParticleSystem& system = MakeSystem();
    // Equal ends would make the mapping divide by a zero width, so loading moves the upper end up
    // by 0.001 and keeps the lower one.
    ReadStoredFields(system, R"({"RotationBySpeedModule": {"enabled": true, "range": {"x": 2, "y": 2}}})");
    EXPECT_EQ(system.GetRotationBySpeedModule().range.x, 2.0f);
    EXPECT_FLOAT_EQ(system.GetRotationBySpeedModule().range.y, 2.001f);
    EXPECT_FALSE(system.CanSimulateProcedurally()) << "the speed is the particles' present state";
}

// The exact turn from birth against many small steps of the per-frame rule, in each curve mode.
TEST(RotationModuleTest, IntegrateFromBirthMatchesSmallSteps)
{
    ParticleSystemMainSettings settings;
    ParticleSystemRuntimeState state;
    enum Shape { kConstant, kRamp, kTwoCurves };
    for (const Shape shape : {kConstant, kRamp, kTwoCurves})
    {
        RotationModule module;
        if (shape == kRamp)
            SetRamp(module.curve, 3.0f);
        else if (shape == kTwoCurves)
            SetTwoCurves(module.curve, 3.0f);
        ParticleSystemParticles exact, stepped;
        SpinningParticles(exact, 3, false);
        // Ages are percentages of the lifetime, as lifetimeProgress stores them: 70 of a 2 s
        // lifetime is 1.4 s. For the ramp that makes a turn of 3 × 0.7² / 2 × 2 = 1.47, up to
        // sign.
        const float lifetimes[3] = {2.0f, 4.0f, 0.5f}, ages[3] = {70.0f, 100.0f, 35.0f};
        for (size_t i = 0; i < 3; ++i)
        {
            exact.inverseStartLifetime[i] = 1.0f / lifetimes[i];
            exact.lifetimeProgress[i] = ages[i];
        }
        module.IntegrateFromBirth(state, exact, 0.5f);

        constexpr int kSteps = 10000;
        for (size_t i = 0; i < 3; ++i)
        {
            SpinningParticles(stepped, 1, false);
            // At a randomize value of 0.5 the sign, and the blend of the two curves, depend on the
            // seed, so the stepped particle must carry the seed of the one it is compared with.
            stepped.randomSeed[0] = exact.randomSeed[i];
            const float dt = lifetimes[i] * ages[i] * 0.01f / kSteps;
            double turned = 0.0;
            for (int k = 0; k < kSteps; ++k)
            {
                // Sampling in the middle of each step keeps the summed error far below the
                // tolerance of one in a thousand.
                stepped.lifetimeProgress[0] = ages[i] * (k + 0.5f) / kSteps;
                stepped.angularVelocity[2][0] = 0.0f;
                module.UpdateRange(settings, state, stepped, 0, 1, 0.5f);
                turned += stepped.angularVelocity[2][0] * dt;
            }
            EXPECT_NEAR(exact.rotation[2][i], turned, std::abs(turned) * 1e-3) << shape << " " << i;
            // The tolerance above scales with the turn, so this makes sure the comparison was made
            // on a real rotation and not on two zeros.
            EXPECT_NE(turned, 0.0) << shape << " " << i;
        }
    }
}
