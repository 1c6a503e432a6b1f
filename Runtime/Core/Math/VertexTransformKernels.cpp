/*
 * Transforms vertices on the CPU and writes them tightly packed. Two templates do the work, and
 * their flags are resolved at compile time, so each instantiation holds just the steps its format
 * needs. The strided one is reached through a table indexed by format, the quad one through three
 * named wrappers. Both go through local float arrays with memcpy, so neither source nor
 * destination has to be float-aligned.
 */
#include "Runtime/Core/Math/VertexTransformKernels.h"

#include <cstring>

namespace
{
// Output size follows from the parameters: <8, true, true> writes 12 + 12 + 8 + 16 = 48 bytes per
// vertex. With ExtraBytes 0 the extra pointer is not read, and without Tangents neither is the
// tangent pointer.
template<int ExtraBytes, bool Normals, bool Tangents>
void TransformVerticesStrided(const void* source, const void* sourceEnd, const void* extraSource,
                              const Matrix4x4f& matrix, void* destination, int stride, const void* tangentSource)
{
    const unsigned char* src = static_cast<const unsigned char*>(source);
    const unsigned char* extra = static_cast<const unsigned char*>(extraSource);
    const unsigned char* tangent = static_cast<const unsigned char*>(tangentSource);
    unsigned char* dst = static_cast<unsigned char*>(destination);
    do
    {
        float in[6];
        float out[6];
        // With normals one 24-byte copy takes the position into in[0..2] and the adjacent normal
        // into in[3..5].
        std::memcpy(in, src, Normals ? 24 : 12);
        TransformVertexPoint(matrix, in, out);
        if constexpr (Normals)
            TransformVertexDirection(matrix, in + 3, out + 3);
        std::memcpy(dst, out, Normals ? 24 : 12);
        dst += Normals ? 24 : 12;
        if constexpr (ExtraBytes > 0)
        {
            std::memcpy(dst, extra, ExtraBytes);
            dst += ExtraBytes;
            // The source side moves by the full stride although only ExtraBytes were copied; the
            // destination side has no gaps.
            extra += stride;
        }
        if constexpr (Tangents)
        {
            float t[4];
            float tOut[4];
            std::memcpy(t, tangent, sizeof(t));
            TransformVertexDirection(matrix, t, tOut);
            // The direction transform writes three floats, so the handedness sign in w must be
            // carried over by hand.
            tOut[3] = t[3];
            std::memcpy(dst, tOut, sizeof(tOut));
            dst += sizeof(tOut);
            tangent += stride;
        }
        // The loop tests after the first vertex and for equality only. The byte distance to
        // sourceEnd must therefore be a positive multiple of stride, or the loop runs past the
        // end.
        src += stride;
    } while (src != sourceEnd);
}

template<bool Normals, bool Tangents>
void TransformQuadVertices(const void* source, const void* sourceEnd, const Matrix4x4f& matrix, void* destination,
                           uint32_t color)
{
    // Both vectors come from the matrix once and are shared by the whole call. An identity matrix
    // gives a normal along -z and the tangent (1, 0, 0, -1); a scaled matrix gives scaled vectors.
    const float normal[3] = {-matrix.m_Data[8], -matrix.m_Data[9], -matrix.m_Data[10]};
    const float tangent[4] = {matrix.m_Data[0], matrix.m_Data[1], matrix.m_Data[2], -1.0f};
    const unsigned char* src = static_cast<const unsigned char*>(source);
    unsigned char* dst = static_cast<unsigned char*>(destination);
    // A source vertex is 20 bytes, 12 of position and 8 of uv. An empty range writes nothing here,
    // unlike in the strided kernel.
    for (; src < sourceEnd; src += 20)
    {
        float position[3];
        std::memcpy(position, src, sizeof(position));
        float transformed[3];
        TransformVertexPoint(matrix, position, transformed);
        std::memcpy(dst, transformed, 12);
        dst += 12;
        if constexpr (Normals)
        {
            std::memcpy(dst, normal, 12);
            dst += 12;
        }
        std::memcpy(dst, &color, 4);
        std::memcpy(dst + 4, src + 12, 8);
        // Covers both copies above: 4 bytes of colour and 8 of uv. Vertices come to 24 bytes, 36
        // with a normal and 52 with a tangent as well.
        dst += 12;
        if constexpr (Tangents)
        {
            std::memcpy(dst, tangent, 16);
            dst += 16;
        }
    }
}
}

// The order must match the index rule: 8 extra bytes with normals and tangents is 8 / 4 + 12 = 14,
// the <8, true, true> entry. Tangents without normals have no entry.
const TransformVerticesStridedKernel TransformVerticesStridedTable[kTransformVerticesStridedKernelCount] = {
    TransformVerticesStrided<0, false, false>,  TransformVerticesStrided<4, false, false>,
    TransformVerticesStrided<8, false, false>,  TransformVerticesStrided<12, false, false>,
    TransformVerticesStrided<16, false, false>, TransformVerticesStrided<20, false, false>,
    TransformVerticesStrided<0, true, false>,   TransformVerticesStrided<4, true, false>,
    TransformVerticesStrided<8, true, false>,   TransformVerticesStrided<12, true, false>,
    TransformVerticesStrided<16, true, false>,  TransformVerticesStrided<20, true, false>,
    TransformVerticesStrided<0, true, true>,    TransformVerticesStrided<4, true, true>,
    TransformVerticesStrided<8, true, true>,    TransformVerticesStrided<12, true, true>,
    TransformVerticesStrided<16, true, true>,   TransformVerticesStrided<20, true, true>,
};

void TransformQuadVerticesPosColorUV(const void* source, const void* sourceEnd, const Matrix4x4f& matrix,
                                     void* destination, uint32_t color)
{
    TransformQuadVertices<false, false>(source, sourceEnd, matrix, destination, color);
}

void TransformQuadVerticesPosNormalColorUV(const void* source, const void* sourceEnd, const Matrix4x4f& matrix,
                                           void* destination, uint32_t color)
{
    TransformQuadVertices<true, false>(source, sourceEnd, matrix, destination, color);
}

void TransformQuadVerticesPosNormalColorUVTangent(const void* source, const void* sourceEnd,
                                                  const Matrix4x4f& matrix, void* destination, uint32_t color)
{
    TransformQuadVertices<true, true>(source, sourceEnd, matrix, destination, color);
}
