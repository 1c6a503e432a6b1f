#pragma once
#include <cstdint>

#include "Runtime/Kinemo/Human.h"
#include "Runtime/Kinemo/HumanPose.h"

// A human pose (muscle space) turned into a local pose of one avatar's human skeleton: muscles
// become joint rotations through each bone's joint frame, then the hips are placed so that the
// body's centre of mass and orientation match the pose's root. Also how a body root is read off a
// global pose, the translation degrees and the default goal hints.
namespace kinemo::human
{
// W = A placed by the avatar transform x (root and goals scaled by m_Scale; goals from B when it is
// given), L = the skeleton pose of W's muscles (of B's when given; the hips placed by A), G used as
// work space. An incomplete human (IsHumanComplete) leaves every pose untouched.
void HumanPoseToSkeletonPose(const Human& human, const HumanPose& a, const HumanPose* b, const math::xform& x, HumanPose& work,
                             skeleton::SkeletonPose& local, skeleton::SkeletonPose& global);
// The muscles of a missing neck, chest or shoulder move onto the neighbouring bone.
void HumanMergeMissingBoneMuscles(const Human& human, HumanPose& pose);
// Local rotations of bones 1-23 and of the fingers of the hands the avatar has.
void HumanPoseToSkeletonMuscles(const Human& human, const HumanPose& pose, skeleton::SkeletonPose& local);
// Nothing for a bone the avatar lacks.
void HumanSetBoneMuscles(const Human& human, const HumanPose& pose, skeleton::SkeletonPose& local, HumanBone bone);
void HandPoseToSkeleton(const Hand& hand, const skeleton::Skeleton& skeleton, const HandPose& pose, skeleton::SkeletonPose& local);
// Centre of mass, body orientation and unit scale.
math::xform HumanComputeRootX(const Human& human, const skeleton::SkeletonPose& global);
math::float3 HumanBoneMassPosition(const Human& human, const skeleton::SkeletonPose& global, HumanBone bone);
// The frame of the hips and shoulders (x to the right, y up, z forward) relative to the human's own
// root rotation. Bones at one point have no frame: the identity frame stands for it.
math::float4 HumanComputeBodyOrientation(const Human& human, const skeleton::SkeletonPose& global);
// Adds the pose's translation degrees to the local translations of their bones.
void HumanApplyTDoF(const Human& human, const HumanPose& pose, skeleton::SkeletonPose& local, skeleton::SkeletonPose& global);
// The elbow for a hand goal, a point in front of the knee for a foot goal.
math::float3 HumanGoalHintPosition(const Human& human, const skeleton::SkeletonPose& global, uint32_t goal);
}
