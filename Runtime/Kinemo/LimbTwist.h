#pragma once
#include <cstdint>

#include "Runtime/Kinemo/Human.h"

// Moves twist between a limb segment A and its child B (local pose L, global pose G as work space,
// rotations only) while B keeps its orientation relative to A's parent. G[parent of A] is left as
// the identity: the caller recomputes G where it needs it.
namespace kinemo::human
{
// Scales A's twist by factor (1 changes nothing, 0 puts all of it on B).
void SolveSegmentTwist(const Human& human, skeleton::SkeletonPose& local, skeleton::SkeletonPose& global, HumanBone a, HumanBone b,
                       float factor);
// Moves B's twist onto A in up to `iterations` steps, stopping once B's twist is below
// thresholdDegrees or stops shrinking. The first step sets both joints to their zero-axis
// rotations and turns A back so that B's orientation is what it was.
void SolveEndTwist(const Human& human, skeleton::SkeletonPose& local, skeleton::SkeletonPose& global, HumanBone a, HumanBone b,
                   int32_t iterations, float thresholdDegrees);
// Turns the goal's end bone to the desired global rotation (global must hold its parent's global
// rotation) and settles the twist of the limb's middle and end bones, with scratch as the
// twist solver's global pose.
void SetGoalEndRotation(const Human& human, const math::float4& desired, uint32_t goal, skeleton::SkeletonPose& local,
                        const skeleton::SkeletonPose& global, skeleton::SkeletonPose& scratch);
// Spreads the roll of the hands and feet along the arms and legs with the human's twist factors:
// lower then upper segment, left arm, right arm, left leg, right leg.
void DistributeLimbTwist(const Human& human, skeleton::SkeletonPose& local, skeleton::SkeletonPose& scratch);
}
