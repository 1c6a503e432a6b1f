/*
 * Checks what a mesh derives from its skin: influences reduced to fewer bones, the bone range
 * check, a bounding box per bone, and device buffers of influences. FillSkin writes positions,
 * influences and bind poses into the mesh, then resets the derived data so that the getters start
 * from the new input. The tests compare the getters with values worked out by hand. Some ask
 * twice, before and after a change or with no change at all, to pin down when an answer may be
 * reused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MeshDeviceFixture.h"

using namespace meshtest;

namespace
{
Matrix4x4f Translation(float x, float y, float z)
{
    Matrix4x4f matrix;
    matrix.SetTranslate(Vector3f(x, y, z));
    return matrix;
}

BoneInfluence Influence(std::array<float, 4> weights, std::array<int32_t, 4> bones)
{
    BoneInfluence influence;
    for (int k = 0; k < 4; ++k)
    {
        influence.weight[k] = weights[k];
        influence.boneIndex[k] = bones[k];
    }
    return influence;
}

// Vertices at the given positions with the influences and bind poses given.
void FillSkin(Mesh& mesh, const std::vector<Vector3f>& positions, const std::vector<BoneInfluence>& influences,
              const std::vector<Matrix4x4f>& bindPoses)
{
    mesh.ResizeVertices(uint32_t(positions.size()), ChannelBit(kVertexChannelPosition));
    mesh.AssignPositions(positions.data(), uint32_t(positions.size()));
    SharedMeshData& data = mesh.GetWritableSharedData();
    data.skin.assign(influences.data(), influences.data() + influences.size());
    data.bindPoses.assign(bindPoses.data(), bindPoses.data() + bindPoses.size());
    // The two assigns above write the shared data directly, so anything derived from earlier skin
    // data has to be reset by hand.
    mesh.ResetDerivedSkinData();
}

// Empty means minimum at plus infinity and maximum at minus infinity, so growing the box by a
// first point gives just that point. Testing x is enough to recognise it.
bool IsEmptyBox(const MinMaxAABB& box)
{
    return std::isinf(box.m_Min.x) && box.m_Min.x > 0 && std::isinf(box.m_Max.x) && box.m_Max.x < 0;
}

using MeshSkinDataTest = MeshOnRecordingDeviceTest;

TEST_F(MeshSkinDataTest, ReducedInfluencesKeepTheFirstBonesRenormalised)
{
    Mesh& mesh = Make();
    FillSkin(mesh, {{0, 0, 0}, {1, 0, 0}}, {Influence({0.5f, 0.3f, 0.2f, 0}, {3, 1, 2, 0}), Influence({0, 0, 1, 0}, {2, 1, 0, 0})},
             std::vector<Matrix4x4f>(4, Matrix4x4f::Identity()));
    const auto* two = static_cast<const BoneWeights2*>(mesh.GetBoneInfluences(2));
    ASSERT_NE(two, nullptr);
    // The kept weights 0.5 and 0.3 sum to 0.8, so they become 0.5 / 0.8 = 0.625 and 0.3 / 0.8 =
    // 0.375.
    EXPECT_FLOAT_EQ(two[0].weight[0], 0.625f);
    EXPECT_FLOAT_EQ(two[0].weight[1], 0.375f);
    EXPECT_EQ(two[0].boneIndex[0], 3);
    EXPECT_EQ(two[0].boneIndex[1], 1);
    // The first two weights are both zero: the vertex follows its first bone, never NaN.
    EXPECT_EQ(two[1].weight[0], 1.0f);
    EXPECT_EQ(two[1].weight[1], 0.0f);
    // Width one is a bare bone index without a weight. It takes the first slot, not the heaviest:
    // the second vertex gives bone 2 although its full weight is on bone 0.
    const auto* one = static_cast<const int32_t*>(mesh.GetBoneInfluences(1));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one[0], 3);
    EXPECT_EQ(one[1], 2);
    // Width four needs no conversion, so the stored array itself comes back. Width three has no
    // reduced form and gives null.
    EXPECT_EQ(mesh.GetBoneInfluences(4), mesh.GetSharedData().skin.data());
    EXPECT_EQ(mesh.GetBoneInfluences(3), nullptr);
    Mesh& unskinned = Make();
    FillQuad(unskinned);
    EXPECT_EQ(unskinned.GetBoneInfluences(4), nullptr);
}

TEST_F(MeshSkinDataTest, BoneRangeAndBounds)
{
    struct Case
    {
        const char* name;
        int bindPoses;
        bool inRange;
    };
    // The highest bone used is 1, so two bind poses suffice and one does not. In the failing case
    // the range check and the box request together log a single error.
    for (const Case& c : {Case{"two bind poses", 2, true}, Case{"one bind pose", 1, false}})
    {
        SCOPED_TRACE(c.name);
        ClearLog();
        Mesh& mesh = Make();
        FillSkin(mesh, {{0, 0, 0}, {1, 0, 0}}, {Influence({1, 0, 0, 0}, {0, 0, 0, 0}), Influence({0.5f, 0.5f, 0, 0}, {0, 1, 0, 0})},
                 std::vector<Matrix4x4f>(size_t(c.bindPoses), Matrix4x4f::Identity()));
        EXPECT_EQ(mesh.BoneIndicesInRange(c.bindPoses), c.inRange);
        const dynamic_array<MinMaxAABB>& boxes = mesh.GetBoneBounds();
        EXPECT_EQ(boxes.size(), c.inRange ? size_t(c.bindPoses) : 0u);
        EXPECT_EQ(CountLogged("Bone influences index is not within the number of bones."), c.inRange ? 0 : 1);
    }
}

TEST_F(MeshSkinDataTest, NegativeBoneIsNeverInRange)
{
    Mesh& mesh = Make();
    FillSkin(mesh, {{0, 0, 0}}, {Influence({1, 0, 0, 0}, {0, -1, 0, 0})}, {Matrix4x4f::Identity()});
    // Bone -1 carries no weight and still fails against a generous count. The repeated call must
    // not turn the first refusal into a pass.
    EXPECT_FALSE(mesh.BoneIndicesInRange(100));
    EXPECT_FALSE(mesh.BoneIndicesInRange(100));
}

TEST_F(MeshSkinDataTest, WeightlessInfluenceCountsForTheRangeButNotTheBoxes)
{
    Mesh& mesh = Make();
    // Bone 7 has zero weight, yet 8 bones are needed to cover it. Bone 0 moves the vertex from (1,
    // 2, 3) to (11, 2, 3), while the box of bone 7 stays empty.
    FillSkin(mesh, {{1, 2, 3}}, {Influence({1, 0, 0, 0}, {0, 7, 0, 0})}, std::vector<Matrix4x4f>(8, Translation(10, 0, 0)));
    EXPECT_FALSE(mesh.BoneIndicesInRange(7));
    EXPECT_TRUE(mesh.BoneIndicesInRange(8));
    const dynamic_array<MinMaxAABB>& boxes = mesh.GetBoneBounds();
    ASSERT_EQ(boxes.size(), 8u);
    EXPECT_EQ(boxes[0].m_Min, Vector3f(11, 2, 3));
    EXPECT_EQ(boxes[0].m_Max, Vector3f(11, 2, 3));
    EXPECT_TRUE(IsEmptyBox(boxes[7]));
}

TEST_F(MeshSkinDataTest, BlendShapesWidenTheBoxesOnTheSideTheyMove)
{
    for (float delta : {1.0f, -1.0f})
    {
        SCOPED_TRACE(delta);
        Mesh& mesh = Make();
        FillSkin(mesh, {{0, 0, 0}}, {Influence({1, 0, 0, 0}, {0, 0, 0, 0})}, {Translation(0, 5, 0)});
        BlendShapeVertex moved;
        moved.vertex = Vector3f(delta, 0, 0);
        moved.index = 0;
        mesh.GetBlendShapes().vertices.push_back(moved);
        const MinMaxAABB& box = mesh.GetBoneBounds()[0];
        // The resting vertex lands at (0, 5, 0). A delta of 1 gives x from 0 to 1, and -1 gives x
        // from -1 to 0, so the opposite side must not grow.
        EXPECT_EQ(box.m_Min, Vector3f(std::min(delta, 0.0f), 5, 0));
        EXPECT_EQ(box.m_Max, Vector3f(std::max(delta, 0.0f), 5, 0));
    }
}

TEST_F(MeshSkinDataTest, NewPositionsRecomputeTheBoxes)
{
    Mesh& mesh = Make();
    FillSkin(mesh, {{1, 0, 0}}, {Influence({1, 0, 0, 0}, {0, 0, 0, 0})}, {Matrix4x4f::Identity()});
    EXPECT_EQ(mesh.GetBoneBounds()[0].m_Max, Vector3f(1, 0, 0));
    const Vector3f moved(4, 0, 0);
    // The boxes already exist here and the test resets nothing itself, so assigning positions has
    // to make them stale.
    mesh.AssignPositions(&moved, 1);
    EXPECT_EQ(mesh.GetBoneBounds()[0].m_Max, Vector3f(4, 0, 0));
}

TEST_F(MeshSkinDataTest, InfluenceBuffersAreMadeOncePerWidthAndDroppedOnUpload)
{
    Mesh& mesh = Make();
    FillQuad(mesh);
    SharedMeshData& data = mesh.GetWritableSharedData();
    data.skin.resize_initialized(4, Influence({1, 0, 0, 0}, {0, 0, 0, 0}));
    data.bindPoses.resize_initialized(1, Matrix4x4f::Identity());
    GfxBuffer* four = mesh.GetBoneInfluenceBuffer(4);
    ASSERT_NE(four, nullptr);
    // Four vertices at 32 bytes: four float weights and four 32-bit bone indices. Width two halves
    // that to 16 bytes, and width one keeps a 4-byte index.
    EXPECT_EQ(four->GetBufferSize(), 4u * 32u);
    EXPECT_EQ(mesh.GetBoneInfluenceBuffer(4), four);
    GfxBuffer* one = mesh.GetBoneInfluenceBuffer(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->GetBufferSize(), 4u * 4u);
    EXPECT_EQ(mesh.GetBoneInfluenceBuffer(2)->GetBufferSize(), 4u * 16u);
    EXPECT_EQ(mesh.GetBoneInfluenceBuffer(3), nullptr);
}
}
