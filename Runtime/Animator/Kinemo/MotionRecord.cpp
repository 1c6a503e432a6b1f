/*
 * Converts between a motion record's velocities and the transform they produce over its deltaTime.
 * Rotation passes through an axis-angle vector in both directions, using the fast approximations,
 * so a round trip is close but not exact. The record's deltaTime must be set before either
 * conversion.
 */
#include "Runtime/Animator/Kinemo/MotionRecord.h"

#include "Runtime/Animator/Kinemo/KinemoFastMath.h"
#include "Runtime/Animator/Kinemo/KinemoMath.h"

namespace kinemo
{
namespace
{
using math::float3;
using math::float4;

// |v| through the refined reciprocal square root estimate; 0 stays 0.
float EstimatedLength(float lengthSquared)
{
    if (!(lengthSquared > 0.0f))
        return 0.0f;
    // x times 1/sqrt(x) is sqrt(x), so 4 * 0.5 = 2; the check above keeps zero away from the
    // reciprocal.
    return lengthSquared * _mm_cvtss_f32(math::RefinedRsqrt(_mm_set_ss(lengthSquared)));
}

float4 RotationFromAngularVelocity(const MotionRecord& motion)
{
    const float3 a(motion.angularVelocity.x * motion.deltaTime, motion.angularVelocity.y * motion.deltaTime,
                   motion.angularVelocity.z * motion.deltaTime);
    const float theta = EstimatedLength(a.x * a.x + a.y * a.y + a.z * a.z);
    if (theta == 0.0f)
        return math::IdentityQuaternion();
    // Dividing by theta also normalises the axis. At 2 rad/s about y for 0.5 s, theta is 1, giving
    // y = sin(0.5), about 0.479, and w about 0.878.
    const float k = math::FastSin(theta * 0.5f) / theta;
    return float4(a.x * k, a.y * k, a.z * k, math::FastCos(theta * 0.5f));
}

float4 AngularVelocityFromRotation(const float4& q, float deltaTime)
{
    const float4 u = math::Normalize(q);
    // Rounding can carry the normalised vector part past 1; the arcsine needs s <= 1.
    const float s = std::fmin(EstimatedLength(u.x * u.x + u.y * u.y + u.z * u.z), 1.0f);
    // Either zero would end up as a divisor below; no rotation or no elapsed time counts as no
    // angular velocity.
    if (s == 0.0f || deltaTime == 0.0f)
        return float4();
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
    const float dt = motion.deltaTime;
    // A move of 0.1 in 0.02 s gives a velocity of 5.
    motion.velocity = dt == 0.0f ? float4() : float4(delta.t.x / dt, delta.t.y / dt, delta.t.z / dt, 0.0f);
    motion.angularVelocity = AngularVelocityFromRotation(delta.q, dt);
}
}
