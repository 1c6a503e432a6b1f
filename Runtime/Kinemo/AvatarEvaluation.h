#pragma once
#include <cstdint>

#include "Runtime/Kinemo/AvatarConstant.h"
#include "Runtime/Kinemo/HumanPose.h"
#include "Runtime/Kinemo/KinemoMathTypes.h"
#include "Runtime/Kinemo/MotionRecord.h"
#include "Runtime/Kinemo/Skeleton.h"
#include "Runtime/Kinemo/ValueArray.h"
#include "Runtime/Serialize/Blob/KinemoAllocatorInterface.h"

// The records that carry one animator's frame between its evaluation steps, and the avatar steps
// that move the avatar, pin its feet, run the humanoid passes and pose its skeleton.
namespace kinemo
{
// What the animator hands the steps each frame.
struct AvatarInput
{
    float m_DeltaTime = 0.0f;
    int32_t m_TargetIndex = -1;
    float m_TargetTime = 1.0f;
    // Multiplies the motion's planar weight in the feet pivot.
    float m_PivotFactor = 1.0f;
    bool m_StabilizeFeet = false;
    // Evaluate without the controller's motion: the first humanoid pass starts from pose B.
    bool m_SkipRootMotion = false;
    bool m_LinearVelocityBlending = false;
    bool m_FeetPass = false;
};

// Kept across frames.
struct alignas(16) AvatarMemory
{
    // The avatar root in world space.
    math::xform m_AvatarX;
    // The feet as placed last frame.
    math::xform m_LeftFootX;
    math::xform m_RightFootX;
    math::float3 m_Pivot;
    float m_PivotWeight = 0.5f;
    bool m_FirstEval = true;
    bool m_SkeletonPoseOutputReady = false;
};

// Scratch of one frame: three poses of the human skeleton (humanoid avatars with a skeleton
// only) and the avatar root after this frame's motion.
struct alignas(16) AvatarWorkspace
{
    skeleton::SkeletonPose* m_HumanPoseA = nullptr;
    skeleton::SkeletonPose* m_HumanPoseB = nullptr;
    skeleton::SkeletonPose* m_HumanPoseC = nullptr;
    math::xform m_AvatarX;
    bool m_ComputeHints = false;
    bool m_HumanPassPending = false;
    bool m_SkeletonOutputPending = false;
};

// What the graph evaluated and the steps produced.
struct AvatarOutput
{
    ValueArray* m_Values = nullptr;
    ValueArrayMask* m_ValuesMask = nullptr;
    // The avatar skeleton as transforms (when the animator poses a hierarchy) or as matrices.
    skeleton::SkeletonPose* m_SkeletonPose = nullptr;
    skeleton::AffinePose* m_SkeletonMatrixPose = nullptr;
    MotionRecord* m_Motion = nullptr;
    human::HumanPose* m_HumanPoseA = nullptr;
    human::HumanPose* m_HumanPoseB = nullptr;
};

// The output of one playable node of the graph.
struct AnimationNodeOutput
{
    ValueArray* m_Values = nullptr;
    ValueArrayMask* m_ValuesMask = nullptr;
    MotionRecord* m_Motion = nullptr;
    human::HumanPose* m_HumanPoseA = nullptr;
    human::HumanPose* m_HumanPoseB = nullptr;
};

// Each create returns null when no memory is left (having given back what it took); each destroy
// accepts null and frees arrays before records, through the allocator that created them.
AvatarInput* CreateAvatarInput(memory::Allocator& allocator);
void DestroyAvatarInput(AvatarInput* input, memory::Allocator& allocator);
AvatarMemory* CreateAvatarMemory(memory::Allocator& allocator);
void DestroyAvatarMemory(AvatarMemory* avatarMemory, memory::Allocator& allocator);
AvatarWorkspace* CreateAvatarWorkspace(const AvatarConstant& avatar, memory::Allocator& allocator);
void DestroyAvatarWorkspace(AvatarWorkspace* workspace, memory::Allocator& allocator);
// The skeleton pose as transforms when wantXforms and the avatar is humanoid with a skeleton,
// else as matrices when the skeleton has nodes; the human poses when the avatar has a human.
AvatarOutput* CreateAvatarOutput(const AvatarConstant& avatar, bool wantXforms, memory::Allocator& allocator);
// Adds what a bound controller fills: the motion record when root motion is wanted, the values
// and their mask. False when no memory is left.
bool BindAvatarOutput(AvatarOutput& output, bool wantRootMotion, const ValueArrayConstant& values, memory::Allocator& allocator);
void DestroyAvatarOutput(AvatarOutput* output, memory::Allocator& allocator);

AnimationNodeOutput* CreateAnimationNodeOutput(const ValueArrayConstant& values, bool rootMotion, bool humanoid, bool omitPoseB,
                                               memory::Allocator& allocator);
void DestroyAnimationNodeOutput(AnimationNodeOutput* output, memory::Allocator& allocator);
// Values, mask and the motion's taking-part groups; for a humanoid copy, pose A and (when the
// destination has one) pose B.
void CopyAnimationNodeOutput(const AnimationNodeOutput& source, AnimationNodeOutput& destination, bool rootMotion, bool humanoid,
                             const human::HumanPoseMask& mask);
}
