/*
 * Supplies rotation arithmetic on the script value types. Products, inverses and Euler conversions
 * go through the engine's Quaternionf, while rotating a vector is worked out directly.
 */
#include "ScriptingAPI/RotationMath.h"

#include "Runtime/Core/Math/EulerAngles.h"

namespace QuorlEngine
{
namespace
{
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;

Quaternionf ToEngine(const Quaternion& q) { return Quaternionf(q.x, q.y, q.z, q.w); }
Quaternion FromEngine(const Quaternionf& q) { return Quaternion { q.x, q.y, q.z, q.w }; }

// Corrects by one turn at most: -90 becomes 270 and 360 becomes 0. The second test also catches a
// tiny negative such as -0.000001, which rounds to exactly 360 once 360 is added.
float WrapDegrees(float degrees)
{
    if (degrees < 0.0f)
        degrees += 360.0f;
    return degrees >= 360.0f ? degrees - 360.0f : degrees;
}
}

Quaternion operator*(const Quaternion& lhs, const Quaternion& rhs) { return FromEngine(ToEngine(lhs) * ToEngine(rhs)); }

Vector3 operator*(const Quaternion& q, const Vector3& v)
{
    // These products are the terms of the rotation matrix and presume a unit quaternion. For a
    // quarter turn about z, zz and wz are both about 1, so (1, 0, 0) becomes (0, 1, 0).
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return Vector3 { (1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
                     (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
                     (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z };
}

Vector3 operator+(const Vector3& lhs, const Vector3& rhs) { return Vector3 { lhs.x + rhs.x, lhs.y + rhs.y, lhs.z + rhs.z }; }

// The conjugate equals the inverse only at unit length; nothing is normalized here.
Quaternion Inverse(const Quaternion& rotation) { return FromEngine(Conjugate(ToEngine(rotation))); }

Quaternion EulerRotation(const Vector3& degrees)
{
    const Vector3f radians(degrees.x * kDegreesToRadians, degrees.y * kDegreesToRadians, degrees.z * kDegreesToRadians);
    return FromEngine(EulerToQuaternion(radians, kOrderEngineDefault));
}

Vector3 EulerAnglesOf(const Quaternion& rotation)
{
    // Normalizes first, so a quaternion that has drifted from unit length still yields proper
    // angles.
    const Vector3f radians = QuaternionToEuler(Normalize(ToEngine(rotation)), kOrderEngineDefault);
    return Vector3 { WrapDegrees(radians.x * kRadiansToDegrees), WrapDegrees(radians.y * kRadiansToDegrees), WrapDegrees(radians.z * kRadiansToDegrees) };
}
}
