/*
 * Skins packed vertices on the CPU: it blends the bone matrices of a vertex into one matrix,
 * transforms the position and, if present, the normal and tangent, then writes them in the same
 * layout. Bone count and channels are template parameters, so those choices are settled at compile
 * time. Both builds follow one fixed order of operations and roundings, so that their results
 * agree. The macro at the end relies on the including file to define QUORL_DEFINE_SKIN_KERNEL
 * before expanding it.
 */
#pragma once
// The skinning loop shared by the portable and the FMA-instruction builds of the kernels. It is
// included by exactly those two files, each compiling it for its own instruction set, so
// everything here has internal linkage.
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__FMA__)
#include <immintrin.h>
#endif

#include "Runtime/Core/Math/BoneInfluence.h"
#include "Runtime/Core/Math/Matrix4x4f.h"

namespace
{
// A compiler vector type whose operators work lane by lane, so plain products and sums need no
// intrinsics.
typedef float SkinFloat4 __attribute__((vector_size(16)));

inline SkinFloat4 SkinSplat(float v)
{
    return SkinFloat4{v, v, v, v};
}

inline SkinFloat4 SkinLoad(const float* p)
{
    // Copying through memcpy puts no 16-byte alignment demand on the matrices.
    SkinFloat4 v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

// a * b + c rounded once, four lanes at a time.
inline SkinFloat4 SkinMulAdd(SkinFloat4 a, SkinFloat4 b, SkinFloat4 c)
{
#if defined(__FMA__)
    return reinterpret_cast<SkinFloat4>(_mm_fmadd_ps(reinterpret_cast<__m128>(a), reinterpret_cast<__m128>(b),
                                                     reinterpret_cast<__m128>(c)));
#else
    // std::fma rounds once, as the instruction does. Writing a * b + c could round twice and
    // differ in the last bit.
    SkinFloat4 r;
    for (int i = 0; i < 4; ++i)
        r[i] = std::fma(a[i], b[i], c[i]);
    return r;
#endif
}

// The blended matrix by columns; col[3] holds the translation.
struct SkinMatrix
{
    SkinFloat4 col[4];
};

// First term a plain product, each further bone a fused multiply-add.
template<int Bones>
inline SkinMatrix BlendSkinMatrix(const Matrix4x4f* bones, const unsigned char* influence)
{
    SkinMatrix m;
    if constexpr (Bones == 1)
    {
        int32_t index;
        std::memcpy(&index, influence, sizeof(index));
        for (int c = 0; c < 4; ++c)
            m.col[c] = SkinLoad(bones[index].m_Data + c * 4);
        return m;
    }
    else
    {
        float weight[Bones];
        int32_t index[Bones];
        // The weights come first in the record, then the indices: 8 + 8 bytes for two bones, 16 +
        // 16 for four.
        std::memcpy(weight, influence, sizeof(weight));
        std::memcpy(index, influence + sizeof(weight), sizeof(index));
        for (int c = 0; c < 4; ++c)
        {
            // The bones are summed in record order, because another order could round differently.
            // With weights 0.75 and 0.25 and values 4 and 8, the sum goes from 3 to 5.
            SkinFloat4 sum = SkinLoad(bones[index[0]].m_Data + c * 4) * SkinSplat(weight[0]);
            for (int b = 1; b < Bones; ++b)
                sum = SkinMulAdd(SkinLoad(bones[index[b]].m_Data + c * 4), SkinSplat(weight[b]), sum);
            m.col[c] = sum;
        }
        return m;
    }
}

// col0 * v.x, then fused multiply-adds of col1 * v.y and col2 * v.z.
inline SkinFloat4 SkinRotate(const SkinMatrix& m, const float* v)
{
    // The translation column is left out, so directions can use this as it stands and positions
    // add col[3] afterwards.
    SkinFloat4 r = m.col[0] * SkinSplat(v[0]);
    r = SkinMulAdd(m.col[1], SkinSplat(v[1]), r);
    return SkinMulAdd(m.col[2], SkinSplat(v[2]), r);
}

inline void SkinStore3(unsigned char* dst, SkinFloat4 v)
{
    // Storing 12 bytes leaves out the fourth lane, which would otherwise spill into the next
    // attribute or past the end of the buffer.
    std::memcpy(dst, &v, 12);
}

template<int Bones, bool Normal, bool Tangent>
void SkinVerticesLoop(const Matrix4x4f* bones, const void* source, const void* sourceEnd, const void* influences,
                      void* destination)
{
    constexpr size_t kInfluenceSize =
        Bones == 1 ? sizeof(int32_t) : Bones == 2 ? sizeof(BoneWeights2) : sizeof(BoneInfluence);
    // Gives 3, 6 or 10 floats for the kernels defined below, that is 12, 24 or 40 bytes per
    // vertex.
    constexpr int kFloats = 3 + (Normal ? 3 : 0) + (Tangent ? 4 : 0);

    const unsigned char* src = static_cast<const unsigned char*>(source);
    const unsigned char* influence = static_cast<const unsigned char*>(influences);
    unsigned char* dst = static_cast<unsigned char*>(destination);
    do
    {
        // The vertex is copied whole before any output is written, so storing the position cannot
        // disturb the normal or tangent still to be read.
        float in[kFloats];
        std::memcpy(in, src, sizeof(in));
        const SkinMatrix m = BlendSkinMatrix<Bones>(bones, influence);
        SkinStore3(dst, SkinRotate(m, in) + m.col[3]);
        if constexpr (Normal)
            SkinStore3(dst + 12, SkinRotate(m, in + 3));
        if constexpr (Tangent)
        {
            // Offset 24 and in + 6 presume a normal before the tangent, so Tangent needs Normal to
            // be set.
            SkinStore3(dst + 24, SkinRotate(m, in + 6));
            // The handedness is copied unchanged, as it is a sign and not a direction component.
            std::memcpy(dst + 36, &in[9], 4);
        }
        src += sizeof(in);
        dst += sizeof(in);
        influence += kInfluenceSize;
    } while (src != sourceEnd);
}
}

// Defines the nine kernels with the given name prefix from the loop above.
#define QUORL_DEFINE_SKIN_KERNELS(prefix)                                                                              \
    QUORL_DEFINE_SKIN_KERNEL(prefix, 1BonePos, 1, false, false)                                                        \
    QUORL_DEFINE_SKIN_KERNEL(prefix, 1BonePosNormal, 1, true, false)                                                   \
    QUORL_DEFINE_SKIN_KERNEL(prefix, 1BonePosNormalTangent, 1, true, true)                                             \
    QUORL_DEFINE_SKIN_KERNEL(prefix, 2BonePos, 2, false, false)                                                        \
    QUORL_DEFINE_SKIN_KERNEL(prefix, 2BonePosNormal, 2, true, false)                                                   \
    QUORL_DEFINE_SKIN_KERNEL(prefix, 2BonePosNormalTangent, 2, true, true)                                             \
    QUORL_DEFINE_SKIN_KERNEL(prefix, 4BonePos, 4, false, false)                                                        \
    QUORL_DEFINE_SKIN_KERNEL(prefix, 4BonePosNormal, 4, true, false)                                                   \
    QUORL_DEFINE_SKIN_KERNEL(prefix, 4BonePosNormalTangent, 4, true, true)
