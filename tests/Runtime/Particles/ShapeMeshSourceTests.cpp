#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ParticleTestSupport.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshFilter.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Meshes/SharedMeshData.h"
#include "Runtime/Meshes/SkinnedMeshRenderer.h"

namespace
{
class ShapeMeshSourceTest : public ParticleSystemTest
{
protected:
    // A mesh of the positions with one triangle list per sub-mesh.
    Mesh& MakeEmittingMesh(const std::vector<Vector3f>& positions, const std::vector<std::vector<uint32_t>>& subMeshes)
    {
        Mesh& mesh = *Make<Mesh>();
        mesh.AssignPositions(positions.data(), uint32_t(positions.size()));
        mesh.ChangeSubMeshCount(int(subMeshes.size()), false);
        for (size_t s = 0; s < subMeshes.size(); ++s)
            EXPECT_TRUE(mesh.AssignSubMeshIndices(subMeshes[s].data(), uint32_t(subMeshes[s].size()), int(s), kPrimitiveTriangles, 0));
        return mesh;
    }

    // count particles at the origin, placed by the shape emitting from the mesh.
    std::vector<Vector3f> EmitFrom(ParticleSystem& system, Mesh& mesh, int32_t placement, size_t count)
    {
        ShapeModule& shape = system.GetShapeModule();
        shape.type = ShapeModule::kMesh;
        shape.mesh = PPtr<Mesh>(mesh.GetInstanceID());
        shape.placementMode = placement;
        shape.RefreshMeshSource(m_UserNode);
        return EmitFromSource(shape, count);
    }

    // count particles at the origin, placed by the shape from its present source.
    std::vector<Vector3f> EmitFromSource(ShapeModule& shape, size_t count)
    {
        shape.PrepareMeshSnapshot(m_UserNode, Matrix4x4f::Identity());
        ParticleSystemParticles particles;
        particles.Reserve((count + 63) & ~size_t(63));
        particles.Resize(count);
        for (size_t i = 0; i < count; ++i)
        {
            particles.SetPosition(i, Vector3f());
            particles.SetVelocity(i, Vector3f(0.0f, 0.0f, 1.0f));
            particles.color[i] = ColorRGBA32(255, 255, 255, 255);
        }
        shape.Emit(particles, Matrix4x4f::Identity(), Vector3f(1.0f, 1.0f, 1.0f), 0);
        shape.ReleaseMeshSnapshot();
        std::vector<Vector3f> positions;
        for (size_t i = 0; i < count; ++i)
            positions.push_back(particles.GetPosition(i));
        return positions;
    }

    // The node has no owner to message, so it leaves the mesh's user list before the scene's
    // tear-down destroys the mesh, which messages every user.
    void TearDown() override
    {
        m_UserNode.RemoveFromList();
        ParticleSystemTest::TearDown();
    }

    IntrusiveListNode<Object> m_UserNode {nullptr};
};

// Triangles of area 3 (left of x = 5) and 1 (right of it).
const std::vector<Vector3f> kTwoAreas = {{0, 0, 0}, {3, 0, 0}, {0, 2, 0}, {10, 0, 0}, {11, 0, 0}, {10, 2, 0}};
}

// 10,000 draws with p = 3/4: five standard deviations are about 217.
TEST_F(ShapeMeshSourceTest, TrianglesAreChosenByAreaAndEdgesMeetAtTheThirdCorner)
{
    ParticleSystem& system = MakeSystem();
    Mesh& mesh = MakeEmittingMesh(kTwoAreas, {{0, 1, 2, 3, 4, 5}});
    EXPECT_FLOAT_EQ(system.GetShapeModule().GetMeshSource().GetTotalArea(), 0.0f);
    for (const int32_t placement : {int32_t(ShapeMeshSource::kTriangle), int32_t(ShapeMeshSource::kEdge)})
    {
        int onLarger = 0, onFirstEdge = 0;
        for (const Vector3f& p : EmitFrom(system, mesh, placement, 10000))
        {
            onLarger += p.x < 5.0f ? 1 : 0;
            onFirstEdge += p.x < 5.0f && p.y < 1e-6f && p.x > 1e-3f && p.x < 2.999f ? 1 : 0;
        }
        EXPECT_NEAR(onLarger, 7500, 217) << placement;
        if (placement == ShapeMeshSource::kEdge)
        {
            EXPECT_EQ(onFirstEdge, 0);
        }
    }
    EXPECT_FLOAT_EQ(system.GetShapeModule().GetMeshSource().GetTotalArea(), 4.0f);
}

