#pragma once
#include <cstddef>

#include "Runtime/Core/Math/Matrix4x4f.h"

// out[i] = upper 3x3 of m * in[i].
void TransformPoints3x3(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count);
void TransformPoints3x3(const Matrix4x4f& m, const Vector3f* in, size_t inStride, Vector3f* out, size_t outStride,
                        int count);
// out[i] = m * (in[i], 1) without the w row; strides are in bytes.
void TransformPoints3x4(const Matrix4x4f& m, const Vector3f* in, size_t inStride, Vector3f* out, size_t outStride,
                        int count);
