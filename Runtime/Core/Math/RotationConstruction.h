#pragma once
#include "Runtime/Core/Math/Matrix3x3f.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"

// Rotation whose +z looks along forward with y towards up. A zero forward or an up parallel to
// forward writes the identity and returns false; a basis that fails to come out orthonormal
// (non-finite input) returns false and leaves out untouched.
bool LookRotationToMatrix(const Vector3f& forward, const Vector3f& up, Matrix3x3f& out);
// As above through MatrixToQuaternion; out is untouched on false.
bool LookRotationToQuaternion(const Vector3f& forward, const Vector3f& up, Quaternionf& out);
// Rotation taking the unit vector from onto the unit vector to (Moller and Hughes).
void FromToRotation(const Vector3f& from, const Vector3f& to, Matrix3x3f& out);
