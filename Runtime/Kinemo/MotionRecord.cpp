/*
 * Copies, blends and averages root motion records and converts between a delta transform and
 * velocities. Each combining function first builds a TakingPart from the flags and body mask, so
 * they agree on which fields are touched and leave the others as they were. A weighted average
 * takes three stages: ResetMotionAccumulator, then AccumulateMotionRecord per source, then
 * NormalizeMotionAccumulator with the sum of the weights and the same flags and mask.
 * BlendMotionRecord instead works pairwise on finished records.
 */
#include "Runtime/Kinemo/MotionRecord.h"

#include <algorithm>

#include "Runtime/Kinemo/KinemoFastMath.h"
#include "Runtime/Kinemo/KinemoMath.h"

namespace kinemo
{
namespace
{
using math::float3;
using math::Lerp;
using math::float4;
using math::xform;

// The groups of a record that take part under the flags and mask.
struct TakingPart
{
    bool velocities;
    bool motion;
    bool root;
    bool leftFoot;
    bool rightFoot;
    bool human;

    // A non-human record ignores the mask: without root motion nothing takes part. For a human the
    // root bit alone brings in the velocities, while the motion, start and stop transforms still
    // need root motion.
    TakingPart(bool rootMotion, bool isHuman, const human::HumanPoseMask& mask)
        : velocities(rootMotion || (isHuman && mask.Test(human::kMaskRootBit)))
        , motion(rootMotion)
        , root(isHuman && mask.Test(human::kMaskRootBit))
        , leftFoot(isHuman && human::MaskHasLeftFootGoal(mask))
        , rightFoot(isHuman && human::MaskHasRightFootGoal(mask))
        , human(isHuman)
    {
    }

