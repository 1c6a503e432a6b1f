/*
 * Exercises the editing calls of Mesh: assigning positions, attributes and indices, reading
 * triangles back, clearing, copying under a matrix and making an instance for an owner. MakeEdited
 * supplies meshes whose vertex i lies at x = i, so expected positions and bounds are easy to work
 * out. The refusal cases check two things, the logged message and that the mesh keeps what it had.
 * Positions come first in these tests, because attribute lengths and index values are checked
 * against the vertex count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MeshTestSupport.h"
#include "Runtime/Core/Math/Vector2f.h"

using namespace meshtest;

namespace
{
class MeshEditingTest : public MeshTest
{
protected:
    // A mesh of n positions along x, with the given triangles in sub-mesh 0.
    Mesh& MakeEdited(uint32_t vertexCount, const std::vector<uint32_t>& triangles = {})
    {
        Mesh& mesh = Make();
        std::vector<Vector3f> positions(vertexCount);
        for (uint32_t i = 0; i < vertexCount; ++i)
            positions[i] = Vector3f(float(i), 0.0f, 0.0f);
        mesh.AssignPositions(positions.data(), vertexCount);
        if (!triangles.empty())
        {
            // Options of 0, without kIndices16Bit, mean that the source indices are 32 bits wide.
            // EXPECT is used because ASSERT cannot return from a function with a result.
            EXPECT_TRUE(mesh.AssignSubMeshIndices(triangles.data(), uint32_t(triangles.size()), 0, kPrimitiveTriangles, 0));
        }
        return mesh;
    }
    static std::vector<uint32_t> Triangles(const Mesh& mesh, int subMesh)
    {
        dynamic_array<uint32_t> triangles(kMemTempAlloc);
        mesh.ReadTriangles(subMesh, triangles);
        // Also the way out when the read fails, in which case the list is expected to be empty.
        return {triangles.begin(), triangles.end()};
    }
    static void SetTopologyIndices(Mesh& mesh, const std::vector<uint16_t>& indices, GfxPrimitiveType topology)
    {
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(mesh.AssignSubMeshIndices(indices.data(), uint32_t(indices.size()), 0, topology, Mesh::kIndices16Bit));
    }
};
}

TEST_F(MeshEditingTest, PositionCountsUpTo65535AreAcceptedAndLargerOnesRefused)
{
    std::vector<Vector3f> positions(65536, Vector3f(1, 2, 3));
    Mesh& mesh = Make();
    mesh.AssignPositions(positions.data(), 65535);
    EXPECT_EQ(mesh.GetVertexCount(), 65535u);
    EXPECT_EQ(Positions(mesh)[65534], Vector3f(1, 2, 3));
    // One past the limit: the call is refused as a whole, not cut down to 65535 positions.
    mesh.AssignPositions(positions.data(), 65536);
    EXPECT_EQ(mesh.GetVertexCount(), 65535u);
    EXPECT_EQ(CountLogged("Mesh.vertices is too large. A mesh may not have more than 65000 vertices."), 1);
}

TEST_F(MeshEditingTest, ShrinkingBelowAUsedIndexIsRefusedUntilTheTrianglesAreCleared)
{
    for (const bool clearWithLayout : {true, false})
    {
        ClearLog();
        // Index 5 needs six vertices, so a cut to three would leave a triangle pointing past the
        // end.
        Mesh& mesh = MakeEdited(6, {0, 1, 5});
        const Vector3f fewer[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
        mesh.AssignPositions(fewer, 3);
        EXPECT_EQ(mesh.GetVertexCount(), 6u);
        EXPECT_EQ(CountLoggedContaining("Mesh.vertices is too small."), 1);
        // Either form of clearing removes the indices, and with them the reason to refuse.
        mesh.ClearGeometry(clearWithLayout);
        mesh.AssignPositions(fewer, 3);
        EXPECT_EQ(mesh.GetVertexCount(), 3u);
        // Still 1, the message from the first attempt, so the second went through silently.
        EXPECT_EQ(CountLoggedContaining("Mesh.vertices is too small."), 1);
    }
}

TEST_F(MeshEditingTest, AssigningAsManyPositionsAsBeforeKeepsTheBounds)
{
    Mesh& mesh = MakeEdited(4);
    EXPECT_EQ(mesh.GetLocalAABB().GetMax(), Vector3f(3, 0, 0));
    const Vector3f moved[4] = {{0, 9, 0}, {1, 9, 0}, {2, 9, 0}, {3, 9, 0}};
    mesh.AssignPositions(moved, 4);
    // Bounds are not recomputed when the vertex count stays the same, so y = 9 does not show up
    // although the positions have changed.
    EXPECT_EQ(mesh.GetLocalAABB().GetMax(), Vector3f(3, 0, 0));
    EXPECT_EQ(Positions(mesh)[0], Vector3f(0, 9, 0));
    // A different count does recompute them, which gives the maximum (2, 9, 0) over the three
    // positions left.
    mesh.AssignPositions(moved, 3);
    EXPECT_EQ(mesh.GetLocalAABB().GetMax(), Vector3f(2, 9, 0));
}

TEST_F(MeshEditingTest, AttributesOfTheWrongLengthAreRefusedNamingTheChannel)
{
    // The widest channel reads 4 vertices of 4 floats, so 16 of the 64 values are enough for any
    // case.
    const std::vector<float> values(64, 0.5f);
    struct Case
    {
        const char* name;
        VertexChannel channel;
        // A std::function, because the lambdas capture the values above.
        std::function<void(Mesh&, uint32_t)> assign;
    };
    // The four UV sets use dimensions 2, 3, 4 and 1, so each dimension a set may have is covered
    // once.
    const std::vector<Case> cases = {
        {"normals", kVertexChannelNormal, [&](Mesh& m, uint32_t n) { m.AssignNormals(reinterpret_cast<const Vector3f*>(values.data()), n); }},
        {"colors", kVertexChannelColor, [&](Mesh& m, uint32_t n) { m.AssignColorsFloat(reinterpret_cast<const ColorRGBAf*>(values.data()), n); }},
        {"uv", kVertexChannelTexCoord0, [&](Mesh& m, uint32_t n) { m.AssignTexCoords(0, values.data(), 2, n); }},
        {"uv2", kVertexChannelTexCoord1, [&](Mesh& m, uint32_t n) { m.AssignTexCoords(1, values.data(), 3, n); }},
        {"uv3", kVertexChannelTexCoord2, [&](Mesh& m, uint32_t n) { m.AssignTexCoords(2, values.data(), 4, n); }},
        {"uv4", kVertexChannelTexCoord3, [&](Mesh& m, uint32_t n) { m.AssignTexCoords(3, values.data(), 1, n); }},
        {"tangents", kVertexChannelTangent, [&](Mesh& m, uint32_t n) { m.AssignTangents(reinterpret_cast<const Vector4f*>(values.data()), n); }},
    };
    for (const Case& c : cases)
    {
        ClearLog();
        Mesh& mesh = MakeEdited(4);
        // Three entries for four vertices: the channel must not be created at all, not even in
        // part.
        c.assign(mesh, 3);
        EXPECT_FALSE(mesh.GetVertexData().HasChannel(c.channel)) << c.name;
        EXPECT_EQ(CountLogged(std::string("Mesh.") + c.name +
                              " is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array."),
                  1)
            << c.name;
        c.assign(mesh, 4);
        EXPECT_TRUE(mesh.GetVertexData().HasChannel(c.channel)) << c.name;
        // A count of 0 is no length error. It removes the channel.
        c.assign(mesh, 0);
        EXPECT_FALSE(mesh.GetVertexData().HasChannel(c.channel)) << c.name;
    }
}

TEST_F(MeshEditingTest, TexCoordsOfSetFourOrDimensionFiveDoNothingSilently)
{
    Mesh& mesh = MakeEdited(2);
    // Two vertices of five floats, enough for the larger of the two calls had it been carried out.
    const float values[10] = {};
    mesh.AssignTexCoords(4, values, 2, 2);
    mesh.AssignTexCoords(0, values, 5, 2);
    // Sets run from 0 to 3 and dimensions from 1 to 4. Outside them the call adds no channel and,
    // unlike a wrong length, logs nothing.
    EXPECT_EQ(mesh.GetVertexData().GetChannelMask(), ChannelBit(kVertexChannelPosition));
    EXPECT_TRUE(Logged().empty());
}

TEST_F(MeshEditingTest, ColorsKeepTheirValuesAndGrowingFillsOpaqueWhite)
{
    Mesh& mesh = MakeEdited(2);
    const ColorRGBA32 colors[2] = {{10, 20, 30, 40}, {50, 60, 70, 80}};
    mesh.AssignColors32(colors, 2);
    const Vector3f grown[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    // Going from two vertices to three keeps the colours already set and has to fill the new one.
    mesh.AssignPositions(grown, 3);
    std::vector<ColorRGBA32> read(3);
    ASSERT_TRUE(mesh.CopyColors32(read.data()));
    EXPECT_EQ(read[1], colors[1]);
    EXPECT_EQ(read[2], ColorRGBA32(255, 255, 255, 255));
}

TEST_F(MeshEditingTest, SubMeshTrianglesMoveLaterSubMeshesAndRecordTheirVertexRange)
{
    Mesh& mesh = MakeEdited(8, {2, 3, 4});
    mesh.ChangeSubMeshCount(2, false);
    const uint32_t second[3] = {5, 6, 7};
    ASSERT_TRUE(mesh.AssignSubMeshIndices(second, 3, 1, kPrimitiveTriangles, 0));
    // Indices take 2 bytes each, so sub-mesh 1 starts after 3 * 2 = 6 bytes.
    EXPECT_EQ(mesh.GetSubMesh(1).firstByte, 6u);
    // The indices 2, 3 and 4 span a range that starts at vertex 2 and covers 3 vertices.
    EXPECT_EQ(mesh.GetSubMesh(0).firstVertex, 2u);
    EXPECT_EQ(mesh.GetSubMesh(0).vertexCount, 3u);

    const uint32_t grown[6] = {0, 1, 2, 1, 2, 3};
    ASSERT_TRUE(mesh.AssignSubMeshIndices(grown, 6, 0, kPrimitiveTriangles, 0));
    // Sub-mesh 0 has grown to 6 indices, which moves sub-mesh 1 to byte 12. Its indices must move
    // along with it, as the next check shows.
    EXPECT_EQ(mesh.GetSubMesh(1).firstByte, 12u);
    EXPECT_EQ(Triangles(mesh, 1), (std::vector<uint32_t>{5, 6, 7}));
    // Sub-mesh -1 reads the triangles of all sub-meshes in order.
    EXPECT_EQ(Triangles(mesh, -1), (std::vector<uint32_t>{0, 1, 2, 1, 2, 3, 5, 6, 7}));

    // Setting sub-mesh -1 from scripts: one sub-mesh first, then its triangles.
    mesh.ChangeSubMeshCount(1, true);
    ASSERT_TRUE(mesh.AssignSubMeshIndices(second, 3, 0, kPrimitiveTriangles, 0));
    EXPECT_EQ(mesh.GetSubMeshCount(), 1);
    // Three indices in total: those of the removed sub-mesh are gone, and the old ones of sub-mesh
    // 0 were replaced.
    EXPECT_EQ(mesh.GetSharedData().GetIndexCount(), 3u);
    EXPECT_EQ(mesh.GetSubMesh(0).firstVertex, 5u);
    EXPECT_EQ(mesh.GetSubMesh(0).vertexCount, 3u);
}

TEST_F(MeshEditingTest, BadTrianglesAreRefusedWithTheMeshUnchanged)
{
    Mesh& mesh = MakeEdited(4, {0, 1, 2});
    // 65536 would become 0 when cut to 16 bits and look valid, so the range has to be checked on
    // the 32-bit value.
    const uint32_t outOfRange[3] = {0, 1, 65536};
    const uint32_t notTriangles[4] = {0, 1, 2, 3};
    EXPECT_FALSE(mesh.AssignSubMeshIndices(outOfRange, 3, 0, kPrimitiveTriangles, 0));
    EXPECT_FALSE(mesh.AssignSubMeshIndices(notTriangles, 4, 0, kPrimitiveTriangles, 0));
    // The first three entries are a valid triangle, so the sub-mesh index is the one thing wrong
    // here.
    EXPECT_FALSE(mesh.AssignSubMeshIndices(notTriangles, 3, 1, kPrimitiveTriangles, 0));
    EXPECT_FALSE(mesh.AssignSubMeshIndices(nullptr, 3, 0, kPrimitiveTriangles, 0));
    EXPECT_EQ(Triangles(mesh, 0), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(CountLogged("Failed setting triangles. Some indices are referencing out of bounds vertices. IndexCount: 3, VertexCount: 4"), 1);
    EXPECT_EQ(CountLogged("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3."), 1);
    EXPECT_EQ(CountLogged("Failed setting triangles. Submesh index is out of bounds."), 1);
    EXPECT_EQ(CountLogged("failed setting triangles. triangles is NULL"), 1);
}

TEST_F(MeshEditingTest, QuadsAndStripsReadBackAsTriangleLists)
{
    Mesh& mesh = MakeEdited(8);
    SetTopologyIndices(mesh, {0, 1, 2, 3, 4, 5, 6, 7}, kPrimitiveQuads);
    // A quad a, b, c, d becomes a, b, c and a, c, d.
    EXPECT_EQ(Triangles(mesh, 0), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    SetTopologyIndices(mesh, {0, 1, 2, 3}, kPrimitiveTriangleStrip);
    // The second triangle of a strip would be 1, 2, 3 and comes back as 2, 1, 3, so that both face
    // the same way.
    EXPECT_EQ(Triangles(mesh, 0), (std::vector<uint32_t>{0, 1, 2, 2, 1, 3}));
    // Lines have no triangles to give, so the read logs an error and returns nothing.
    SetTopologyIndices(mesh, {0, 1}, kPrimitiveLines);
    EXPECT_TRUE(Triangles(mesh, 0).empty());
    EXPECT_EQ(CountLogged("Failed getting triangles. Submesh topology is lines or points."), 1);
    EXPECT_TRUE(Triangles(mesh, 3).empty());
    EXPECT_EQ(CountLogged("Failed getting triangles. Submesh index is out of bounds."), 1);
}

TEST_F(MeshEditingTest, ClearingLeavesOneEmptySubMeshWithOrWithoutTheLayout)
{
    for (const bool keepLayout : {true, false})
    {
        Mesh& mesh = MakeEdited(4, {0, 1, 2});
        // The temporary vector lives until the end of this statement, long enough for the call to
        // read it.
        mesh.AssignTexCoords(0, std::vector<float>(8, 0.0f).data(), 2, 4);
        mesh.ClearGeometry(keepLayout);
        EXPECT_EQ(mesh.GetVertexCount(), 0u);
        EXPECT_EQ(mesh.GetSubMeshCount(), 1);
        // Equal to a default SubMesh, so no byte offset or vertex range of the old triangle
        // remains.
        EXPECT_EQ(mesh.GetSubMesh(0), SubMesh());
        EXPECT_EQ(mesh.GetSharedData().GetIndexCount(), 0u);
        const uint32_t expected = keepLayout ? ChannelBit(kVertexChannelPosition) | ChannelBit(kVertexChannelTexCoord0) : 0u;
        // With the layout kept, the channels stay declared although there are no vertices. Without
        // it, none are left.
        EXPECT_EQ(mesh.GetVertexData().GetChannelMask(), expected) << keepLayout;
    }
}

TEST_F(MeshEditingTest, CopyTransformedFromScalesPointsAndRenormalisesDirections)
{
    Mesh& source = MakeEdited(2, {});
    const Vector3f normals[2] = {{1, 0, 0}, {0.70710677f, 0.70710677f, 0}};
    const Vector4f tangents[2] = {{1, 0, 0, 1}, {0.70710677f, 0.70710677f, 0, -1}};
    source.AssignNormals(normals, 2);
    source.AssignTangents(tangents, 2);
    Matrix4x4f matrix;
    matrix.SetScale(Vector3f(2, 1, 1));
    // Row 1 of column 3 is the y translation: together with the scale, (1, 0, 0) becomes (2, 5,
    // 0).
    matrix.Get(1, 3) = 5.0f;

    Mesh& copy = Make();
    copy.CopyTransformedFrom(source, matrix);
    EXPECT_EQ(Positions(copy)[1], Vector3f(2, 5, 0));
    std::vector<Vector3f> copiedNormals(2);
    ASSERT_TRUE(copy.CopyChannel(kVertexChannelNormal, {kChannelFormatFloat, 3}, copiedNormals.data()));
    // Normals go through the inverse transpose to stay at right angles to the surface. The doubled
    // x axis halves x, so (1, 1) becomes (0.5, 1), which is then divided by its length sqrt(1.25).
    EXPECT_NEAR(copiedNormals[1].x, 0.5f / std::sqrt(1.25f), 1e-6f);
    EXPECT_NEAR(copiedNormals[1].y, 1.0f / std::sqrt(1.25f), 1e-6f);
    std::vector<Vector4f> copiedTangents(2);
    ASSERT_TRUE(copy.CopyChannel(kVertexChannelTangent, {kChannelFormatFloat, 4}, copiedTangents.data()));
    // Tangents follow the surface and take the matrix itself: (1, 1) becomes (2, 1), divided by
    // sqrt(5). Their w is carried over unchanged.
    EXPECT_NEAR(copiedTangents[1].x, 2.0f / std::sqrt(5.0f), 1e-6f);
    EXPECT_NEAR(copiedTangents[1].y, 1.0f / std::sqrt(5.0f), 1e-6f);
    EXPECT_EQ(copiedTangents[1].w, -1.0f);
    // The bounds are copied from the source, not worked out from the transformed positions.
    EXPECT_EQ(copy.GetLocalAABB(), source.GetLocalAABB());
}

TEST_F(MeshEditingTest, AnOwnersInstanceIsCopiedOnceAndNamedInstance)
{
    Mesh& shared = MakeEdited(3, {0, 1, 2});
    shared.SetName("Sprite");
    auto* owner = static_cast<MeshUserProbe*>(Object::Produce(MeshUserProbe::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    Mesh* instance = Mesh::GetInstanceForOwner(&shared, *owner);
    ASSERT_NE(instance, &shared);
    EXPECT_EQ(std::string(instance->GetName()), "Sprite Instance");
    EXPECT_EQ(instance->GetVertexCount(), 3u);
    // Asking again with the instance itself gives it back. A second copy would be made here if the
    // owner were not remembered.
    EXPECT_EQ(Mesh::GetInstanceForOwner(instance, *owner), instance);
    // The instance and the owner were made outside the fixture's Make, so the test destroys them
    // itself.
    Object::DestroyAndFree(instance);
    Object::DestroyAndFree(owner);
}
