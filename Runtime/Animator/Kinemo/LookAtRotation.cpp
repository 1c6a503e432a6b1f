/*
 * Computes the weighted rotation about a bone's origin that brings the point now looked at onto
 * the target.
 */
#include "Runtime/Animator/Kinemo/LookAtRotation.h"

#include <cmath>

#include "Runtime/Animator/Kinemo/KinemoMath.h"

namespace kinemo::human
{
namespace
{
float Dot3(const math::float3& a, const math::float3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
}

math::float4 LookAtRotation(const math::xform& bone, const math::float3& pivot, const math::float4& frame, const math::float3& lookAxis,
                            const math::float3& target, const math::float4& weight)
{
    const math::float3 toTarget = math::Subtract(target, pivot);
    const float distance = std::sqrt(Dot3(toTarget, toTarget));
    // The point now looked at, as far from the pivot as the target is; the view runs against
    // lookAxis, hence the subtraction.
    const math::float3 current = math::Subtract(math::Subtract(pivot, math::Rotate(frame, math::Scale(lookAxis, distance))), bone.t);
    const math::float3 wanted = math::Subtract(target, bone.t);
    const float lengths = std::sqrt(Dot3(current, current) * Dot3(wanted, wanted));
    // Written as a negation so that NaN is caught too.
    if (!(lengths > 0.0f) || !std::isfinite(lengths))
        return math::IdentityQuaternion();
    const math::float3 axis = math::Cross(current, wanted);
    // Adding the lengths to the dot product gives the half-angle quaternion without trigonometry:
    // perpendicular unit vectors give w = 1 and a vector part of length 1, which is 90 degrees.
    const math::float4 arc = math::Normalize(math::float4(axis.x, axis.y, axis.z, Dot3(current, wanted) + lengths));
    // Weight 0 gives the identity and 1 the full arc; in between it is not linear, as 0.5 turns a
    // 90 degree arc into about 53.
    return math::Normalize(math::float4(weight.x * arc.x, weight.x * arc.y, weight.x * arc.z, arc.w));
}
}
