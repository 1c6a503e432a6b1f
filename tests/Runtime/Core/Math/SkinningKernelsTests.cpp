/*
 * Runs the vertex skinning kernels on random bones, vertices and influence records and compares
 * the output with two scalar models. ReferenceSkin blends in double and is compared with a
 * tolerance, while ExactSkin repeats the kernels' float rounding steps and is compared byte for
 * byte. SkinFixture builds the inputs for a KernelCase and runs a kernel into a buffer with guard
 * bytes behind it. Further tests fix kernel selection and small cases that can be worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Core/Math/SkinningKernels.h"
#include "Runtime/Core/Math/SkinningKernelsFma.h"

namespace
{
const int kBoneCount = 8;
const unsigned char kSkinGuard = 0xCD;

// Chooses one kernel by bones per vertex and vertex channels. Tangents are only used together with
// normals, since the scalar models find the tangent w at float 9.
struct KernelCase
{
    int bones;
    bool normals;
    bool tangents;
};

int VertexFloats(const KernelCase& c)
{
    // Positions and normals take three floats and a tangent four, its w included, so a full vertex
    // has 3 + 3 + 4 = 10.
    return 3 + (c.normals ? 3 : 0) + (c.tangents ? 4 : 0);
}

size_t InfluenceSize(int bones)
{
    // A one-bone record is a bare 32-bit index. The larger records hold all their weights first
    // and then as many indices.
    return bones == 1 ? sizeof(int32_t) : bones == 2 ? sizeof(BoneWeights2) : sizeof(BoneInfluence);
}

// Reads the bones and weights of one influence record whatever its kind.
void ReadInfluence(const unsigned char* record, int bones, int* index, float* weight)
{
    if (bones == 1)
    {
        // One bone carries no stored weight, so a full weight of 1 is supplied.
        std::memcpy(index, record, 4);
        weight[0] = 1.0f;
        return;
    }
    std::memcpy(weight, record, 4 * bones);
    // With four bones the weights fill bytes 0 to 15 and the indices bytes 16 to 31; with two the
    // indices start at byte 8.
    std::memcpy(index, record + 4 * bones, 4 * bones);
}

// The plain per-vertex skinning the kernels must match: blend in double, transform, copy w.
void ReferenceSkin(const KernelCase& c, const Matrix4x4f* bones, const float* src, const unsigned char* influences,
                   float* dst, int vertexCount)
{
    const int floats = VertexFloats(c);
    for (int v = 0; v < vertexCount; ++v)
    {
        int index[4];
        float weight[4];
        ReadInfluence(influences + v * InfluenceSize(c.bones), c.bones, index, weight);
        // Double keeps the rounding error of the reference well below the tolerance used in the
        // comparison.
        double m[16] = {};
        for (int b = 0; b < c.bones; ++b)
            for (int i = 0; i < 16; ++i)
                m[i] += double(bones[index[b]].m_Data[i]) * weight[b];
        const float* in = src + v * floats;
        float* out = dst + v * floats;
        // Taking one off for the tangent w leaves only whole three-float channels: 10 floats
        // become 9 and give channels 0, 1 and 2, while 6 floats give 0 and 1.
        for (int channel = 0; channel * 3 < floats - (c.tangents ? 1 : 0); ++channel)
        {
            const float* vec = in + channel * 3;
            for (int r = 0; r < 3; ++r)
            {
                // Matrices are stored by column, so elements 12 to 14 are the translation. It
                // applies to positions only; normals and tangents are directions.
                const double translation = channel == 0 ? m[12 + r] : 0.0;
                out[channel * 3 + r] = float(m[r] * vec[0] + m[4 + r] * vec[1] + m[8 + r] * vec[2] + translation);
            }
        }
        if (c.tangents)
            out[9] = in[9];
    }
}

// The kernels' exact arithmetic, one float at a time: blend with a product then fused
// multiply-adds, each channel as col0 * x then two fused multiply-adds, the translation added last.
void ExactSkin(const KernelCase& c, const Matrix4x4f* bones, const float* src, const unsigned char* influences,
               float* dst, int vertexCount)
{
    const int floats = VertexFloats(c);
    for (int v = 0; v < vertexCount; ++v)
    {
        int index[4];
        float weight[4];
        ReadInfluence(influences + v * InfluenceSize(c.bones), c.bones, index, weight);
        float m[16];
        for (int i = 0; i < 16; ++i)
        {
            // One bone uses the matrix as it stands. With more, the first product is rounded on
            // its own and each later bone is added by a fused operation that rounds once, so
            // changing the bone order can change the last bit.
            m[i] = c.bones == 1 ? bones[index[0]].m_Data[i] : bones[index[0]].m_Data[i] * weight[0];
            for (int b = 1; b < c.bones; ++b)
                m[i] = std::fma(bones[index[b]].m_Data[i], weight[b], m[i]);
        }
        const float* in = src + v * floats;
        float* out = dst + v * floats;
        for (int channel = 0; channel * 3 < floats - (c.tangents ? 1 : 0); ++channel)
        {
            const float* vec = in + channel * 3;
            for (int r = 0; r < 3; ++r)
            {
                float sum = m[r] * vec[0];
                sum = std::fma(m[4 + r], vec[1], sum);
                sum = std::fma(m[8 + r], vec[2], sum);
                // Directions skip the addition altogether instead of adding zero, because -0 + 0
                // gives +0 and would alter the output bytes.
                out[channel * 3 + r] = channel == 0 ? sum + m[12 + r] : sum;
            }
        }
        if (c.tangents)
            out[9] = in[9];
    }
}

// Holds the inputs for one run. Every value is drawn from the caller's generator in a fixed
// sequence, so adding or reordering draws changes the data of all later cases that share it.
struct SkinFixture
{
    std::vector<Matrix4x4f> bones = std::vector<Matrix4x4f>(kBoneCount);
    std::vector<float> source;
    std::vector<unsigned char> influences;

    SkinFixture(const KernelCase& c, int vertexCount, std::mt19937& rng)
    {
        std::uniform_real_distribution<float> dist(-2.0f, 2.0f);
        std::uniform_int_distribution<int> boneIndex(0, kBoneCount - 1);
        for (Matrix4x4f& m : bones)
        {
            for (float& v : m.m_Data)
                v = dist(rng);
            // The bottom row becomes 0, 0, 0, 1, which makes each bone an affine matrix like the
            // ones skinning works with.
            m[3] = m[7] = m[11] = 0.0f;
            m[15] = 1.0f;
        }
        source.resize(size_t(vertexCount) * VertexFloats(c));
        for (float& v : source)
            v = dist(rng);
        influences.resize(vertexCount * InfluenceSize(c.bones));
        for (int v = 0; v < vertexCount; ++v)
        {
            unsigned char* record = influences.data() + v * InfluenceSize(c.bones);
            int32_t index[4];
            float weight[4];
            for (int b = 0; b < 4; ++b)
            {
                index[b] = boneIndex(rng);
                // Weights fall between -0.25 and 0.75 and need not add up to 1, so a kernel that
                // normalises them or derives the last from the others would not match.
                weight[b] = dist(rng) * 0.25f + 0.25f;
            }
            if (c.bones == 1)
                std::memcpy(record, index, 4);
            else
            {
                std::memcpy(record, weight, 4 * c.bones);
                std::memcpy(record + 4 * c.bones, index, 4 * c.bones);
            }
        }
    }

    // Runs the kernel into a guarded buffer and returns the vertex floats.
    std::vector<float> Run(const KernelCase& c, int vertexCount, SkinVerticesKernel kernel = nullptr) const
    {
        // Without an explicit kernel the one for this bone count and vertex layout is selected.
        if (!kernel)
            kernel = SelectSkinVerticesKernel(c.bones, c.normals, c.tangents);
        const size_t bytes = size_t(vertexCount) * VertexFloats(c) * sizeof(float);
        std::vector<unsigned char> destination(bytes + 64, kSkinGuard);
        // The kernel gets no vertex count; it stops at the end pointer, which lies exactly the
        // vertex data's size past the start of the source.
        kernel(bones.data(), source.data(), reinterpret_cast<const char*>(source.data()) + bytes, influences.data(),
               destination.data());
        for (size_t i = bytes; i < destination.size(); ++i)
            EXPECT_EQ(destination[i], kSkinGuard) << "wrote past the last vertex at byte " << i;
        std::vector<float> out(size_t(vertexCount) * VertexFloats(c));
        std::memcpy(out.data(), destination.data(), bytes);
        return out;
    }
};

// The nine supported layouts: one, two or four bones, each with positions, with normals added, and
// with tangents on top.
const KernelCase kAllKernels[] = {{1, false, false}, {1, true, false}, {1, true, true},
                                  {2, false, false}, {2, true, false}, {2, true, true},
                                  {4, false, false}, {4, true, false}, {4, true, true}};
}

TEST(SkinningKernels, EveryKernelMatchesScalarReferenceOnRandomInput)
{
    std::mt19937 rng(42);
    for (const KernelCase& c : kAllKernels)
    {
        // The counts cover a single vertex, a pair, and an odd number large enough to leave a
        // remainder for code working in groups.
        for (int vertexCount : {1, 2, 37})
        {
            SkinFixture fixture(c, vertexCount, rng);
            const std::vector<float> actual = fixture.Run(c, vertexCount);
            std::vector<float> expected(actual.size());
            ReferenceSkin(c, fixture.bones.data(), fixture.source.data(), fixture.influences.data(), expected.data(),
                          vertexCount);
            for (size_t i = 0; i < actual.size(); ++i)
                ASSERT_NEAR(actual[i], expected[i], 1e-4f) << c.bones << " bones, float " << i;
        }
    }
}

TEST(SkinningKernels, OutputBytesFollowTheExactArithmetic)
{
    std::mt19937 rng(99);
    for (const KernelCase& c : kAllKernels)
    {
        const int vertexCount = 53;
        SkinFixture fixture(c, vertexCount, rng);
        std::vector<float> expected(size_t(vertexCount) * VertexFloats(c));
        ExactSkin(c, fixture.bones.data(), fixture.source.data(), fixture.influences.data(), expected.data(),
                  vertexCount);
        const std::vector<float> actual = fixture.Run(c, vertexCount);
        // A byte comparison also tells -0 from +0, which a float comparison would let pass.
        EXPECT_EQ(std::memcmp(actual.data(), expected.data(), actual.size() * sizeof(float)), 0) << c.bones;
    }
}

#if QUORL_HAS_FMA_SKINNING
TEST(SkinningKernels, FmaBuildGivesTheSameBytes)
{
    __builtin_cpu_init();
    // This test calls the FMA build directly, past the selection, so support must be checked
    // first; the instructions would fault on a processor that lacks them.
    if (!__builtin_cpu_supports("fma"))
        GTEST_SKIP() << "processor without FMA instructions";
    const KernelCase c = {4, true, true};
    std::mt19937 rng(5);
    SkinFixture fixture(c, 40, rng);
    std::vector<float> expected(size_t(40) * VertexFloats(c));
    ExactSkin(c, fixture.bones.data(), fixture.source.data(), fixture.influences.data(), expected.data(), 40);
    const std::vector<float> actual = fixture.Run(c, 40, SkinningFma::SkinVertices4BonePosNormalTangent);
    EXPECT_EQ(std::memcmp(actual.data(), expected.data(), actual.size() * sizeof(float)), 0);
}
#endif

TEST(SkinningKernels, Selection)
{
    EXPECT_EQ(SelectSkinVerticesKernel(4, true, true), &SkinVertices4BonePosNormalTangent);
    EXPECT_EQ(SelectSkinVerticesKernel(2, true, false), &SkinVertices2BonePosNormal);
    EXPECT_EQ(SelectSkinVerticesKernel(1, false, false), &SkinVertices1BonePos);
    // Tangents without normals and a count of three bones have no kernel, and the selection
    // answers with null.
    EXPECT_EQ(SelectSkinVerticesKernel(4, false, true), nullptr);
    EXPECT_EQ(SelectSkinVerticesKernel(3, true, false), nullptr);
}

TEST(SkinningKernels, TwoBoneRecordBlendsTheNamedBones)
{
    Matrix4x4f bones[8];
    for (Matrix4x4f& m : bones)
        m.SetIdentity();
    bones[3].SetTranslate(Vector3f(4, 0, 0));
    bones[7].SetTranslate(Vector3f(0, 8, 0));
    // The blend moves x by 0.25 * 4 = 1 and y by 0.75 * 8 = 6, turning (1, 1, 1) into (2, 7, 1).
    // All these values are exact in binary, so the checks need no tolerance.
    const BoneWeights2 record = {{0.25f, 0.75f}, {3, 7}};
    const float position[3] = {1, 1, 1};
    float out[3];
    SkinVertices2BonePos(bones, position, position + 3, &record, out);
    EXPECT_EQ(out[0], 2.0f);
    EXPECT_EQ(out[1], 7.0f);
    EXPECT_EQ(out[2], 1.0f);
}

TEST(SkinningKernels, ZeroWeightsScaleNormalsAndTangentSign)
{
    Matrix4x4f bones[1];
    bones[0].SetTRS(Vector3f(5, 6, 7), Quaternionf(0, 0.6f, 0, 0.8f), Vector3f(2, 2, 2));
    // With all weights zero the blended matrix is zero, so position, normal and tangent direction
    // vanish. The tangent w is copied from the source and keeps its -1.
    const BoneInfluence zero = {{0, 0, 0, 0}, {0, 0, 0, 0}};
    const float vertex[10] = {1, 2, 3, 0, 1, 0, 1, 0, 0, -1};
    float out[10];
    SkinVertices4BonePosNormalTangent(bones, vertex, vertex + 10, &zero, out);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(out[i], 0.0f);
    EXPECT_EQ(out[9], -1.0f);

    const int32_t index = 0;
    SkinVertices1BonePosNormalTangent(bones, vertex, vertex + 10, &index, out);
    // The unit normal comes out with length 2, the scale of the bone: kernels do not renormalise
    // directions.
    EXPECT_FLOAT_EQ(Magnitude(Vector3f(out[3], out[4], out[5])), 2.0f);
    EXPECT_EQ(out[9], -1.0f);
}