    // Calls visit(transform of destination, transform of source) for each taking-part transform.
    template<class Visit>
    void ForTransforms(MotionRecord& destination, const MotionRecord& source, Visit visit) const
    {
        // NormalizeMotionAccumulator passes one record as both destination and source, so a
        // visitor must cope with both references naming the same transform.
        if (motion)
        {
            visit(destination.motionX, source.motionX);
            visit(destination.startX, source.startX);
            visit(destination.stopX, source.stopX);
        }
        if (root)
        {
            visit(destination.previousRootX, source.previousRootX);
            visit(destination.targetX, source.targetX);
        }
        if (leftFoot)
            visit(destination.previousLeftFootX, source.previousLeftFootX);
        if (rightFoot)
            visit(destination.previousRightFootX, source.previousRightFootX);
    }
};

// The fills rely on the seven xform members from motionX to targetX lying next to each other in
// MotionRecord; a field added to or removed from that run has to be matched in the count.
// previousMotionX stays out because it precedes motionX.
xform* FirstSummedTransform(MotionRecord& motion)
{
    return &motion.motionX;
}
constexpr int kSummedTransformCount = 7;

float4 AddScaled(const float4& a, const float4& b, float w)
{
    return math::ToFloat4(_mm_add_ps(math::Load(a), _mm_mul_ps(math::Load(b), _mm_set1_ps(w))));
}

// |v| from |v|²; 0 (or NaN) gives 0.
float LengthFromSquared(float lengthSquared)
{
    return lengthSquared > 0.0f ? std::sqrt(lengthSquared) : 0.0f;
}

// The vector part is the axis times sin(θ/2); since a already has length θ, dividing by θ does the
// normalising. For (0, 3.1416, 0) over 0.5 s, θ is 1.571, k about 0.450 and y about 0.707, a
// quarter turn.
float4 RotationFromAngularVelocity(const MotionRecord& motion)
{
    const float3 a(motion.angularVelocity.x * motion.deltaTime, motion.angularVelocity.y * motion.deltaTime,
                   motion.angularVelocity.z * motion.deltaTime);
    const float theta = LengthFromSquared(a.x * a.x + a.y * a.y + a.z * a.z);
    // Zero time or zero velocity has no axis and would divide by zero below.
    if (theta == 0.0f)
        return math::IdentityQuaternion();
    const float k = math::FastSin(theta * 0.5f) / theta;
    return float4(a.x * k, a.y * k, a.z * k, math::FastCos(theta * 0.5f));
}

float4 AngularVelocityFromRotation(const float4& q, float deltaTime)
{
    const float4 u = math::Normalize(q);
    // Rounding can carry the normalised vector part past 1; the arcsine needs s <= 1.
    const float s = std::fmin(LengthFromSquared(u.x * u.x + u.y * u.y + u.z * u.z), 1.0f);
    // No turn means no axis, and zero time no rate; either would divide by zero below.
    if (s == 0.0f || deltaTime == 0.0f)
        return float4();
    // Undoes RotationFromAngularVelocity: y = 0.707 over 0.5 s gives an angle of 2 · 0.785 = 1.571
    // and a speed of about 3.14 radians per second. Dividing by s makes the vector part a unit
    // axis.
    const float k = 2.0f * math::FastAsin(s) / s / deltaTime;
    return float4(u.x * k, u.y * k, u.z * k, 0.0f);
}
}

math::xform DeltaFromVelocities(const MotionRecord& motion)
{
    math::xform delta;
    delta.t = float3(motion.velocity.x * motion.deltaTime, motion.velocity.y * motion.deltaTime, motion.velocity.z * motion.deltaTime);
    delta.q = RotationFromAngularVelocity(motion);
    return delta;
}

void VelocitiesFromDelta(MotionRecord& motion, const math::xform& delta)
{
    // deltaTime is read, not set, so it must hold the delta's duration before the call.
    const float dt = motion.deltaTime;
    motion.velocity = dt == 0.0f ? float4() : float4(delta.t.x / dt, delta.t.y / dt, delta.t.z / dt, 0.0f);
    motion.angularVelocity = AngularVelocityFromRotation(delta.q, dt);
}

void SetMotionRecordIdentity(MotionRecord& motion)
{
    motion.deltaTime = 0.0f;
    motion.velocity = motion.angularVelocity = float4();
    std::fill_n(FirstSummedTransform(motion), kSummedTransformCount, xform());
    motion.gravityWeight = motion.planarWeight = 0.0f;
}

void ResetMotionAccumulator(MotionRecord& motion)
{
    motion.velocity = motion.angularVelocity = float4();
    xform zero;
    // A zero quaternion adds nothing to the rotation sum, where the default identity would count
    // as an extra source of weight 1. The scale keeps its default, because accumulation doesn't
    // touch it.
    zero.q = float4();
    std::fill_n(FirstSummedTransform(motion), kSummedTransformCount, zero);
    motion.gravityWeight = motion.planarWeight = 0.0f;
    motion.leftFootSpeedT = motion.leftFootSpeedQ = motion.rightFootSpeedT = motion.rightFootSpeedQ = 0.0f;
}

void CopyMotionRecord(MotionRecord& destination, const MotionRecord& source, bool rootMotion, bool human, const human::HumanPoseMask& mask)
{
    const TakingPart part(rootMotion, human, mask);
    if (part.velocities)
    {
        destination.velocity = source.velocity;
        destination.angularVelocity = source.angularVelocity;
        destination.gravityWeight = source.gravityWeight;
    }
    part.ForTransforms(destination, source, [](xform& to, const xform& from) { to = from; });
    if (part.human)
    {
        // These follow the human flag alone; no mask bit switches them off.
        destination.planarWeight = source.planarWeight;
        destination.leftFootSpeedT = source.leftFootSpeedT;
        destination.leftFootSpeedQ = source.leftFootSpeedQ;
        destination.rightFootSpeedT = source.rightFootSpeedT;
        destination.rightFootSpeedQ = source.rightFootSpeedQ;
    }
}

namespace
{
// Foot speeds keep the largest of the two records.
void KeepFasterFeet(MotionRecord& destination, const MotionRecord& source)
{
    // Weights play no part here: a source blended in at 0.1 still raises the speed to its own if
    // that is larger. An accumulator relies on the reset to 0 for this.
    destination.leftFootSpeedT = std::max(destination.leftFootSpeedT, source.leftFootSpeedT);
    destination.leftFootSpeedQ = std::max(destination.leftFootSpeedQ, source.leftFootSpeedQ);
    destination.rightFootSpeedT = std::max(destination.rightFootSpeedT, source.rightFootSpeedT);
    destination.rightFootSpeedQ = std::max(destination.rightFootSpeedQ, source.rightFootSpeedQ);
}
}

void AccumulateMotionRecord(MotionRecord& accumulator, const MotionRecord& source, bool rootMotion, bool human,
                            const human::HumanPoseMask& mask, float w)
{
    const TakingPart part(rootMotion, human, mask);
    if (part.velocities)
    {
        // Velocities stay plain weighted sums and are not divided afterwards, so a total weight
        // below 1 weakens the motion. Translations behave the same way.
        accumulator.velocity = AddScaled(accumulator.velocity, source.velocity, w);
        accumulator.angularVelocity = AddScaled(accumulator.angularVelocity, source.angularVelocity, w);
        accumulator.gravityWeight += w * source.gravityWeight;
    }
    part.ForTransforms(accumulator, source, [w](xform& sum, const xform& term) {
        sum.t = math::Add(sum.t, math::Scale(term.t, w));
        // q and -q are the same rotation, so a term is flipped to the sum's side first; otherwise
        // two nearly equal rotations could cancel.
        const __m128 aligned = math::AlignHemisphere(math::Load(sum.q), math::Load(term.q));
        sum.q = math::ToFloat4(_mm_add_ps(math::Load(sum.q), _mm_mul_ps(aligned, _mm_set1_ps(w))));
    });
    if (part.human)
    {
        accumulator.planarWeight += w * source.planarWeight;
        KeepFasterFeet(accumulator, source);
    }
}

void NormalizeMotionAccumulator(MotionRecord& accumulator, bool rootMotion, bool human, const human::HumanPoseMask& mask, float totalWeight)
{
    const TakingPart part(rootMotion, human, mask);
    // Turns the weighted sum into an average: value 1 at weights 0.3 and 0.2 sums to 0.5 and
    // divides back to 1. With total weight 0 the value stays as accumulated.
    if (part.velocities && totalWeight > 0.0f)
        accumulator.gravityWeight /= totalWeight;
    const float rest = std::clamp(1.0f - totalWeight, 0.0f, 1.0f);
    part.ForTransforms(accumulator, accumulator, [rest](xform& sum, const xform&) {
        // The missing weight goes to the identity, whose only non-zero part is w. A quarter turn
        // about y at total weight 0.25 sums to y = w = 0.177; w becomes 0.927 and the result turns
        // about 22 degrees. With no source it is the identity, and from total 1 on only the length
        // is corrected.
        sum.q = math::Normalize(float4(sum.q.x, sum.q.y, sum.q.z, sum.q.w + rest));
    });
    if (part.human && totalWeight > 0.0f)
        accumulator.planarWeight /= totalWeight;
}

void BlendMotionRecord(MotionRecord& destination, const MotionRecord& source, bool rootMotion, bool human, const human::HumanPoseMask& mask,
                       float w)
{
    // Written as a negation so that NaN takes this path. The copy replaces the foot speeds too,
    // whereas a partial blend keeps the larger ones.
    if (!(w < 1.0f))
    {
        CopyMotionRecord(destination, source, rootMotion, human, mask);
        return;
    }
    const TakingPart part(rootMotion, human, mask);
    if (part.velocities)
    {
        // This is destination + (source - destination) · w: 2 and 4 at 0.25 give 2.5.
        destination.velocity = AddScaled(destination.velocity, math::ToFloat4(_mm_sub_ps(math::Load(source.velocity), math::Load(destination.velocity))), w);
        destination.angularVelocity =
            AddScaled(destination.angularVelocity, math::ToFloat4(_mm_sub_ps(math::Load(source.angularVelocity), math::Load(destination.angularVelocity))), w);
        destination.gravityWeight = Lerp(destination.gravityWeight, source.gravityWeight, w);
    }
    part.ForTransforms(destination, source, [w](xform& to, const xform& from) {
        to.t = Lerp(to.t, from.t, w);
        // Scale is blended here, unlike in AccumulateMotionRecord.
        to.s = Lerp(to.s, from.s, w);
        const __m128 q = math::Load(to.q), target = math::AlignHemisphere(q, math::Load(from.q));
        // A straight lerp shortens the quaternion, hence the normalising; aligning first picks the
        // shorter way round.
        to.q = math::ToFloat4(math::Normalize(_mm_add_ps(q, _mm_mul_ps(_mm_sub_ps(target, q), _mm_set1_ps(w)))));
    });
    if (part.human)
    {
        destination.planarWeight = Lerp(destination.planarWeight, source.planarWeight, w);
        KeepFasterFeet(destination, source);
    }
}
}
