#pragma once
#include "Runtime/Kinemo/AvatarEvaluation.h"
#include "Runtime/Kinemo/ValueArrayPose.h"

// The avatar's share of an animator's frame, in the order the animator runs them: the feet pivot
// and the root motion with the graph evaluation, the first humanoid pass with the feet, the second
// humanoid pass and the human pose output, then the skeleton output. Each step writes only its
// own animator's records and reads the constants unchanged.
namespace kinemo
{
// m_AvatarX moves by the frame's motion (its translation scaled by a humanoid's m_Scale).
void ApplyRootMotion(const AvatarConstant& avatar, const MotionRecord& motion, AvatarMemory& avatarMemory);
// Humanoids: shifts the motion so the foot carrying the weight stays put, updates the pivot and
// its weight, and places the workspace's avatar root after this frame's motion.
void AvatarFeetPivot(const AvatarConstant& avatar, const AvatarInput& input, AvatarMemory& avatarMemory, AvatarWorkspace& workspace,
                     MotionRecord& motion, const human::HumanPose& poseB);
// Humanoids: pose A from pose B (startFromPoseB) or pose B kept as the reference, goal and look-at
// weights cleared, then the feet pass when the input asks for it.
void AvatarFirstHumanPass(const AvatarConstant& avatar, const AvatarInput& input, AvatarMemory& avatarMemory, const AvatarWorkspace& workspace,
                          AvatarOutput& output, bool startFromPoseB);
// One foot (goal 0 left, 1 right): the goal becomes fully weighted, is held near where the foot
// stood last frame as far as the avatar's own speed allows, and is spaced sideways.
void AvatarFootPass(const AvatarConstant& avatar, const AvatarInput& input, const AvatarMemory& avatarMemory, const AvatarWorkspace& workspace,
                    const MotionRecord* motion, human::HumanPose& poseB, int goal);
// Humanoids, when the human pass is pending: the workspace root from pose B, the global pose when
// goals are active, the feet remembered for the next frame, the weights cleared.
void AvatarSecondHumanPass(const AvatarConstant& avatar, AvatarMemory& avatarMemory, AvatarWorkspace& workspace, human::HumanPose& poseB);
// Humanoids: writes the human skeleton (workspace pose A) into the avatar skeleton output, as
// transforms or as matrices, under the avatar root.
void AvatarHumanPoseOutput(const AvatarConstant& avatar, const AvatarMemory& avatarMemory, AvatarWorkspace& workspace, AvatarOutput& output);
// Local matrices of the nodes from first on that are not human bones, from the output values over
// the avatar's skeleton pose.
void AvatarSkeletonOutput(const AvatarConstant& avatar, const TransformValueIndex* indices, AvatarOutput& output, uint32_t first);

// The transform of a matrix: x the normalised first column, y the second made orthogonal to it,
// z = x × y (unit x and y when a column has no length), scale along those axes.
math::xform AffineToXform(const math::float4x4& m);
}