// Vertex 0 is a corner of three triangles, vertex 1 of one: 9,000 draws give about 3,000 and 1,000.
TEST_F(ShapeMeshSourceTest, VerticesAreChosenAsOftenAsTheyAreCorners)
{
    ParticleSystem& system = MakeSystem();
    Mesh& mesh = MakeEmittingMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {-1, 1, 0}}, {{0, 1, 2, 0, 2, 3, 0, 3, 4}});
    int atShared = 0, atSingle = 0;
    for (const Vector3f& p : EmitFrom(system, mesh, ShapeMeshSource::kVertex, 9000))
    {
        atShared += p == Vector3f(0, 0, 0) ? 1 : 0;
        atSingle += p == Vector3f(1, 0, 0) ? 1 : 0;
    }
    EXPECT_NEAR(atShared, 3000, 224);
    EXPECT_NEAR(atSingle, 1000, 150);
}

TEST_F(ShapeMeshSourceTest, AMaterialIndexPastTheEndEmitsFromTheLastSubMesh)
{
    ParticleSystem& system = MakeSystem();
    Mesh& mesh = MakeEmittingMesh(kTwoAreas, {{0, 1, 2}, {3, 4, 5}});
    system.GetShapeModule().useMeshMaterialIndex = true;
    system.GetShapeModule().meshMaterialIndex = 5;
    for (const Vector3f& p : EmitFrom(system, mesh, ShapeMeshSource::kTriangle, 100))
        EXPECT_GE(p.x, 10.0f);
    EXPECT_EQ(system.GetShapeModule().meshMaterialIndex, 1);
}

// A forgotten mesh (its deletion message) places nothing: particles stay at the emitter's origin
// until the next update resolves a mesh again.
TEST_F(ShapeMeshSourceTest, AForgottenMeshPlacesNothing)
{
    ParticleSystem& system = MakeSystem();
    Mesh& mesh = MakeEmittingMesh(kTwoAreas, {{0, 1, 2, 3, 4, 5}});
    EmitFrom(system, mesh, ShapeMeshSource::kTriangle, 1);
    ShapeModule& shape = system.GetShapeModule();
    shape.ForgetMesh();
    ParticleSystemParticles particles;
    particles.Reserve(64);
    particles.Resize(1);
    particles.SetPosition(0, Vector3f());
    particles.SetVelocity(0, Vector3f(0.0f, 0.0f, 1.0f));
    particles.color[0] = ColorRGBA32(255, 255, 255, 255);
    shape.Emit(particles, Matrix4x4f::Identity(), Vector3f(1.0f, 1.0f, 1.0f), 0);
    EXPECT_EQ(particles.GetPosition(0), Vector3f());
    EXPECT_EQ(shape.GetMeshSource().GetMesh(), nullptr);
}

// A mesh renderer source: its mesh is the one emitted from, its Transform places the emitter, and
// materials without "_Color" or "_TintColor" leave the triangles white.
TEST_F(ShapeMeshSourceTest, AMeshRendererSourceLendsItsMeshAndItsPlace)
{
    ParticleSystem& system = MakeSystem();
    Mesh& mesh = MakeEmittingMesh(kTwoAreas, {{0, 1, 2, 3, 4, 5}});
    GameObject& host = MakeNode("Source");
    Attach<MeshFilter>(host).SetSharedMesh(mesh.GetInstanceID());
    MeshRenderer& renderer = Attach<MeshRenderer>(host);
    renderer.SetMaterialCount(1);
    host.Activate();
    renderer.UpdateCachedMesh();
    static_cast<Transform*>(host.FindTransformComponent())->SetLocalPosition(Vector3f(5.0f, 0.0f, 0.0f));

    ShapeModule& shape = system.GetShapeModule();
    shape.type = ShapeModule::kMeshRenderer;
    shape.meshRenderer = PPtr<MeshRenderer>(renderer.GetInstanceID());
    shape.RefreshMeshSource(m_UserNode);
    ASSERT_EQ(shape.GetMeshSource().GetMesh(), &mesh);
    ASSERT_EQ(shape.GetMeshSource().GetTriangles().size(), 2u);
    for (const ShapeMeshTriangle& triangle : shape.GetMeshSource().GetTriangles())
        EXPECT_EQ(triangle.color, ColorRGBA32(255, 255, 255, 255));

    Matrix4x4f emitter;
    shape.SetEnabled(false);
    system.UpdateTransformState(*static_cast<Transform*>(system.GetGameObject().FindTransformComponent()), emitter);
    EXPECT_EQ(emitter.GetPosition(), Vector3f(0.0f, 0.0f, 0.0f)) << "the shape is off";
    shape.SetEnabled(true);
    system.UpdateTransformState(*static_cast<Transform*>(system.GetGameObject().FindTransformComponent()), emitter);
    EXPECT_EQ(emitter.GetPosition(), Vector3f(5.0f, 0.0f, 0.0f));
}

