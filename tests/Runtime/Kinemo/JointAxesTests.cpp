/*
 * Converts joint rotations to per-axis values and back, and checks limits, wrapping, signs and the
 * different joint frame types. OneJoint holds a single-node skeleton for the scalar functions: a
 * test sets up its frame, then passes a rotation or values through the node's pose. The last test
 * runs a longer chain through the batch functions and requires the scalar results. Other tests
 * cover bone axis alignment, the fast trigonometric forms against the standard library, and the
 * human name and index tables.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "KinemoTestSupport.h"
#include "Runtime/Animator/AvatarFixture.h"
#include "Runtime/Kinemo/HumanDescription.h"
#include "Runtime/Kinemo/JointAxes.h"
#include "Runtime/Kinemo/KinemoFastMath.h"

using namespace kinemo;

namespace
{
constexpr float kPi = 3.14159265f;

// One node with one joint frame of the given type and limits.
struct OneJoint
{
    memory::ChainedAllocator arena;
    // Members are initialized in the order they are declared: the skeleton needs the arena and the
    // id, and the pose needs the skeleton. Reordering them would read uninitialized members.
    const uint32_t id = 1;
    skeleton::Skeleton* skeleton = avatarfixture::MakeChain(arena, &id, 1);
    skeleton::SkeletonPose* pose = skeleton::CreateSkeletonPose(*skeleton, arena);

    // The default limits are inverted, with the minimum above the maximum. Such a range leaves
    // values unscaled, as raw angles.
    OneJoint(uint32_t type, math::float3 minimum = math::float3(1, 1, 1), math::float3 maximum = math::float3(-1, -1, -1))
    {
        skeleton->m_AxesArray[0].m_Type = type;
        skeleton->m_AxesArray[0].m_Limit.m_Min = minimum;
        skeleton->m_AxesArray[0].m_Limit.m_Max = maximum;
    }
    skeleton::Axes& Axes() { return skeleton->m_AxesArray[0]; }
    // Overwrites the node's rotation before converting, so a result does not depend on earlier
    // calls.
    math::float3 ToAxes(const math::float4& q)
    {
        pose->m_X[0].q = q;
        return skeleton::RotationToAxes(*skeleton, *pose, 0);
    }
    math::float4 ToRotation(const math::float3& values)
    {
        skeleton::AxesToRotation(*skeleton, *pose, values, 0);
        return pose->m_X[0].q;
    }
};

// A quaternion stores the sine and cosine of half the angle, so AboutX(π/2) has x = w = sin(π/4).
math::float4 AboutX(float angle)
{
    return math::float4(std::sin(angle * 0.5f), 0, 0, std::cos(angle * 0.5f));
}

TEST(JointAxes, EdgeCases)
{
    const math::float3 halfPi(kPi / 2, kPi / 2, kPi / 2);
    {
        OneJoint joint(3);
        kinemotest::ExpectNear(joint.ToAxes(math::float4(0, 0, 0, 1)), math::float3());
        // Type 3 passes raw Euler angles both ways.
        const math::float3 angles = joint.ToAxes(AboutX(0.5f));
        // The tolerance equals the error bound that FastFormsStayNearLibm sets for FastAtan2.
        EXPECT_NEAR(angles.x, 0.5f, 0.006f);
        const math::float4 back = joint.ToRotation(math::float3(0.5f, 0, 0));
        EXPECT_NEAR(back.x, std::sin(0.25f), 1e-3f);
    }
    {
        OneJoint joint(1, math::float3(-kPi / 2, -kPi / 2, -kPi / 2), halfPi);
        // With limits of ±π/2, a rotation of π/2 is exactly the upper limit and maps to 1.
        EXPECT_NEAR(joint.ToAxes(AboutX(kPi / 2)).x, 1.0f, 1e-5f);
        // ±1 is the limit on either side.
        EXPECT_NEAR(std::fabs(joint.ToRotation(math::float3(-1, 0, 0)).x), std::sin(kPi / 4), 1e-3f);
        // Angles past ±π wrap before the tangent is taken.
        const math::float4 wrapped = joint.ToRotation(math::float3(2.5f, 0, 0)); // 1.25π wraps to -0.75π
        // x / w is the tangent of half the angle and does not change when the quaternion's sign
        // flips. For -0.75π it is tan(-0.375π), about -2.41.
        EXPECT_NEAR(wrapped.x / wrapped.w, std::tan(-0.375f * kPi), 2e-2f);
        // A rotation with w = 0 gives finite values.
        const math::float3 half = joint.ToAxes(math::float4(1, 0, 0, 0));
        // This is a half turn around x, where dividing by w would mean dividing by zero.
        EXPECT_TRUE(std::isfinite(half.x) && std::isfinite(half.y) && std::isfinite(half.z));
    }
    {
        // A zero limit side turns angles and values on that side into 0.
        OneJoint joint(1, math::float3(0, -1, -1), halfPi);
        // The x minimum is 0, so dividing the angle -0.5 by its limit would give infinity. The
        // result has to be exactly 0, and in the other direction -0.7 has to give no rotation.
        EXPECT_EQ(joint.ToAxes(AboutX(-0.5f)).x, 0.0f);
        kinemotest::ExpectNear(joint.ToRotation(math::float3(-0.7f, 0, 0)), math::float4(0, 0, 0, 1));
    }
}

TEST(JointAxes, RoundTripsInsideTheLimits)
{
    for (uint32_t type : {1u, 2u, 3u, 7u})
    {
        SCOPED_TRACE(type);
        // Type 3 values are raw angles: its limits stay the defaults that pass them unscaled.
        OneJoint joint = type == 3 ? OneJoint(type) : OneJoint(type, math::float3(-1.2f, -0.9f, -1.0f), math::float3(1.1f, 0.8f, 1.3f));
        // Rotations before and after the joint and a negative y sign make sure the two directions
        // undo each other in the right order; with identity frames a swapped product would pass
        // unnoticed.
        joint.Axes().m_PreQ = math::Normalize(math::float4(0.1f, 0.2f, 0, 1));
        joint.Axes().m_PostQ = math::Normalize(math::float4(0, -0.1f, 0.3f, 1));
        joint.Axes().m_Sgn = math::float3(1, -1, 1);
        // The steps are summed in float, so rounding decides whether the last value near 0.9 is
        // still visited. All values stay inside ±1, away from the limits.
        for (float x = -0.9f; x <= 0.9f; x += 0.3f)
            for (float y = -0.9f; y <= 0.9f; y += 0.3f)
                for (float z = -0.9f; z <= 0.9f; z += 0.3f)
                {
                    const math::float4 q = joint.ToRotation(math::float3(x, y, z));
                    // Rotations are compared, not the values, because different values can
                    // describe the same rotation.
                    const math::float4 again = joint.ToRotation(joint.ToAxes(q));
                    const float dot = std::fabs(q.x * again.x + q.y * again.y + q.z * again.z + q.w * again.w);
                    // Rounding can push the dot product just above 1, where acos returns NaN,
                    // hence the clamp. Near 1 acos is coarse: one float step below it already
                    // reads as about 0.0007 radians, well under the bound of 0.01.
                    EXPECT_LT(2.0f * std::acos(std::min(dot, 1.0f)), 0.01f) << x << " " << y << " " << z;
                }
    }
}

TEST(JointAxes, AlignBoneAxisMatchesTheBoneAxes)
{
    OneJoint joint(1);
    joint.Axes().m_PostQ = math::Normalize(math::float4(0, 0, 0.4f, 1));
    const math::float4 p = math::Normalize(math::float4(0.3f, -0.2f, 0.5f, 0.8f));
    math::float4 q = math::Normalize(math::float4(-0.4f, 0.6f, 0.1f, 0.5f));
    // Changes q in place so that its bone axis points along p's. The check looks at that axis
    // alone and says nothing about the twist around it.
    skeleton::AlignBoneAxis(*joint.skeleton, p, q, 0);
    const auto boneAxis = [&](const math::float4& r) {
        return math::Rotate(math::Multiply(r, joint.Axes().m_PostQ), math::float3(1, 0, 0));
    };
    kinemotest::ExpectNear(boneAxis(q), boneAxis(p), "bone axis");
    // Without a joint frame the bone runs along the node's own x.
    joint.skeleton->m_Node[0].m_AxesId = -1;
    math::float4 bare = math::Normalize(math::float4(-0.4f, 0.6f, 0.1f, 0.5f));
    skeleton::AlignBoneAxis(*joint.skeleton, p, bare, 0);
    kinemotest::ExpectNear(math::Rotate(bare, math::float3(1, 0, 0)), math::Rotate(p, math::float3(1, 0, 0)), "bare bone axis");
}

TEST(JointAxes, FastFormsStayNearLibm)
{
    float atanError = 0, asinError = 0, sinError = 0;
    // a runs from -20 to 20, a little over three turns each way, so sine and cosine are tested
    // well outside one period. Together with b it covers all four quadrants of atan2, both axes
    // and the point (0, 0).
    for (int i = -2000; i <= 2000; ++i)
    {
        const float a = float(i) * 0.01f;
        for (int j = -20; j <= 20; ++j)
        {
            const float b = float(j) * 0.37f;
            atanError = std::max(atanError, std::fabs(math::FastAtan2(a, b) - std::atan2(a, b)));
        }
        // Reaches -1 and 1 exactly, the ends of asin's domain, where its slope is infinite and
        // approximations are hardest to keep close.
        const float s = float(i) / 2000.0f;
        asinError = std::max(asinError, std::fabs(math::FastAsin(s) - std::asin(s)));
        sinError = std::max({sinError, std::fabs(math::FastSin(a) - std::sin(a)), std::fabs(math::FastCos(a) - std::cos(a))});
    }
    EXPECT_LT(atanError, 0.006f);
    EXPECT_LT(asinError, 0.0011f);
    EXPECT_LT(sinError, 0.0004f);
}

TEST(HumanDescription, NamesAndTables)
{
    EXPECT_STREQ(human::BoneName(human::kJaw), "Jaw");
    EXPECT_STREQ(human::MuscleName(51), "Right Hand In-Out");
    EXPECT_STREQ(human::FingerMuscleName(1), "Spread");
    EXPECT_STREQ(human::PhalangeName(2), "Distal");
    EXPECT_EQ(human::TDoFBoneIndex(6), int32_t(human::kRightShoulder));
    EXPECT_EQ(human::TDoFBoneIndex(7), -1);
    // -1 becomes the largest uint32_t, so a missing index passed on unchecked also falls outside
    // the table and gives -1 again.
    EXPECT_EQ(human::TDoFBoneIndex(uint32_t(-1)), -1);
    EXPECT_EQ(human::TDoFParentBoneIndex(1), int32_t(human::kSpine));
    EXPECT_EQ(human::MuscleFromBoneAxis(human::kLeftUpperLeg, 0), 20);
    EXPECT_EQ(human::MuscleFromBoneAxis(human::kHips, 1), -1);
    // Compared exactly, so the digits matter: a recomputed square root of one half could differ in
    // the last bit.
    EXPECT_EQ(human::GoalAxisRotation(2), math::float4(0.70710701f, 0, 0.70710701f, 0));
    EXPECT_EQ(human::GoalAxisRotation(0), math::float4(0.5f, -0.5f, 0.5f, 0.5f));
}
}

TEST(JointAxes, FourAtATimeGivesTheOneJointResults)
{
    // Frames of every type, negative signs, zero and wrong-sign limits, a node without a frame (its
    // group falls back) and a tail shorter than four.
    constexpr uint32_t kNodes = 15;
    kinemotest::RecordingAllocator allocator;
    skeleton::Skeleton* nodes = skeleton::CreateSkeleton(kNodes, kNodes, allocator);
    skeleton::SkeletonPose* batch = skeleton::CreateSkeletonPose(*nodes, allocator);
    skeleton::SkeletonPose* single = skeleton::CreateSkeletonPose(*nodes, allocator);
    const uint32_t types[] = {1, 2, 3, 0, 7};
    int32_t order[kNodes];
    for (uint32_t i = 0; i < kNodes; ++i)
    {
        // Each node is the child of the one before it. In the reversed order below, node 9 falls
        // into the second group of four, nodes 10 to 7, and nodes 2 to 0 form the tail.
        nodes->m_Node[i] = {int32_t(i) - 1, i == 9 ? -1 : int32_t(i)};
        skeleton::Axes& axes = nodes->m_AxesArray[i];
        const float k = float(i + 1);
        axes.m_Type = types[i % 5];
        axes.m_PreQ = math::Normalize(math::float4(0.1f * k, -0.05f, 0.2f, 1.0f));
        axes.m_PostQ = math::Normalize(math::float4(-0.1f, 0.03f * k, 0.1f, 1.0f));
        axes.m_Sgn = math::float3(i % 2 ? -1.0f : 1.0f, 1.0f, i % 3 ? 1.0f : -1.0f);
        // Nodes 4 and 5 get a zero limit on one side, nodes 6 and 7 a limit with the wrong sign.
        // Nodes 4 to 6 share a group of four, so these special cases have to be handled per joint
        // within a batch.
        axes.m_Limit.m_Min = math::float3(-0.5f - 0.1f * k, i == 4 ? 0.0f : -1.2f, i == 6 ? 0.4f : -0.8f);
        axes.m_Limit.m_Max = math::float3(0.6f + 0.05f * k, i == 5 ? 0.0f : 1.1f, i == 7 ? -0.3f : 0.9f);
        // Both poses start from the same rotations, so any later difference comes from the batch
        // code.
        batch->m_X[i].q = single->m_X[i].q = math::Normalize(math::float4(0.3f * std::sin(k), 0.2f * std::cos(k), -0.25f, 0.9f));
        // Running backwards shows that values[i] belongs to node order[i] and not to node i.
        order[i] = int32_t(kNodes - 1 - i);
    }
    math::float3 values[kNodes];
    skeleton::RotationsToAxes(*nodes, *batch, order, kNodes, values);
    for (uint32_t i = 0; i < kNodes; ++i)
    {
        SCOPED_TRACE(order[i]);
        const math::float3 expected = skeleton::RotationToAxes(*nodes, *single, order[i]);
        EXPECT_NEAR(values[i].x, expected.x, 1e-6f);
        EXPECT_NEAR(values[i].y, expected.y, 1e-6f);
        EXPECT_NEAR(values[i].z, expected.z, 1e-6f);
        // Past the wrap too.
        values[i] = math::float3(values[i].x * 3.0f, values[i].y - 0.5f, values[i].z + 0.25f);
        // Writes only node order[i] of the single pose, so the following iterations still read
        // their original rotations. The batch call after the loop gets the same changed values.
        skeleton::AxesToRotation(*nodes, *single, values[i], order[i]);
    }
    skeleton::AxesToRotations(*nodes, *batch, values, order, kNodes);
    for (uint32_t i = 0; i < kNodes; ++i)
        kinemotest::ExpectNear(batch->m_X[i].q, single->m_X[i].q, "rotation");
    // These objects come from a plain allocator and not from an arena, so each is released by
    // hand, with the allocator that created it and the poses before their skeleton.
    skeleton::DestroySkeletonPose(single, allocator);
    skeleton::DestroySkeletonPose(batch, allocator);
    skeleton::DestroySkeleton(nodes, allocator);
}
