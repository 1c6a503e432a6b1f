/*
 * Turns normalized play times into clip times and works out how far the clip moves its root
 * between two evaluations. EvaluateClipRootMotion is the main path: it computes both times, takes
 * start, stop, previous and current transforms from the motion curves or else the root curves, and
 * reduces them to one delta and its velocities in the MotionRecord. Root curves first pass through
 * VerticalTurn and then OffsetAndBakeRootTransforms, while motion curves are used as sampled.
 * ClipMotionDelta carries the motion over loop boundaries through LoopedMotionDelta. No state is
 * kept here: the record and the sample cache come from the caller.
 */
#include "Runtime/Kinemo/ClipRootMotion.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "Runtime/Kinemo/KinemoFastMath.h"
#include "Runtime/Kinemo/KinemoMath.h"
#include "Runtime/Kinemo/MuscleCurveSlots.h"

namespace kinemo
{
namespace
{
using math::float3;
using math::float4;
using math::kPi;
using math::xform;

// The clip's orientation offset as a turn about the vertical.
float4 OrientationOffset(const ClipMuscleConstant& clip, const xform& start)
{
    const float a = clip.m_OrientationOffsetY * 0.017453292f;
    const float magnitude = std::fabs(a) + kPi;
    // Wraps the angle's size into -pi .. pi and puts its sign back. For 270 degrees, 4.712 + pi =
    // 7.854; less one full turn and pi this leaves -1.571, which is -90 degrees.
    const float wrapped = (a < 0.0f ? -1.0f : 1.0f) * (magnitude - std::floor(magnitude / (2.0f * kPi)) * 2.0f * kPi - kPi);
    const float h = std::clamp(wrapped * 0.5f, -kPi * 0.5f, kPi * 0.5f);
    // (0, tan h, 0, 1) normalized is (0, sin h, 0, cos h), the turn by 2h about y.
    float4 offset = math::Normalize(float4(0.0f, math::FastSin(h) / math::FastCos(h), 0.0f, 1.0f));
    // Undoing the start rotation here means that, once the turn is applied to start, only the
    // offset is left of it. So start must still be unplaced when this is called.
    if (clip.m_KeepOriginalOrientation)
        offset = math::Normalize(math::Multiply(offset, math::Conjugate(start.q)));
    return offset;
}

// Keeps only the turn the clip's options let through, as a rotation of positive w.
void CleanUpDelta(const ClipMuscleConstant& clip, bool rootCurves, xform& delta)
{
    const float d = std::fabs(delta.q.w) < 1e-9f ? 1e-9f : delta.q.w;
    float3 v(delta.q.x / d, delta.q.y / d, delta.q.z / d);
    if (rootCurves)
    {
        if (clip.m_LoopBlendPositionY)
            delta.t.y = 0.0f;
        if (clip.m_LoopBlendPositionXZ)
            delta.t.x = delta.t.z = 0.0f;
        // With x and z gone only the turn about the vertical is left.
        v.x = v.z = 0.0f;
        if (clip.m_LoopBlendOrientation)
            v.y = 0.0f;
    }
    delta.q = math::Normalize(float4(v.x, v.y, v.z, 1.0f));
}
}

EvaluationTimes ComputeEvaluationTimes(const ClipMuscleConstant& clip, const ClipPlayInput& input)
{
    EvaluationTimes times{};
    // The sign of the current time is used for both times, so both fractions get the same shift in
    // ClipTimeFromNormalized.
    const bool negative = input.normalizedTime < 0.0f;
    const float c = clip.m_CycleOffset + input.cycleOffset;
    times.previous = ClipTimeFromNormalized(clip.m_LoopTime, times.previousNormalized, times.previousCycles, negative,
                                            input.previousNormalizedTime, clip.m_StartTime, clip.m_StopTime, c, input.speed)
                         .time;
    times.current = ClipTimeFromNormalized(clip.m_LoopTime, times.currentNormalized, times.currentCycles, negative, input.normalizedTime,
                                           clip.m_StartTime, clip.m_StopTime, c, input.speed)
                        .time;
    return times;
}

float4 VerticalTurn(const float4& q)
{
    const float3 up(0.0f, 1.0f, 0.0f);
    const float3 u = math::Rotate(q, up);
    const float3 axis = math::Cross(u, up);
    const float length = std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z);
    // The shortest rotation from u back to up, not yet normalized: the cross product as its axis
    // part, and the dot product with up (u.y) plus u's length as w.
    float4 back(axis.x, axis.y, axis.z, u.y + length);
    // For u = (0, -1, 0) the cross product and w are both 0. The negated test also catches NaN.
    if (!(back.x * back.x + back.y * back.y + back.z * back.z + back.w * back.w > 1e-12f))
        back = float4(1.0f, 0.0f, 0.0f, 0.0f);
    // Applying q and then back leaves the vertical where it was, so the product is a turn about y;
    // clearing x and z below drops rounding residue.
    const float4 p = math::Multiply(back, q);
    return math::Normalize(float4(0.0f, p.y, 0.0f, p.w));
}

