/*
 * Implements copying, resetting, arithmetic and mirroring on humanoid poses. Add, subtract and
 * weight share one element-wise walk and differ only in the operations they hand to it, while both
 * resets are masked copies of a pose onto itself. Transforms are composed or taken relative to
 * each other where muscles are simply added or subtracted, so operand order matters for the root
 * and goals. Mirroring depends on the fixed numbering of muscles, goals and translation degrees.
 */
#include "Runtime/Kinemo/HumanPose.h"

#include <algorithm>
#include <utility>

#include "Runtime/Kinemo/KinemoMath.h"

namespace kinemo::human
{
namespace
{
using math::float3;
using math::float4;
using math::xform;

// a relative to b with unit scale; the translation is not divided by b's scale.
xform Difference(const xform& a, const xform& b)
{
    return math::RelativeUnitScale(b, a);
}

// Applies op to the root, the goal transforms, and element by element to the muscles, finger
// muscles and translation degrees of the three poses (out may alias a or b).
template<class XformOp, class FloatOp, class VectorOp>
void Combine(HumanPose& out, const HumanPose& a, const HumanPose& b, XformOp xformOp, FloatOp floatOp, VectorOp vectorOp)
{
    // Each element is read and written before the next and depends on no other, which is what lets
    // out alias an input.
    out.m_RootX = xformOp(a.m_RootX, b.m_RootX);
    for (size_t g = 0; g < kGoalCount; ++g)
        out.m_GoalArray[g].m_X = xformOp(a.m_GoalArray[g].m_X, b.m_GoalArray[g].m_X);
    for (size_t i = 0; i < kHumanDoFCount; ++i)
        out.m_DoFArray[i] = floatOp(a.m_DoFArray[i], b.m_DoFArray[i]);
    for (size_t i = 0; i < kHandDoFCount; ++i)
    {
        out.m_LeftHandPose.m_DoFArray[i] = floatOp(a.m_LeftHandPose.m_DoFArray[i], b.m_LeftHandPose.m_DoFArray[i]);
        out.m_RightHandPose.m_DoFArray[i] = floatOp(a.m_RightHandPose.m_DoFArray[i], b.m_RightHandPose.m_DoFArray[i]);
    }
    for (size_t i = 0; i < kHumanTDoFCount; ++i)
        out.m_TDoFArray[i] = vectorOp(a.m_TDoFArray[i], b.m_TDoFArray[i]);
}

constexpr float kMirrorSigns[18] = {1, -1, -1, 1, -1, -1, 1, -1, -1, 1, -1, -1, 1, -1, 1, -1, 1, -1};
}

xform MirroredXform(const xform& x)
{
    // Starting from a copy keeps the scale as it was.
    xform out = x;
    out.t = float3(-x.t.x, x.t.y, x.t.z);
    out.q = float4(x.q.x, -x.q.y, -x.q.z, x.q.w);
    return out;
}

xform MirroredGoalXform(const xform& x, uint32_t goal)
{
    xform out = MirroredXform(x);
    // Goals 0 and 1 are the feet, 2 and 3 the hands. A quaternion with w 0 is half a turn, and
    // multiplying it on the right applies it in the goal's own frame. Mirroring twice gives the
    // first rotation back, apart from rounding.
    const float4 turn = goal < 2 ? float4(0, 1, 0, 0) : float4(0, 0, 1, 0);
    out.q = math::Normalize(math::Multiply(out.q, turn));
    return out;
}

void HumanPoseReset(HumanPose& pose)
{
    // Weights, hints, look-at and grab values are not cleared by this; they keep whatever the pose
    // held.
    HumanPoseResetMasked(pose, HumanPoseMask());
}

void HumanPoseCopy(HumanPose& destination, const HumanPose& source, bool musclesOnly)
{
    // Despite the flag's name, finger muscles and translation degrees are copied in both cases;
    // only the root and goals are left out.
    if (!musclesOnly)
    {
        destination.m_RootX = source.m_RootX;
        for (size_t g = 0; g < kGoalCount; ++g)
            destination.m_GoalArray[g].m_X = source.m_GoalArray[g].m_X;
    }
    std::copy_n(source.m_DoFArray, kHumanDoFCount, destination.m_DoFArray);
    std::copy_n(source.m_LeftHandPose.m_DoFArray, kHandDoFCount, destination.m_LeftHandPose.m_DoFArray);
    std::copy_n(source.m_RightHandPose.m_DoFArray, kHandDoFCount, destination.m_RightHandPose.m_DoFArray);
    std::copy_n(source.m_TDoFArray, kHumanTDoFCount, destination.m_TDoFArray);
}

void HumanPoseCopyMasked(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask)
{
    if (IsFullHumanPoseMask(mask))
    {
        HumanPoseCopy(destination, source, false);
        return;
    }
    destination.m_RootX = mask.Test(kMaskRootBit) ? source.m_RootX : xform();
    for (size_t g = 0; g < kGoalCount; ++g)
        destination.m_GoalArray[g].m_X = mask.Test(kMaskFirstGoalBit + uint32_t(g)) ? source.m_GoalArray[g].m_X : xform();
    // Muscle i sits at bit i + 1, after the root: muscle 36 is bit 37. The last translation degree
    // is bit 65, which is why a full mask has 3 in its third word.
    for (size_t i = 0; i < kHumanDoFCount; ++i)
        destination.m_DoFArray[i] = mask.Test(kMaskFirstMuscleBit + uint32_t(i)) ? source.m_DoFArray[i] : 0.0f;
    // One bit stands for all 20 finger muscles of a hand.
    const bool left = mask.Test(kMaskLeftHandBit), right = mask.Test(kMaskRightHandBit);
    for (size_t i = 0; i < kHandDoFCount; ++i)
    {
        destination.m_LeftHandPose.m_DoFArray[i] = left ? source.m_LeftHandPose.m_DoFArray[i] : 0.0f;
        destination.m_RightHandPose.m_DoFArray[i] = right ? source.m_RightHandPose.m_DoFArray[i] : 0.0f;
    }
    for (size_t i = 0; i < kHumanTDoFCount; ++i)
        destination.m_TDoFArray[i] = mask.Test(kMaskFirstTDoFBit + uint32_t(i)) ? source.m_TDoFArray[i] : float3();
}

void HumanPoseResetMasked(HumanPose& pose, const HumanPoseMask& mask)
{
    HumanPoseCopyMasked(pose, pose, mask);
}

void HumanPoseAdd(HumanPose& out, const HumanPose& a, const HumanPose& b)
{
    Combine(out, a, b, &math::Compose, [](float x, float y) { return x + y; }, &math::Add);
}

void HumanPoseSub(HumanPose& out, const HumanPose& a, const HumanPose& b)
{
    Combine(out, a, b, &Difference, [](float x, float y) { return x - y; }, &math::Subtract);
}

void HumanPoseWeight(HumanPose& out, const HumanPose& in, float w)
{
    const auto weightXform = [w](const xform& x, const xform&) {
        // The result starts as a default transform, so its scale is 1 whatever the input's was.
        // The walk needs two inputs, so the same pose is passed twice and the second is ignored.
        xform out;
        out.t = math::Scale(x.t, w);
        out.q = math::WeightRotation(x.q, w);
        return out;
    };
    Combine(out, in, in, weightXform, [w](float x, float) { return w * x; }, [w](const float3& v, const float3&) { return math::Scale(v, w); });
}

void HumanPoseMirror(HumanPose& pose)
{
    for (size_t i = 0; i < 18; ++i)
        pose.m_DoFArray[i] *= kMirrorSigns[i];
    // Limb muscles trade places without a sign change, since in and out are already measured
    // relative to each side. Left Arm Down-Up, 36, trades with 45.
    std::swap_ranges(pose.m_DoFArray + 34, pose.m_DoFArray + 43, pose.m_DoFArray + 43);
    std::swap_ranges(pose.m_DoFArray + 18, pose.m_DoFArray + 26, pose.m_DoFArray + 26);
    std::swap(pose.m_GoalArray[0].m_X, pose.m_GoalArray[1].m_X);
    std::swap(pose.m_GoalArray[2].m_X, pose.m_GoalArray[3].m_X);
    // Runs after the swaps above, so each goal already holds the other side's transform when it is
    // reflected.
    for (size_t g = 0; g < kGoalCount; ++g)
        pose.m_GoalArray[g].m_X = MirroredGoalXform(pose.m_GoalArray[g].m_X, uint32_t(g));
    pose.m_RootX = MirroredXform(pose.m_RootX);
    std::swap_ranges(pose.m_LeftHandPose.m_DoFArray, pose.m_LeftHandPose.m_DoFArray + kHandDoFCount, pose.m_RightHandPose.m_DoFArray);
    for (float3& degree : pose.m_TDoFArray)
        degree = float3(-degree.x, degree.y, degree.z);
    // The pairs are the upper legs and the shoulders; spine, chest and neck stay in place with x
    // negated.
    std::swap(pose.m_TDoFArray[3], pose.m_TDoFArray[4]);
    std::swap(pose.m_TDoFArray[5], pose.m_TDoFArray[6]);
}
}
