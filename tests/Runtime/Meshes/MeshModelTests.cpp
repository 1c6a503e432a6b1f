/*
 * Tests the mesh object itself, without files or drawing: its defaults, the copying of shared data
 * on write, notices to users and listeners, bounds, channel access and render IDs. Objects from
 * the fixture's Make belong to the fixture, which destroys them in TearDown. Tests that need to
 * delete a mesh themselves take it from NewMesh instead, since a mesh from Make would then be
 * destroyed twice.
 */
#include <gtest/gtest.h>

#include "MeshTestSupport.h"

using namespace meshtest;

namespace
{
class RecordingMeshListener : public MeshListener
{
public:
    void OnMeshChanged(Mesh&) override { ++changed; }
    void OnMeshDeleted(Mesh&) override { ++deleted; }
    // Counters, not flags, so that a notice sent twice is seen.
    int changed = 0;
    int deleted = 0;
};

class MeshModelTest : public ::testing::Test
{
protected:
    void SetUp() override { ClearLog(); }
    void TearDown() override
    {
        // Destroys in order of creation, so a mesh made before its users goes while they are still
        // linked to it.
        for (Object* object : m_Objects)
            Object::DestroyAndFree(object);
    }
    // The cast relies on Produce returning an object of the class whose ID is passed, so T must be
    // a registered class.
    template<class T>
    T& Make()
    {
        auto* object = static_cast<T*>(Object::Produce(T::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        m_Objects.push_back(object);
        return *object;
    }

private:
    std::vector<Object*> m_Objects;
};
}

TEST_F(MeshModelTest, NewMeshHasOneEmptySubMesh)
{
    Mesh& mesh = Make<Mesh>();
    EXPECT_EQ(mesh.GetSubMeshCount(), 1);
    EXPECT_EQ(mesh.GetSubMesh(0), SubMesh());
    EXPECT_EQ(mesh.GetVertexCount(), 0u);
    EXPECT_EQ(mesh.GetLocalAABB(), AABB());
    // A new mesh counts as changed in full, even though it holds nothing yet.
    EXPECT_EQ(mesh.GetChangeBits(), Mesh::kVerticesChanged | Mesh::kIndicesChanged);
    EXPECT_EQ(mesh.GetSubMeshIndices(0), nullptr);
    EXPECT_EQ(mesh.GetMemoryFootprint(), 0u);
}

TEST_F(MeshModelTest, AnEditWhileAnotherHolderKeepsTheDataCopiesIt)
{
    Mesh& mesh = Make<Mesh>();
    FillQuad(mesh);
    // This reference makes a second holder, so the mesh may no longer write to the data in place.
    SharedMeshData* held = mesh.AcquireSharedData();
    const Vector3f before = held->vertexData.GetChannelView<Vector3f>(kVertexChannelPosition, kChannelFormatFloat, 3)[0];
    // Asking the mesh for a writable view is what splits the data: the write lands in the mesh's
    // new copy and held keeps the old position.
    mesh.GetChannelView<Vector3f>(kVertexChannelPosition, kChannelFormatFloat, 3)[0] = Vector3f(7, 7, 7);
    EXPECT_EQ(held->vertexData.GetChannelView<Vector3f>(kVertexChannelPosition, kChannelFormatFloat, 3)[0], before);
    EXPECT_EQ(Positions(mesh)[0], Vector3f(7, 7, 7));
    EXPECT_NE(&mesh.GetSharedData(), held);
    // The mesh gave up its reference when it copied, leaving the one taken above, which Release
    // returns.
    EXPECT_EQ(held->GetRefCount(), 1);
    held->Release();
    // Held by the mesh alone: no further copy.
    const SharedMeshData* own = &mesh.GetSharedData();
    mesh.DetachSharedData();
    EXPECT_EQ(&mesh.GetSharedData(), own);
}

TEST_F(MeshModelTest, UsersHearOfChangesAndMayUnlinkWhileTold)
{
    Mesh& mesh = Make<Mesh>();
    MeshUserProbe& first = Make<MeshUserProbe>();
    MeshUserProbe& second = Make<MeshUserProbe>();
    MeshUserProbe& third = Make<MeshUserProbe>();
    mesh.AddUser(first.node);
    mesh.AddUser(second.node);
    mesh.AddUser(third.node);
    // The middle one of three leaves the list while it is being walked; a walk that lost its place
    // there would not reach third.
    second.unlinkWhenTold = true;
    mesh.MarkModified(ChannelBit(kVertexChannelPosition), false);
    EXPECT_EQ(first.received, std::vector<std::string>{"OnDidModifyMesh"});
    EXPECT_EQ(second.received, std::vector<std::string>{"OnDidModifyMesh"});
    EXPECT_EQ(third.received, std::vector<std::string>{"OnDidModifyMesh"});
    EXPECT_FALSE(second.node.IsInList());
    // The second round reaches only those still linked, so third rises to 2 and second stays at 1.
    mesh.MarkModified(0, true);
    EXPECT_EQ(second.received.size(), 1u);
    EXPECT_EQ(third.received.size(), 2u);
}

TEST_F(MeshModelTest, DeleteNotifiesOnceAndEmptiesBothLists)
{
    Mesh* mesh = NewMesh();
    MeshUserProbe& user = Make<MeshUserProbe>();
    RecordingMeshListener listener;
    mesh->AddUser(user.node);
    mesh->AddListener(listener);
    DestroyMesh(mesh);
    EXPECT_EQ(user.received, std::vector<std::string>{"OnDidModifyMeshDelete"});
    EXPECT_EQ(listener.deleted, 1);
    // Both nodes outlive the mesh, so a link left in either would lead to freed memory.
    EXPECT_FALSE(user.node.IsInList());
    EXPECT_FALSE(listener.GetListNode().IsInList());
}

TEST_F(MeshModelTest, BoundsTakeBlendShapesAndSubMeshesTheirIndices)
{
    Mesh& mesh = Make<Mesh>();
    FillQuad(mesh);
    EXPECT_EQ(mesh.GetLocalAABB(), AABB(Vector3f(0, 0, 0), Vector3f(1, 0, 1)));
    // Raises vertex 3 by 4, so the mesh's box spans 0 to 4 in y: centre 2, half-size 2. The
    // sub-mesh's box ignores blend shapes and stays flat.
    mesh.GetBlendShapes().vertices.push_back({Vector3f(0, 4, 0), Vector3f(), Vector3f(), 3});
    mesh.ComputeBounds();
    EXPECT_EQ(mesh.GetLocalAABB(), AABB(Vector3f(0, 2, 0), Vector3f(1, 2, 1)));
    EXPECT_EQ(mesh.GetSubMesh(0).localAABB, AABB(Vector3f(0, 0, 0), Vector3f(1, 0, 1)));
    EXPECT_EQ(mesh.GetSubMesh(0).firstVertex, 0u);
    EXPECT_EQ(mesh.GetSubMesh(0).vertexCount, 4u);
}

TEST_F(MeshModelTest, ConvertingCopiesAndTypedViews)
{
    Mesh& mesh = Make<Mesh>();
    FillRichMesh(mesh);
    ColorRGBAf colors[4];
    ASSERT_TRUE(mesh.CopyColorsFloat(colors));
    EXPECT_EQ(colors[2].a, 128.0f / 255.0f);
    ColorRGBA32 bytes[4];
    ASSERT_TRUE(mesh.CopyColors32(bytes));
    EXPECT_EQ(bytes[3], ColorRGBA32(1, 2, 3, 4));
    float uv[12];
    ASSERT_TRUE(mesh.CopyTexCoords(1, uv, 3));
    // With three floats per vertex, entries 3 to 5 belong to vertex 1, and its third component
    // reads 0.
    EXPECT_EQ(uv[4], 0.25f);
    EXPECT_EQ(uv[5], 0.0f);
    EXPECT_FALSE(mesh.CopyTexCoords(2, uv, 2));
    // A view converts nothing, unlike the copies above, so asking for another dimension or format
    // than the stored one gives an empty view.
    EXPECT_FALSE(mesh.GetChannelView<Vector4f>(kVertexChannelNormal, kChannelFormatFloat, 4));
    EXPECT_FALSE(mesh.GetChannelView<Vector3f>(kVertexChannelColor, kChannelFormatFloat, 3));
}

TEST_F(MeshModelTest, PostLoadTakesARenderIdThatDeleteReturns)
{
    Mesh* mesh = NewMesh();
    mesh->OnPostLoad(4);
    const uint32_t id = mesh->GetRenderId();
    EXPECT_NE(id, 0u);
    mesh->OnPostLoad(4);
    EXPECT_EQ(mesh->GetRenderId(), id);
    DestroyMesh(mesh);
    Mesh& next = Make<Mesh>();
    next.OnPostLoad(4);
    EXPECT_NE(next.GetRenderId(), id);  // the index comes back with a new version
    // The low 24 bits are the index. Since they match while the whole IDs differ, the new version
    // lies in the upper 8 bits.
    EXPECT_EQ(next.GetRenderId() & 0xFFFFFFu, id & 0xFFFFFFu);
}