void OffsetAndBakeRootTransforms(const ClipMuscleConstant& clip, xform& start, std::initializer_list<xform*> others)
{
    // Offset and turn are both taken from the unplaced start, before place changes it. With
    // m_KeepOriginalPositionY, a level of 0.1 and a start height of 0.9, the offset is -0.8 and
    // start ends at 0.1.
    const float3 offset(clip.m_KeepOriginalPositionXZ ? -start.t.x : 0.0f,
                        clip.m_Level - (clip.m_KeepOriginalPositionY ? start.t.y : 0.0f),
                        clip.m_KeepOriginalPositionXZ ? -start.t.z : 0.0f);
    const float4 turn = OrientationOffset(clip, start);
    const auto place = [&](xform& x) {
        x.t = math::Add(x.t, offset);
        x.q = math::Normalize(math::Multiply(turn, x.q));
    };
    // Start goes first because the baked parts of the others are copied from its placed transform.
    place(start);
    for (xform* x : others)
    {
        place(*x);
        if (clip.m_LoopBlendOrientation)
            x->q = start.q;
        if (clip.m_LoopBlendPositionY)
            x->t.y = start.t.y;
        if (clip.m_LoopBlendPositionXZ)
        {
            x->t.x = start.t.x;
            x->t.z = start.t.z;
        }
    }
}

xform ClipMotionDelta(const ClipMuscleConstant& clip, const ClipPlayInput& input, const EvaluationTimes& times, xform start, xform stop,
                      const xform& previous, const xform& current, bool fromRoot)
{
    xform delta;
    if (clip.m_LoopTime)
    {
        const int32_t k = times.currentCycles - times.previousCycles;
        // LoopedMotionDelta expects stop to be the end where a cycle is left and start the end
        // where the next is entered. Crossing boundaries backward swaps them, and so does reverse
        // speed; both together cancel out. The parameters are copies, so the caller's transforms
        // stay as they are.
        if ((k < 0) != (input.speed < 0.0f))
            std::swap(start, stop);
        delta = LoopedMotionDelta(current, previous, start, stop, uint32_t(std::abs(k)));
    }
    else if (input.previousNormalizedTime != input.normalizedTime)
        delta = math::RelativeUnitScale(previous, current);
    CleanUpDelta(clip, fromRoot, delta);
    return delta;
}

float ClipDeltaTime(const ClipMuscleConstant& clip, const ClipPlayInput& input)
{
    // A normalized step from 0.25 to 0.5 in a clip of length 2 at speed 2 covers 0.25 * 2 / 2 =
    // 0.25.
    return input.speed == 0.0f ? 0.0f
                               : (input.normalizedTime - input.previousNormalizedTime) * (clip.m_StopTime - clip.m_StartTime) / std::fabs(input.speed);
}

