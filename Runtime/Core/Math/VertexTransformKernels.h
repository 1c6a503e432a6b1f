#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4f.h"

// The kernels' arithmetic, for code that must give the same bits: col3 + col0 * x + col1 * y +
// col2 * z (directions without col3), summed left to right.
inline void TransformVertexPoint(const Matrix4x4f& m, const float* p, float* out)
{
    for (int r = 0; r < 3; ++r)
        out[r] = ((m.m_Data[12 + r] + m.m_Data[r] * p[0]) + m.m_Data[4 + r] * p[1]) + m.m_Data[8 + r] * p[2];
}

inline void TransformVertexDirection(const Matrix4x4f& m, const float* v, float* out)
{
    for (int r = 0; r < 3; ++r)
        out[r] = (m.m_Data[r] * v[0] + m.m_Data[4 + r] * v[1]) + m.m_Data[8 + r] * v[2];
}

// Transforms one vertex stream into packed destination vertices: position, the normal when the
// format has one, the extra bytes (colours, texture coordinates) copied verbatim, then the tangent
// when the format has one. The source position starts each vertex, the normal follows it; extra
// bytes and tangent are read through their own pointers with the same stride. At least one vertex
// is processed and sourceEnd must be reached exactly. Normals are not renormalised.
typedef void (*TransformVerticesStridedKernel)(const void* source, const void* sourceEnd, const void* extraSource,
                                               const Matrix4x4f& matrix, void* destination, int stride,
                                               const void* tangentSource);

// Index: extra bytes / 4 (0-5), plus 6 with normals, plus 12 with normals and tangents.
const int kTransformVerticesStridedKernelCount = 18;
extern const TransformVerticesStridedKernel TransformVerticesStridedTable[kTransformVerticesStridedKernelCount];

// Writers of quads from packed (position, uv) vertices with a constant colour, and for the
// variants with them, the constant normal -matrix.col2 and tangent (matrix.col0, -1).
void TransformQuadVerticesPosColorUV(const void* source, const void* sourceEnd, const Matrix4x4f& matrix,
                                     void* destination, uint32_t color);
void TransformQuadVerticesPosNormalColorUV(const void* source, const void* sourceEnd, const Matrix4x4f& matrix,
                                           void* destination, uint32_t color);
void TransformQuadVerticesPosNormalColorUVTangent(const void* source, const void* sourceEnd,
                                                  const Matrix4x4f& matrix, void* destination, uint32_t color);
