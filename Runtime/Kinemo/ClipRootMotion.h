#pragma once
#include <cstdint>
#include <initializer_list>

#include "Runtime/Kinemo/ClipMuscleConstant.h"
#include "Runtime/Kinemo/ClipSampling.h"
#include "Runtime/Kinemo/MotionRecord.h"

// A clip playable's time turned into clip time, and the root motion a generic clip makes between
// two evaluations, from its motion curves or else its root curves, with its loop and bake options.
namespace kinemo
{
// What the clip playable hands the clip for one evaluation.
struct ClipPlayInput
{
    float normalizedTime = 0.0f;
    float previousNormalizedTime = 0.0f;
    int32_t targetIndex = 0;
    float targetNormalizedTime = 0.0f;
    // Its sign selects reverse play; its magnitude scales the delta time.
    float speed = 1.0f;
    bool mirror = false;
    float cycleOffset = 0.0f;
};

struct ClipTime
{
    float time;
    float length;
};

// The clip time of normalized time n plus cycle offset c: looping wraps to the cycle's fraction
// (+1 when negative is set), else clamps to 0..1; reverse speed (its sign bit, so -0 too) plays
// from the end. normalizedOut gets the effective fraction and cycles the whole cycles of n + c.
ClipTime ClipTimeFromNormalized(bool loop, float& normalizedOut, int32_t& cycles, bool negative, float n, float start, float stop, float c,
                                float speed);

// x composed with itself n times with unit scale; the identity for n <= 0.
math::xform XformPower(const math::xform& x, int32_t n);
// The motion from previous to current when n loop boundaries lie between them.
math::xform LoopedMotionDelta(const math::xform& current, const math::xform& previous, const math::xform& start, const math::xform& stop,
                              uint32_t n);

// Both times of one evaluation: clip times, effective normalized times and whole cycles.
struct EvaluationTimes
{
    float previous, current;
    int32_t previousCycles, currentCycles;
    float previousNormalized, currentNormalized;
};
EvaluationTimes ComputeEvaluationTimes(const ClipMuscleConstant& clip, const ClipPlayInput& input);
// The rotation's turn about the vertical axis alone. A rotation that points the vertical straight
// down has no shortest way back; half a turn about x brings it up, so the result stays a finite
// turn about the vertical.
math::float4 VerticalTurn(const math::float4& q);
// The clip's level, position and orientation offsets applied to start and the others, then the
// others baked onto start per the loop-blend options.
void OffsetAndBakeRootTransforms(const ClipMuscleConstant& clip, math::xform& start, std::initializer_list<math::xform*> others);
// The motion from previous to current over the crossed loop boundaries, reduced to the turn the
// clip's options let through (about the vertical only, and without the baked parts, fromRoot).
math::xform ClipMotionDelta(const ClipMuscleConstant& clip, const ClipPlayInput& input, const EvaluationTimes& times, math::xform start,
                            math::xform stop, const math::xform& previous, const math::xform& current, bool fromRoot);
// The time the evaluation covers: 0 for a zero speed.
float ClipDeltaTime(const ClipMuscleConstant& clip, const ClipPlayInput& input);

// A generic clip's root motion over the evaluation: velocities, motionX, startX, stopX and
// deltaTime of the record.
void EvaluateClipRootMotion(const ClipMuscleConstant& clip, const ClipPlayInput& input, MotionRecord& motion, ClipSampleCache& cache);
// For clips on a human avatar: the motion, root and feet transforms at the previous time.
void SamplePreviousHumanTransforms(const ClipMuscleConstant& clip, const ClipPlayInput& input, MotionRecord& motion, ClipSampleCache& cache);
}
