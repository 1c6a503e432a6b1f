/*
 * Moves roll between neighbouring limb bones by changing local rotations, while the lower bone
 * keeps its orientation relative to the upper bone's parent. Both solvers save the upper bone's
 * local rotation and the lower bone's chain rotation, change the upper bone, then let TwistSegment
 * point it along its old bone axis and give the lower bone the remainder. SolveSegmentTwist leaves
 * a share of the roll on the upper bone; SolveEndTwist draws roll up from the lower one. The
 * global pose they receive is overwritten as work space, so the goal and limb functions hand them
 * a scratch pose.
 */
#include "Runtime/Kinemo/LimbTwist.h"

#include <cmath>

#include "Runtime/Kinemo/HumanDescription.h"
#include "Runtime/Kinemo/JointAxes.h"
#include "Runtime/Kinemo/KinemoMath.h"

namespace kinemo::human
{
namespace
{
using math::float3;
using math::float4;

struct TwistSegment
{
    const skeleton::Skeleton& nodes;
    int32_t a, b;

    // Constructing a segment already writes to the global pose, so it has to come before the first
    // SkeletonPoseComputeGlobalQ. Both bones must be mapped, since their indices go straight into
    // the node array.
    TwistSegment(const Human& human, skeleton::SkeletonPose& global, HumanBone boneA, HumanBone boneB)
        : nodes(*human.m_Skeleton), a(human.m_HumanBoneIndex[boneA]), b(human.m_HumanBoneIndex[boneB])
    {
        // The chain's global rotations become relative to A's parent.
        const int32_t parentA = nodes.m_Node[a].m_ParentId;
        // With an identity parent, A's chain rotation equals its local one, so SolveEndTwist can
        // apply a chain-space correction directly to A's local rotation. A root bone has no parent
        // entry to write.
        if (parentA >= 0)
            global.m_X[parentA].q = math::IdentityQuaternion();
    }

