#pragma once
#include "Runtime/Core/Math/Matrix3x3f.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Quaternionf.h"

// Rotation matrix of q, which is not normalised first.
void QuaternionToMatrix(const Quaternionf& q, Matrix3x3f& out);
// As above, with zero translation and row 3 = (0, 0, 0, 1).
void QuaternionToMatrix(const Quaternionf& q, Matrix4x4f& out);

// Rotation of a matrix, normalised; takes the largest-diagonal branch when the trace is not positive.
void MatrixToQuaternion(const Matrix3x3f& m, Quaternionf& out);
void MatrixToQuaternion(const Matrix4x4f& m, Quaternionf& out);
