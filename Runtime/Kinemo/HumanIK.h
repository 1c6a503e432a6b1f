#pragma once
#include "Runtime/Kinemo/Human.h"
#include "Runtime/Kinemo/HumanPose.h"

// The inverse kinematics pass over a humanoid's skeleton pose: spine, chest, neck, head and eyes
// turn toward the pose's look-at target, then the feet and hands reach their goals.
namespace kinemo::human
{
// local is corrected in place; global must be its global form and is kept consistent along every
// chain the pass touches; scratch serves the rotation goals' twist solver. An incomplete human
// (IsHumanComplete) leaves the poses untouched.
void HumanSolveIK(const Human& human, const HumanPose& pose, skeleton::SkeletonPose& local, skeleton::SkeletonPose& global,
                  skeleton::SkeletonPose& scratch);
}
