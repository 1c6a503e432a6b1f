#pragma once
// A small avatar in an arena: a three-node chain Root > Hips > Spine with poses, and optionally a
// humanoid part whose two-node human skeleton maps Hips and Spine.
#include <cstdint>

#include "Runtime/Kinemo/AvatarConstant.h"
#include "Runtime/Kinemo/Human.h"
#include "Runtime/Kinemo/NameHash.h"
#include "Runtime/Serialize/Blob/ChainedAllocator.h"

namespace avatarfixture
{
inline const uint32_t kNodeIds[3] = {kinemo::NameHash(""), kinemo::NameHash("Hips"), kinemo::NameHash("Hips/Spine")};

// A chain skeleton of the given IDs (node i's parent is i - 1).
inline kinemo::skeleton::Skeleton* MakeChain(kinemo::memory::Allocator& arena, const uint32_t* ids, uint32_t count)
{
    kinemo::skeleton::Skeleton* skeleton = kinemo::skeleton::CreateSkeleton(count, 1, arena);
    for (uint32_t i = 0; i < count; ++i)
    {
        skeleton->m_Node[i] = {int32_t(i) - 1, i == 0 ? 0 : -1};
        skeleton->m_ID[i] = ids[i];
    }
    return skeleton;
}

// Node i of each pose stands i units up.
inline kinemo::skeleton::SkeletonPose* MakePose(kinemo::memory::Allocator& arena, const kinemo::skeleton::Skeleton& skeleton)
{
    kinemo::skeleton::SkeletonPose* pose = kinemo::skeleton::CreateSkeletonPose(skeleton, arena);
    for (uint32_t i = 0; i < pose->m_Count; ++i)
        pose->m_X[i].t = kinemo::math::float3(0.0f, float(i), 0.0f);
    return pose;
}

inline kinemo::AvatarConstant* MakeAvatar(kinemo::memory::ChainedAllocator& arena, bool humanoid, int32_t rootMotionBone = -1)
{
    using namespace kinemo;
    skeleton::Skeleton* avatarSkeleton = MakeChain(arena, kNodeIds, 3);
    human::Human* human = nullptr;
    if (humanoid)
    {
        human = arena.Construct<human::Human>();
        human->m_Skeleton = MakeChain(arena, kNodeIds + 1, 2);
        human->m_SkeletonPose = MakePose(arena, *human->m_Skeleton);
        human->m_LeftHand = arena.Construct<human::Hand>();
        human->m_RightHand = arena.Construct<human::Hand>();
        human->m_HumanBoneIndex[human::kHips] = 0;
        human->m_HumanBoneIndex[human::kSpine] = 1;
        human->m_Scale = 1.5f;
    }
    skeleton::Skeleton* rootMotionSkeleton = rootMotionBone >= 0 ? MakeChain(arena, kNodeIds, 2) : nullptr;
    AvatarConstant* avatar = CreateAvatarConstant(avatarSkeleton, MakePose(arena, *avatarSkeleton), MakePose(arena, *avatarSkeleton), human,
                                                  rootMotionSkeleton, rootMotionBone, math::xform(), arena);
    if (rootMotionSkeleton != nullptr)
        avatar->m_RootMotionSkeletonPose = MakePose(arena, *rootMotionSkeleton);
    return avatar;
}
}
