/*
 * Moves twist between the upper and lower arm of a three-node chain and checks that the lower arm
 * keeps its orientation relative to the shoulder. ArmChain sets up the skeleton, the human's bone
 * indices and the starting rotations. The solves rewrite local rotations and use the global pose
 * as working space, which leaves its node 0 at identity.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "KinemoTestSupport.h"
#include "Runtime/Kinemo/KinemoMath.h"
#include "Runtime/Kinemo/LimbTwist.h"

using namespace kinemo;

namespace
{
// Shoulder (node 0), upper arm (1) and lower arm (2) with joint frames on both arm nodes; the
// upper arm is twisted and swung, the lower arm bent.
struct ArmChain
{
    // Declared first, so it exists before the blocks below are made and is destroyed after the
    // destructor has given them back, when it checks that none is left.
    kinemotest::RecordingAllocator allocator;
    skeleton::Skeleton* nodes = skeleton::CreateSkeleton(3, 2, allocator);
    skeleton::SkeletonPose* local = skeleton::CreateSkeletonPose(*nodes, allocator);
    skeleton::SkeletonPose* global = skeleton::CreateSkeletonPose(*nodes, allocator);
    human::Human human;

    ArmChain()
    {
        // Each pair is the parent's index, then the index of the joint frame. Node 0 gets no
        // frame.
        nodes->m_Node[1] = {0, 0};
        nodes->m_Node[2] = {1, 1};
        human.m_Skeleton = nodes;
        human.m_HumanBoneIndex[human::kLeftUpperArm] = 1;
        human.m_HumanBoneIndex[human::kLeftLowerArm] = 2;
        local->m_X[1].q = math::Normalize(math::float4(0.4f, 0.1f, 0.2f, 0.9f));
        // The zero x leaves no twist about the bone, which the first end twist case relies on; the
        // later cases put 0.3 there.
        local->m_X[2].q = math::Normalize(math::float4(0.0f, 0.1f, 0.5f, 0.85f));
        // Deliberately not identity, so the tests can tell that a solve reset this node.
        global->m_X[0].q = math::Normalize(math::float4(0.3f, 0.3f, 0.0f, 0.9f));
    }
    ~ArmChain()
    {
        skeleton::DestroySkeletonPose(global, allocator);
        skeleton::DestroySkeletonPose(local, allocator);
        skeleton::DestroySkeleton(nodes, allocator);
    }
    // The lower arm's orientation relative to the shoulder.
    math::float4 LowerArmInShoulder() const { return math::Normalize(math::Multiply(local->m_X[1].q, local->m_X[2].q)); }
};

float SameRotation(const math::float4& a, const math::float4& b)
{
    // The dot product of two unit quaternions is the cosine of half the angle between them, and
    // its absolute value treats q and -q as equal. 1 means the same rotation.
    return std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
}
}

TEST(LimbTwist, SegmentTwistKeepsTheChildOrientationForEveryFactor)
{
    for (const float factor : {0.0f, 0.5f, 1.0f})
    {
        SCOPED_TRACE(factor);
        ArmChain arm;
        const math::float4 upperBefore = arm.local->m_X[1].q, lowerBefore = arm.LowerArmInShoulder();
        human::SolveSegmentTwist(arm.human, *arm.local, *arm.global, human::kLeftUpperArm, human::kLeftLowerArm, factor);
        EXPECT_NEAR(SameRotation(arm.LowerArmInShoulder(), lowerBefore), 1.0f, 1e-5f);
        EXPECT_EQ(arm.global->m_X[0].q, math::IdentityQuaternion());
        const math::float3 axisBefore = math::Rotate(upperBefore, math::float3(1, 0, 0));
        // A twist about x leaves the x axis where it was, so a dot product of 1 shows that the
        // upper arm's swing is untouched.
        const math::float3 axisAfter = math::Rotate(arm.local->m_X[1].q, math::float3(1, 0, 0));
        EXPECT_NEAR(axisBefore.x * axisAfter.x + axisBefore.y * axisAfter.y + axisBefore.z * axisAfter.z, 1.0f, 1e-4f);
        // Factor 1 keeps the whole twist. Smaller factors must turn the upper arm by more than
        // about 1.6°, the angle at which the cosine of the half angle is 0.9999.
        if (factor == 1.0f)
            EXPECT_NEAR(SameRotation(arm.local->m_X[1].q, upperBefore), 1.0f, 1e-5f);
        else
            EXPECT_LT(SameRotation(arm.local->m_X[1].q, upperBefore), 0.9999f);
    }
}

TEST(LimbTwist, EndTwistMovesTheChildsTwistOntoTheSegment)
{
    {
        SCOPED_TRACE("no twist on the child: nothing to do");
        ArmChain arm;
        const math::float4 upper = arm.local->m_X[1].q, lower = arm.local->m_X[2].q;
        human::SolveEndTwist(arm.human, *arm.local, *arm.global, human::kLeftUpperArm, human::kLeftLowerArm, 1, 0.05f);
        // Compared exactly: without twist the rotations may not even pick up rounding from being
        // taken apart and rebuilt.
        EXPECT_EQ(arm.local->m_X[1].q, upper);
        EXPECT_EQ(arm.local->m_X[2].q, lower);
        EXPECT_EQ(arm.global->m_X[0].q, math::IdentityQuaternion());
    }
    for (const int iterations : {1, 3})
    {
        SCOPED_TRACE(iterations);
        ArmChain arm;
        arm.local->m_X[2].q = math::Normalize(math::float4(0.3f, 0.1f, 0.4f, 0.85f));
        const math::float4 lowerBefore = arm.LowerArmInShoulder();
        human::SolveEndTwist(arm.human, *arm.local, *arm.global, human::kLeftUpperArm, human::kLeftLowerArm, iterations, 0.05f);
        // What the child loses the segment must gain, so the product of both rotations stays the
        // same for any number of iterations.
        EXPECT_NEAR(SameRotation(arm.LowerArmInShoulder(), lowerBefore), 1.0f, 1e-5f);
        EXPECT_EQ(arm.global->m_X[0].q, math::IdentityQuaternion());
    }
}