    // A turned back onto its bone axis before, then B given back its global rotation.
    void RestoreChild(skeleton::SkeletonPose& local, skeleton::SkeletonPose& global, const float4& before, const float4& childGlobal) const
    {
        // A needs its final rotation before the chain down to B is recomputed, because B's new
        // local rotation is derived from its parent's entry and the saved childGlobal.
        skeleton::AlignBoneAxis(nodes, before, local.m_X[a].q, a);
        skeleton::SkeletonPoseComputeGlobalQ(nodes, local, global, b, a);
        global.m_X[b].q = childGlobal;
        skeleton::SkeletonPoseComputeLocalQ(nodes, global, local, b, b);
    }
};

// Has static lifetime because AxesOrDefault hands out references to it.
const skeleton::Axes kDefaultAxes;

const skeleton::Axes& AxesOrDefault(const skeleton::Skeleton& nodes, int32_t node)
{
    const skeleton::Axes* axes = skeleton::FindNodeAxes(nodes, node);
    return axes == nullptr ? kDefaultAxes : *axes;
}

// The local rotation at which all three axis values of the frame are 0.
float4 ZeroAxesRotation(const skeleton::Axes& axes)
{
    // InJointFrame of this value is conj(PreQ) · PreQ · conj(PostQ) · PostQ, the identity.
    return math::Normalize(math::Multiply(axes.m_PreQ, math::Conjugate(axes.m_PostQ)));
}

// Inverse of the PreQ · q · conj(PostQ) composition with which SolveEndTwist writes B's swing
// back.
float4 InJointFrame(const skeleton::Axes& axes, const float4& q)
{
    return math::Normalize(math::Multiply(math::Multiply(math::Conjugate(axes.m_PreQ), q), axes.m_PostQ));
}

// Both ends of a segment must pass this, so a skeleton lacking a bone skips just the segments that
// touch it.
bool IsMapped(const Human& human, HumanBone bone)
{
    const int32_t node = human.m_HumanBoneIndex[bone];
    return node >= 0 && uint32_t(node) < human.m_Skeleton->m_NodeCount;
}
}

void SolveSegmentTwist(const Human& human, skeleton::SkeletonPose& local, skeleton::SkeletonPose& global, HumanBone a, HumanBone b,
                       float factor)
{
    const TwistSegment segment(human, global, a, b);
    skeleton::SkeletonPoseComputeGlobalQ(segment.nodes, local, global, segment.b, segment.a);
    // Both are copies taken before any change; RestoreChild needs the old values after the pose
    // entries have been overwritten.
    const float4 before = local.m_X[segment.a].q, childGlobal = global.m_X[segment.b].q;
    float3 values = skeleton::RotationToAxes(segment.nodes, local, segment.a);
    // Only x is twist; y and z keep the swing. With factor 0.25 a twist value of 0.8 becomes 0.2
    // on A, and B takes up the difference.
    values.x *= factor;
    skeleton::AxesToRotation(segment.nodes, local, values, segment.a);
    segment.RestoreChild(local, global, before, childGlobal);
}

void SolveEndTwist(const Human& human, skeleton::SkeletonPose& local, skeleton::SkeletonPose& global, HumanBone a, HumanBone b,
                   int32_t iterations, float thresholdDegrees)
{
    const TwistSegment segment(human, global, a, b);
    skeleton::SkeletonPoseComputeGlobalQ(segment.nodes, local, global, segment.b, segment.a);
    const float4 before = local.m_X[segment.a].q, childGlobal = global.m_X[segment.b].q;
    const skeleton::Axes &axesA = AxesOrDefault(segment.nodes, segment.a), &axesB = AxesOrDefault(segment.nodes, segment.b);
    float previous = 360.0f;
    for (int32_t i = 0; i < iterations; ++i)
    {
        const float3 t = skeleton::TangentVector(InJointFrame(axesB, local.m_X[segment.b].q));
        // t.x is the tangent of half the twist angle: 1 gives 2 · 45 = 90 degrees. The absolute
        // value makes both twist directions count alike.
        const float angle = std::fabs(2.0f * std::atan(t.x)) * 57.29578f;
        // The growth test starts at the third pass, so the angle measured right after the
        // zero-axis reset is not compared with the starting one. Leaving here keeps the previous
        // pass's result; on the first pass the local pose is still untouched.
        if (angle < thresholdDegrees || (i >= 2 && angle > previous))
            return;
        int32_t start = segment.b;
        if (i == 0)
        {
            local.m_X[segment.a].q = ZeroAxesRotation(axesA);
            local.m_X[segment.b].q = ZeroAxesRotation(axesB);
            // A changed as well, so the chain has to be recomputed from A; later passes change
            // only B before that point.
            start = segment.a;
        }
        else
        {
            // B keeps its swing without the twist.
            const float d = 1.0f + t.x * t.x;
            // Multiplying t by the inverse twist (-x, 0, 0, 1) cancels the x part: t = (1, 1, 0)
            // gives d = 2 and the swing (0, 0.5, 0.5, 1) before normalising.
            const float4 swing = math::Normalize(float4(0.0f, (t.y - t.x * t.z) / d, (t.z + t.x * t.y) / d, 1.0f));
            local.m_X[segment.b].q = math::Normalize(math::Multiply(math::Multiply(axesB.m_PreQ, swing), math::Conjugate(axesB.m_PostQ)));
        }
        skeleton::SkeletonPoseComputeGlobalQ(segment.nodes, local, global, segment.b, start);
        const float4 moved = global.m_X[segment.b].q;
        // Pre-multiplying by childGlobal · conj(moved) turns the whole chain so that B lands on
        // its saved orientation. This may tilt A's bone axis, which RestoreChild then undoes.
        local.m_X[segment.a].q = math::Normalize(math::Multiply(math::Multiply(childGlobal, math::Conjugate(moved)), local.m_X[segment.a].q));
        segment.RestoreChild(local, global, before, childGlobal);
        previous = angle;
    }
}

void SetGoalEndRotation(const Human& human, const float4& desired, uint32_t goal, skeleton::SkeletonPose& local,
                        const skeleton::SkeletonPose& global, skeleton::SkeletonPose& scratch)
{
    const GoalChain& chain = GetGoalChain(goal);
    const int32_t end = human.m_HumanBoneIndex[chain.end];
    const int32_t parent = human.m_Skeleton->m_Node[end].m_ParentId;
    const float4 parentGlobal = parent >= 0 ? global.m_X[parent].q : math::IdentityQuaternion();
    // A global rotation is parent · local, so the local one is conj(parent) · desired; an end bone
    // without a parent takes desired as it is.
    local.m_X[end].q = math::Normalize(math::Multiply(math::Conjugate(parentGlobal), desired));
    // One iteration runs just the zero-axis step, and not even that if the end's twist is below
    // 0.05 degrees.
    SolveEndTwist(human, local, scratch, chain.middle, chain.end, 1, 0.05f);
}

void DistributeLimbTwist(const Human& human, skeleton::SkeletonPose& local, skeleton::SkeletonPose& scratch)
{
    struct Segment
    {
        HumanBone a, b;
        float Human::*factor;
    };
    // Lower before upper matters: the upper solve hands twist to the lower bone, and running it
    // first would let the lower solve scale that share again and push part of it into the hand or
    // foot.
    static constexpr Segment kSegments[] = {
        {kLeftLowerArm, kLeftHand, &Human::m_ForeArmTwist},      {kLeftUpperArm, kLeftLowerArm, &Human::m_ArmTwist},
        {kRightLowerArm, kRightHand, &Human::m_ForeArmTwist},    {kRightUpperArm, kRightLowerArm, &Human::m_ArmTwist},
        {kLeftLowerLeg, kLeftFoot, &Human::m_LegTwist},          {kLeftUpperLeg, kLeftLowerLeg, &Human::m_UpperLegTwist},
        {kRightLowerLeg, kRightFoot, &Human::m_LegTwist},        {kRightUpperLeg, kRightLowerLeg, &Human::m_UpperLegTwist}};
    for (const Segment& segment : kSegments)
        if (IsMapped(human, segment.a) && IsMapped(human, segment.b))
            SolveSegmentTwist(human, local, scratch, segment.a, segment.b, human.*segment.factor);
}
}
