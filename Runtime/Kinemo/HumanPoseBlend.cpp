/*
 * Mixes humanoid poses in two ways. A weighted sum starts with HumanPoseAccumulateBegin, takes one
 * HumanPoseAddWeighted per input and ends with HumanPoseAccumulateFinish; until then its rotations
 * are raw sums, not usable quaternions. The layer functions instead change a finished pose in
 * place, replacing or adding the parts a mask selects. Both ways share one walk over the pose,
 * which leaves unselected parts untouched, unlike the masked copy, which resets them.
 */
#include "Runtime/Kinemo/HumanPoseBlend.h"

#include <algorithm>

#include "Runtime/Kinemo/KinemoMath.h"

namespace kinemo::human
{
namespace
{
using math::float3;
using math::float4;
using math::xform;

// Applies the transform op to the root and each goal, the float op to each muscle and finger
// muscle, and the vector op to each translation degree, of the parts the mask selects.
template<class XformOp, class FloatOp, class VectorOp>
void ForEachSelected(HumanPose& out, const HumanPose& in, const HumanPoseMask& mask, XformOp xformOp, FloatOp floatOp, VectorOp vectorOp)
{
    if (mask.Test(kMaskRootBit))
        xformOp(out.m_RootX, in.m_RootX);
    for (uint32_t g = 0; g < kGoalCount; ++g)
        if (mask.Test(kMaskFirstGoalBit + g))
            xformOp(out.m_GoalArray[g].m_X, in.m_GoalArray[g].m_X);
    for (uint32_t i = 0; i < kHumanDoFCount; ++i)
        if (mask.Test(kMaskFirstMuscleBit + i))
            floatOp(out.m_DoFArray[i], in.m_DoFArray[i]);
    for (size_t i = 0; i < kHandDoFCount; ++i)
    {
        if (mask.Test(kMaskLeftHandBit))
            floatOp(out.m_LeftHandPose.m_DoFArray[i], in.m_LeftHandPose.m_DoFArray[i]);
        if (mask.Test(kMaskRightHandBit))
            floatOp(out.m_RightHandPose.m_DoFArray[i], in.m_RightHandPose.m_DoFArray[i]);
    }
    for (uint32_t i = 0; i < kHumanTDoFCount; ++i)
        if (mask.Test(kMaskFirstTDoFBit + i))
            vectorOp(out.m_TDoFArray[i], in.m_TDoFArray[i]);
}

// A quaternion and its negative are the same rotation, but summed with opposite signs they would
// cancel. Flipping q to the reference's side prevents that.
float4 HemisphereAligned(const float4& reference, const float4& q)
{
    return math::ToFloat4(math::AlignHemisphere(math::Load(reference), math::Load(q)));
}

float4 AddScaled(const float4& a, const float4& b, float w)
{
    return float4(a.x + w * b.x, a.y + w * b.y, a.z + w * b.z, a.w + w * b.w);
}

// op is a plain function pointer, so the lambdas passed in cannot capture; value carries what they
// need.
void ForEachRotation(HumanPose& pose, void (*op)(xform&, float), float value)
{
    op(pose.m_RootX, value);
    for (HumanGoal& goal : pose.m_GoalArray)
        op(goal.m_X, value);
}
}

void HumanPoseAccumulateBegin(HumanPose& pose)
{
    HumanPoseReset(pose);
    // Rotations must start at zero, because an identity left in place would count as an extra
    // input of weight 1.
    ForEachRotation(pose, [](xform& x, float) { x.q = float4(0.0f, 0.0f, 0.0f, 0.0f); }, 0.0f);
}

void HumanPoseAddWeighted(HumanPose& accumulator, const HumanPose& input, float w)
{
    ForEachSelected(
        accumulator, input, FullHumanPoseMask(),
        [w](xform& sum, const xform& x) {
            // Scale is not summed, so the accumulator keeps the unit scale from the reset. Muscles
            // of 0.4 at weight 0.25 and 0.8 at weight 0.75 add up to 0.7.
            sum.t = math::Add(sum.t, math::Scale(x.t, w));
            sum.q = AddScaled(sum.q, HemisphereAligned(sum.q, x.q), w);
        },
        [w](float& sum, float x) { sum += w * x; },
        [w](float3& sum, const float3& x) { sum = math::Add(sum, math::Scale(x, w)); });
}

void HumanPoseAccumulateFinish(HumanPose& pose, float weightSum)
{
    // Muscles and translations are not divided by the weight sum. With a sum of 0.6, a muscle at
    // 0.5 ends at 0.3, as if the default pose filled the other 0.4, and the rotations get that 0.4
    // as identity. With a sum of 0 they become identity, so a zero quaternion is not normalized.
    const float missing = std::min(std::max(1.0f - weightSum, 0.0f), 1.0f);
    ForEachRotation(pose, [](xform& x, float identityWeight) { x.q = math::Normalize(AddScaled(x.q, math::IdentityQuaternion(), identityWeight)); }, missing);
}

void HumanPoseBlendOverride(HumanPose& out, const HumanPose& layer, const HumanPoseMask& mask, float w)
{
    // Written as a negation so that a NaN weight also leaves the pose alone.
    if (!(w > 0.0f))
        return;
    // Full weight copies exactly, without the rounding of a blend, and weights above 1 count as 1.
    if (w >= 1.0f)
    {
        ForEachSelected(
            out, layer, mask, [](xform& o, const xform& x) { o = x; }, [](float& o, float x) { o = x; }, [](float3& o, const float3& x) { o = x; });
        return;
    }
    ForEachSelected(
        out, layer, mask,
        [w](xform& o, const xform& x) {
            // Unlike the weighted sum, this also blends scale. A muscle at 0.2 under a layer value
            // of 0.6 with w 0.25 becomes 0.3.
            o.t = math::Lerp(o.t, x.t, w);
            const float4 aligned = HemisphereAligned(o.q, x.q);
            o.q = math::Normalize(float4(o.q.x + w * (aligned.x - o.q.x), o.q.y + w * (aligned.y - o.q.y), o.q.z + w * (aligned.z - o.q.z),
                                         o.q.w + w * (aligned.w - o.q.w)));
            o.s = math::Lerp(o.s, x.s, w);
        },
        [w](float& o, float x) { o = math::Lerp(o, x, w); }, [w](float3& o, const float3& x) { o = math::Lerp(o, x, w); });
}

void HumanPoseBlendAdditive(HumanPose& out, const HumanPose& layer, const HumanPoseMask& mask, float w)
{
    if (!(w > 0.0f))
        return;
    ForEachSelected(
        out, layer, mask,
        [w](xform& o, const xform& x) {
            // The translation must come first, since it uses the rotation from before the layer.
            // The offset follows the pose's own axes and scale: 1 along x with w 0.5 and scale 2
            // moves it by 1 along its own x. Here w has no upper limit, and the pose's scale stays
            // unchanged.
            o.t = math::Add(o.t, math::Rotate(o.q, math::Scale(math::Scale(x.t, w), o.s)));
            o.q = math::Multiply(o.q, math::WeightRotation(x.q, w));
        },
        [w](float& o, float x) { o += w * x; }, [w](float3& o, const float3& x) { o = math::Add(o, math::Scale(x, w)); });
}

HumanPoseMask HumanLayerMask(const HumanPoseMask& mask, const Human& human)
{
    // Bits are only ever cleared. The hand bits cover finger muscles alone, so the hand goals
    // remain selected for an avatar without fingers.
    HumanPoseMask layer = mask;
    if (!human.m_HasLeftHand)
        layer.Set(kMaskLeftHandBit, false);
    if (!human.m_HasRightHand)
        layer.Set(kMaskRightHandBit, false);
    return layer;
}
}
