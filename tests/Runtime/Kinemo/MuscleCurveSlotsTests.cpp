/*
 * Looks up curve slots by the hash of their names and builds transforms and human poses from the
 * curves that a clip assigns to those slots. The clips come from MakeDenseMuscleClip, where curve
 * i belongs to the i-th listed slot. Values are therefore found in two steps, from slot to curve
 * index to value, and a slot without a curve takes a default.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "MuscleClipFixtures.h"
#include "Runtime/Kinemo/MuscleCurveSlots.h"
#include "Runtime/Kinemo/NameHash.h"

using namespace kinemo;

namespace
{
TEST(MuscleCurveSlots, SlotsByName)
{
    // Motion takes slots 0 to 6 and the root 7 to 13, each as translation then rotation, so the
    // root's y is 7 + 1.
    EXPECT_EQ(FindMuscleCurveSlot(NameHash("RootT.y")), 8);
    EXPECT_EQ(FindMuscleCurveSlot(NameHash("LeftFootT.x")), 14);
    EXPECT_EQ(FindMuscleCurveSlot(NameHash("Spine Front-Back")), kFirstMuscleSlot);
    EXPECT_EQ(FindMuscleCurveSlot(NameHash("not a curve")), -1);
}

TEST(MuscleCurveSlots, TransformsFromSlots)
{
    memory::ChainedAllocator arena;
    // Motion: rotation w alone; root: rotation x and w both 0.6.
    ClipMuscleConstant& clip = *kinemotest::MakeDenseMuscleClip(arena, {6, 10, 13}, {{1.0f, 0.6f, 0.6f}, {1.0f, 0.6f, 0.6f}});
    ClipSampleCache* cache = CreateClipSampleCache(*clip.m_Clip, 3, arena);
    EXPECT_EQ(SampleMotionX(clip, *cache, 0.5f), math::xform());
    // Rotation (0.6, 0, 0, 0.6) is not of unit length; sampling has to normalise it to √0.5 each.
    const math::xform root = SampleRootX(clip, *cache, 0.5f);
    kinemotest::ExpectNear(root.q, math::float4(std::sqrt(0.5f), 0, 0, std::sqrt(0.5f)));
    EXPECT_EQ(root.s, math::float3(1, 1, 1));

    // Without root curves: the identity.
    ClipMuscleConstant& noRoot = *kinemotest::MakeDenseMuscleClip(arena, {0}, {{2.0f}, {3.0f}});
    ClipSampleCache* noRootCache = CreateClipSampleCache(*noRoot.m_Clip, 1, arena);
    // Absent curves must not yield an all-zero quaternion, which is no rotation.
    EXPECT_EQ(SampleRootX(noRoot, *noRootCache, 0.0f), math::xform());
    // The stop value comes from the last row, here 3 in slot 0, the motion's x.
    EXPECT_EQ(MotionXFromDeltaStop(noRoot).t, math::float3(3, 0, 0));
    EXPECT_FALSE(HasRootCurves(noRoot));
    EXPECT_TRUE(HasMotionCurves(noRoot));
}

TEST(MuscleCurveSlots, PosesFromCurveValues)
{
    memory::ChainedAllocator arena;
    // Curves for the root's y, muscle 3, the right hand's finger muscle 19 and degree 6's z.
    ClipMuscleConstant& clip = *kinemotest::MakeDenseMuscleClip(
        arena, {8, kFirstMuscleSlot + 3, kFirstRightFingerSlot + 19, kFirstTDoFSlot + 20}, {{1, 2, 3, 4}, {5, 6, 7, 8}});
    human::HumanPose pose;
    pose.m_DoFArray[4] = 9.0f; // a slot without a curve: overwritten with 0
    // No curve drives goal weights, so this must survive the fill.
    pose.m_GoalArray[0].m_WeightT = 0.5f;
    const float values[4] = {10, 20, 30, 40};
    HumanPoseFromCurveValues(clip, values, 4, pose);
    // Values are indexed by curve, not by slot: curve 0 belongs to slot 8 and brings the 10.
    EXPECT_EQ(pose.m_RootX.t, math::float3(0, 10, 0));
    EXPECT_EQ(pose.m_DoFArray[3], 20.0f);
    EXPECT_EQ(pose.m_DoFArray[4], 0.0f);
    EXPECT_EQ(pose.m_RightHandPose.m_DoFArray[19], 30.0f);
    // Three slots a degree: 20 = 6 × 3 + 2, the z of degree 6.
    EXPECT_EQ(pose.m_TDoFArray[6], math::float3(0, 0, 40));
    EXPECT_EQ(pose.m_GoalArray[0].m_WeightT, 0.5f);
    // Fewer values than curves: the missing ones read as absent.
    HumanPoseFromCurveValues(clip, values, 2, pose);
    EXPECT_EQ(pose.m_RightHandPose.m_DoFArray[19], 0.0f);

    // Reads the first row kept in the deltas, 1 for the root's y and 4 for degree 6's z.
    HumanPoseFromDeltaStart(clip, pose);
    EXPECT_EQ(pose.m_RootX.t, math::float3(0, 1, 0));
    EXPECT_EQ(pose.m_TDoFArray[6], math::float3(0, 0, 4));
}
}
