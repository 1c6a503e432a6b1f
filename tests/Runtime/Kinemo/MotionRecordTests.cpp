/*
 * Mixes motion records in two ways, by weighted accumulation and by blending toward a source, and
 * converts between velocities and the transform covered in one time step. An accumulation runs in
 * a fixed order: reset, one call per source, then a normalise call with the total weight. Source
 * supplies a record whose fields differ from the identity, so a field that is skipped or scaled
 * wrongly shows up.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "KinemoTestSupport.h"
#include "Runtime/Kinemo/KinemoMath.h"
#include "Runtime/Kinemo/MotionRecord.h"

using namespace kinemo;

namespace
{
// A quaternion holds the half angle: sin 45° and cos 45° are both √0.5.
const math::float4 kQuarterTurnY(0, std::sqrt(0.5f), 0, std::sqrt(0.5f));

MotionRecord Source()
{
    MotionRecord motion;
    // Gives the fields not set below defined values.
    SetMotionRecordIdentity(motion);
    motion.velocity = math::float4(2, 0, 0, 0);
    motion.gravityWeight = 0.8f;
    motion.motionX.t = math::float3(4, 0, 0);
    motion.motionX.q = kQuarterTurnY;
    motion.motionX.s = math::float3(2, 2, 2);
    motion.planarWeight = 1.0f;
    motion.leftFootSpeedT = 3.0f;
    return motion;
}

TEST(MotionRecord, AccumulateAndFinish)
{
    const MotionRecord source = Source();
    MotionRecord sum;
    ResetMotionAccumulator(sum);
    // The first flag asks for root motion, the second marks a human, whose mask then decides about
    // the root.
    AccumulateMotionRecord(sum, source, true, false, human::HumanPoseMask(), 0.5f);
    NormalizeMotionAccumulator(sum, true, false, human::HumanPoseMask(), 0.5f);
    // Half of the turn: halfway between identity and the source.
    kinemotest::ExpectNear(sum.motionX.q, math::Normalize(math::float4(0, 0.5f * std::sqrt(0.5f), 0, 0.5f * std::sqrt(0.5f) + 0.5f)));
    // Translation and velocity keep the weight, 4 × 0.5 = 2 and 2 × 0.5 = 1, while gravityWeight
    // comes out at the source's full 0.8.
    EXPECT_EQ(sum.motionX.t, math::float3(2, 0, 0));
    kinemotest::ExpectNear(sum.gravityWeight, 0.8f);
    EXPECT_EQ(sum.velocity.x, 1.0f);

    // q and -q with equal weights give q.
    MotionRecord negated = source;
    // The same rotation with its sign flipped. A plain sum would cancel to zero and leave nothing
    // to normalise.
    negated.motionX.q = math::float4(0, -kQuarterTurnY.y, 0, -kQuarterTurnY.w);
    ResetMotionAccumulator(sum);
    AccumulateMotionRecord(sum, source, true, false, human::HumanPoseMask(), 0.5f);
    AccumulateMotionRecord(sum, negated, true, false, human::HumanPoseMask(), 0.5f);
    NormalizeMotionAccumulator(sum, true, false, human::HumanPoseMask(), 1.0f);
    kinemotest::ExpectNear(sum.motionX.q, kQuarterTurnY);

    // Finishing with no weight: identity rotations, weights as accumulated.
    ResetMotionAccumulator(sum);
    // A total weight of 0 must not lead to a division by it.
    NormalizeMotionAccumulator(sum, true, true, human::FullHumanPoseMask(), 0.0f);
    EXPECT_EQ(sum.motionX.q, math::float4(0, 0, 0, 1));
    EXPECT_EQ(sum.targetX.q, math::float4(0, 0, 0, 1));
    EXPECT_EQ(sum.gravityWeight, 0.0f);
    EXPECT_EQ(sum.planarWeight, 0.0f);
}

TEST(MotionRecord, BlendMovesTowardTheSource)
{
    const MotionRecord source = Source();
    MotionRecord whole;
    SetMotionRecordIdentity(whole);
    BlendMotionRecord(whole, source, true, false, human::HumanPoseMask(), 1.0f);
    EXPECT_EQ(whole.motionX.s, math::float3(2, 2, 2));
    EXPECT_EQ(whole.motionX.q, kQuarterTurnY);

    MotionRecord quarter;
    SetMotionRecordIdentity(quarter);
    // A quarter of the way from the identity: translation 4 × 0.25 = 1, scale 1 + (2 - 1) × 0.25 =
    // 1.25, velocity 2 × 0.25 = 0.5.
    BlendMotionRecord(quarter, source, true, true, human::FullHumanPoseMask(), 0.25f);
    EXPECT_EQ(quarter.motionX.t, math::float3(1, 0, 0));
    EXPECT_EQ(quarter.motionX.s, math::float3(1.25f, 1.25f, 1.25f));
    EXPECT_FLOAT_EQ(quarter.velocity.x, 0.5f);
    EXPECT_FLOAT_EQ(quarter.planarWeight, 0.25f);
    // Taken over whole at any such weight; blended it would be 0.75.
    EXPECT_EQ(quarter.leftFootSpeedT, 3.0f);

    // A human with the root bit clear leaves the velocities alone unless root motion is asked for.
    MotionRecord untouched;
    SetMotionRecordIdentity(untouched);
    BlendMotionRecord(untouched, source, false, true, human::HumanPoseMask(), 0.5f);
    EXPECT_EQ(untouched.velocity.x, 0.0f);
    EXPECT_EQ(untouched.motionX.t, math::float3());
    // The planar weight does not depend on the root bit and still blends, 1 × 0.5.
    EXPECT_FLOAT_EQ(untouched.planarWeight, 0.5f);
}

TEST(MotionRecord, VelocitiesAndDeltas)
{
    MotionRecord motion;
    motion.deltaTime = 1.0f;
    // π radians a second for one second is a half turn, so y is 1 and w is 0.
    motion.angularVelocity = math::float4(0, 3.14159265f, 0, 0);
    const math::xform halfTurn = DeltaFromVelocities(motion);
    EXPECT_NEAR(halfTurn.q.y, 1.0f, 1e-3f);
    EXPECT_NEAR(halfTurn.q.w, 0.0f, 1e-3f);

    motion.deltaTime = 0.5f;
    VelocitiesFromDelta(motion, math::xform());
    EXPECT_EQ(motion.angularVelocity, math::float4());
    math::xform quarter;
    quarter.q = kQuarterTurnY;
    VelocitiesFromDelta(motion, quarter);
    // A quarter turn in half a second: (π / 2) / 0.5 = π radians a second.
    EXPECT_NEAR(motion.angularVelocity.y, 3.14159265f, 5e-3f);

    // With no time passed the velocities become zero rather than infinite, though the delta both
    // moves and turns.
    motion.deltaTime = 0.0f;
    quarter.t = math::float3(1, 1, 1);
    VelocitiesFromDelta(motion, quarter);
    EXPECT_EQ(motion.velocity, math::float4());
    EXPECT_EQ(motion.angularVelocity, math::float4());

    // A turn of nearly half a circle: the vector part of the normalised rotation may round past 1.
    motion.deltaTime = 1.0f;
    math::xform nearlyHalf;
    // This w leaves the turn about 0.0017 short of π, so the expected speed is about 3.14.
    nearlyHalf.q = math::float4(0, 1.0f, 0, 0.00087f);
    VelocitiesFromDelta(motion, nearlyHalf);
    EXPECT_TRUE(std::isfinite(motion.angularVelocity.y));
    EXPECT_NEAR(motion.angularVelocity.y, 3.14f, 0.01f);
}
}
