/*
 * Rebuilds the root-motion bone's local transform against a root that has moved, using two
 * temporary poses. The values are read into the local pose and turned into global transforms, the
 * root is replaced, and the bone's local transform is derived again from its unchanged global one
 * before the chain is written back.
 */
#include "Runtime/Animator/Director/RootMotionBoneExtraction.h"

#include "Runtime/Kinemo/Skeleton.h"

using namespace kinemo;

void ExtractRootMotionBone(const AvatarConstant& avatar, const TransformValueIndex* indices, const math::xform& motionX, ValueArray& values,
                           memory::Allocator& temp)
{
    const skeleton::Skeleton* rootMotion = avatar.m_RootMotionSkeleton.Get();
    const skeleton::SkeletonPose* defaultPose = avatar.m_AvatarSkeletonPose.Get();
    // A skeleton of fewer than two nodes has no bone apart from the root.
    if (rootMotion == nullptr || defaultPose == nullptr || indices == nullptr || avatar.m_RootMotionSkeletonIndexArray.IsNull() ||
        rootMotion->m_NodeCount < 2)
        return;
    skeleton::SkeletonPose* local = skeleton::CreateSkeletonPose(*rootMotion, temp);
    skeleton::SkeletonPose* global = skeleton::CreateSkeletonPose(*rootMotion, temp);
    if (local != nullptr && global != nullptr)
    {
        // The bone is taken to be the skeleton's last node, with node 0 as the root.
        const int32_t bone = int32_t(rootMotion->m_NodeCount) - 1;
        const int32_t* nodeMap = avatar.m_RootMotionSkeletonIndexArray.Get();
        ValuesChainToSkeletonPose(*rootMotion, *defaultPose, values, indices, nodeMap, *local, bone, 0);
        // The bone's world pose with the root where the values leave it...
        skeleton::SkeletonPoseComputeGlobal(*rootMotion, *local, *global);
        // ...kept while the root moves to the motion transform.
        local->m_X[0] = motionX;
        // Stops at bone - 1: recomputing the bone too would overwrite the global pose that is to
        // be kept.
        if (avatar.m_RootMotionBoneIndex >= 1)
            skeleton::SkeletonPoseComputeGlobalChain(*rootMotion, *local, *global, bone - 1, 0);
        // Without rotation or scale, a bone directly under the root at global x = 5 gets local x =
        // 3 when the root moves to x = 2.
        skeleton::SkeletonPoseComputeLocalChain(*rootMotion, *global, *local, bone, bone);
        // The motion transform was needed only for the computation, so the root is reset before
        // the write-back.
        local->m_X[0] = math::xform();
        SkeletonPoseChainToValues(*rootMotion, *local, indices, nodeMap, values, bone, 0);
    }
    skeleton::DestroySkeletonPose(global, temp);
    skeleton::DestroySkeletonPose(local, temp);
}
