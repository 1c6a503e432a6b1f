#pragma once
#include "Runtime/Kinemo/Human.h"
#include "Runtime/Kinemo/HumanPose.h"

// How mixers and layer mixers combine the human poses of their inputs. A mixer begins an
// accumulation, adds each weighted input and finishes with the weight sum; a layer mixer lays each
// layer over the ones below it, restricted to the parts its mask selects.
namespace kinemo::human
{
// Muscles and degrees 0; root and goals: zero translation, the zero quaternion, unit scale.
void HumanPoseAccumulateBegin(HumanPose& pose);
// accumulator += w × input; rotations are summed in the accumulated rotation's hemisphere and
// scales are left alone.
void HumanPoseAddWeighted(HumanPose& accumulator, const HumanPose& input, float w);
// The weight missing to 1 is filled with the identity rotation; translations and muscles keep the
// weighted sum.
void HumanPoseAccumulateFinish(HumanPose& pose, float weightSum);
// The selected parts of out move towards the layer by w (taken whole from w = 1); w ≤ 0 does nothing.
void HumanPoseBlendOverride(HumanPose& out, const HumanPose& layer, const HumanPoseMask& mask, float w);
// The selected parts of out gain the layer scaled by w (the layer's scale is ignored); w ≤ 0 does nothing.
void HumanPoseBlendAdditive(HumanPose& out, const HumanPose& layer, const HumanPoseMask& mask, float w);
// A layer's mask as it applies to an avatar: the fingers of a hand the avatar lacks are not blended.
HumanPoseMask HumanLayerMask(const HumanPoseMask& mask, const Human& human);
}
