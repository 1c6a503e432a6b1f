/*
 * Builds, frees, upgrades and checks the record that links an avatar skeleton to a human or root
 * motion skeleton through arrays of node indices. CreateAvatarConstant stores the skeletons, poses
 * and human it is given without copying them, and allocates the record and the index arrays;
 * DestroyAvatarConstant frees exactly those. ConvertStoredAvatarConstant adds what older stored
 * records lack. FindAvatarConstantFault then tells whether the indices and poses fit their
 * skeletons, returning an empty string or a phrase for the first fault found. An index of -1 means
 * no counterpart throughout.
 */
#include "Runtime/Kinemo/AvatarConstant.h"

#include <algorithm>
#include <numeric>

#include "Runtime/Core/Strings/FormatToLabelledString.h"

namespace kinemo
{
namespace
{
using skeleton::Skeleton;
using skeleton::SkeletonPose;

uint32_t NodeCountOf(const OffsetPtr<Skeleton>& skeleton)
{
    return skeleton.IsNull() ? 0 : skeleton->m_NodeCount;
}

// count int32 values from the allocator, stored with their count; false when no memory is left.
bool AllocateIndexArray(uint32_t count, uint32_t& storedCount, OffsetPtr<int32_t>& stored, memory::Allocator& allocator)
{
    // A count of 0 succeeds without touching the stored count or pointer, so callers look at the
    // stored count before they use the array.
    if (count == 0)
        return true;
    auto* values = static_cast<int32_t*>(allocator.Allocate(count * sizeof(int32_t), alignof(int32_t)));
    if (values == nullptr)
        return false;
    std::fill_n(values, count, -1);
    // Pointer and count are stored together and only after success, so a failure never leaves a
    // count without an array.
    stored = values;
    storedCount = count;
    return true;
}

void FreeIndexArray(uint32_t& count, OffsetPtr<int32_t>& values, memory::Allocator& allocator)
{
    if (!values.IsNull())
        allocator.Deallocate(values.Get());
    values = nullptr;
    count = 0;
}

bool BuildReverseIndexArray(AvatarConstant& avatar, memory::Allocator& allocator)
{
    // The human and its skeleton are dereferenced untested; callers establish both before calling.
    const Skeleton& humanSkeleton = *avatar.m_Human->m_Skeleton;
    const uint32_t avatarNodes = NodeCountOf(avatar.m_AvatarSkeleton);
    if (!AllocateIndexArray(avatarNodes, avatar.m_HumanSkeletonReverseIndexCount, avatar.m_HumanSkeletonReverseIndexArray, allocator))
        return false;
    // The inversion reads the forward array for the nodes of the human skeleton, so it is skipped
    // when that array is too short, leaving the reverse entries at -1. The reverse array has one
    // entry per avatar node: a 2 at position 5 links avatar node 5 to human node 2.
    if (avatarNodes > 0 && avatar.m_HumanSkeletonIndexCount >= humanSkeleton.m_NodeCount)
        skeleton::InvertNodeMap(avatar.m_HumanSkeletonReverseIndexArray.Get(), avatar.m_HumanSkeletonIndexArray.Get(), humanSkeleton,
                                *avatar.m_AvatarSkeleton);
    return true;
}

// Version 1 kept root motion on the avatar skeleton itself: the root motion skeleton becomes a
// copy of it, mapped onto it node for node.
void AddRootMotionSkeleton(AvatarConstant& avatar, memory::Allocator& allocator)
{
    if (avatar.m_AvatarSkeleton.IsNull())
        return;
    const Skeleton& source = *avatar.m_AvatarSkeleton;
    Skeleton* copy = skeleton::CreateSkeleton(source.m_NodeCount, source.m_AxesCount, allocator);
    // Without memory for the copy the avatar simply keeps no root motion skeleton. A pose or index
    // array that fails later is likewise left out, and the rest stays.
    if (copy == nullptr)
        return;
    skeleton::CopySkeleton(source, *copy);
    avatar.m_RootMotionSkeleton = copy;
    if (SkeletonPose* pose = skeleton::CreateSkeletonPose(*copy, allocator))
    {
        if (!avatar.m_AvatarSkeletonPose.IsNull())
            skeleton::SkeletonPoseCopy(*avatar.m_AvatarSkeletonPose, *pose);
        avatar.m_RootMotionSkeletonPose = pose;
    }
    // The copy has the same nodes in the same order, so the map is the identity: 0, 1, 2 for three
    // nodes.
    if (AllocateIndexArray(source.m_NodeCount, avatar.m_RootMotionSkeletonIndexCount, avatar.m_RootMotionSkeletonIndexArray, allocator))
        std::iota(avatar.m_RootMotionSkeletonIndexArray.Get(), avatar.m_RootMotionSkeletonIndexArray.Get() + avatar.m_RootMotionSkeletonIndexCount, 0);
}

// Whether every entry of the array is -1 or a node below limit; a null array with a count is a
// failed allocation.
bool IndicesFit(uint32_t count, const OffsetPtr<int32_t>& values, uint32_t limit)
{
    if (count > 0 && values.IsNull())
        return false;
    // With a limit of 3, the values -1, 0 and 2 pass while 3 and -2 fail. An empty array passes.
    return std::all_of(values.Get(), values.Get() + count, [limit](int32_t index) { return index == -1 || (index >= 0 && uint32_t(index) < limit); });
}

bool BoneTableFits(const int32_t* indices, size_t count, uint32_t limit)
{
    // The same rule for fixed-size tables. With a limit of 0 every entry has to be -1.
    return std::all_of(indices, indices + count, [limit](int32_t index) { return index == -1 || (index >= 0 && uint32_t(index) < limit); });
}

bool PoseFits(const OffsetPtr<SkeletonPose>& pose)
{
    // Tests only that a pose with a count has its data; the count itself is not compared with a
    // skeleton here.
    return pose.IsNull() || pose->m_Count == 0 || !pose->m_X.IsNull();
}

std::string FindHumanFault(const AvatarConstant& avatar)
{
    const human::Human& human = *avatar.m_Human;
    // The skeleton is checked first because the bone tables below are measured against its node
    // count. The caller has already made sure that the human has a skeleton.
    if (!skeleton::IsSkeletonConsistent(*human.m_Skeleton))
        return "its human skeleton has a parent or joint frame out of order";
    const uint32_t humanNodes = human.m_Skeleton->m_NodeCount;
    const uint32_t avatarNodes = NodeCountOf(avatar.m_AvatarSkeleton);
    if (!BoneTableFits(human.m_HumanBoneIndex, human::kHumanBoneCount, humanNodes))
        return "a human bone names no node of the human skeleton";
    // Goes before the index check, which looks only at the count and would accept indices into an
    // array that is not there.
    if (human.m_ColliderCount > 0 && human.m_ColliderArray.IsNull())
        return "its colliders are missing";
    if (!BoneTableFits(human.m_ColliderIndex, human::kHumanBoneCount, human.m_ColliderCount))
        return "a human bone names no collider";
    // Either hand may be absent.
    for (const OffsetPtr<human::Hand>* hand : {&human.m_LeftHand, &human.m_RightHand})
        if (!hand->IsNull() && !BoneTableFits((*hand)->m_HandBoneIndex, human::kHandBoneCount, humanNodes))
            return "a finger bone names no node of the human skeleton";
    // A count of 0 means that the array was not built and is accepted. Otherwise it must match
    // exactly, so that each human node can be used as an index into it.
    if (avatar.m_HumanSkeletonIndexCount != 0 && avatar.m_HumanSkeletonIndexCount != humanNodes)
        return "its human index array does not cover the human skeleton";
    if (!IndicesFit(avatar.m_HumanSkeletonIndexCount, avatar.m_HumanSkeletonIndexArray, avatarNodes))
        return "its human index array names a node outside the avatar skeleton";
    if (avatar.m_HumanSkeletonReverseIndexCount != 0 && avatar.m_HumanSkeletonReverseIndexCount != avatarNodes)
        return "its reverse human index array does not cover the avatar skeleton";
    if (!IndicesFit(avatar.m_HumanSkeletonReverseIndexCount, avatar.m_HumanSkeletonReverseIndexArray, humanNodes))
        return "its reverse human index array names a node outside the human skeleton";
    if (!PoseFits(human.m_SkeletonPose))
        return "its human pose is missing";
    return {};
}

std::string FindRootMotionFault(const AvatarConstant& avatar)
{
    const uint32_t avatarNodes = NodeCountOf(avatar.m_AvatarSkeleton);
    // With 10 avatar nodes, -1 and 0 to 9 are accepted. Without an avatar skeleton the node count
    // is 0, which leaves only -1.
    if (avatar.m_RootMotionBoneIndex != -1 && (avatar.m_RootMotionBoneIndex < 0 || uint32_t(avatar.m_RootMotionBoneIndex) >= avatarNodes))
        return "its root motion bone is outside the avatar skeleton";
    if (!avatar.m_RootMotionSkeleton.IsNull() && !skeleton::IsSkeletonConsistent(*avatar.m_RootMotionSkeleton))
        return "its root motion skeleton has a parent or joint frame out of order";
    const uint32_t rootMotionNodes = NodeCountOf(avatar.m_RootMotionSkeleton);
    if (avatar.m_RootMotionSkeletonIndexCount != 0 && avatar.m_RootMotionSkeletonIndexCount != rootMotionNodes)
        return "its root motion index array does not cover the root motion skeleton";
    if (!IndicesFit(avatar.m_RootMotionSkeletonIndexCount, avatar.m_RootMotionSkeletonIndexArray, avatarNodes))
        return "its root motion index array names a node outside the avatar skeleton";
    if (!PoseFits(avatar.m_RootMotionSkeletonPose))
        return "its root motion pose is missing";
    return {};
}
}

bool IsHumanAvatar(const AvatarConstant& avatar)
{
    return human::HasHumanSkeleton(avatar.m_Human.Get());
}

// The avatar refers to the objects passed in and does not take them over: they must outlive it,
// and they remain the caller's when null is returned.
AvatarConstant* CreateAvatarConstant(Skeleton* skeleton, SkeletonPose* skeletonPose, SkeletonPose* defaultPose, human::Human* human,
                                     Skeleton* rootMotionSkeleton, int32_t rootMotionBoneIndex, const math::xform& rootMotionBoneX,
                                     memory::Allocator& allocator)
{
    auto* avatar = allocator.Construct<AvatarConstant>();
    if (avatar == nullptr)
        return nullptr;
    avatar->m_AvatarSkeleton = skeleton;
    avatar->m_AvatarSkeletonPose = skeletonPose;
    avatar->m_DefaultPose = defaultPose;
    avatar->m_Human = human;
    avatar->m_RootMotionSkeleton = rootMotionSkeleton;
    avatar->m_RootMotionBoneIndex = rootMotionBoneIndex;
    avatar->m_RootMotionBoneX = rootMotionBoneX;
    bool built = true;
    // A human skeleton takes precedence: the root motion index array is built only for avatars
    // without one.
    if (human != nullptr && !human->m_Skeleton.IsNull())
    {
        const Skeleton& humanSkeleton = *human->m_Skeleton;
        // The forward array has to be complete before BuildReverseIndexArray, which derives the
        // reverse one from it. Without an avatar skeleton its entries stay at -1.
        built = AllocateIndexArray(humanSkeleton.m_NodeCount, avatar->m_HumanSkeletonIndexCount, avatar->m_HumanSkeletonIndexArray, allocator);
        if (built && skeleton != nullptr && avatar->m_HumanSkeletonIndexCount > 0)
            skeleton::MapSkeletonNodes(avatar->m_HumanSkeletonIndexArray.Get(), humanSkeleton, *skeleton);
        built = built && BuildReverseIndexArray(*avatar, allocator);
    }
    else if (rootMotionBoneIndex != -1 && rootMotionSkeleton != nullptr)
    {
        built = AllocateIndexArray(rootMotionSkeleton->m_NodeCount, avatar->m_RootMotionSkeletonIndexCount, avatar->m_RootMotionSkeletonIndexArray,
                                   allocator);
        // The array has one entry per root motion node, each to name a node of the avatar
        // skeleton.
        if (built && skeleton != nullptr && avatar->m_RootMotionSkeletonIndexCount > 0)
            skeleton::MapSkeletonNodes(avatar->m_RootMotionSkeletonIndexArray.Get(), *rootMotionSkeleton, *skeleton);
    }
    if (!built)
    {
        // Arrays that were not reached are still null and are skipped by FreeIndexArray, so a
        // partly built avatar can be freed the same way as a finished one.
        DestroyAvatarConstant(avatar, allocator);
        return nullptr;
    }
    return avatar;
}

void DestroyAvatarConstant(AvatarConstant* avatar, memory::Allocator& allocator)
{
    if (avatar == nullptr)
        return;
    FreeIndexArray(avatar->m_RootMotionSkeletonIndexCount, avatar->m_RootMotionSkeletonIndexArray, allocator);
    FreeIndexArray(avatar->m_HumanSkeletonReverseIndexCount, avatar->m_HumanSkeletonReverseIndexArray, allocator);
    FreeIndexArray(avatar->m_HumanSkeletonIndexCount, avatar->m_HumanSkeletonIndexArray, allocator);
    allocator.Deallocate(avatar);
}

void ConvertStoredAvatarConstant(AvatarConstant& avatar, bool beforeRootMotionSkeleton, bool beforeReverseIndex, memory::Allocator* allocator)
{
    // Without an allocator nothing can be added, and the record stays as it was stored.
    if (allocator == nullptr)
        return;
    // A record whose root motion bone is -1 uses no root motion skeleton and gets none.
    if (beforeRootMotionSkeleton && avatar.m_RootMotionBoneIndex != -1)
        AddRootMotionSkeleton(avatar, *allocator);
    // Both skeletons are needed, as the reverse array is sized by the avatar's and filled from the
    // human's. If memory runs out its count stays 0, which FindHumanFault accepts as not built.
    if (beforeReverseIndex && IsHumanAvatar(avatar) && !avatar.m_AvatarSkeleton.IsNull())
        BuildReverseIndexArray(avatar, *allocator);
}

std::string FindAvatarConstantFault(const AvatarConstant& avatar)
{
    // Comes first because the later checks measure indices and poses against this skeleton's node
    // count.
    if (!avatar.m_AvatarSkeleton.IsNull() && !skeleton::IsSkeletonConsistent(*avatar.m_AvatarSkeleton))
        return "its skeleton has a parent or joint frame out of order";
    const uint32_t avatarNodes = NodeCountOf(avatar.m_AvatarSkeleton);
    for (const OffsetPtr<SkeletonPose>* pose : {&avatar.m_AvatarSkeletonPose, &avatar.m_DefaultPose})
        if (!PoseFits(*pose) || (!pose->IsNull() && (*pose)->m_Count != 0 && (*pose)->m_Count < avatarNodes))
            return "a pose does not cover its skeleton";
    if (avatar.m_SkeletonNameIDCount > 0 && avatar.m_SkeletonNameIDArray.IsNull())
        return "its node names are missing";
    // FindHumanFault dereferences the human and its skeleton, so it may run only behind this test.
    if (IsHumanAvatar(avatar))
        if (std::string fault = FindHumanFault(avatar); !fault.empty())
            return fault;
    // Root motion is checked for human avatars too, once their own checks have passed.
    return FindRootMotionFault(avatar);
}
}
