/*
 * Checks three groups of pose operations: copying under a mask, arithmetic whose output is also an
 * input, and left-right mirroring. Each test builds its inputs with DistinctPose, whose seed
 * decides the values, so a field taken from the wrong place or left behind shows up as a mismatch.
 * Exact comparisons are used where a value is copied, negated or reset. ExpectPosesNear, with a
 * tolerance, is used where rotations have been multiplied and rounding is expected.
 */
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "KinemoTestSupport.h"
#include "Runtime/Kinemo/HumanPose.h"
#include "Runtime/Kinemo/KinemoMath.h"

using namespace kinemo;
using human::HumanPose;
using human::HumanPoseMask;

namespace
{
// Every transform, muscle and degree of a pose set to distinct values (unit scales).
HumanPose DistinctPose(uint32_t seed)
{
    // A fixed seed makes each run repeat the same values. The order in which the arguments of one
    // constructor call draw from the generator is unspecified in C++, so tests should compare
    // against the source pose and not against literal numbers.
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    const auto randomXform = [&] {
        math::xform x;
        x.t = math::float3(value(random), value(random), value(random));
        x.q = math::Normalize(math::float4(value(random), value(random), value(random), value(random)));
        return x;
    };
    HumanPose pose;
    pose.m_RootX = randomXform();
    for (human::HumanGoal& goal : pose.m_GoalArray)
    {
        goal.m_X = randomXform();
        // Differs from the default weight of 0, so MaskedCopies can tell whether a copy brought
        // the weight along.
        goal.m_WeightT = 0.5f;
    }
    for (float& muscle : pose.m_DoFArray)
        muscle = value(random);
    for (size_t i = 0; i < human::kHandDoFCount; ++i)
    {
        pose.m_LeftHandPose.m_DoFArray[i] = value(random);
        pose.m_RightHandPose.m_DoFArray[i] = value(random);
    }
    for (math::float3& degree : pose.m_TDoFArray)
        degree = math::float3(value(random), value(random), value(random));
    return pose;
}

void ExpectSameRotation(const math::float4& a, const math::float4& b, float tolerance)
{
    // q and -q are the same rotation, hence the absolute value of the dot product. The tolerance
    // applies to the cosine of half the angle between them, so it is looser than it looks: 1e-5
    // still admits about 0.009 radians, half a degree.
    EXPECT_NEAR(std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w), 1.0f, tolerance);
}

// Goal weights and scales are not compared here; a test that depends on them has to check them
// itself.
void ExpectPosesNear(const HumanPose& a, const HumanPose& b, float tolerance)
{
    const auto expectXform = [&](const math::xform& x, const math::xform& y) {
        EXPECT_NEAR(x.t.x, y.t.x, tolerance);
        EXPECT_NEAR(x.t.y, y.t.y, tolerance);
        EXPECT_NEAR(x.t.z, y.t.z, tolerance);
        ExpectSameRotation(x.q, y.q, tolerance);
    };
    expectXform(a.m_RootX, b.m_RootX);
    for (size_t g = 0; g < human::kGoalCount; ++g)
        expectXform(a.m_GoalArray[g].m_X, b.m_GoalArray[g].m_X);
    for (size_t i = 0; i < human::kHumanDoFCount; ++i)
        EXPECT_NEAR(a.m_DoFArray[i], b.m_DoFArray[i], tolerance) << i;
    for (size_t i = 0; i < human::kHandDoFCount; ++i)
    {
        EXPECT_NEAR(a.m_LeftHandPose.m_DoFArray[i], b.m_LeftHandPose.m_DoFArray[i], tolerance);
        EXPECT_NEAR(a.m_RightHandPose.m_DoFArray[i], b.m_RightHandPose.m_DoFArray[i], tolerance);
    }
    for (size_t i = 0; i < human::kHumanTDoFCount; ++i)
        EXPECT_NEAR(a.m_TDoFArray[i].x, b.m_TDoFArray[i].x, tolerance);
}

