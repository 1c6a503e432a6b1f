#pragma once
#include <cstdint>
#include <span>

#include "Runtime/Kinemo/BlendTreeConstant.h"
#include "Runtime/Kinemo/BlendTreeWorkspace.h"
#include "Runtime/Kinemo/ClipMuscleConstant.h"

// A blend tree turns one or two parameters per inner node into weights for its children and so,
// multiplied down the tree, into a weighted list of the leaves (clips) that play.
namespace kinemo
{
// The controller's clips by clip ID; an entry may be null (a missing clip).
using BlendTreeClipList = std::span<const ClipMuscleConstant* const>;

// Fills output with the leaves of positive weight in node order (the record after the last has
// clipId kNoClip) and the tree's duration. A node whose blend parameter is missing gives its
// children weight 0; leaves beyond the output's capacity are left out. A tree with more nodes than
// the memory holds evaluates to no leaves.
void EvaluateBlendTree(const BlendTreeConstant& tree, const BlendTreeInput& input, BlendTreeOutput& output,
                       BlendTreeMemory& blendMemory, BlendTreeClipList clips);

// Child weights of an inner node of the four parameter-driven kinds (1D and the three 2D kinds);
// y is ignored by 1D.
void ComputeNodeChildWeights(const BlendTreeNodeConstant& node, BlendTreeMemory& blendMemory, float* weights, float x, float y);

void ComputeBlend1dWeights(const Blend1dDataConstant& data, float* weights, float x);
float BlendWeight1dChild(const float* thresholds, uint32_t count, uint32_t child, float x);

void ComputeSimpleDirectionalWeights(const Blend2dDataConstant& data, float* weights, float x, float y);
// pairScratch: two floats per child.
void ComputeFreeformDirectionalWeights(const Blend2dDataConstant& data, float* weights, float* pairScratch, float x, float y);
// How much child j leaves of child i's weight at P = (x, y), from i's (angle, magnitude
// difference) in pairScratch.
float PolarPairInfluence(const Blend2dDataConstant& data, const float* pairScratch, uint32_t i, uint32_t j, float x, float y);
void ComputeFreeformCartesianWeights(const Blend2dDataConstant& data, float* weights, float* pairScratch, float x, float y);
}
