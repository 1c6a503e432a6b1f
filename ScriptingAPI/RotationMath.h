#pragma once
#include "ScriptingAPI/ScriptValueTypes.h"

// The rotation arithmetic the transform API needs, on the script value types: Euler angles are
// degrees in the engine's default axis order.
namespace QuorlEngine
{
Quaternion operator*(const Quaternion& lhs, const Quaternion& rhs);
Vector3 operator*(const Quaternion& rotation, const Vector3& point);
Vector3 operator+(const Vector3& lhs, const Vector3& rhs);
Quaternion Inverse(const Quaternion& rotation);
Quaternion EulerRotation(const Vector3& degrees);
// Each angle in [0, 360).
Vector3 EulerAnglesOf(const Quaternion& rotation);
}
