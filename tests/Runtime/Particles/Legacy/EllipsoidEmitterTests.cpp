/*
 * Spawns particles from ellipsoid emitters and checks where they appear, how they move and how
 * many random numbers they use. Emission rates are chosen with equal minimum and maximum, so one
 * UpdateParticles call yields a known number of particles to inspect. Positions are judged against
 * the ellipsoid's axes, and tangential velocities against the direction of the offset from the
 * centre. The draw count is part of the contract because the emitters share one generator.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "LegacyParticleTestSupport.h"
#include "Runtime/Core/Math/Quaternionf.h"

using EllipsoidEmitterTest = LegacyParticleTest;

TEST_F(EllipsoidEmitterTest, EachParticleDrawsElevenFloatsOrTwelveWithARandomRotation)
{
    for (const bool rndRotation : {false, true})
    {
        // The generator outlives an emitter, so it is reset for each pass. Otherwise the second
        // pass would not start from the state that XorShift128(3) reproduces.
        ResetEllipsoidEmitterRandom();
        EllipsoidParticleEmitter& emitter = MakeEmitter();
        emitter.oneShot = true;
        emitter.minEmission = emitter.maxEmission = 3.0f;
        emitter.rndRotation = rndRotation;
        Activate(emitter);
        emitter.UpdateParticles(0.02f);
        ASSERT_EQ(emitter.GetParticles().size(), 3u);
        XorShift128 expected(3);
        for (int i = 0; i < 3 * (rndRotation ? 12 : 11); ++i)
            expected.Get();
        // Three particles use 33 draws, or 36 with a random rotation. The next value on both sides
        // matches only if the emitter drew exactly that many.
        EXPECT_EQ(GetEllipsoidEmitterRandom().Get(), expected.Get()) << rndRotation;
    }
}

TEST_F(EllipsoidEmitterTest, TheInnerRangeChoosesBetweenSurfaceAndVolume)
{
    const Vector3f axes(1.0f, 2.0f, 3.0f);
    for (const float range : {1.0f, 0.0f})
    {
        EllipsoidParticleEmitter& emitter = MakeEmitter();
        emitter.useWorldSpace = false;
        emitter.ellipsoid = axes;
        emitter.minEmitterRange = range;
        // 10000 particles per second over 0.02 s gives the 200 samples checked below.
        emitter.minEmission = emitter.maxEmission = 10000.0f;
        Activate(emitter);
        emitter.UpdateParticles(0.02f);
        ASSERT_EQ(emitter.GetParticles().size(), 200u);
        float smallest = 2.0f, largest = 0.0f;
        for (const LegacyParticle& particle : emitter.GetParticles())
        {
            const Vector3f p = particle.position;
            // Dividing each coordinate by its own axis maps the ellipsoid to a unit sphere. The
            // point (0, 2, 0) has radius 1 here, so the surface is at 1 whatever the axes are.
            const float radius = std::sqrt((p.x / axes.x) * (p.x / axes.x) + (p.y / axes.y) * (p.y / axes.y) + (p.z / axes.z) * (p.z / axes.z));
            smallest = std::min(smallest, radius);
            largest = std::max(largest, radius);
        }
        if (range == 1.0f)
        {
            EXPECT_NEAR(smallest, 1.0f, 1e-5f);
            EXPECT_NEAR(largest, 1.0f, 1e-5f);
        }
        else
        {
            EXPECT_LT(smallest, 0.5f) << "the volume is filled";
            EXPECT_LE(largest, 1.0f + 1e-5f);
        }
    }
}

TEST_F(EllipsoidEmitterTest, AZeroEllipsoidGivesZeroOffsetsAndNoTangentialVelocity)
{
    EllipsoidParticleEmitter& emitter = MakeEmitter();
    // The ellipsoid keeps its default, so the offsets have no direction from which to build a
    // tangent. The exact comparisons with zero would fail if a division by a zero length let NaN
    // into the velocity.
    emitter.tangentVelocity = Vector3f(1.0f, 1.0f, 1.0f);
    emitter.minEmission = emitter.maxEmission = 500.0f;
    Activate(emitter);
    emitter.UpdateParticles(0.02f);
    ASSERT_EQ(emitter.GetParticles().size(), 10u);
    for (const LegacyParticle& particle : emitter.GetParticles())
    {
        EXPECT_EQ(particle.position, Vector3f());
        EXPECT_EQ(particle.velocity, Vector3f());
        EXPECT_EQ(particle.color, ColorRGBA32(255, 255, 255, 255));
    }
}

// Spawned on the x axis (an ellipsoid flat in y and z), tangential x speed 1 pushes along -z times
// the offset's sign, turned by the emitter's rotation; spawned on the y axis it pushes nothing.
TEST_F(EllipsoidEmitterTest, TheFirstTangentialDirectionCirclesTheYAxis)
{
    struct Case
    {
        Vector3f ellipsoid;
        // Whether the emitter is given the quarter turn about y before it is activated.
        bool turned;
    };
    const Quaternionf quarterTurnAboutY(0.0f, std::sqrt(0.5f), 0.0f, std::sqrt(0.5f));
    for (const Case& c : {Case{{1, 0, 0}, false}, Case{{1, 0, 0}, true}, Case{{0, 1, 0}, false}})
    {
        EllipsoidParticleEmitter& emitter = MakeEmitter();
        emitter.ellipsoid = c.ellipsoid;
        // A range of 1 puts the unscaled points on the sphere's surface. Flattening then leaves
        // offsets of varying length along one axis, yet the expected speed stays 1, so the tangent
        // must not scale with the offset.
        emitter.minEmitterRange = 1.0f;
        emitter.tangentVelocity = Vector3f(1.0f, 0.0f, 0.0f);
        emitter.minEmission = emitter.maxEmission = 500.0f;
        if (c.turned)
            TransformOf(emitter).SetWorldRotation(quarterTurnAboutY);
        Activate(emitter);
        emitter.UpdateParticles(0.02f);
        for (const LegacyParticle& particle : emitter.GetParticles())
        {
            const Vector3f& p = particle.position;
            Vector3f expected;
            // The turn carries x onto -z. An offset of (1, 0, 0) lands at (0, 0, -1) and its push
            // (0, 0, -1) becomes (-1, 0, 0), hence a negative x for a negative z. The y axis case
            // enters neither branch and keeps a zero expectation.
            if (c.ellipsoid.x != 0.0f && !c.turned)
                expected = Vector3f(0.0f, 0.0f, p.x > 0.0f ? -1.0f : 1.0f);
            else if (c.turned)
                expected = Vector3f(p.z > 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f); // R (0, 0, -1) with the offset at R (x, 0, 0)
            EXPECT_NEAR(particle.velocity.x, expected.x, 1e-5f);
            EXPECT_NEAR(particle.velocity.y, expected.y, 1e-5f);
            EXPECT_NEAR(particle.velocity.z, expected.z, 1e-5f);
        }
    }
}
