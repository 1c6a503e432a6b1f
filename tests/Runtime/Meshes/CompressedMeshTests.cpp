/*
 * Compresses meshes, decodes them into fresh ones and checks how close the result is, at three
 * compression levels and with hand-packed streams whose decoded values can be worked out. A last
 * group spoils one stream of a good compressed mesh at a time and expects Decompress to refuse it.
 * Such a refusal has to come before the target mesh is written, since the target's old contents
 * are checked afterwards.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "MeshTestSupport.h"
#include "Runtime/Meshes/CompressedMesh.h"

using namespace meshtest;

namespace
{
class CompressedMeshTest : public MeshTest
{
};

template<class T>
std::vector<T> ChannelValues(Mesh& mesh, VertexChannel channel, int dimension)
{
    // T has to be as wide as dimension floats, because the channel is copied straight into an
    // array of T.
    std::vector<T> values(mesh.GetVertexCount());
    mesh.CopyChannel(channel, {kChannelFormatFloat, uint8_t(dimension)}, values.data());
    return values;
}

float Length(const Vector3f& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
}

TEST_F(CompressedMeshTest, RoundTripsAtEveryLevel)
{
    Mesh& original = Make();
    FillRandomSkinnedMesh(original, 1000, 11);
    const std::vector<Vector3f> positions = Positions(original);
    const std::vector<Vector3f> normals = ChannelValues<Vector3f>(original, kVertexChannelNormal, 3);
    const std::vector<Vector4f> tangents = ChannelValues<Vector4f>(original, kVertexChannelTangent, 4);
    const SharedMeshData& source = original.GetSharedData();
    for (int level = 1; level <= 3; ++level)
    {
        const MeshCompressionBits bits = GetMeshCompressionBits(level);
        CompressedMesh compressed;
        compressed.Compress(original, bits);
        Mesh& decoded = Make();
        ASSERT_TRUE(compressed.Decompress(decoded));
        ASSERT_EQ(decoded.GetVertexCount(), 1000u);
        const SharedMeshData& result = decoded.GetSharedData();
        ASSERT_EQ(result.indexBuffer.size(), source.indexBuffer.size());
        // Indices are compared byte for byte: the level may cost precision in vertex data but not
        // change the triangles.
        EXPECT_EQ(std::memcmp(result.indexBuffer.data(), source.indexBuffer.data(), source.indexBuffer.size()), 0) << level;
        EXPECT_TRUE(decoded.GetVertexData().HasChannel(kVertexChannelTexCoord1)) << level;

        const std::vector<Vector3f> decodedPositions = Positions(decoded);
        // One range covers all three axes.
        const float step = compressed.m_Vertices.GetRange() / float((1u << bits.positions) - 1);
        const std::vector<Vector3f> decodedNormals = ChannelValues<Vector3f>(decoded, kVertexChannelNormal, 3);
        const std::vector<Vector4f> decodedTangents = ChannelValues<Vector4f>(decoded, kVertexChannelTangent, 4);
        for (uint32_t i = 0; i < 1000; ++i)
        {
            for (int axis = 0; axis < 3; ++axis)
                ASSERT_NEAR(decodedPositions[i][axis], positions[i][axis], step) << level << " " << i;
            ASSERT_NEAR(Length(decodedNormals[i]), 1.0f, 1e-2f) << level << " " << i;
            // The z of a normal is rebuilt from x and y plus a stored sign. Close to z = 0,
            // rounding of x and y can push the pair onto the unit circle and make z exactly 0, so
            // the sign is compared only for normals well away from there.
            if (std::fabs(normals[i].z) > 0.2f)
            {
                ASSERT_EQ(decodedNormals[i].z > 0, normals[i].z > 0) << level << " " << i;
            }
            // The w of a tangent is a sign, not a measured length, so it has to survive exactly.
            ASSERT_EQ(decodedTangents[i].w, tangents[i].w) << level << " " << i;
            const BoneInfluence& influence = result.skin[i];
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += influence.weight[k];
            // Weights are stored in 31sts, hence a tolerance of one such step on their sum.
            ASSERT_NEAR(sum, 1.0f, 1.0f / 31.0f) << level << " " << i;
            ASSERT_EQ(influence.boneIndex[0], source.skin[i].boneIndex[0]) << level << " " << i;
        }
    }
    EXPECT_TRUE(Logged().empty());
}

TEST_F(CompressedMeshTest, WorkedValues)
{
    // Weights (0.5, 0.5): 15, then 15 + 1; they decode to 15/31 and 16/31.
    Mesh& skinned = Make();
    FillQuad(skinned);
    skinned.GetWritableSharedData().skin.resize_initialized(4, BoneInfluence{{0.5f, 0.5f, 0, 0}, {2, 3, 0, 0}});
    CompressedMesh compressed;
    compressed.Compress(skinned, GetMeshCompressionBits(1));
    uint32_t weights[8];
    // Two influences for each of the four vertices, 4 * 2 = 8. The two unused slots take no items,
    // because a vertex is complete once its weights add up to 31, here 15 + 16.
    ASSERT_EQ(compressed.m_Weights.GetNumItems(), 8u);
    compressed.m_Weights.UnpackInts(weights);
    EXPECT_EQ(weights[0], 15u);
    EXPECT_EQ(weights[1], 16u);
    Mesh& decoded = Make();
    ASSERT_TRUE(compressed.Decompress(decoded));
    EXPECT_EQ(decoded.GetSharedData().skin[2].weight[0], float(15.0 / 31.0));
    EXPECT_EQ(decoded.GetSharedData().skin[2].weight[1], float(16.0 / 31.0));
    EXPECT_EQ(decoded.GetSharedData().skin[2].boneIndex[1], 3);

    // A normal pair beyond the unit circle lands on it with z = 0.
    CompressedMesh normals;
    const float position[3] = {0, 0, 0};
    // Three equal numbers have a range of zero, so this also covers decoding a stream in which
    // every value is the minimum.
    normals.m_Vertices.PackFloats(position, 3, 12, 1, 16, false);
    const float pair[2] = {0.8f, 0.8f};
    // The pair has length sqrt(0.64 + 0.64) = 1.131, and 0.8 / 1.131 = 0.7071 is what both
    // components are scaled to. Nothing is left for z, so the sign packed below has no effect on
    // the comparison.
    normals.m_Normals.PackFloats(pair, 2, 8, 1, 8, false);
    const uint32_t sign = 1;
    normals.m_NormalSigns.PackInts(&sign, 1);
    // 4V items with no UV info: two UV sets of dimension 2.
    const float uvs[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    // One vertex makes 4V = 4: the first set gets (0.1, 0.2) and the second (0.3, 0.4), which is
    // why uv1[1] is 0.4 below.
    normals.m_UV.PackFloats(uvs, 4, 16, 1, 16, false);
    Mesh& single = Make();
    ASSERT_TRUE(normals.Decompress(single));
    const Vector3f normal = ChannelValues<Vector3f>(single, kVertexChannelNormal, 3)[0];
    EXPECT_NEAR(normal.x, 0.7071f, 1e-4f);
    EXPECT_NEAR(normal.y, 0.7071f, 1e-4f);
    EXPECT_EQ(normal.z, 0.0f);
    EXPECT_EQ(single.GetVertexData().GetChannel(kVertexChannelTexCoord1).dimension, 2);
    float uv1[2];
    single.CopyTexCoords(1, uv1, 2);
    EXPECT_NEAR(uv1[1], 0.4f, 1e-4f);
}

TEST_F(CompressedMeshTest, CorruptStreamsLeaveTheMeshUnchanged)
{
    struct Case
    {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*spoil)(CompressedMesh&);
    };
    const Case cases[] = {
        {"positions not a multiple of 3", [](CompressedMesh& c) { const float f[4] = {1, 2, 3, 4}; c.m_Vertices.PackFloats(f, 4, 16, 1, 8, false); }},
        {"normals for another count", [](CompressedMesh& c) { const float f[2] = {0, 1}; c.m_Normals.PackFloats(f, 2, 8, 1, 8, false); }},
        {"colours for another count", [](CompressedMesh& c) { const float f[4] = {0, 1, 0, 1}; c.m_FloatColors.PackFloats(f, 4, 16, 1, 8, false); }},
        {"UV sets longer than the stream", [](CompressedMesh& c) { c.m_UVInfo = 0x7; }},
        {"weights for more vertices than there are",
         [](CompressedMesh& c) {
             // 31 is a full weight, so each item completes a vertex by itself and the 40 items
             // describe 40 vertices, against 4 in the mesh.
             std::vector<uint32_t> w(40, 31), b(40, 1);
             c.m_Weights.PackInts(w.data(), 40);
             c.m_BoneIndices.PackInts(b.data(), 40);
         }},
        {"bone indices running out", [](CompressedMesh& c) { const uint32_t b = 1; c.m_BoneIndices.PackInts(&b, 1); }},
        {"a stream short of its items",
         [](CompressedMesh& c) {
             const float f[6] = {0, 1, 2, 3, 4, 5};
             c.m_Vertices.PackFloats(f, 6, 24, 1, 20, false);
             c.m_Vertices.PackFloats(f, 3, 12, 1, 20, false);
             // Three items of 20 bits take 60 bits, or 8 bytes. Cut to 3 bytes, the data holds
             // just one whole item while the item count still says three.
             const_cast<dynamic_array<uint8_t>&>(c.m_Vertices.GetData()).resize_initialized(3, 0);
         }},
    };
    Mesh& source = Make();
    FillQuad(source);
    source.GetWritableSharedData().skin.resize_initialized(4, BoneInfluence{{1, 0, 0, 0}, {0, 0, 0, 0}});
    for (const Case& c : cases)
    {
        CompressedMesh compressed;
        // A fresh, valid compressed mesh for each case keeps the damage of one case out of the
        // next.
        compressed.Compress(source, GetMeshCompressionBits(2));
        c.spoil(compressed);
        Mesh& target = Make();
        FillQuad(target);
        // Clearing here makes the single message counted below belong to this case.
        ClearLog();
        EXPECT_FALSE(compressed.Decompress(target)) << c.what;
        EXPECT_EQ(CountLogged("Corrupt compressed mesh"), 1) << c.what;
        EXPECT_EQ(target.GetVertexCount(), 4u) << c.what;
        // The target was filled with the same quad beforehand, so its last corner still being in
        // place shows that the failed call did not write positions.
        EXPECT_EQ(Positions(target)[3], Vector3f(1, 0, 1)) << c.what;
    }
}
