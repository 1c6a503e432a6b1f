#pragma once
#include <cstdint>

#include "Runtime/Kinemo/Human.h"
#include "Runtime/Kinemo/HumanPose.h"

// Moving each foot and hand to its goal: the limb stretches a little, the middle joint bends so
// that the end reaches the goal, a hint swings the limb about its root-to-end axis and a rotation
// goal turns the end bone. L is the local pose corrected in place, G its global pose, kept
// consistent along the chains each step reads.
namespace kinemo::human
{
// The dead zone of a hint, as a share of the limb's length.
constexpr float kLimbHintDeadZone = 0.05f;

// Position and hint goals 0-3, then rotation goals 0-3; scratch serves the twist solver.
void HumanSolveGoals(const Human& human, const HumanPose& pose, skeleton::SkeletonPose& local, skeleton::SkeletonPose& global,
                     skeleton::SkeletonPose& scratch);
// Lengthens the middle and end translations when the target lies near or beyond the limb's reach
// (positions read from global).
void LimbStretch(int32_t root, int32_t middle, int32_t end, const math::float3& target, float stretch, skeleton::SkeletonPose& local,
                 const skeleton::SkeletonPose& global);
// Bends the middle joint and aims the root so that the end reaches the goal, by weight.
void LimbSolveTwoBone(float weight, const skeleton::Skeleton& skeleton, int32_t root, int32_t middle, int32_t end, const math::xform& goal,
                      skeleton::SkeletonPose& local, skeleton::SkeletonPose& global);
// Swings the limb about its root-to-end axis toward the hint; nothing while the limb is straighter
// than the dead zone (a share of its length) allows.
void LimbSolveHint(float weight, float deadZone, const skeleton::Skeleton& skeleton, int32_t root, int32_t middle, int32_t end,
                   const math::float3& hint, skeleton::SkeletonPose& local, skeleton::SkeletonPose& global);
}
