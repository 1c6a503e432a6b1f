/*
 * Turns the vertices of one mesh range into tightly packed, transformed vertices.
 * TransformBatchVertices asks CanUseKernel whether the layout suits the table of strided kernels,
 * and otherwise calls TransformBatchVerticesGeneral, which picks one of eight loop instances. No
 * state is kept between calls, and the caller must provide room for every vertex.
 */
#include "Runtime/GfxDevice/TransformBatchVertices.h"

#include <cstring>

#include "Runtime/Core/Math/Matrix3x3f.h"
#include "Runtime/Core/Math/VertexTransformKernels.h"

namespace
{
constexpr uint32_t kAnyDefault = kBatchDefaultNormal | kBatchDefaultColor | kBatchDefaultTexCoord0 | kBatchDefaultTangent;
// Staying below 24 bytes means at most five words, which keeps the kernel index inside its block
// of six.
constexpr uint32_t kFastPathMaxOtherBytes = 24;

// An array argument keeps its size in T, so a float[3] advances the output by 12 bytes. Copying
// with memcpy lets the output be unaligned.
template<class T>
uint8_t* Write(uint8_t* out, const T& value)
{
    std::memcpy(out, &value, sizeof(T));
    return out + sizeof(T);
}

// One general loop per presence of normals and tangents and of any default; each writes exactly
// the packed layout.
template<bool kNormal, bool kTangent, bool kDefaults>
void TransformLoop(uint8_t* out, const Matrix4x4f& matrix, const Matrix4x4f& normalMatrix, uint32_t count,
                   const BatchVertexSource& source, uint32_t flags)
{
    float defaultNormal[3];
    const float axisZ[3] = { 0.0f, 0.0f, 1.0f };
    // A missing normal is the mesh's +Z axis, transformed once by the normal matrix and repeated
    // for each vertex.
    TransformVertexDirection(normalMatrix, axisZ, defaultNormal);
    const float defaultTangent[4] = { matrix.m_Data[0], matrix.m_Data[1], matrix.m_Data[2], 1.0f };
    const float zeroTexCoord[2] = { 0.0f, 0.0f };
    const uint32_t white = 0xFFFFFFFFu;
    const uint8_t* vertex = source.positions;
    const uint8_t* other = source.otherChannels;
    for (uint32_t i = 0; i < count; ++i, vertex += source.positionStride)
    {
        float in[4];
        float transformed[4];
        std::memcpy(in, vertex, 12);
        TransformVertexPoint(matrix, in, transformed);
        std::memcpy(out, transformed, 12);
        out += 12;
        if constexpr (kNormal)
        {
            std::memcpy(in, vertex + source.normalOffset, 12);
            TransformVertexDirection(normalMatrix, in, transformed);
            std::memcpy(out, transformed, 12);
            out += 12;
        }
        else if (kDefaults && (flags & kBatchDefaultNormal) != 0)
            out = Write(out, defaultNormal);
        // Colour and texture coordinate are written here only as defaults; the mesh's own arrive
        // with the other channels. With all four defaults and 8 other bytes, a vertex takes 12 +
        // 12 + 4 + 8 + 8 + 16 = 60 bytes.
        if (kDefaults && (flags & kBatchDefaultColor) != 0)
            out = Write(out, white);
        if (kDefaults && (flags & kBatchDefaultTexCoord0) != 0)
            out = Write(out, zeroTexCoord);
        if (other != nullptr)
        {
            std::memcpy(out, other, source.otherByteCount);
            out += source.otherByteCount;
            other += source.otherStride;
        }
        if constexpr (kTangent)
        {
            std::memcpy(in, vertex + source.tangentOffset, 16);
            // Tangents follow the surface, so they use the plain matrix even when normals use the
            // inverse transpose. The fourth component is carried over unchanged.
            TransformVertexDirection(matrix, in, transformed);
            transformed[3] = in[3];
            out = Write(out, transformed);
        }
        else if (kDefaults && (flags & kBatchDefaultTangent) != 0)
            out = Write(out, defaultTangent);
    }
}

using TransformLoopFunction = void (*)(uint8_t*, const Matrix4x4f&, const Matrix4x4f&, uint32_t, const BatchVertexSource&,
                                       uint32_t);
// By (normal, tangent, defaults) as bits 2, 1, 0.
constexpr TransformLoopFunction kTransformLoops[8] = {
    TransformLoop<false, false, false>, TransformLoop<false, false, true>, TransformLoop<false, true, false>,
    TransformLoop<false, true, true>,   TransformLoop<true, false, false>, TransformLoop<true, false, true>,
    TransformLoop<true, true, false>,   TransformLoop<true, true, true>,
};

// Tangents without normals go to the general loop, because the kernel table is indexed only for no
// normal, normal, and normal with tangent.
bool CanUseKernel(const BatchVertexSource& source, uint32_t flags)
{
    const bool hasNormal = source.normalOffset >= 0;
    const bool hasTangent = source.tangentOffset >= 0;
    // The kernels read the normal right behind the position and other channels with the
    // position stream's stride.
    return (flags & (kAnyDefault | kBatchNormalsInverseTranspose)) == 0 && source.otherByteCount < kFastPathMaxOtherBytes &&
           (source.otherChannels == nullptr || source.otherStride == source.positionStride) && (!hasTangent || hasNormal) &&
           (!hasNormal || source.normalOffset == 12);
}
}

void TransformBatchVerticesGeneral(void* output, const Matrix4x4f& matrix, uint32_t vertexCount,
                                   const BatchVertexSource& source, uint32_t flags)
{
    Matrix4x4f normalMatrix = matrix;
    if ((flags & kBatchNormalsInverseTranspose) != 0)
    {
        // Under a scale of (2, 1, 1) the inverse transpose scales normals by (0.5, 1, 1), which
        // keeps them perpendicular to the stretched surface.
        Matrix3x3f inverseTranspose(matrix);
        inverseTranspose.InvertTranspose();
        normalMatrix = Matrix4x4f(inverseTranspose);
    }
    // A mesh with normal and tangent and no defaults gives 4 + 2 = 6, the instance <true, true,
    // false>.
    const int loop = (source.normalOffset >= 0 ? 4 : 0) | (source.tangentOffset >= 0 ? 2 : 0) | ((flags & kAnyDefault) != 0 ? 1 : 0);
    kTransformLoops[loop](static_cast<uint8_t*>(output), matrix, normalMatrix, vertexCount, source, flags);
}

void TransformBatchVertices(void* output, const Matrix4x4f& matrix, uint32_t vertexCount, const BatchVertexSource& source,
                            uint32_t flags)
{
    if (vertexCount == 0)
        return;
    if (!CanUseKernel(source, flags))
    {
        TransformBatchVerticesGeneral(output, matrix, vertexCount, source, flags);
        return;
    }
    const bool hasNormal = source.normalOffset >= 0;
    const bool hasTangent = source.tangentOffset >= 0;
    const uint32_t otherWords = source.otherChannels != nullptr ? source.otherByteCount / 4 : 0;
    // The table holds blocks of six: no normal from 0, normal from 6, normal and tangent from 12.
    // Eight other bytes with both present give 2 + 12 = 14.
    const int kernel = int(otherWords) + (hasNormal ? (hasTangent ? 12 : 6) : 0);
    const uint8_t* end = source.positions + size_t(vertexCount) * source.positionStride;
    TransformVerticesStridedTable[kernel](source.positions, end, source.otherChannels, matrix, output,
                                          int(source.positionStride), hasTangent ? source.positions + source.tangentOffset : nullptr);
}
