/*
 * Resolves the avatar's root-motion bone to a node ID once, then looks that ID up in the skeleton
 * mask of each controller layer to get the layer's flag.
 */
#include "Runtime/Animator/AnimatorLayerRootMotion.h"

#include "Runtime/Kinemo/AvatarConstant.h"
#include "Runtime/Kinemo/ControllerConstant.h"

namespace
{
uint32_t RootMotionBoneNodeID(const kinemo::AvatarConstant& avatar)
{
    const int32_t bone = avatar.m_RootMotionBoneIndex;
    if (bone == -1 || avatar.m_AvatarSkeleton.IsNull())
        return 0;
    const kinemo::skeleton::Skeleton& skeleton = *avatar.m_AvatarSkeleton;
    // An index outside the skeleton falls back to ID 0, just as a missing bone does.
    return bone >= 0 && uint32_t(bone) < skeleton.m_NodeCount ? skeleton.m_ID[bone] : 0;
}

bool MaskLetsNodeThrough(const kinemo::SkeletonMask* mask, uint32_t nodeID)
{
    if (mask == nullptr || mask->m_Count == 0)
        return true;
    // The first entry with this ID decides, and a weight of 0 blocks the node. A mask that has
    // entries but does not list the node blocks it too.
    for (uint32_t i = 0; i < mask->m_Count; ++i)
        if (mask->m_Data[i].m_PathHash == nodeID)
            return mask->m_Data[i].m_Weight > 0.0f;
    return false;
}
}

std::vector<uint8_t> LayerRootMotionFlags(const kinemo::ControllerConstant& controller, const kinemo::AvatarConstant& avatar)
{
    const uint32_t nodeID = RootMotionBoneNodeID(avatar);
    std::vector<uint8_t> flags(controller.m_LayerCount, 0);
    for (uint32_t i = 0; i < controller.m_LayerCount; ++i)
    {
        const kinemo::LayerConstant& layer = *controller.m_LayerArray[i];
        flags[i] = MaskLetsNodeThrough(layer.m_SkeletonMask.Get(), nodeID) ? 1 : 0;
    }
    return flags;
}
