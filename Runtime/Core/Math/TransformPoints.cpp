/*
 * Applies a matrix to an array of vectors, either as directions or as points with translation.
 * Byte strides let the vectors sit inside larger records, and the packed overload passes the
 * vector size as both strides.
 */
#include "Runtime/Core/Math/TransformPoints.h"

#include <cstring>

namespace
{
Vector3f LoadVector(const unsigned char* base, size_t stride, int index)
{
    Vector3f v;
    // memcpy allows any byte stride, including one that leaves the vector unaligned.
    std::memcpy(&v, base + stride * index, sizeof(v));
    return v;
}

void StoreVector(unsigned char* base, size_t stride, int index, const Vector3f& v)
{
    // Writes just the vector's own bytes, so other fields of the record survive.
    std::memcpy(base + stride * index, &v, sizeof(v));
}
}

void TransformPoints3x3(const Matrix4x4f& m, const Vector3f* in, Vector3f* out, int count)
{
    TransformPoints3x3(m, in, sizeof(Vector3f), out, sizeof(Vector3f), count);
}

void TransformPoints3x3(const Matrix4x4f& m, const Vector3f* in, size_t inStride, Vector3f* out, size_t outStride,
                        int count)
{
    const unsigned char* src = reinterpret_cast<const unsigned char*>(in);
    unsigned char* dst = reinterpret_cast<unsigned char*>(out);
    // Each vector is loaded before its result is stored, so transforming in place with equal
    // strides works.
    for (int i = 0; i < count; ++i)
        StoreVector(dst, outStride, i, m.MultiplyVector3(LoadVector(src, inStride, i)));
}

void TransformPoints3x4(const Matrix4x4f& m, const Vector3f* in, size_t inStride, Vector3f* out, size_t outStride,
                        int count)
{
    const unsigned char* src = reinterpret_cast<const unsigned char*>(in);
    unsigned char* dst = reinterpret_cast<unsigned char*>(out);
    for (int i = 0; i < count; ++i)
        StoreVector(dst, outStride, i, m.MultiplyPoint3(LoadVector(src, inStride, i)));
}
