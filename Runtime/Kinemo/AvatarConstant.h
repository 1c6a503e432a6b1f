#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Kinemo/Human.h"
#include "Runtime/Kinemo/KinemoMathTypes.h"
#include "Runtime/Kinemo/Skeleton.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"
#include "Runtime/Serialize/Blob/BlobArrays.h"
#include "Runtime/Serialize/Blob/KinemoAllocatorInterface.h"
#include "Runtime/Serialize/Blob/OffsetPtr.h"

// The root of an avatar's constant blob: the skeleton the avatar was made for with its bind and
// default poses, for a humanoid avatar the human description and the node maps between the human
// and the avatar skeleton, and the bone root motion is taken from.
namespace kinemo
{
struct alignas(16) AvatarConstant
{
    OffsetPtr<skeleton::Skeleton> m_AvatarSkeleton;
    OffsetPtr<skeleton::SkeletonPose> m_AvatarSkeletonPose;
    OffsetPtr<skeleton::SkeletonPose> m_DefaultPose;
    uint32_t m_SkeletonNameIDCount = 0;
    OffsetPtr<uint32_t> m_SkeletonNameIDArray;
    OffsetPtr<human::Human> m_Human;
    // Human skeleton node -> avatar skeleton node.
    uint32_t m_HumanSkeletonIndexCount = 0;
    OffsetPtr<int32_t> m_HumanSkeletonIndexArray;
    // Avatar skeleton node -> human skeleton node, or -1.
    uint32_t m_HumanSkeletonReverseIndexCount = 0;
    OffsetPtr<int32_t> m_HumanSkeletonReverseIndexArray;
    int32_t m_RootMotionBoneIndex = -1;
    math::xform m_RootMotionBoneX;
    OffsetPtr<skeleton::Skeleton> m_RootMotionSkeleton;
    OffsetPtr<skeleton::SkeletonPose> m_RootMotionSkeletonPose;
    // Root motion skeleton node -> avatar skeleton node.
    uint32_t m_RootMotionSkeletonIndexCount = 0;
    OffsetPtr<int32_t> m_RootMotionSkeletonIndexArray;

    static constexpr int16_t kVersion = 3;
    static const char* GetTypeString() { return "AvatarConstant"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer);
};

// Whether the avatar has a human with a skeleton of at least one node.
bool IsHumanAvatar(const AvatarConstant& avatar);

// Links (does not copy) the given records; builds the human index arrays when a human is given,
// else the root motion index array when a root motion bone is. Null when no memory is left.
AvatarConstant* CreateAvatarConstant(skeleton::Skeleton* skeleton, skeleton::SkeletonPose* skeletonPose, skeleton::SkeletonPose* defaultPose,
                                     human::Human* human, skeleton::Skeleton* rootMotionSkeleton, int32_t rootMotionBoneIndex,
                                     const math::xform& rootMotionBoneX, memory::Allocator& allocator);
// Frees the index arrays it built and the record; the linked records stay with their owner.
void DestroyAvatarConstant(AvatarConstant* avatar, memory::Allocator& allocator);

// Gives data stored before the root motion skeleton (version 1) and before the reverse human
// index array (version 2) what the current form has; new records come from the allocator.
void ConvertStoredAvatarConstant(AvatarConstant& avatar, bool beforeRootMotionSkeleton, bool beforeReverseIndex, memory::Allocator* allocator);

// Every index a stored constant feeds to binding and evaluation, checked against the records it
// indexes: skeleton parents and axes, human bone, hand and reverse tables, the node maps and the
// root motion bone. Empty when the constant is sound, else what is wrong with it.
std::string FindAvatarConstantFault(const AvatarConstant& avatar);

template<class TransferVisitor>
void AvatarConstant::TransferFields(TransferVisitor& transfer)
{
    transfer.SetVersion(kVersion);
    transfer.Transfer(m_AvatarSkeleton, "m_AvatarSkeleton");
    transfer.Transfer(m_AvatarSkeletonPose, "m_AvatarSkeletonPose");
    transfer.Transfer(m_DefaultPose, "m_DefaultPose");
    TransferBlobArray(transfer, m_SkeletonNameIDCount, m_SkeletonNameIDArray, "m_SkeletonNameIDArray");
    transfer.Transfer(m_Human, "m_Human");
    TransferBlobArray(transfer, m_HumanSkeletonIndexCount, m_HumanSkeletonIndexArray, "m_HumanSkeletonIndexArray");
    TransferBlobArray(transfer, m_HumanSkeletonReverseIndexCount, m_HumanSkeletonReverseIndexArray, "m_HumanSkeletonReverseIndexArray");
    transfer.Transfer(m_RootMotionBoneIndex, "m_RootMotionBoneIndex");
    transfer.Transfer(m_RootMotionBoneX, "m_RootMotionBoneX");
    transfer.Transfer(m_RootMotionSkeleton, "m_RootMotionSkeleton");
    transfer.Transfer(m_RootMotionSkeletonPose, "m_RootMotionSkeletonPose");
    TransferBlobArray(transfer, m_RootMotionSkeletonIndexCount, m_RootMotionSkeletonIndexArray, "m_RootMotionSkeletonIndexArray");
    transfer.Align();
    if constexpr (kTransferReads<TransferVisitor>)
        ConvertStoredAvatarConstant(*this, transfer.IsVersionAtMost(1), transfer.IsVersionAtMost(2), transfer.GetAllocator());
}
}
