/*
 * Turns parameter values into a weighted list of clips in one pass over a tree's nodes.
 * EvaluateBlendTree gives the root weight 1, has the weights of an inner node's children computed,
 * and hands each child its share multiplied by the node's own weight. The child weights and the
 * pair scratch in BlendTreeMemory are reused from node to node, so a node's results must be passed
 * on before the next one is computed, and one memory cannot serve two evaluations at once. The
 * freeform kinds first fill the scratch for all children and then compare the children pairwise.
 */
#include "Runtime/Kinemo/BlendTreeEvaluation.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Kinemo/ControllerParameters.h"

namespace kinemo
{
namespace
{
// Maps an angle between 0 and pi onto 0 to 1.
constexpr float kInversePi = 0.31830987f;
// Below this a simple directional pair is taken as parallel (their triangle has no area).
constexpr float kParallelDeterminant = 1e-6f;

// The comparison is exact, so a child placed close to the origin still counts as a direction and
// not as the centre.
bool IsOrigin(const Vector2f& p)
{
    return p.x == 0.0f && p.y == 0.0f;
}

float Dot(const Vector2f& a, const Vector2f& b)
{
    return a.x * b.x + a.y * b.y;
}

// Positive when b lies counter-clockwise from a: (1, 0) and (0, 1) give 1, and swapping them gives
// -1. The argument order therefore decides the sign of angles.
float Cross(const Vector2f& a, const Vector2f& b)
{
    return a.x * b.y - a.y * b.x;
}

// How far P reaches along a, as a share of a; never negative.
float ProjectedShare(const Vector2f& a, const Vector2f& p)
{
    // For a = (2, 0) and P = (1, 5) this is 2 / 4 = 0.5. A P pointing away from a gives 0, and so
    // does an a without length.
    const float lengthSquared = Dot(a, a);
    return lengthSquared > 0.0f ? std::max(Dot(p, a) / lengthSquared, 0.0f) : 0.0f;
}

void FillWeights(float* weights, uint32_t count, float value)
{
    std::fill(weights, weights + count, value);
}

// Scales the weights to sum 1; when they sum to nothing every child gets 1 / n.
void NormalizeOrShare(float* weights, uint32_t count)
{
    float sum = 0.0f;
    for (uint32_t i = 0; i < count; ++i)
        sum += weights[i];
    // The count is at least 1 here, because the callers have checked Has2dData, so 1 / n is
    // defined.
    if (sum > 0.0f)
    {
        const float scale = 1.0f / sum;
        for (uint32_t i = 0; i < count; ++i)
            weights[i] *= scale;
    }
    else
        FillWeights(weights, count, 1.0f / float(count));
}

bool Has2dData(const Blend2dDataConstant& data)
{
    return data.m_ChildPositionCount != 0 && !data.m_ChildPositionArray.IsNull();
}

// Whether the pair arrays and the magnitudes cover n children.
bool HasPairData(const Blend2dDataConstant& data, uint32_t n)
{
    // Pairs are read up to index n * n - 1: three children need 3 magnitudes and 9 entries in each
    // pair array.
    return data.m_ChildMagnitudeCount >= n && data.m_ChildPairVectorCount >= n * n && data.m_ChildPairAvgMagInvCount >= n * n &&
           !data.m_ChildMagnitudeArray.IsNull() && !data.m_ChildPairVectorArray.IsNull() && !data.m_ChildPairAvgMagInvArray.IsNull();
}

// Null means that no neighbour limits the child, which then keeps the weight it started with.
const MotionNeighborList* NeighborsOf(const Blend2dDataConstant& data, uint32_t child)
{
    if (child >= data.m_ChildNeighborListCount || data.m_ChildNeighborListArray.IsNull())
        return nullptr;
    const MotionNeighborList& list = data.m_ChildNeighborListArray[child];
    return list.m_NeighborArray.IsNull() ? nullptr : &list;
}

// Direct nodes: each child is driven by its own parameter; negative values count against the
// normalisation but give the child nothing.
void ComputeDirectWeights(const BlendTreeNodeConstant& node, const BlendTreeInput& input, float* weights)
{
    const BlendDirectDataConstant& data = *node.m_BlendDirectData;
    // Surplus IDs are ignored, and children beyond the last ID keep the 0 filled in below.
    const uint32_t count = std::min(node.m_ChildCount, data.m_ChildBlendEventIDCount);
    FillWeights(weights, node.m_ChildCount, 0.0f);
    float total = 0.0f;
    for (uint32_t k = 0; k < count; ++k)
    {
        // The result of the read is not tested, so a child without a parameter does not take the
        // weight from its siblings, unlike in the other kinds.
        float value = 0.0f;
        const uint32_t id = data.m_ChildBlendEventIDArray[k];
        if (id != kNoBlendEvent)
            ReadFloatParameter(input.m_ParameterConstant, *input.m_Parameters, id, value);
        weights[k] = std::max(value, 0.0f);
        total += value;
    }
    // Only sums above 1 are scaled down: 0.2 and 0.3 stay as they are, while 1 and 3 become 0.25
    // and 0.75.
    if (total > 1.0f && data.m_NormalizedBlendValues)
        for (uint32_t k = 0; k < count; ++k)
            weights[k] /= total;
}

// The children's weights of an inner node; all 0 when a blend parameter it needs is missing.
void ComputeInnerNodeWeights(const BlendTreeNodeConstant& node, const BlendTreeInput& input, BlendTreeMemory& blendMemory)
{
    float* weights = blendMemory.m_ChildWeights;
    if (node.m_BlendType == kBlendTreeDirect)
    {
        if (!node.m_BlendDirectData.IsNull())
            ComputeDirectWeights(node, input, weights);
        return;
    }
    // Clearing first means that a missing parameter, a missing data record or an unknown kind
    // leaves the children at 0 and not at the previous node's weights.
    FillWeights(weights, node.m_ChildCount, 0.0f);
    float x = 0.0f;
    float y = 0.0f;
    const bool needsY = node.m_BlendType != kBlendTreeSimple1D;
    if (!ReadFloatParameter(input.m_ParameterConstant, *input.m_Parameters, node.m_BlendEventID, x) ||
        (needsY && !ReadFloatParameter(input.m_ParameterConstant, *input.m_Parameters, node.m_BlendEventYID, y)))
        return;
    ComputeNodeChildWeights(node, blendMemory, weights, x, y);
}

// A missing clip has length 0. Its leaf is still listed and its weight still counts in the average
// duration.
float ClipLength(BlendTreeClipList clips, uint32_t clipId)
{
    if (clipId >= clips.size() || clips[clipId] == nullptr)
        return 0.0f;
    return clips[clipId]->m_StopTime - clips[clipId]->m_StartTime;
}

// Marks the whole capacity, not just last frame's leaves, so the record after the last one written
// ends the list. A full list has no such end mark, and readers must also stop at m_LeafCapacity.
void ClearLeaves(BlendTreeOutput& output)
{
    for (uint32_t k = 0; k < output.m_LeafCapacity; ++k)
        output.m_Leaves[k].clipId = kNoClip;
    output.m_Duration = 0.0f;
}
}

void EvaluateBlendTree(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                       BlendTreeMemory& blendMemory, BlendTreeClipList clips)
{
    // Comes before the checks so that a tree that cannot be evaluated leaves no leaves from an
    // earlier call. With a node count of 0 the code below then gives the duration 1.
    ClearLeaves(output);
    float weightSum = 0.0f;
    const bool fits = tree.m_NodeCount <= blendMemory.m_NodeCapacity && !tree.m_NodeArray.IsNull() &&
                      input.m_Parameters != nullptr;
    const uint32_t nodeCount = fits ? tree.m_NodeCount : 0;
    if (nodeCount != 0)
    {
        // Nodes that no parent reaches keep weight 0 and so produce no leaf.
        FillWeights(blendMemory.m_NodeWeights, nodeCount, 0.0f);
        blendMemory.m_NodeWeights[0] = 1.0f;
    }
    uint32_t written = 0;
    uint32_t leafIndex = 0;
    // One forward pass is enough because children stand after their parents: a node's weight is
    // final when its turn comes.
    for (uint32_t i = 0; i < nodeCount; ++i)
    {
        const BlendTreeNodeConstant& node = *tree.m_NodeArray[i];
        const float w = blendMemory.m_NodeWeights[i];
        if (node.m_ClipID != kNoClip)
        {
            if (w > 0.0f && written < output.m_LeafCapacity)
            {
                BlendTreeLeaf& leaf = output.m_Leaves[written++];
                leaf.weight = w;
                leaf.clipId = node.m_ClipID;
                // A factor of 0 counts as 1 to avoid a division by zero.
                leaf.inverseDuration = node.m_Duration == 0.0f ? 1.0f : 1.0f / node.m_Duration;
                leaf.cycleOffset = node.m_CycleOffset;
                leaf.mirror = node.m_Mirror ? 1 : 0;
                leaf.leafIndex = leafIndex;
                // Adds up a weighted average: lengths 2 and 4 with factor 1 and weights 0.25 and
                // 0.75 give 0.5 + 3 = 3.5. The absolute value lets a negative factor still add a
                // positive length.
                output.m_Duration += std::fabs(ClipLength(clips, node.m_ClipID) * node.m_Duration) * w;
                weightSum += w;
            }
            // Also counts leaves that were not written, so an index names the same leaf whatever
            // the weights are. Leaves weighted 0.5, 0 and 0.5 are listed with the indices 0 and 2.
            ++leafIndex;
            continue;
        }
        if (node.m_ChildCount == 0 || node.m_ChildIndices.IsNull())
            continue;
        ComputeInnerNodeWeights(node, input, blendMemory);
        for (uint32_t k = 0; k < node.m_ChildCount; ++k)
        {
            const uint32_t child = node.m_ChildIndices[k];
            // A child at or before i has already had its turn, and one past the end has no weight
            // slot, so both are skipped. A node of weight 0.5 gives a child of weight 0.4 the
            // weight 0.2.
            if (child > i && child < nodeCount)
                blendMemory.m_NodeWeights[child] = blendMemory.m_ChildWeights[k] * w;
        }
    }
    // When leaves got less than the full weight, the sum is divided to stay an average: 1.5
    // gathered over a weight of 0.5 becomes 3. Sums above 1, which direct nodes can produce, are
    // not divided.
    if (weightSum == 0.0f)
        output.m_Duration = 1.0f;
    else if (weightSum < 1.0f)
        output.m_Duration /= weightSum;
}

// Expects cleared weights, since a kind without its data record writes nothing. The number of
// weights written comes from the data record and not from m_ChildCount, so the two have to agree.
void ComputeNodeChildWeights(const BlendTreeNodeConstant& node, BlendTreeMemory& blendMemory, float* weights, float x, float y)
{
    switch (node.m_BlendType)
    {
    case kBlendTreeSimple1D:
        if (!node.m_Blend1dData.IsNull())
            ComputeBlend1dWeights(*node.m_Blend1dData, weights, x);
        break;
    case kBlendTreeSimpleDirectional2D:
        if (!node.m_Blend2dData.IsNull())
            ComputeSimpleDirectionalWeights(*node.m_Blend2dData, weights, x, y);
        break;
    case kBlendTreeFreeformDirectional2D:
        if (!node.m_Blend2dData.IsNull())
            ComputeFreeformDirectionalWeights(*node.m_Blend2dData, weights, blendMemory.m_PairScratch, x, y);
        break;
    case kBlendTreeFreeformCartesian2D:
        if (!node.m_Blend2dData.IsNull())
            ComputeFreeformCartesianWeights(*node.m_Blend2dData, weights, blendMemory.m_PairScratch, x, y);
        break;
    default:
        break;
    }
}

void ComputeBlend1dWeights(const Blend1dDataConstant& data, float* weights, float x)
{
    const uint32_t count = data.m_ChildThresholdCount;
    if (count == 0 || data.m_ChildThresholdArray.IsNull())
        return;
    const float* thresholds = data.m_ChildThresholdArray.Get();
    // Outside the thresholds the first or last child takes everything. The inner max keeps the
    // upper bound from falling below the lower one, which std::clamp requires.
    x = std::clamp(x, thresholds[0], std::max(thresholds[0], thresholds[count - 1]));
    for (uint32_t i = 0; i < count; ++i)
        weights[i] = BlendWeight1dChild(thresholds, count, i, x);
}

// The weight falls in a straight line from 1 at the child's own threshold to 0 at the neighbour on
// x's side. With thresholds 0, 1 and 3 and x = 1.5, child 1 gets (1.5 - 3) / (1 - 3) = 0.75 and
// child 2 gets (1.5 - 1) / (3 - 1) = 0.25.
float BlendWeight1dChild(const float* thresholds, uint32_t count, uint32_t child, float x)
{
    const float v = thresholds[child];
    float b;
    if (x >= v)
    {
        if (child + 1 == count)
            return 1.0f;
        b = thresholds[child + 1];
        if (x > b)
            return 0.0f;
    }
    else
    {
        if (child == 0)
            return 1.0f;
        b = thresholds[child - 1];
        if (x < b)
            return 0.0f;
    }
    // Two equal thresholds leave no span to divide by.
    return v - b == 0.0f ? 1.0f : (x - b) / (v - b);
}

// Writes P as a mix of the directions either side of it and gives the remainder to the centre.
// With children at (1, 0), (0, 1) and the origin, P = (0.25, 0.5) gives them 0.25, 0.5 and 0.25.
void ComputeSimpleDirectionalWeights(const Blend2dDataConstant& data, float* weights, float x, float y)
{
    const uint32_t n = data.m_ChildPositionCount;
    if (weights == nullptr || !Has2dData(data))
        return;
    const Vector2f* positions = data.m_ChildPositionArray.Get();
    FillWeights(weights, n, 0.0f);
    if (n == 1)
    {
        weights[0] = 1.0f;
        return;
    }
    const Vector2f p(x, y);
    // P at the origin has no direction to compare, so the centre child takes everything, or the
    // children share equally if there is none.
    if (IsOrigin(p))
    {
        const Vector2f* centre = std::find_if(positions, positions + n, IsOrigin);
        if (centre != positions + n)
            weights[centre - positions] = 1.0f;
        else
            FillWeights(weights, n, 1.0f / float(n));
        return;
    }
    // The nearest child on each side of P, and the child at the centre.
    float bestLeft = -100000.0f;
    float bestRight = -100000.0f;
    int32_t left = -1;
    int32_t right = -1;
    int32_t centre = -1;
    for (uint32_t k = 0; k < n; ++k)
    {
        // The centre has no direction, and dividing by its length of 0 would give no number.
        if (IsOrigin(positions[k]))
        {
            if (centre >= 0)
                return; // two centres: no way to share between them
            centre = int32_t(k);
            continue;
        }
        const float length = std::sqrt(Dot(positions[k], positions[k]));
        const Vector2f u(positions[k].x / length, positions[k].y / length);
        // This is P's length times the cosine of the angle between them, so the largest value
        // marks the nearest direction however far out the child lies.
        const float t = Dot(u, p);
        const float side = u.x * p.y - u.y * p.x;
        // The side is positive when P lies counter-clockwise from the child. A child exactly in
        // line with P falls to the other side, so no child is taken for both.
        if (side > 0.0f && t > bestLeft)
        {
            left = int32_t(k);
            bestLeft = t;
        }
        if (side <= 0.0f && t > bestRight)
        {
            right = int32_t(k);
            bestRight = t;
        }
    }
    // If the children lie on one side of P only, this full weight goes to the centre or is shared
    // by all.
    float centreWeight = 1.0f;
    if (left >= 0 && right >= 0)
    {
        const Vector2f& a = positions[left];
        const Vector2f& b = positions[right];
        const float det = Cross(a, b);
        float wd;
        float we;
        if (std::fabs(det) < kParallelDeterminant)
        {
            // Opposite (or equal) directions span no triangle: each takes what P reaches along it.
            wd = ProjectedShare(a, p);
            we = ProjectedShare(b, p);
        }
        else
        {
            // Solves P = wd * a + we * b by Cramer's rule.
            wd = (b.y * p.x - b.x * p.y) / det;
            we = (a.x * p.y - a.y * p.x) / det;
        }
        centreWeight = 1.0f - wd - we;
        if (centreWeight < 0.0f)
        {
            // P lies beyond the line between the two children, so they alone share the weight: 1
            // and 1 become 0.5 and 0.5.
            centreWeight = 0.0f;
            const float sum = wd + we;
            wd /= sum;
            we /= sum;
        }
        else if (centreWeight > 1.0f)
        {
            // P lies behind both children, which then get nothing.
            centreWeight = 1.0f;
            wd = we = 0.0f;
        }
        weights[left] = wd;
        weights[right] = we;
    }
    // Without a centre child the remainder is spread over all children, added to what the two
    // already have: a remainder of 0.2 over four children adds 0.05 to each.
    if (centre >= 0)
        weights[centre] = centreWeight;
    else
        for (uint32_t k = 0; k < n; ++k)
            weights[k] += centreWeight / float(n);
}

void ComputeFreeformDirectionalWeights(const Blend2dDataConstant& data, float* weights, float* pairScratch, float x, float y)
{
    const uint32_t n = data.m_ChildPositionCount;
    if (weights == nullptr || pairScratch == nullptr || !Has2dData(data) || !HasPairData(data, n))
        return;
    const Vector2f* positions = data.m_ChildPositionArray.Get();
    const Vector2f p(x, y);
    const float pLength = std::sqrt(Dot(p, p));
    // This loop has to finish before the weights are computed, because a pair can need the
    // neighbour's angle as well. Each child takes two slots: the signed angle from it to P, then
    // P's length minus its magnitude.
    for (uint32_t i = 0; i < n; ++i)
    {
        float angle = 0.0f;
        const float childLength = std::sqrt(Dot(positions[i], positions[i]));
        if (pLength > 0.0f && childLength > 0.0f)
        {
            // Rounding can push the cosine just past 1 or -1, where acos gives no number.
            angle = std::acos(std::clamp(Dot(positions[i], p) / (childLength * pLength), -1.0f, 1.0f));
            if (Cross(positions[i], p) < 0.0f)
                angle = -angle;
        }
        pairScratch[2 * i] = angle;
        pairScratch[2 * i + 1] = pLength - data.m_ChildMagnitudeArray[i];
    }
    for (uint32_t i = 0; i < n; ++i)
    {
        // Starts from the angle alone: 1 in the child's direction, 0.5 at a right angle and 0
        // opposite. Neighbours can only lower it.
        float w = 1.0f - std::fabs(pairScratch[2 * i]) * kInversePi;
        if (const MotionNeighborList* neighbors = NeighborsOf(data, i))
            for (uint32_t k = 0; k < neighbors->m_NeighborCount; ++k)
            {
                const uint32_t j = neighbors->m_NeighborArray[k];
                if (j >= n)
                    continue;
                const float h = PolarPairInfluence(data, pairScratch, i, j, x, y);
                // The weight is a minimum, so once one neighbour brings it to 0 the others need no
                // look.
                if (h <= 0.0f)
                {
                    w = 0.0f;
                    break;
                }
                w = std::min(w, h);
            }
        weights[i] = w;
    }
    // The pairwise minima do not generally add up to 1.
    NormalizeOrShare(weights, n);
}

// Projects P's offset from child i onto the step from i to j, in angle and magnitude, and takes
// that share from 1. With an angle step of 1, no magnitude step and P at angle 0.25, the result is
// 0.75.
float PolarPairInfluence(const Blend2dDataConstant& data, const float* pairScratch, uint32_t i, uint32_t j, float x, float y)
{
    const uint32_t n = data.m_ChildPositionCount;
    const Vector2f pair = data.m_ChildPairVectorArray[i + n * j];
    const float f = data.m_ChildPairAvgMagInvArray[i + n * j];
    float c = pair.x;
    const float d = pair.y;
    float g = pairScratch[2 * i];
    const float e = pairScratch[2 * i + 1];
    // A child at the origin has no angle, so the step uses P's angle to the other child. If P is
    // at the origin, it is treated as lying in j's direction.
    if (IsOrigin(data.m_ChildPositionArray[i]))
        c = pairScratch[2 * j];
    else if (IsOrigin(data.m_ChildPositionArray[j]))
        c = g;
    else if (c == 0.0f || (x == 0.0f && y == 0.0f))
        g = c;
    const float lengthSquared = c * c + d * d;
    // Two children at one place: the pair restricts neither (a weight never exceeds 1).
    if (lengthSquared == 0.0f)
        return 1.0f;
    return 1.0f - (c * g + d * e * f) / lengthSquared;
}

void ComputeFreeformCartesianWeights(const Blend2dDataConstant& data, float* weights, float* pairScratch, float x, float y)
{
    const uint32_t n = data.m_ChildPositionCount;
    if (weights == nullptr || pairScratch == nullptr || !Has2dData(data) || !HasPairData(data, n))
        return;
    const Vector2f* positions = data.m_ChildPositionArray.Get();
    for (uint32_t i = 0; i < n; ++i)
    {
        // Keeps P's offset from each child, two slots per child.
        pairScratch[2 * i] = x - positions[i].x;
        pairScratch[2 * i + 1] = y - positions[i].y;
    }
    for (uint32_t i = 0; i < n; ++i)
    {
        const Vector2f offset(pairScratch[2 * i], pairScratch[2 * i + 1]);
        float w = 1.0f;
        if (const MotionNeighborList* neighbors = NeighborsOf(data, i))
            for (uint32_t k = 0; k < neighbors->m_NeighborCount; ++k)
            {
                const uint32_t j = neighbors->m_NeighborArray[k];
                if (j == i || j >= n)
                    continue;
                // With a pair vector of (2, 0), a factor of 0.25 and an offset of (0.5, 0) this is
                // 1 - 0.25 = 0.75. When P lies on the far side from j the result exceeds 1, and
                // the minimum keeps the weight at 1.
                const float h = 1.0f - Dot(offset, data.m_ChildPairVectorArray[j * n + i]) * data.m_ChildPairAvgMagInvArray[j * n + i];
                if (h < 0.0f)
                {
                    w = 0.0f;
                    break;
                }
                w = std::min(w, h);
            }
        weights[i] = w;
    }
    // If neighbours have brought every child to 0, all get equal shares.
    NormalizeOrShare(weights, n);
}
}
