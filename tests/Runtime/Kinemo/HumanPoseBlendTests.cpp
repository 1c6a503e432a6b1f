/*
 * Exercises the three ways of combining human poses: the weighted sum, the override layer and the
 * additive layer. The sum runs as begin, one or more weighted adds, then finish with the total
 * weight, which decides how much identity rotation is filled in. The two layer functions change an
 * existing pose in place, limited by a mask and a weight. Inputs come from one helper whose scale
 * argument makes poses that differ in just a few values.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "Runtime/Kinemo/HumanPoseBlend.h"
#include "Runtime/Kinemo/KinemoMath.h"

using namespace kinemo;
using human::HumanPose;
using human::HumanPoseMask;

namespace
{
// A pose with a turned, moved root and left-hand goal, a few muscles, a finger and a degree set.
HumanPose BlendInputPose(float scale)
{
    // Scale affects only the root's x and muscle 0; the other values are the same in every pose
    // built here, which matters when a test has to tell two poses apart.
    HumanPose pose;
    pose.m_RootX.t = math::float3(1.0f * scale, 2.0f, -4.0f);
    pose.m_RootX.q = math::Normalize(math::float4(0.3f, -0.2f, 0.1f, 0.9f));
    pose.m_GoalArray[2].m_X.t = math::float3(0.5f, 1.5f, 0.25f);
    pose.m_GoalArray[2].m_X.q = math::Normalize(math::float4(-0.1f, 0.6f, 0.2f, 0.7f));
    pose.m_DoFArray[0] = 0.8f * scale;
    pose.m_DoFArray[51] = -0.4f;
    pose.m_LeftHandPose.m_DoFArray[3] = 0.6f;
    pose.m_RightHandPose.m_DoFArray[7] = -0.2f;
    pose.m_TDoFArray[1] = math::float3(0.1f, 0.2f, 0.3f);
    return pose;
}

void ExpectQuaternionNear(const math::float4& a, const math::float4& b, float tolerance = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
    EXPECT_NEAR(a.w, b.w, tolerance);
}

void ExpectFloat3Near(const math::float3& a, const math::float3& b, float tolerance = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

HumanPose Accumulated(const HumanPose& input, float weight, float weightSum)
{
    // The output starts with unrelated values, so anything HumanPoseAccumulateBegin failed to
    // clear would show up in the result.
    HumanPose out = BlendInputPose(3.0f);
    human::HumanPoseAccumulateBegin(out);
    human::HumanPoseAddWeighted(out, input, weight);
    human::HumanPoseAccumulateFinish(out, weightSum);
    return out;
}
}

TEST(HumanPoseBlend, OneInputOfWeightOneIsReproduced)
{
    const HumanPose input = BlendInputPose(1.0f);
    const HumanPose out = Accumulated(input, 1.0f, 1.0f);
    ExpectQuaternionNear(out.m_RootX.q, input.m_RootX.q);
    ExpectFloat3Near(out.m_RootX.t, input.m_RootX.t);
    ExpectQuaternionNear(out.m_GoalArray[2].m_X.q, input.m_GoalArray[2].m_X.q);
    // This goal was never turned in the input, and its summed rotation must come out as identity,
    // not zero.
    ExpectQuaternionNear(out.m_GoalArray[0].m_X.q, math::IdentityQuaternion());
    EXPECT_FLOAT_EQ(out.m_DoFArray[0], input.m_DoFArray[0]);
    EXPECT_FLOAT_EQ(out.m_LeftHandPose.m_DoFArray[3], 0.6f);
    ExpectFloat3Near(out.m_TDoFArray[1], input.m_TDoFArray[1]);
}

TEST(HumanPoseBlend, MissingWeightIsFilledWithTheIdentityRotation)
{
    const HumanPose input = BlendInputPose(1.0f);
    const math::float4 q = input.m_RootX.q;
    const struct
    {
        // The identity weight is 1 minus the sum, but not below 0: a sum of 0.25 leaves 0.75, 1.5
        // leaves 0, and 0 leaves 1.
        float weight, sum, identityWeight;
    } cases[] = {{0.25f, 0.25f, 0.75f}, {0.25f, 1.5f, 0.0f}, {0.25f, 0.0f, 1.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sum);
        const HumanPose out = Accumulated(input, c.weight, c.sum);
        // The identity quaternion is (0, 0, 0, 1), so its share is added to w alone before
        // normalizing.
        const math::float4 expected =
            math::Normalize(math::float4(c.weight * q.x, c.weight * q.y, c.weight * q.z, c.weight * q.w + c.identityWeight));
        ExpectQuaternionNear(out.m_RootX.q, expected);
        // Translations and muscles are not divided by the sum or filled up: a weight of 0.25
        // simply gives a quarter of the input.
        ExpectFloat3Near(out.m_RootX.t, math::Scale(input.m_RootX.t, c.weight));
        EXPECT_FLOAT_EQ(out.m_DoFArray[0], c.weight * input.m_DoFArray[0]);
    }
}

TEST(HumanPoseBlend, OppositeHemispheresSumAsOneRotation)
{
    HumanPose a = BlendInputPose(1.0f), b = a;
    // Negating all four components gives the same rotation. A plain sum of the two halves would
    // cancel to zero, so the second one has to be flipped into the first one's hemisphere.
    b.m_RootX.q = math::float4(-a.m_RootX.q.x, -a.m_RootX.q.y, -a.m_RootX.q.z, -a.m_RootX.q.w);
    HumanPose out;
    human::HumanPoseAccumulateBegin(out);
    human::HumanPoseAddWeighted(out, a, 0.5f);
    human::HumanPoseAddWeighted(out, b, 0.5f);
    human::HumanPoseAccumulateFinish(out, 1.0f);
    ExpectQuaternionNear(out.m_RootX.q, a.m_RootX.q);
}

TEST(HumanPoseBlend, OverrideTouchesOnlySelectedPartsAndOnlyForPositiveWeights)
{
    const HumanPose layer = BlendInputPose(1.0f);
    const HumanPose base = BlendInputPose(2.0f);
    HumanPoseMask mask;
    // Selects the root, muscle 0 and the left hand. Muscle 51 and the right hand stay outside the
    // mask and must keep their values.
    mask.Set(human::kMaskRootBit);
    mask.Set(human::kMaskFirstMuscleBit + 0);
    mask.Set(human::kMaskLeftHandBit);
    for (const float w : {0.0f, -1.0f})
    {
        HumanPose out = base;
        // The layer holds 0.8 here, so a write despite the zero or negative weight would be
        // noticed.
        out.m_DoFArray[0] = 0.0f;
        human::HumanPoseBlendOverride(out, layer, mask, w);
        EXPECT_EQ(out.m_DoFArray[0], 0.0f);
        EXPECT_EQ(out.m_RootX, base.m_RootX);
    }

    HumanPose full = base;
    // Base and layer agree on these three values, so they are changed first; otherwise an override
    // would look the same as no override.
    full.m_DoFArray[51] = 0.9f;
    full.m_LeftHandPose.m_DoFArray[3] = 0.0f;
    full.m_RightHandPose.m_DoFArray[7] = 0.0f;
    human::HumanPoseBlendOverride(full, layer, mask, 1.0f);
    EXPECT_EQ(full.m_RootX, layer.m_RootX);
    EXPECT_EQ(full.m_DoFArray[0], layer.m_DoFArray[0]);
    EXPECT_EQ(full.m_DoFArray[51], 0.9f);
    EXPECT_EQ(full.m_LeftHandPose.m_DoFArray[3], 0.6f);
    EXPECT_EQ(full.m_RightHandPose.m_DoFArray[7], 0.0f);

    HumanPose half = base;
    human::HumanPoseBlendOverride(half, layer, mask, 0.5f);
    // Halfway between 1.6 in the base and 0.8 in the layer is 1.2; likewise the root's x goes from
    // 2 to 1.5.
    EXPECT_FLOAT_EQ(half.m_DoFArray[0], 0.5f * (base.m_DoFArray[0] + layer.m_DoFArray[0]));
    ExpectFloat3Near(half.m_RootX.t, math::Lerp(base.m_RootX.t, layer.m_RootX.t, 0.5f));
}

TEST(HumanPoseBlend, AdditiveIdentityLayerChangesNothing)
{
    const HumanPose base = BlendInputPose(1.0f);
    // A weight of 2 is included because even an exaggerated identity must stay identity.
    for (const float w : {0.3f, 1.0f, 2.0f})
    {
        HumanPose out = base;
        human::HumanPoseBlendAdditive(out, HumanPose(), human::FullHumanPoseMask(), w);
        ExpectQuaternionNear(out.m_RootX.q, base.m_RootX.q);
        ExpectFloat3Near(out.m_RootX.t, base.m_RootX.t);
        EXPECT_FLOAT_EQ(out.m_DoFArray[0], base.m_DoFArray[0]);
    }
}

TEST(HumanPoseBlend, AdditiveLayerComposesAfterTheOutput)
{
    HumanPose out = BlendInputPose(1.0f);
    const math::xform before = out.m_RootX;
    HumanPose layer;
    layer.m_RootX.t = math::float3(0.0f, 0.0f, 2.0f);
    // The scale of 5 must have no effect, because the additive root changes only position and
    // rotation.
    layer.m_RootX.s = math::float3(5.0f, 5.0f, 5.0f);
    // The mask selects the root alone, so this muscle must not reach the output.
    layer.m_DoFArray[4] = 0.5f;
    HumanPoseMask mask;
    mask.Set(human::kMaskRootBit);
    human::HumanPoseBlendAdditive(out, layer, mask, 0.5f);
    // Half of the layer's 2 m is 1 m along z, turned by the root's existing rotation before it is
    // added: the layer moves in the output's own frame.
    ExpectFloat3Near(out.m_RootX.t, math::Add(before.t, math::Rotate(before.q, math::float3(0.0f, 0.0f, 1.0f))));
    EXPECT_EQ(out.m_RootX.s, before.s);
    EXPECT_EQ(out.m_DoFArray[4], 0.0f);
}

TEST(HumanPoseBlend, LayerMasksSkipTheFingersOfHandsTheAvatarLacks)
{
    human::Human avatar;
    // Only the right hand is switched on, so the full mask has to lose its left-hand bit and keep
    // the right one.
    avatar.m_HasRightHand = true;
    const HumanPoseMask mask = human::HumanLayerMask(human::FullHumanPoseMask(), avatar);
    EXPECT_FALSE(mask.Test(human::kMaskLeftHandBit));
    EXPECT_TRUE(mask.Test(human::kMaskRightHandBit));
    HumanPose out, layer;
    layer.m_LeftHandPose.m_DoFArray[3] = 0.5f;
    layer.m_RightHandPose.m_DoFArray[3] = 0.5f;
    // Both hands of the layer have a finger set, so the mask alone decides which one arrives.
    human::HumanPoseBlendOverride(out, layer, mask, 1.0f);
    EXPECT_EQ(out.m_LeftHandPose.m_DoFArray[3], 0.0f);
    EXPECT_EQ(out.m_RightHandPose.m_DoFArray[3], 0.5f);
}
