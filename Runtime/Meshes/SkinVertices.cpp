// The CPU skinning loops: the core's packed kernels when the vertex layout allows them, and the
// general loops for any stride and channel offsets.
#include <cstring>

#include "Runtime/Core/Math/SkinningKernels.h"
#include "Runtime/Meshes/SkinJob.h"

namespace
{
// The blended matrix of one vertex.
template<int Bones>
Matrix4x4f BlendMatrix(const Matrix4x4f* matrices, const void* influences, int32_t vertex);

// A single bone needs no weight, so the influences are a plain array of indices: a vertex whose
// entry is 3 takes matrices[3] unchanged.
template<>
Matrix4x4f BlendMatrix<1>(const Matrix4x4f* matrices, const void* influences, int32_t vertex)
{
    return matrices[static_cast<const int32_t*>(influences)[vertex]];
}

// Adds the matrices element by element, each scaled by its weight. Weights 0.75 and 0.25 on
// elements 4 and 8 give 3 + 2 = 5. The weights are used as they are, so they should add up to 1 or
// the vertex is scaled.
template<class Influence, int Bones>
Matrix4x4f WeightedSum(const Matrix4x4f* matrices, const Influence& influence)
{
    Matrix4x4f sum;
    for (int e = 0; e < 16; ++e)
    {
        float value = 0.0f;
        for (int k = 0; k < Bones; ++k)
            value += influence.weight[k] * matrices[influence.boneIndex[k]].m_Data[e];
        sum.m_Data[e] = value;
    }
    return sum;
}

template<>
Matrix4x4f BlendMatrix<2>(const Matrix4x4f* matrices, const void* influences, int32_t vertex)
{
    return WeightedSum<BoneWeights2, 2>(matrices, static_cast<const BoneWeights2*>(influences)[vertex]);
}

template<>
Matrix4x4f BlendMatrix<4>(const Matrix4x4f* matrices, const void* influences, int32_t vertex)
{
    return WeightedSum<BoneInfluence, 4>(matrices, static_cast<const BoneInfluence*>(influences)[vertex]);
}

// Goes through memcpy because strides and offsets are free byte counts, so the address need not
// suit a Vector3f.
Vector3f ReadVector3(const uint8_t* at)
{
    Vector3f value;
    std::memcpy(&value, at, sizeof(value));
    return value;
}

void WriteVector3(uint8_t* at, const Vector3f& value)
{
    std::memcpy(at, &value, sizeof(value));
}

// The bone count and channels are template parameters, which keeps their tests out of the
// per-vertex work. Input and output advance by their own strides.
template<int Bones, bool Normals, bool Tangents>
void SkinLoop(const SkinJob& job, const uint8_t* source)
{
    auto* output = static_cast<uint8_t*>(job.output);
    for (int32_t i = 0; i < job.vertexCount; ++i)
    {
        const uint8_t* in = source + size_t(i) * job.inputStride;
        uint8_t* out = output + size_t(i) * job.outputStride;
        const Matrix4x4f m = BlendMatrix<Bones>(job.skinMatrices, job.influences, i);
        WriteVector3(out, m.MultiplyPoint3(ReadVector3(in)));
        // Normals are directions: they go through MultiplyVector3, so the bones' translation does
        // not shift them as it does positions.
        if constexpr (Normals)
            WriteVector3(out + job.normalOffset, m.MultiplyVector3(ReadVector3(in + job.normalOffset)));
        if constexpr (Tangents)
        {
            WriteVector3(out + job.tangentOffset, m.MultiplyVector3(ReadVector3(in + job.tangentOffset)));
            // The tangent's fourth float, by convention a handedness sign, is not a direction and
            // is copied as it is.
            std::memcpy(out + job.tangentOffset + 12, in + job.tangentOffset + 12, sizeof(float));
        }
    }
}

// Chooses the compiled loop once per job from the run-time flags.
template<int Bones>
void SkinLoopForChannels(const SkinJob& job, const uint8_t* source)
{
    if (!job.hasNormals)
        SkinLoop<Bones, false, false>(job, source);
    else if (!job.hasTangents)
        SkinLoop<Bones, true, false>(job, source);
    else
        SkinLoop<Bones, true, true>(job, source);
}

}

bool IsPackedSkinLayout(const SkinJob& job)
{
    // With all channels this is 12 + 12 + 16 = 40 bytes, normals at 12 and tangents at 24. Four
    // more bytes per vertex, for a colour say, make the stride 44 and the layout no longer packed.
    const int32_t packed = 12 + (job.hasNormals ? 12 : 0) + (job.hasTangents ? 16 : 0);
    return job.inputStride == packed && job.outputStride == packed && (!job.hasNormals || job.normalOffset == 12) &&
           (!job.hasTangents || job.tangentOffset == (job.hasNormals ? 24 : 12));
}

void SkinVerticesGeneric(const SkinJob& job, const uint8_t* source)
{
    if (job.output == nullptr || job.skinMatrices == nullptr || job.influences == nullptr)
        return;
    // The count also decides which type the influences are read as, so it must match the array the
    // job was given.
    switch (job.bonesPerVertex)
    {
        case 1: SkinLoopForChannels<1>(job, source); break;
        case 2: SkinLoopForChannels<2>(job, source); break;
        case 4: SkinLoopForChannels<4>(job, source); break;
        default: break;
    }
}

bool SkinVerticesFast(const SkinJob& job, const uint8_t* source)
{
    if (job.hasTangents && !job.hasNormals)
        return false;
    if (job.vertexCount <= 0 || job.output == nullptr || job.influences == nullptr)
        return false;
    // The kernels read and write packed vertices only; other layouts take the general loops.
    if (!IsPackedSkinLayout(job))
        return false;
    // A null kernel means this mix of bone count and channels has none, and the caller falls back
    // to the general loops.
    SkinVerticesKernel kernel = SelectSkinVerticesKernel(job.bonesPerVertex, job.hasNormals, job.hasTangents);
    if (kernel == nullptr)
        return false;
    // The source is passed as a begin and end pointer: 100 vertices of 40 bytes end 4000 bytes on.
    kernel(job.skinMatrices, source, source + size_t(job.vertexCount) * job.inputStride, job.influences, job.output);
    return true;
}
