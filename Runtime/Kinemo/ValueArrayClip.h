#pragma once
#include <cstdint>

#include "Runtime/Kinemo/AnimationSet.h"
#include "Runtime/Kinemo/ClipMuscleConstant.h"
#include "Runtime/Kinemo/ValueArray.h"

// Moving a clip's sampled curves into a value array, and the values a clip starts, stops and is
// referenced at.
namespace kinemo
{
// The unit quaternion of three Euler angles in degrees composed in a rotation order (0 ZYX,
// 1 YZX, 2 XZY, 3 ZXY, 4 YXZ, 5 XYZ; the right-most applied first), with a polynomial sine and
// cosine accurate to about 1e-4. An order outside 0..5 counts as 0.
math::float4 EulerToQuaternion(const math::float3& degrees, uint32_t order);

// For each value of the output: the clip's sample where the map names a curve (mask set), else the
// default value (mask = defaultFlag). Ints look their instance ID up in the map's object table
// (entries objectStride bytes apart); a sampled index that is negative, not finite or past the
// table gives 0. Bools are not filled.
void FillValuesFromClipSample(const ValueArray& defaults, const ClipSampleBuffer& sample, const ClipValueIndexMap& map, uint32_t objectStride,
                              ValueArray& output, ValueArrayMask& outputMask, bool defaultFlag);

// For each masked position, rotation, scale and float value the clip drives: the start and stop
// of its curves over the clip and its reference value (the clip's reference pose, else the start).
// A value whose curves lie past the clip's stored deltas is left as it is.
void FillClipStartStopReference(const ClipMuscleConstant& clip, const ClipValueIndexMap& map, const ValueArrayMask& mask,
                                ValueArray& start, ValueArray& stop, ValueArray& reference);
}