ClipTime ClipTimeFromNormalized(bool loop, float& normalizedOut, int32_t& cycles, bool negative, float n, float start, float stop, float c,
                                float speed)
{
    float whole;
    // modf cuts toward zero and the fraction keeps the sign: -0.25 gives 0 whole cycles and -0.25,
    // which the +1 below turns into 0.75 when looping.
    const float fraction = std::modf(n + c, &whole);
    cycles = int32_t(whole);
    float u = loop ? fraction + (negative ? 1.0f : 0.0f) : std::clamp(n, 0.0f, 1.0f);
    if (std::signbit(speed))
        u = 1.0f - u;
    normalizedOut = u;
    return ClipTime{start + u * (stop - start), stop - start};
}

xform XformPower(const xform& x, int32_t n)
{
    xform result;
    for (int32_t i = 0; i < n; ++i)
        result = math::ComposeUnitScale(result, x);
    return result;
}

xform LoopedMotionDelta(const xform& current, const xform& previous, const xform& start, const xform& stop, uint32_t n)
{
    xform carried = current;
    if (n >= 1)
    {
        // Previous runs to stop, n - 1 full cycles follow, then start to current. On a line with
        // start 0, stop 10, previous 8, current 3 and n = 2, carried is 10 + 10 + 3 = 23 and the
        // delta 15.
        const xform cycle = XformPower(math::RelativeUnitScale(start, stop), int32_t(n - 1));
        carried = math::ComposeUnitScale(math::ComposeUnitScale(stop, cycle), math::RelativeUnitScale(start, current));
    }
    return math::RelativeUnitScale(previous, carried);
}

void EvaluateClipRootMotion(const ClipMuscleConstant& clip, const ClipPlayInput& input, MotionRecord& motion, ClipSampleCache& cache)
{
    // Cleared before the early return, so a clip with neither kind of curve reports no motion.
    // That return leaves startX, stopX and deltaTime as they were.
    motion.velocity = motion.angularVelocity = float4();
    motion.motionX = xform();
    const bool motionCurves = HasMotionCurves(clip), rootCurves = HasRootCurves(clip);
    if (!motionCurves && !rootCurves)
        return;
    const EvaluationTimes times = ComputeEvaluationTimes(clip, input);
    xform start, stop, previous, current;
    if (motionCurves)
    {
        start = MotionXFromDeltaStart(clip);
        stop = MotionXFromDeltaStop(clip);
        previous = SampleMotionX(clip, cache, times.previous);
        current = SampleMotionX(clip, cache, times.current);
    }
    else
    {
        start = RootXFromDeltaStart(clip);
        stop = RootXFromDeltaStop(clip);
        previous = SampleRootX(clip, cache, times.previous);
        current = SampleRootX(clip, cache, times.current);
        // Root curves carry the whole body: reduced to the vertical turn, offset and baked per the options.
        for (xform* x : {&start, &stop, &previous, &current})
            x->q = VerticalTurn(x->q);
        OffsetAndBakeRootTransforms(clip, start, {&stop, &previous, &current});
    }
    motion.motionX = current;
    motion.startX = start;
    motion.stopX = stop;
    const xform delta = ClipMotionDelta(clip, input, times, start, stop, previous, current, rootCurves);
    // Set before VelocitiesFromDelta, which is handed no time other than the one in the record.
    motion.deltaTime = ClipDeltaTime(clip, input);
    VelocitiesFromDelta(motion, delta);
}

void SamplePreviousHumanTransforms(const ClipMuscleConstant& clip, const ClipPlayInput& input, MotionRecord& motion, ClipSampleCache& cache)
{
    // Only the previous time is used, but the sign of the current normalized time still affects
    // it. The samples are stored raw, without vertical reduction or baking.
    const float previous = ComputeEvaluationTimes(clip, input).previous;
    motion.previousMotionX = SampleMotionX(clip, cache, previous);
    motion.previousRootX = SampleRootX(clip, cache, previous);
    motion.previousLeftFootX = SampleGoalX(clip, cache, previous, 0);
    motion.previousRightFootX = SampleGoalX(clip, cache, previous, 1);
}
}