// The system follows its shape's mesh: a change rebuilds the triangle table (after the jobs
// complete); positions that are not three floats give no table and no emission.
TEST_F(ShapeMeshSourceTest, TheTableFollowsTheMeshAndNeedsThreeFloatPositions)
{
    ParticleSystem& system = MakeSystem();
    Mesh& mesh = MakeEmittingMesh(kTwoAreas, {{0, 1, 2, 3, 4, 5}});
    ShapeModule& shape = system.GetShapeModule();
    shape.type = ShapeModule::kMesh;
    shape.mesh = PPtr<Mesh>(mesh.GetInstanceID());
    system.OnPostLoad(0);
    EXPECT_FLOAT_EQ(shape.GetMeshSource().GetTotalArea(), 4.0f);

    std::vector<Vector3f> doubled = kTwoAreas;
    for (Vector3f& p : doubled)
        p = p * 2.0f;
    mesh.AssignPositions(doubled.data(), uint32_t(doubled.size()));
    EXPECT_FLOAT_EQ(shape.GetMeshSource().GetTotalArea(), 16.0f);

    mesh.AddChannelWithFormat(kVertexChannelPosition, ChannelFormat {kChannelFormatFloat, 2});
    ASSERT_EQ(mesh.GetVertexData().GetChannel(kVertexChannelPosition).dimension, 2);
    shape.BuildTriangleTable();
    EXPECT_TRUE(shape.GetMeshSource().GetTriangles().empty());
    EXPECT_EQ(shape.GetMeshSource().GetMesh(), nullptr);
}

// A skinned source emits from its mesh as its bones pose it: every vertex follows its bone when
// the bone moves, and the emitter sits at the renderer's root bone.
TEST_F(ShapeMeshSourceTest, ASkinnedSourceEmitsFromTheMeshWhereItsBonePutsIt)
{
    ParticleSystem& system = MakeSystem();
    const std::vector<Vector3f> corners = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    Mesh& mesh = MakeEmittingMesh(corners, {{0, 1, 2}});
    mesh.GetWritableSharedData().skin.resize_initialized(3, BoneInfluence {{1, 0, 0, 0}, {0, 0, 0, 0}});
    mesh.GetWritableSharedData().bindPoses.resize_initialized(1, Matrix4x4f::Identity());
    mesh.ResetDerivedSkinData();

    GameObject& bone = MakeNode("Bone");
    bone.Activate();
    Transform& boneTransform = *static_cast<Transform*>(bone.FindTransformComponent());
    GameObject& host = MakeNode("Skin");
    SkinnedMeshRenderer& renderer = Attach<SkinnedMeshRenderer>(host);
    renderer.SetMaterialCount(1);
    host.Activate();
    renderer.SetMesh(mesh.GetInstanceID());
    dynamic_array<PPtr<Transform>> bones(kMemTempAlloc);
    bones.push_back(PPtr<Transform>(boneTransform.GetInstanceID()));
    renderer.SetBones(bones);
    renderer.SetRootBone(boneTransform.GetInstanceID());

    ShapeModule& shape = system.GetShapeModule();
    shape.type = ShapeModule::kSkinnedMeshRenderer;
    shape.skinnedMeshRenderer = PPtr<SkinnedMeshRenderer>(renderer.GetInstanceID());
    shape.placementMode = ShapeMeshSource::kVertex;
    for (const Vector3f offset : {Vector3f(0, 0, 0), Vector3f(0, 3, 0)})
    {
        boneTransform.SetLocalPosition(offset);
        for (const Vector3f& p : EmitFromSource(shape, 30))
        {
            const bool onACorner = p == corners[0] + offset || p == corners[1] + offset || p == corners[2] + offset;
            EXPECT_TRUE(onACorner) << p.x << ", " << p.y << ", " << p.z;
        }
    }
    EXPECT_EQ(shape.GetMeshSource().GetMesh(), &mesh);

    Matrix4x4f emitter;
    system.UpdateTransformState(*static_cast<Transform*>(system.GetGameObject().FindTransformComponent()), emitter);
    EXPECT_EQ(emitter.GetPosition(), Vector3f(0.0f, 3.0f, 0.0f));
}
