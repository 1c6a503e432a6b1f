#pragma once
#include "Runtime/Core/Math/Matrix3x3f.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/RotationOrder.h"
#include "Runtime/Core/Math/Vector3f.h"

// Euler angles are radians about x, y and z; the order says which axis rotation applies first.
// Orders outside 0-5 give the identity / zero angles.
Quaternionf EulerToQuaternion(const Vector3f& euler, RotationOrder order);
// q must be normalised. Near gimbal lock the first-applied angle becomes 0 and the last-applied
// angle takes the remaining rotation.
Vector3f QuaternionToEuler(const Quaternionf& q, RotationOrder order);
// Rotation Ry * Rx * Rz: the matrix of the engine's default order.
void EulerToMatrix(const Vector3f& euler, Matrix3x3f& out);

// a * asin(b clamped to [-1, 1]), evaluated in double precision.
float ScaledAsin(float a, float b);
