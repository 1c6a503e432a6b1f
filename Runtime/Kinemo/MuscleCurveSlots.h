#pragma once
#include <cstdint>

#include "Runtime/Kinemo/ClipMuscleConstant.h"
#include "Runtime/Kinemo/ClipSampling.h"
#include "Runtime/Kinemo/GenericBindingNames.h"
#include "Runtime/Kinemo/HumanPose.h"

// The 155 pose components a muscle clip animates, by slot (the order of the generic binding
// names): motion 0-6, root 7-13, goal g 14 + 7g .. 20 + 7g, muscles 42-93, fingers 94-133,
// translation degrees 134-154. A clip's m_IndexArray names the curve of each slot or -1; a slot
// without a curve reads 0 (1 for a rotation's w).
namespace kinemo
{
constexpr int32_t kMotionSlot = 0;
constexpr int32_t kRootSlot = 7;
constexpr int32_t kFirstGoalSlot = 14;
constexpr int32_t kSlotsPerTransform = 7;
constexpr int32_t kFirstMuscleSlot = 42;
constexpr int32_t kFirstLeftFingerSlot = 94;
constexpr int32_t kFirstRightFingerSlot = 114;
constexpr int32_t kFirstTDoFSlot = 134;

// The slot whose curve name hashes to hash; -1 for none.
inline int32_t FindMuscleCurveSlot(uint32_t hash)
{
    return int32_t(FindBindingNameIndex(hash));
}

bool HasMotionCurves(const ClipMuscleConstant& clip);
bool HasRootCurves(const ClipMuscleConstant& clip);

// The transform of seven slots from firstSlot, sampled at a clip time.
math::xform SampleSlotXform(const ClipMuscleConstant& clip, ClipSampleCache& cache, float time, int32_t firstSlot);
inline math::xform SampleMotionX(const ClipMuscleConstant& clip, ClipSampleCache& cache, float time)
{
    return SampleSlotXform(clip, cache, time, kMotionSlot);
}
inline math::xform SampleRootX(const ClipMuscleConstant& clip, ClipSampleCache& cache, float time)
{
    return SampleSlotXform(clip, cache, time, kRootSlot);
}
inline math::xform SampleGoalX(const ClipMuscleConstant& clip, ClipSampleCache& cache, float time, int32_t goal)
{
    return SampleSlotXform(clip, cache, time, kFirstGoalSlot + kSlotsPerTransform * goal);
}
// The transform of seven slots from the start (stop) values of the clip's deltas.
math::xform DeltaSlotXform(const ClipMuscleConstant& clip, int32_t firstSlot, bool stop);
inline math::xform MotionXFromDeltaStart(const ClipMuscleConstant& clip) { return DeltaSlotXform(clip, kMotionSlot, false); }
inline math::xform MotionXFromDeltaStop(const ClipMuscleConstant& clip) { return DeltaSlotXform(clip, kMotionSlot, true); }
inline math::xform RootXFromDeltaStart(const ClipMuscleConstant& clip) { return DeltaSlotXform(clip, kRootSlot, false); }
inline math::xform RootXFromDeltaStop(const ClipMuscleConstant& clip) { return DeltaSlotXform(clip, kRootSlot, true); }

// Root, goal transforms (scale, weights and hints kept), muscles, fingers and translation degrees
// from one value per curve (count of them; a curve past them reads as absent).
void HumanPoseFromCurveValues(const ClipMuscleConstant& clip, const float* values, uint32_t count, human::HumanPose& pose);
// The same from the start values of the clip's deltas.
void HumanPoseFromDeltaStart(const ClipMuscleConstant& clip, human::HumanPose& pose);
}