TEST(HumanPose, MaskedCopies)
{
    const HumanPose source = DistinctPose(1);
    HumanPose full;
    human::HumanPoseCopyMasked(full, source, human::FullHumanPoseMask());
    EXPECT_EQ(full.m_RootX, source.m_RootX);
    EXPECT_EQ(full.m_GoalArray[3].m_X, source.m_GoalArray[3].m_X);
    // The goal's transform is copied but its weight is not: the source holds 0.5 and the
    // destination stays at 0.
    EXPECT_EQ(full.m_GoalArray[3].m_WeightT, 0.0f);
    EXPECT_EQ(full.m_DoFArray[51], source.m_DoFArray[51]);

    // Starts from other nonzero values, so the checks below prove that parts outside the mask are
    // reset to their defaults and do not keep what the destination held.
    HumanPose rootOnly = DistinctPose(2);
    HumanPoseMask mask;
    mask.Set(human::kMaskRootBit);
    human::HumanPoseCopyMasked(rootOnly, source, mask);
    EXPECT_EQ(rootOnly.m_RootX, source.m_RootX);
    EXPECT_EQ(rootOnly.m_GoalArray[0].m_X, math::xform());
    EXPECT_EQ(rootOnly.m_DoFArray[0], 0.0f);
    EXPECT_EQ(rootOnly.m_RightHandPose.m_DoFArray[19], 0.0f);
    EXPECT_EQ(rootOnly.m_TDoFArray[6], math::float3());

    // word2 = 3 with one muscle bit of word0 clear takes the per-part path.
    HumanPoseMask almost = human::FullHumanPoseMask();
    almost.Set(human::kMaskFirstMuscleBit + 4, false);
    HumanPose partial;
    human::HumanPoseCopyMasked(partial, source, almost);
    EXPECT_EQ(partial.m_DoFArray[4], 0.0f);
    EXPECT_EQ(partial.m_DoFArray[5], source.m_DoFArray[5]);
    EXPECT_TRUE(human::MaskHasLeftFootGoal(almost));
}

TEST(HumanPose, ArithmeticWithAliasedOutputs)
{
    const HumanPose p = DistinctPose(3), q = DistinctPose(4);
    HumanPose self = p;
    // Both inputs and the output are one object, so a field written too early would spoil a later
    // read. The scale comes out as 1 and the rotation as the identity, because the difference of
    // two equal transforms is the neutral transform, not zeros.
    human::HumanPoseSub(self, self, self);
    EXPECT_EQ(self.m_RootX.s, math::float3(1, 1, 1));
    kinemotest::ExpectNear(self.m_RootX.t, math::float3());
    ExpectSameRotation(self.m_GoalArray[2].m_X.q, math::float4(0, 0, 0, 1), 1e-6f);
    EXPECT_EQ(self.m_DoFArray[7], 0.0f);
    EXPECT_EQ(self.m_TDoFArray[2], math::float3());

    // Add after sub restores p (q's scales are 1), with out aliasing a and then b.
    HumanPose difference = p;
    human::HumanPoseSub(difference, difference, q);
    HumanPose restored = difference;
    human::HumanPoseAdd(restored, q, restored);
    ExpectPosesNear(restored, p, 1e-5f);

    HumanPose none;
    human::HumanPoseWeight(none, p, 0.0f);
    EXPECT_EQ(none.m_RootX.t, math::float3());
    // Weight 0 must give the identity rotation; scaling the quaternion's components by 0 would
    // leave no valid rotation.
    ExpectSameRotation(none.m_GoalArray[1].m_X.q, math::float4(0, 0, 0, 1), 1e-6f);
    EXPECT_EQ(none.m_DoFArray[3], 0.0f);
}

TEST(HumanPose, MirrorTwiceRestores)
{
    const HumanPose p = DistinctPose(5);
    HumanPose mirrored = p;
    human::HumanPoseMirror(mirrored);
    // Left and right exchanged: goal 0 is the mirrored goal 1, the left leg the right one.
    EXPECT_EQ(mirrored.m_DoFArray[18], p.m_DoFArray[26]);
    // Muscle 1 has no partner on the other side and changes sign, while the leg muscles 18 and 26
    // trade places with their signs kept.
    EXPECT_EQ(mirrored.m_DoFArray[1], -p.m_DoFArray[1]);
    EXPECT_EQ(mirrored.m_GoalArray[0].m_X.t.x, -p.m_GoalArray[1].m_X.t.x);
    EXPECT_EQ(mirrored.m_TDoFArray[3].x, -p.m_TDoFArray[4].x);
    EXPECT_EQ(mirrored.m_LeftHandPose.m_DoFArray[0], p.m_RightHandPose.m_DoFArray[0]);
    EXPECT_EQ(mirrored.m_GoalArray[0].m_WeightT, p.m_GoalArray[0].m_WeightT);
    // Mirroring is its own inverse, so a wrong pair or a sign applied on one side only would
    // remain visible after the second pass.
    human::HumanPoseMirror(mirrored);
    ExpectPosesNear(mirrored, p, 1e-5f);
}
}
