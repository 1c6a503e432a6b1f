/*
 * Builds transforms and human poses from a muscle clip's curves, whichever source the values come
 * from. SlotXform and FillPose know the slot layout, and a callable passed to them fetches a
 * curve's value by sampling the clip, from its start or stop deltas, or from an array. Each
 * callable also receives the slot's absent value and returns it for a curve index outside its
 * range, so gaps end in zero or an identity rotation.
 */
#include "Runtime/Kinemo/MuscleCurveSlots.h"

#include <algorithm>

#include "Runtime/Kinemo/KinemoMath.h"

namespace kinemo
{
namespace
{
using math::float3;
using math::float4;
using math::xform;

// The value of a slot: its curve's through curveValue, else 0 (1 for a rotation's w).
template<class CurveValue>
float SlotValue(const ClipMuscleConstant& clip, int32_t slot, float absent, CurveValue curveValue)
{
    // -1 is settled here, so the callables are asked only about slots that name a curve.
    const int32_t curve = clip.m_IndexArray[slot];
    return curve == -1 ? absent : curveValue(curve, absent);
}

template<class CurveValue>
xform SlotXform(const ClipMuscleConstant& clip, int32_t first, CurveValue curveValue)
{
    float v[7];
    // k = 6 is the rotation's w; its default of 1 makes a group with no curves an identity
    // rotation instead of a zero quaternion, which has no direction to normalise.
    for (int32_t k = 0; k < 7; ++k)
        v[k] = SlotValue(clip, first + k, k == 6 ? 1.0f : 0.0f, curveValue);
    xform x;
    x.t = float3(v[0], v[1], v[2]);
    // The four components come from separate curves, so together they need not have unit length.
    x.q = math::Normalize(float4(v[3], v[4], v[5], v[6]));
    return x;
}

template<class CurveValue>
void FillPose(const ClipMuscleConstant& clip, human::HumanPose& pose, CurveValue curveValue)
{
    pose.m_RootX = SlotXform(clip, kRootSlot, curveValue);
    for (int32_t g = 0; g < int32_t(human::kGoalCount); ++g)
    {
        // Goal 2 reads slots 28 to 34. Copying just translation and rotation below is what
        // preserves the goal's other fields.
        const xform goal = SlotXform(clip, kFirstGoalSlot + kSlotsPerTransform * g, curveValue);
        pose.m_GoalArray[g].m_X.t = goal.t;
        pose.m_GoalArray[g].m_X.q = goal.q;
    }
    const auto value = [&](int32_t slot) { return SlotValue(clip, slot, 0.0f, curveValue); };
    for (int32_t i = 0; i < int32_t(human::kHumanDoFCount); ++i)
        pose.m_DoFArray[i] = value(kFirstMuscleSlot + i);
    for (int32_t i = 0; i < int32_t(human::kHandDoFCount); ++i)
    {
        pose.m_LeftHandPose.m_DoFArray[i] = value(kFirstLeftFingerSlot + i);
        pose.m_RightHandPose.m_DoFArray[i] = value(kFirstRightFingerSlot + i);
    }
    // Three slots per vector: k = 2 reads 140, 141 and 142.
    for (int32_t k = 0; k < int32_t(human::kHumanTDoFCount); ++k)
        pose.m_TDoFArray[k] = float3(value(kFirstTDoFSlot + 3 * k), value(kFirstTDoFSlot + 3 * k + 1), value(kFirstTDoFSlot + 3 * k + 2));
}

// A curve's start or stop value; a curve past the stored deltas reads as absent.
auto DeltaValue(const ClipMuscleConstant& clip, bool stop)
{
    // The clip is captured by reference, so the callable must not outlive it.
    return [&clip, stop](int32_t curve, float absent) {
        if (curve < 0 || clip.m_ValueArrayDelta.IsNull() || uint32_t(curve) >= clip.m_ValueArrayDeltaCount)
            return absent;
        return stop ? clip.m_ValueArrayDelta[curve].m_Stop : clip.m_ValueArrayDelta[curve].m_Start;
    };
}

bool AnySlot(const ClipMuscleConstant& clip, int32_t first)
{
    // One animated component out of the seven is enough.
    return std::any_of(clip.m_IndexArray + first, clip.m_IndexArray + first + kSlotsPerTransform, [](int32_t curve) { return curve != -1; });
}
}

bool HasMotionCurves(const ClipMuscleConstant& clip)
{
    return AnySlot(clip, kMotionSlot);
}

bool HasRootCurves(const ClipMuscleConstant& clip)
{
    return AnySlot(clip, kRootSlot);
}

xform SampleSlotXform(const ClipMuscleConstant& clip, ClipSampleCache& cache, float time, int32_t firstSlot)
{
    // Without curve data the cache is left alone and the result is the default transform.
    if (clip.m_Clip.IsNull())
        return xform();
    const Clip& curves = *clip.m_Clip;
    return SlotXform(clip, firstSlot, [&](int32_t curve, float absent) {
        return curve < 0 ? absent : SampleClipCurve(curves, time, cache, uint32_t(curve));
    });
}

xform DeltaSlotXform(const ClipMuscleConstant& clip, int32_t firstSlot, bool stop)
{
    return SlotXform(clip, firstSlot, DeltaValue(clip, stop));
}

void HumanPoseFromCurveValues(const ClipMuscleConstant& clip, const float* values, uint32_t count, human::HumanPose& pose)
{
    FillPose(clip, pose, [values, count](int32_t curve, float absent) { return curve >= 0 && uint32_t(curve) < count ? values[curve] : absent; });
}

void HumanPoseFromDeltaStart(const ClipMuscleConstant& clip, human::HumanPose& pose)
{
    FillPose(clip, pose, DeltaValue(clip, false));
}
}
