#pragma once
#include <cstdint>

#include "Runtime/Kinemo/ClipMuscleConstant.h"
#include "Runtime/Kinemo/ClipRootMotion.h"
#include "Runtime/Kinemo/ClipSampling.h"
#include "Runtime/Kinemo/HumanPose.h"
#include "Runtime/Kinemo/MotionRecord.h"

namespace kinemo
{
// A muscle clip on a human avatar, evaluated from its curve values at the current clip time (count
// of them): the pose, and in the record the motion and its velocities, the previous feet, the foot
// speeds and the target transform the input asks for, with the clip's loop, loop-blend, offset
// and mirror options. The record's previous motion, root and feet transforms must hold the
// previous time's (SamplePreviousHumanTransforms); further samples go through the cache.
void EvaluateHumanClip(const ClipMuscleConstant& clip, const ClipPlayInput& input, const float* values, uint32_t count, MotionRecord& motion,
                       human::HumanPose& pose, ClipSampleCache& cache);
}
