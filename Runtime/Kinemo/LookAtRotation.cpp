/*
 * Computes a bone's partial look-at turn by scaling a quaternion and normalising it, with no state
 * kept between calls.
 */
#include "Runtime/Kinemo/LookAtRotation.h"

#include <cmath>

#include "Runtime/Kinemo/KinemoMath.h"

namespace kinemo::human
{
math::float4 LookAtRotation(const math::xform& bone, const math::float3& pivot, const math::float4& frame, const math::float3& lookAxis,
                            const math::float3& target, const math::float4& weight)
{
    const float distance = math::Length(math::Subtract(target, pivot));
    const math::float3 current = math::Subtract(math::Subtract(pivot, math::Rotate(frame, math::Scale(lookAxis, distance))), bone.t);
    const math::float3 wanted = math::Subtract(target, bone.t);
    const float lengths = math::Length(current) * math::Length(wanted);
    // The negated test also catches NaN, the finite test overflow.
    if (!(lengths > 0.0f) || !std::isfinite(lengths))
        return math::IdentityQuaternion();
    const math::float4 arc = math::Normalize(math::ShortestArc(current, wanted));
    // Scaling just the vector part weights the tangent of the half angle: a 90 degree arc at 0.5
    // turns about 53 degrees, not 45.
    return math::Normalize(math::float4(weight.x * arc.x, weight.x * arc.y, weight.x * arc.z, arc.w));
}
}
