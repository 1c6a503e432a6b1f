#pragma once
#include <cstdint>

#include "Runtime/Kinemo/Skeleton.h"
#include "Runtime/Kinemo/ValueArray.h"

// Moving node transforms between a skeleton pose and the position, rotation and scale values of a
// value array, and turning values into the nodes' local matrices.
namespace kinemo
{
constexpr uint32_t kNotDrivenValue = 0xFFFFFFFF;

// Where a node's position, rotation and scale live in a value array; kNotDrivenValue for none.
struct TransformValueIndex
{
    uint32_t m_PositionIndex = kNotDrivenValue;
    uint32_t m_RotationIndex = kNotDrivenValue;
    uint32_t m_ScaleIndex = kNotDrivenValue;
};

// Writes the first count nodes' t, q and s into the values their indices name.
void SkeletonPoseToValues(uint32_t count, const skeleton::SkeletonPose& pose, const TransformValueIndex* indices, ValueArray& values);
// The chain from node a up through its parents to b (b excluded), parents first; nodeMap gives
// each skeleton node's slot in the index table (and in the default pose).
void SkeletonPoseChainToValues(const skeleton::Skeleton& skeleton, const skeleton::SkeletonPose& pose, const TransformValueIndex* indices,
                               const int32_t* nodeMap, ValueArray& values, int32_t a, int32_t b);
// The reverse: each chain node from its values where set, else from its slot in the default pose.
void ValuesChainToSkeletonPose(const skeleton::Skeleton& skeleton, const skeleton::SkeletonPose& defaultPose, const ValueArray& values,
                               const TransformValueIndex* indices, const int32_t* nodeMap, skeleton::SkeletonPose& pose, int32_t a, int32_t b);
// The local matrix of each node from b on: the default pose with the values that are set laid
// over it. Nodes whose skip entry is not -1 (human bones, posed elsewhere) are left alone.
void ValuesToLocalMatrices(const skeleton::Skeleton& skeleton, const skeleton::SkeletonPose& defaultPose, const ValueArray& values,
                           const TransformValueIndex* indices, skeleton::AffinePose& matrices, const int32_t* skip, uint32_t b);
}
