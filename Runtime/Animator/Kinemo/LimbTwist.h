#pragma once
#include "Runtime/Animator/Kinemo/Human.h"

// Moves twist between a limb segment A and its child B (local pose L, global pose G as work space,
// rotations only) while B keeps its orientation relative to A's parent. G[parent of A] is left as
// the identity: the caller recomputes G where it needs it.
namespace kinemo::human
{
// Scales A's twist by factor (1 changes nothing, 0 puts all of it on B).
void SolveSegmentTwist(const Human& human, skeleton::SkeletonPose& local, skeleton::SkeletonPose& global, HumanBone a, HumanBone b,
                       float factor);
}
