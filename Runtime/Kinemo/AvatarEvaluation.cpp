/*
 * Creates, frees and copies the records that carry one animator's frame. Creation shares a success
 * flag: once one allocation fails the later ones are skipped, and the half-built record goes
 * through its own destroy function, which accepts members that stayed null. BindAvatarOutput
 * differs, as it adds to an existing output and leaves the cleanup to the owner. The humanoid
 * members are left null for avatars or nodes that have no use for them.
 */
#include "Runtime/Kinemo/AvatarEvaluation.h"

namespace kinemo
{
namespace
{
using human::HumanPose;
using skeleton::AffinePose;
using skeleton::SkeletonPose;

// Makes a T, or returns null when it is not wanted or an earlier step failed. An unwanted record
// leaves complete as it was, so null alone does not mean failure. A failed allocation clears the
// flag and turns the later calls of the same run into no-ops, so the caller tests it once at the
// end.
template<class T>
T* ConstructIf(bool wanted, bool& complete, memory::Allocator& allocator)
{
    if (!wanted || !complete)
        return nullptr;
    T* record = allocator.Construct<T>();
    complete = record != nullptr;
    return record;
}

template<class T>
void Free(T*& record, memory::Allocator& allocator)
{
    if (record != nullptr)
        allocator.Deallocate(record);
    record = nullptr;
}

SkeletonPose* CreatePoseIf(bool wanted, const skeleton::Skeleton& skeleton, bool& complete, memory::Allocator& allocator)
{
    if (!wanted || !complete)
        return nullptr;
    SkeletonPose* pose = skeleton::CreateSkeletonPose(skeleton, allocator);
    complete = pose != nullptr;
    return pose;
}

uint32_t AvatarNodeCount(const AvatarConstant& avatar)
{
    return avatar.m_AvatarSkeleton.IsNull() ? 0 : avatar.m_AvatarSkeleton->m_NodeCount;
}

// Gives the values and their mask for constant to a record holding them; false when out of memory.
template<class Output>
bool CreateValues(Output& output, const ValueArrayConstant& values, memory::Allocator& allocator)
{
    output.m_Values = CreateValueArray(values, allocator);
    // The mask is tried only once the values exist, so a null mask covers both failures. Values
    // made before a failed mask stay in the output, where its destroy function finds them.
    output.m_ValuesMask = output.m_Values != nullptr ? CreateValueArrayMask(values, allocator) : nullptr;
    return output.m_ValuesMask != nullptr;
}
}

AvatarInput* CreateAvatarInput(memory::Allocator& allocator)
{
    return allocator.Construct<AvatarInput>();
}

void DestroyAvatarInput(AvatarInput* input, memory::Allocator& allocator)
{
    Free(input, allocator);
}

AvatarMemory* CreateAvatarMemory(memory::Allocator& allocator)
{
    return allocator.Construct<AvatarMemory>();
}

void DestroyAvatarMemory(AvatarMemory* avatarMemory, memory::Allocator& allocator)
{
    Free(avatarMemory, allocator);
}

AvatarWorkspace* CreateAvatarWorkspace(const AvatarConstant& avatar, memory::Allocator& allocator)
{
    auto* workspace = allocator.Construct<AvatarWorkspace>();
    if (workspace == nullptr)
        return nullptr;
    // Any other avatar gets a workspace whose three poses are null, which is no failure; the
    // humanoid steps test for it.
    const bool withPoses = IsHumanAvatar(avatar) && !avatar.m_AvatarSkeleton.IsNull();
    bool complete = true;
    if (withPoses)
    {
        const skeleton::Skeleton& humanSkeleton = *avatar.m_Human->m_Skeleton;
        workspace->m_HumanPoseA = CreatePoseIf(true, humanSkeleton, complete, allocator);
        workspace->m_HumanPoseB = CreatePoseIf(true, humanSkeleton, complete, allocator);
        workspace->m_HumanPoseC = CreatePoseIf(true, humanSkeleton, complete, allocator);
    }
    if (!complete)
    {
        DestroyAvatarWorkspace(workspace, allocator);
        return nullptr;
    }
    return workspace;
}

void DestroyAvatarWorkspace(AvatarWorkspace* workspace, memory::Allocator& allocator)
{
    if (workspace == nullptr)
        return;
    skeleton::DestroySkeletonPose(workspace->m_HumanPoseC, allocator);
    skeleton::DestroySkeletonPose(workspace->m_HumanPoseB, allocator);
    skeleton::DestroySkeletonPose(workspace->m_HumanPoseA, allocator);
    allocator.Deallocate(workspace);
}

AvatarOutput* CreateAvatarOutput(const AvatarConstant& avatar, bool wantXforms, memory::Allocator& allocator)
{
    auto* output = allocator.Construct<AvatarOutput>();
    if (output == nullptr)
        return nullptr;
    const uint32_t nodes = AvatarNodeCount(avatar);
    bool complete = true;
    // A non-humanoid avatar asked for transforms matches neither branch and gets no skeleton pose
    // of either kind.
    if (wantXforms && IsHumanAvatar(avatar) && nodes > 0)
        output->m_SkeletonPose = CreatePoseIf(true, *avatar.m_AvatarSkeleton, complete, allocator);
    else if (!wantXforms && nodes > 0)
    {
        output->m_SkeletonMatrixPose = skeleton::CreateAffinePose(*avatar.m_AvatarSkeleton, allocator);
        complete = output->m_SkeletonMatrixPose != nullptr;
    }
    // Depends on the human record alone, so a human whose skeleton has no nodes still gets both
    // poses although IsHumanAvatar is false for it.
    output->m_HumanPoseA = ConstructIf<HumanPose>(!avatar.m_Human.IsNull(), complete, allocator);
    output->m_HumanPoseB = ConstructIf<HumanPose>(!avatar.m_Human.IsNull(), complete, allocator);
    if (!complete)
    {
        DestroyAvatarOutput(output, allocator);
        return nullptr;
    }
    return output;
}

// Expects an output whose motion, values and mask are still null, because it assigns over them. On
// false, whatever was made so far remains in the output for DestroyAvatarOutput to free.
bool BindAvatarOutput(AvatarOutput& output, bool wantRootMotion, const ValueArrayConstant& values, memory::Allocator& allocator)
{
    bool complete = true;
    output.m_Motion = ConstructIf<MotionRecord>(wantRootMotion, complete, allocator);
    return complete && CreateValues(output, values, allocator);
}

void DestroyAvatarOutput(AvatarOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    DestroyValueArrayMask(output->m_ValuesMask, allocator);
    DestroyValueArray(output->m_Values, allocator);
    skeleton::DestroySkeletonPose(output->m_SkeletonPose, allocator);
    skeleton::DestroyAffinePose(output->m_SkeletonMatrixPose, allocator);
    Free(output->m_Motion, allocator);
    Free(output->m_HumanPoseB, allocator);
    Free(output->m_HumanPoseA, allocator);
    allocator.Deallocate(output);
}

AnimationNodeOutput* CreateAnimationNodeOutput(const ValueArrayConstant& values, bool rootMotion, bool humanoid, bool omitPoseB,
                                               memory::Allocator& allocator)
{
    auto* output = allocator.Construct<AnimationNodeOutput>();
    if (output == nullptr)
        return nullptr;
    bool complete = CreateValues(*output, values, allocator);
    // A humanoid node has a motion record even without root motion. With rootMotion false,
    // humanoid true and omitPoseB true, the node gets values, mask, motion and pose A, while pose
    // B stays null.
    output->m_Motion = ConstructIf<MotionRecord>(rootMotion || humanoid, complete, allocator);
    output->m_HumanPoseA = ConstructIf<HumanPose>(humanoid, complete, allocator);
    output->m_HumanPoseB = ConstructIf<HumanPose>(humanoid && !omitPoseB, complete, allocator);
    if (!complete)
    {
        DestroyAnimationNodeOutput(output, allocator);
        return nullptr;
    }
    return output;
}

void DestroyAnimationNodeOutput(AnimationNodeOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    DestroyValueArrayMask(output->m_ValuesMask, allocator);
    DestroyValueArray(output->m_Values, allocator);
    Free(output->m_Motion, allocator);
    Free(output->m_HumanPoseB, allocator);
    Free(output->m_HumanPoseA, allocator);
    allocator.Deallocate(output);
}

// Copies a record only where both sides have one and allocates nothing, so the destination keeps
// the set of records it was created with.
void CopyAnimationNodeOutput(const AnimationNodeOutput& source, AnimationNodeOutput& destination, bool rootMotion, bool humanoid,
                             const human::HumanPoseMask& mask)
{
    if (source.m_Values != nullptr && destination.m_Values != nullptr)
        ValueArrayCopy(*source.m_Values, *destination.m_Values);
    // The mask, motion and human pose copies take the destination first, unlike ValueArrayCopy
    // above. The members point to non-const data, so swapped arguments would still compile.
    if (source.m_ValuesMask != nullptr && destination.m_ValuesMask != nullptr)
        ValueArrayMaskCopy(*destination.m_ValuesMask, *source.m_ValuesMask);
    if (source.m_Motion != nullptr && destination.m_Motion != nullptr)
        CopyMotionRecord(*destination.m_Motion, *source.m_Motion, rootMotion, humanoid, mask);
    if (!humanoid || source.m_HumanPoseA == nullptr || destination.m_HumanPoseA == nullptr)
        return;
    human::HumanPoseCopy(*destination.m_HumanPoseA, *source.m_HumanPoseA, false);
    if (source.m_HumanPoseB != nullptr && destination.m_HumanPoseB != nullptr)
        human::HumanPoseCopy(*destination.m_HumanPoseB, *source.m_HumanPoseB, false);
}
}
