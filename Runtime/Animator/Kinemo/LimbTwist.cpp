/*
 * Scales the twist of one limb segment and gives its child a new local rotation that makes up for
 * the difference.
 */
#include "Runtime/Animator/Kinemo/LimbTwist.h"

#include "Runtime/Animator/Kinemo/JointAxes.h"
#include "Runtime/Animator/Kinemo/KinemoMath.h"

namespace kinemo::human
{
void SolveSegmentTwist(const Human& human, skeleton::SkeletonPose& local, skeleton::SkeletonPose& global, HumanBone a, HumanBone b,
                       float factor)
{
    const skeleton::Skeleton& nodes = *human.m_Skeleton;
    const int32_t nodeA = human.m_HumanBoneIndex[a], nodeB = human.m_HumanBoneIndex[b];
    const int32_t parentA = nodes.m_Node[nodeA].m_ParentId;
    // With an identity parent, the global rotations below are relative to A's parent. A root node
    // has no parent entry to set.
    if (parentA >= 0)
        global.m_X[parentA].q = math::IdentityQuaternion();
    skeleton::SkeletonPoseComputeGlobalQ(nodes, local, global, nodeB, nodeA);
    const math::float4 before = local.m_X[nodeA].q, childGlobal = global.m_X[nodeB].q;
    math::float3 values = skeleton::RotationToAxes(nodes, local, nodeA);
    // Only x, the twist, is scaled: with factor 0.25 a value of 0.8 becomes 0.2.
    values.x *= factor;
    skeleton::AxesToRotation(nodes, local, values, nodeA);
    // Keeps the bone pointing where it did before the twist changed.
    skeleton::AlignBoneAxis(nodes, before, local.m_X[nodeA].q, nodeA);
    skeleton::SkeletonPoseComputeGlobalQ(nodes, local, global, nodeB, nodeA);
    // The recomputation turned B along with A; restoring its saved rotation lets the next call
    // derive the local one that compensates.
    global.m_X[nodeB].q = childGlobal;
    skeleton::SkeletonPoseComputeLocalQ(nodes, global, local, nodeB, nodeB);
}
}
