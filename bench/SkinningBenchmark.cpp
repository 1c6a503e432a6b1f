// 4-bone position + normal + tangent skinning of 100k vertices: the engine kernel against a
// well-written per-vertex scalar loop. Both must write the same vertices, to the rounding of vector
// against scalar arithmetic.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "Runtime/Core/Math/SkinningKernels.h"
#include "BaselineRatio.h"

namespace
{
// Times two ways of blending each vertex by four weighted bone matrices, over one shared set of
// random data. SkinningData builds that data on first use; each benchmark reads its bones, source
// and influences and overwrites the same destination. After its timed loop a benchmark hands the
// destination to the closeness check with a tolerance of 1e-4, before the other can write over it.
// The last line pairs the two for the speed ratio.
const int kVertexCount = 100000;
const int kBoneCount = 64;
// Floats per vertex: position at 0 to 2, normal at 3 to 5, tangent at 6 to 8, and one more at 9
// that is copied through. Vertex 2 thus starts at float 20.
const int kVertexFloats = 10;

struct SkinData
{
    std::vector<Matrix4x4f> bones = std::vector<Matrix4x4f>(kBoneCount);
    std::vector<float> source = std::vector<float>(size_t(kVertexCount) * kVertexFloats);
    std::vector<BoneInfluence> influences = std::vector<BoneInfluence>(kVertexCount);
    std::vector<float> destination = std::vector<float>(size_t(kVertexCount) * kVertexFloats);

    SkinData()
    {
        // The fixed seed gives both sides the same data from run to run.
        std::mt19937 rng(1);
        std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
        std::uniform_int_distribution<int> bone(0, kBoneCount - 1);
        for (Matrix4x4f& m : bones)
            for (float& v : m.m_Data)
                v = dist(rng);
        for (float& v : source)
            v = dist(rng);
        // The weights sum to 1. A bone may be drawn twice for one vertex and its weights then add
        // up: bones 5, 5, 2, 7 give bone 5 a share of 0.7.
        for (BoneInfluence& b : influences)
            b = {{0.4f, 0.3f, 0.2f, 0.1f}, {bone(rng), bone(rng), bone(rng), bone(rng)}};
    }
};

SkinData& SkinningData()
{
    static SkinData data;
    return data;
}

// The scalar loop a careful engineer writes without vector instructions: each vertex's four
// bones and weights read once, and only the 3x4 part of the blended matrix that is used.
void ScalarSkin(const Matrix4x4f* bones, const float* src, const BoneInfluence* influences, float* dst, int count)
{
    for (int v = 0; v < count; ++v, src += kVertexFloats, dst += kVertexFloats)
    {
        const BoneInfluence& influence = influences[v];
        const Matrix4x4f& b0 = bones[influence.boneIndex[0]];
        const Matrix4x4f& b1 = bones[influence.boneIndex[1]];
        const Matrix4x4f& b2 = bones[influence.boneIndex[2]];
        const Matrix4x4f& b3 = bones[influence.boneIndex[3]];
        const float w0 = influence.weight[0], w1 = influence.weight[1], w2 = influence.weight[2], w3 = influence.weight[3];
        float m[4][3];
        // m is indexed column first, the reverse of Get(r, c); column 3 holds the translation.
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 3; ++r)
                m[c][r] = b0.Get(r, c) * w0 + b1.Get(r, c) * w1 + b2.Get(r, c) * w2 + b3.Get(r, c) * w3;
        for (int r = 0; r < 3; ++r)
        {
            // Only the position adds column 3: the normal and tangent are directions, which a
            // translation must not move. Neither is normalised afterwards.
            dst[r] = m[0][r] * src[0] + m[1][r] * src[1] + m[2][r] * src[2] + m[3][r];
            dst[3 + r] = m[0][r] * src[3] + m[1][r] * src[4] + m[2][r] * src[5];
            dst[6 + r] = m[0][r] * src[6] + m[1][r] * src[7] + m[2][r] * src[8];
        }
        dst[9] = src[9];
    }
}
}

static void BM_SkinVertices4BonePosNormalTangent(benchmark::State& state)
{
    SkinData& d = SkinningData();
    for (auto _ : state)
    {
        SkinVertices4BonePosNormalTangent(d.bones.data(), d.source.data(), d.source.data() + d.source.size(),
                                          d.influences.data(), d.destination.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
    QUORL_CHECK_CLOSE_RESULT(state, d.destination, 1e-4f);
}
BENCHMARK(BM_SkinVertices4BonePosNormalTangent);

static void BM_ScalarSkinning(benchmark::State& state)
{
    SkinData& d = SkinningData();
    for (auto _ : state)
    {
        ScalarSkin(d.bones.data(), d.source.data(), d.influences.data(), d.destination.data(), kVertexCount);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
    QUORL_CHECK_CLOSE_RESULT(state, d.destination, 1e-4f);
}
BENCHMARK(BM_ScalarSkinning);

QUORL_BASELINE_RATIO(BM_SkinVertices4BonePosNormalTangent, BM_ScalarSkinning);
