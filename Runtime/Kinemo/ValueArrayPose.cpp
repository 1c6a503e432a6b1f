/*
 * Copies node transforms between skeleton poses and value arrays, and turns values into local
 * matrices. A TransformValueIndex says where a node's position, rotation and scale lie, each of
 * which may be undriven: storing skips it and loading takes the default pose's part. The chain
 * functions walk from a node towards the root and go through a node map, while the other two use
 * the node number directly.
 */
#include "Runtime/Kinemo/ValueArrayPose.h"

#include <algorithm>

namespace kinemo
{
namespace
{
using math::xform;
using skeleton::Skeleton;
using skeleton::SkeletonPose;

// Drops the write when the part is undriven or the index lies past the span.
template<class Value>
void StoreValue(std::span<Value> values, uint32_t index, const Value& value)
{
    if (index != kNotDrivenValue && index < values.size())
        values[index] = value;
}

template<class Value>
Value LoadValue(std::span<const Value> values, uint32_t index, const Value& fallback)
{
    return index != kNotDrivenValue && index < values.size() ? values[index] : fallback;
}

void StoreNode(const xform& x, const TransformValueIndex& index, ValueArray& values)
{
    StoreValue(GroupSpan<kPositionGroup>(values), index.m_PositionIndex, x.t);
    StoreValue(GroupSpan<kQuaternionGroup>(values), index.m_RotationIndex, x.q);
    StoreValue(GroupSpan<kScaleGroup>(values), index.m_ScaleIndex, x.s);
}

// Parts fall back one by one, so a node with only its rotation driven keeps the default position
// and scale.
xform LoadNode(const ValueArray& values, const TransformValueIndex& index, const xform& fallback)
{
    xform x;
    x.t = LoadValue(GroupSpan<kPositionGroup>(values), index.m_PositionIndex, fallback.t);
    x.q = LoadValue(GroupSpan<kQuaternionGroup>(values), index.m_RotationIndex, fallback.q);
    x.s = LoadValue(GroupSpan<kScaleGroup>(values), index.m_ScaleIndex, fallback.s);
    return x;
}

uint32_t PoseCount(const SkeletonPose& pose)
{
    return pose.m_X.IsNull() ? 0 : pose.m_Count;
}

// Calls visit(node) for the chain from a up to b (excluded), parents first.
template<class Visit>
void VisitChain(const Skeleton& skeleton, int32_t a, int32_t b, Visit visit)
{
    // With node 5 under 2 under 0, a = 5 and b = 0 visit 2 then 5; b = -1 visits 0, 2 and 5. If b
    // is not above a, the walk goes on to the root.
    if (a < 0 || uint32_t(a) >= skeleton.m_NodeCount || a == b)
        return;
    const int32_t parent = skeleton.m_Node[a].m_ParentId;
    // A parent not below its child ends the walk, so damaged links cannot loop.
    if (parent >= 0 && parent < a)
        VisitChain(skeleton, parent, b, visit);
    visit(a);
}
}

// indices needs an entry for each node copied, that is the smaller of count and the pose's size.
void SkeletonPoseToValues(uint32_t count, const SkeletonPose& pose, const TransformValueIndex* indices, ValueArray& values)
{
    for (uint32_t i = 0; i < std::min(count, PoseCount(pose)); ++i)
        StoreNode(pose.m_X[i], indices[i], values);
}

void SkeletonPoseChainToValues(const Skeleton& skeleton, const SkeletonPose& pose, const TransformValueIndex* indices, const int32_t* nodeMap,
                               ValueArray& values, int32_t a, int32_t b)
{
    // nodeMap is read by skeleton node and gives the slot in indices; a negative slot leaves the
    // node out.
    VisitChain(skeleton, a, b, [&](int32_t n) {
        if (uint32_t(n) < PoseCount(pose) && nodeMap[n] >= 0)
            StoreNode(pose.m_X[n], indices[nodeMap[n]], values);
    });
}

void ValuesChainToSkeletonPose(const Skeleton& skeleton, const SkeletonPose& defaultPose, const ValueArray& values,
                               const TransformValueIndex* indices, const int32_t* nodeMap, SkeletonPose& pose, int32_t a, int32_t b)
{
    VisitChain(skeleton, a, b, [&](int32_t n) {
        const int32_t slot = nodeMap[n];
        // Two numberings meet here: the target pose goes by skeleton node, the indices and default
        // pose by slot. Each is checked against its own pose, and a node that fails keeps its
        // transform.
        if (uint32_t(n) >= PoseCount(pose) || slot < 0 || uint32_t(slot) >= PoseCount(defaultPose))
            return;
        pose.m_X[n] = LoadNode(values, indices[slot], defaultPose.m_X[slot]);
    });
}

void ValuesToLocalMatrices(const Skeleton& skeleton, const SkeletonPose& defaultPose, const ValueArray& values, const TransformValueIndex* indices,
                           skeleton::AffinePose& matrices, const int32_t* skip, uint32_t b)
{
    // Bounds every array whose size is known; indices, and skip when given, must reach as far.
    const uint32_t count = std::min({skeleton.m_NodeCount, PoseCount(defaultPose), matrices.m_X.IsNull() ? 0u : matrices.m_Count});
    // Starts at node b. Nodes whose skip entry is not -1 keep the matrix they have.
    for (uint32_t i = b; i < count; ++i)
        if (skip == nullptr || skip[i] == -1)
            matrices.m_X[i] = skeleton::XformToAffine(LoadNode(values, indices[i], defaultPose.m_X[i]));
}
}
