#include "Runtime/Core/Math/SkinningKernels.h"

#include <cmath>
#include <cstring>

#include "Runtime/Core/Math/MathKernelTarget.h"

namespace
{
struct BlendedMatrix
{
    float m[16];
};

inline __attribute__((always_inline)) void BlendInit(BlendedMatrix& out, const Matrix4x4f& bone, float weight)
{
    for (int i = 0; i < 16; ++i)
        out.m[i] = bone.m_Data[i] * weight;
}

inline __attribute__((always_inline)) void BlendAdd(BlendedMatrix& out, const Matrix4x4f& bone, float weight)
{
    for (int i = 0; i < 16; ++i)
        out.m[i] = std::fma(bone.m_Data[i], weight, out.m[i]);
}

template<int Bones>
inline __attribute__((always_inline)) void BlendBones(const Matrix4x4f* bones, const unsigned char* influence,
                                                      BlendedMatrix& out)
{
    if constexpr (Bones == 1)
    {
        int32_t index;
        std::memcpy(&index, influence, sizeof(index));
        std::memcpy(out.m, bones[index].m_Data, sizeof(out.m));
    }
    else
    {
        float weight[Bones];
        int32_t index[Bones];
        std::memcpy(weight, influence, sizeof(weight));
        std::memcpy(index, influence + sizeof(weight), sizeof(index));
        BlendInit(out, bones[index[0]], weight[0]);
        for (int b = 1; b < Bones; ++b)
            BlendAdd(out, bones[index[b]], weight[b]);
    }
}

// col0 * v.x, then fused multiply-adds of col1 * v.y and col2 * v.z.
inline __attribute__((always_inline)) void RotateVector(const BlendedMatrix& m, const float* v, float* out)
{
    for (int r = 0; r < 3; ++r)
    {
        float sum = m.m[r] * v[0];
        sum = std::fma(m.m[4 + r], v[1], sum);
        out[r] = std::fma(m.m[8 + r], v[2], sum);
    }
}

template<int Bones, bool Normal, bool Tangent>
inline __attribute__((always_inline)) void SkinVertices(const Matrix4x4f* bones, const void* source,
                                                        const void* sourceEnd, const void* influences,
                                                        void* destination)
{
    constexpr size_t kInfluenceSize = Bones == 1 ? sizeof(int32_t) : Bones == 2 ? sizeof(BoneWeights2) : sizeof(BoneInfluence);
    constexpr int kFloats = 3 + (Normal ? 3 : 0) + (Tangent ? 4 : 0);

    const unsigned char* src = static_cast<const unsigned char*>(source);
    const unsigned char* influence = static_cast<const unsigned char*>(influences);
    unsigned char* dst = static_cast<unsigned char*>(destination);
    do
    {
        float in[kFloats];
        float out[kFloats];
        std::memcpy(in, src, sizeof(in));
        BlendedMatrix m;
        BlendBones<Bones>(bones, influence, m);

        RotateVector(m, in, out);
        for (int r = 0; r < 3; ++r)
            out[r] += m.m[12 + r];
        if constexpr (Normal)
            RotateVector(m, in + 3, out + 3);
        if constexpr (Tangent)
        {
            RotateVector(m, in + 6, out + 6);
            out[9] = in[9];
        }
        std::memcpy(dst, out, sizeof(out));

        src += sizeof(in);
        dst += sizeof(out);
        influence += kInfluenceSize;
    } while (src != sourceEnd);
}
}

#define QUORL_DEFINE_SKIN_KERNEL(name, bones, normal, tangent)                                                        \
    QUORL_FMA_KERNEL void name(const Matrix4x4f* b, const void* s, const void* e, const void* i, void* d)              \
    {                                                                                                                  \
        SkinVertices<bones, normal, tangent>(b, s, e, i, d);                                                           \
    }

QUORL_DEFINE_SKIN_KERNEL(SkinVertices1BonePos, 1, false, false)
QUORL_DEFINE_SKIN_KERNEL(SkinVertices1BonePosNormal, 1, true, false)
QUORL_DEFINE_SKIN_KERNEL(SkinVertices1BonePosNormalTangent, 1, true, true)
QUORL_DEFINE_SKIN_KERNEL(SkinVertices2BonePos, 2, false, false)
QUORL_DEFINE_SKIN_KERNEL(SkinVertices2BonePosNormal, 2, true, false)
QUORL_DEFINE_SKIN_KERNEL(SkinVertices2BonePosNormalTangent, 2, true, true)
QUORL_DEFINE_SKIN_KERNEL(SkinVertices4BonePos, 4, false, false)
QUORL_DEFINE_SKIN_KERNEL(SkinVertices4BonePosNormal, 4, true, false)
QUORL_DEFINE_SKIN_KERNEL(SkinVertices4BonePosNormalTangent, 4, true, true)

SkinVerticesKernel SelectSkinVerticesKernel(int bonesPerVertex, bool hasNormals, bool hasTangents)
{
    static const SkinVerticesKernel kKernels[3][3] = {
        {SkinVertices1BonePos, SkinVertices1BonePosNormal, SkinVertices1BonePosNormalTangent},
        {SkinVertices2BonePos, SkinVertices2BonePosNormal, SkinVertices2BonePosNormalTangent},
        {SkinVertices4BonePos, SkinVertices4BonePosNormal, SkinVertices4BonePosNormalTangent},
    };
    if (hasTangents && !hasNormals)
        return nullptr;
    const int row = bonesPerVertex == 1 ? 0 : bonesPerVertex == 2 ? 1 : bonesPerVertex == 4 ? 2 : -1;
    if (row < 0)
        return nullptr;
    return kKernels[row][hasTangents ? 2 : hasNormals ? 1 : 0];
}
