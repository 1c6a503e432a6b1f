/*
 * Covers the way from a Mesh to a collision shape: extracting and welding triangles, cooking them,
 * choosing between a shared and a baked mesh, and refusing what can't collide. The fixture
 * installs its own PhysicsModule for the length of a test and builds small meshes in memory.
 * MakeMesh feeds both the direct extraction and cooking calls and the colliders made by
 * MakeMeshCollider. DrawnObjectColliders adds a filter and a renderer, from which colliders take
 * their defaults on reset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "PhysicsWorldFixture.h"
#include "Platform/PhysicsKit/Cooking.h"
#include "Platform/PhysicsKit/Meshes.h"
#include "Platform/PhysicsKit/Shape.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshFilter.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Meshes/WeldVertices.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Physics/CollisionMeshData.h"
#include "Runtime/Physics/MemoryStream.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Physics/PhysicsWorld.h"

namespace
{
// A cube of 8 corners and 12 triangles, facing out.
const Vector3f kCubeCorners[8] = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
                                  {-0.5f, -0.5f, 0.5f},  {0.5f, -0.5f, 0.5f},  {0.5f, 0.5f, 0.5f},  {-0.5f, 0.5f, 0.5f}};
const std::vector<uint16_t> kCubeTriangles = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                                              3, 6, 2, 3, 7, 6, 1, 2, 6, 1, 6, 5, 0, 4, 7, 0, 7, 3};

class MeshColliderTest : public PhysicsWorldTest
{
protected:
    void SetUp() override
    {
        PhysicsWorldTest::SetUp();
        // The previous module is kept so that TearDown can put it back. The installed one is a
        // member of this fixture, and the global pointer must not outlive it.
        m_PreviousModule = GetPhysicsModule();
        SetPhysicsModule(&m_Module);
    }

    void TearDown() override
    {
        SetPhysicsModule(m_PreviousModule);
        PhysicsWorldTest::TearDown();
    }

    // Builds a mesh with positions only and a single submesh. The indices are stored as given,
    // without any check against the topology or vertex count, so tests can build meshes that
    // extraction has to refuse.
    Mesh& MakeMesh(const std::vector<Vector3f>& positions, const std::vector<uint16_t>& indices, int32_t topology = kPrimitiveTriangles)
    {
        Mesh& mesh = *Make<Mesh>();
        mesh.SetName("Probe");
        mesh.ResizeVertices(static_cast<uint32_t>(positions.size()), 1u << kVertexChannelPosition);
        const StridedPointer at = mesh.GetVertexData().GetChannelDataAndStride(kVertexChannelPosition);
        // Copies vertex by vertex, because the channel's stride comes from the mesh and need not
        // equal the size of a Vector3f.
        for (size_t v = 0; v < positions.size(); ++v)
            std::memcpy(at.data + v * at.stride, &positions[v], sizeof(Vector3f));
        SharedMeshData& data = mesh.GetWritableSharedData();
        // The index buffer is sized in bytes, two for each 16-bit index: the cube's 36 indices
        // take 72 bytes.
        data.indexBuffer.resize_initialized(indices.size() * 2, 0);
        // An empty vector may return a null data pointer, which memcpy must not be given even for
        // zero bytes.
        if (!indices.empty())
            std::memcpy(data.indexBuffer.data(), indices.data(), data.indexBuffer.size());
        // The submesh exists even without indices, so the case with no indices is about submesh 0
        // being empty and not about a mesh that has no submesh.
        data.subMeshes.resize_initialized(1, SubMesh());
        data.subMeshes[0].indexCount = static_cast<uint32_t>(indices.size());
        data.subMeshes[0].topology = static_cast<GfxPrimitiveType>(topology);
        return mesh;
    }

    Mesh& MakeCube() { return MakeMesh(std::vector<Vector3f>(kCubeCorners, kCubeCorners + 8), kCubeTriangles); }

    // Creates a collider on a node of its own. When body is not null, a Rigidbody is added too and
    // its address is returned through that pointer.
    MeshCollider& MakeMeshCollider(Mesh& mesh, const Vector3f& scale, bool convex = false, Rigidbody** body = nullptr, bool kinematic = false)
    {
        GameObject& gameObject = MakeNode("meshCollider");
        static_cast<Transform*>(gameObject.FindTransformComponent())->SetLocalScale(scale);
        MeshCollider& collider = Attach<MeshCollider>(gameObject);
        collider.SetConvex(convex);
        collider.SetSharedMesh(mesh.GetInstanceID());
        if (body != nullptr)
        {
            *body = &Attach<Rigidbody>(gameObject);
            (*body)->SetIsKinematic(kinematic);
        }
        // Activation comes last, so that the object goes live with its scale, mesh and kinematic
        // state already set. Otherwise a concave collider could meet a body that is not yet
        // kinematic, which refuses it a shape.
        gameObject.Activate();
        return collider;
    }

    PhysicsModule m_Module;
    IPhysics* m_PreviousModule = nullptr;
};

// The ending by which log messages identify a mesh from MakeMesh. The name in it must match the
// one set there.
std::string MeshDescription() { return ", Mesh asset path \"\" Mesh name \"Probe\""; }
}

TEST_F(MeshColliderTest, ExtractionRefusesWhatItCannotCollideWithAndSaysWhy)
{
    std::vector<Vector3f> eight(kCubeCorners, kCubeCorners + 8);
    std::vector<Vector3f> withNaN = eight;
    // The bad value sits in the last corner, so the scan has to reach the end of the vertices, and
    // the message must name index 7.
    withNaN[7] = Vector3f(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f);
    struct Case
    {
        std::vector<Vector3f> positions;
        std::vector<uint16_t> indices;
        int32_t topology;
        std::string message;
    };
    // The hint about import settings belongs to quads only; lines are refused with the same
    // sentence but without it.
    const Case cases[] = {
        {eight, {0, 1, 2, 3}, kPrimitiveQuads,
         "Failed to extract collision data: Submesh 0 uses unsupported primitive type \"Quads\". Please use either \"TriangleStrip\" or \"Triangles\". "
         "Please make sure you have unchecked \"Keep Quads\" on your model's Import Settings."},
        {withNaN, kCubeTriangles, kPrimitiveTriangles,
         "Failed extracting collision mesh because vertex at index 7 contains a non-finite value (nan, 0.000000, 0.000000)."},
        {eight, {}, kPrimitiveTriangles, "Failed getting triangles. Submesh 0 has no indices."},
        {eight, {0, 1}, kPrimitiveLines,
         "Failed to extract collision data: Submesh 0 uses unsupported primitive type \"Lines\". Please use either \"TriangleStrip\" or \"Triangles\"."},
    };
    for (const Case& c : cases)
    {
        Mesh& mesh = MakeMesh(c.positions, c.indices, c.topology);
        dynamic_array<Vector3f> vertices;
        dynamic_array<uint16_t> triangles, remap;
        EXPECT_FALSE(ExtractCollisionMesh(mesh, vertices, triangles, remap)) << c.message;
        // Each refusal is logged exactly once, with the mesh description after it, and leaves no
        // triangles behind.
        EXPECT_EQ(Logged(c.message + " " + MeshDescription()), 1) << c.message;
        EXPECT_TRUE(triangles.empty());
    }
}

TEST_F(MeshColliderTest, DuplicatedVerticesWeldAndStripsBecomeTriangles)
{
    dynamic_array<Vector3f> vertices;
    dynamic_array<uint16_t> triangles, remap;
    // Vertices 2 and 3 repeat 0 and 1, so the remap is 0, 1, 0, 1 and the indices 0 1 2, 1 3 2
    // become 0 1 0, 1 1 0. Both triangles collapse to an edge but are kept, so the triangle count
    // stays that of the source.
    Mesh& pairs = MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {1, 0, 0}}, {0, 1, 2, 1, 3, 2});
    ASSERT_TRUE(ExtractCollisionMesh(pairs, vertices, triangles, remap));
    EXPECT_EQ(vertices.size(), 2u);
    EXPECT_EQ(std::vector<uint16_t>(remap.begin(), remap.end()), (std::vector<uint16_t>{0, 1, 0, 1}));
    EXPECT_EQ(std::vector<uint16_t>(triangles.begin(), triangles.end()), (std::vector<uint16_t>{0, 1, 0, 1, 1, 0}));

    // The output arrays still hold the first mesh's data, so extraction must replace it, not
    // append. In a strip each second triangle is wound the other way round; the second one is
    // therefore written as 2 1 3 instead of 1 2 3, which keeps both facing the same side.
    Mesh& strip = MakeMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {0, 1, 2, 3}, kPrimitiveTriangleStrip);
    ASSERT_TRUE(ExtractCollisionMesh(strip, vertices, triangles, remap));
    EXPECT_EQ(std::vector<uint16_t>(triangles.begin(), triangles.end()), (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));
}

TEST_F(MeshColliderTest, CookingAnswersNullForNoTrianglesAndKeepsItsParameters)
{
    Mesh& empty = MakeMesh(std::vector<Vector3f>(kCubeCorners, kCubeCorners + 8), {});
    EXPECT_EQ(m_Module.CookAndCreateMesh(empty, false, Matrix4x4f::Identity(), 0), nullptr);

    PhysicsKit::Cooking& cooking = *GetPhysicsCooking();
    // The cooking object is shared, and CookMeshToBytes is given a platform for one call. Its
    // parameters must be back in place afterwards, both when cooking succeeds and when the mesh
    // has no triangles.
    const PhysicsKit::CookingPlatform before = cooking.getParams().targetPlatform;
    dynamic_array<uint8_t> bytes;
    m_Module.CookMeshToBytes(MakeCube(), true, PhysicsKit::kPlatformPC, bytes);
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(cooking.getParams().targetPlatform, before);
    dynamic_array<uint8_t> none;
    m_Module.CookMeshToBytes(empty, false, PhysicsKit::kPlatformPC, none);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(cooking.getParams().targetPlatform, before);

    // The flag must agree with what was cooked. A mismatch gives null in either direction and does
    // not reinterpret the bytes.
    EXPECT_EQ(m_Module.CreateMeshFromCookedBytes(false, bytes.data(), bytes.size()), nullptr) << "convex bytes are no triangle mesh";
    IPhysics::CollisionMeshHandle hull = m_Module.CreateMeshFromCookedBytes(true, bytes.data(), bytes.size());
    ASSERT_NE(hull, nullptr);
    m_Module.ReleaseConvexMesh(hull);
    dynamic_array<uint8_t> triangles;
    m_Module.CookMeshToBytes(MakeCube(), false, PhysicsKit::kPlatformPC, triangles);
    EXPECT_EQ(m_Module.CreateMeshFromCookedBytes(true, triangles.data(), triangles.size()), nullptr) << "and the reverse";

    auto* plain = static_cast<PhysicsKit::TriangleMesh*>(m_Module.CookAndCreateMesh(MakeCube(), false, Matrix4x4f::Identity(), 0));
    // Passing 4 instead of 0 swaps the second and third index of a triangle: a, b, c becomes a, c,
    // b, which turns its face round. The first triangle is compared as a sample.
    auto* flipped = static_cast<PhysicsKit::TriangleMesh*>(m_Module.CookAndCreateMesh(MakeCube(), false, Matrix4x4f::Identity(), 4));
    ASSERT_TRUE(plain != nullptr && flipped != nullptr);
    EXPECT_EQ(plain->getTriangles()[1], flipped->getTriangles()[2]);
    EXPECT_EQ(plain->getTriangles()[2], flipped->getTriangles()[1]);
    // Both meshes were handed to the caller, so they are released here.
    plain->release();
    flipped->release();
}

TEST_F(MeshColliderTest, ScalesTheKitCanExpressShareTheMeshAndOthersAreBaked)
{
    struct Case
    {
        Vector3f scale;
        bool shared;
        Vector3f meshScale;
    };
    // Positive scales, uniform or not, are passed on as the shape's mesh scale, and the cooked
    // mesh is shared. With a negative axis the scale is baked into the collider's own vertices, so
    // the shape's scale has to be 1, 1, 1; otherwise it would be applied twice.
    const Case cases[] = {{{2, 2, 2}, true, {2, 2, 2}}, {{1, 2, 3}, true, {1, 2, 3}}, {{1, -1, 2}, false, {1, 1, 1}}};
    Mesh& cube = MakeCube();
    for (const Case& c : cases)
    {
        MeshCollider& collider = MakeMeshCollider(cube, c.scale, true);
        ASSERT_NE(collider.GetShape(), nullptr);
        EXPECT_EQ(collider.UsesSharedMesh(), c.shared);
        const PhysicsKit::Vec3 scale = collider.GetShape()->getGeometry().meshScale;
        EXPECT_NEAR(scale.x, c.meshScale.x, 1e-5f);
        EXPECT_NEAR(scale.y, c.meshScale.y, 1e-5f);
        EXPECT_NEAR(scale.z, c.meshScale.z, 1e-5f);
    }
    // Baking has to read the vertices, so an unreadable mesh combined with a scale that needs
    // baking yields no shape and one message. The flag is cleared after the loop, because the
    // colliders above use the same mesh.
    cube.SetIsReadable(false);
    MeshCollider& unreadable = MakeMeshCollider(cube, {1, -1, 2}, true);
    EXPECT_EQ(unreadable.GetShape(), nullptr);
    EXPECT_EQ(Logged("This MeshCollider requires the mesh to be marked as readable in order to be usable with the given transform."), 1);
}

TEST_F(MeshColliderTest, ConcaveShapesAreRefusedOnTriggersAndMovingBodiesButFollowKinematicSwitches)
{
    Mesh& cube = MakeCube();
    Rigidbody* body = nullptr;
    MeshCollider& onBody = MakeMeshCollider(cube, {1, 1, 1}, false, &body, true);
    ASSERT_NE(onBody.GetShape(), nullptr) << "a kinematic body takes triangles";
    // The switch takes effect at once, without a step: the shape goes when the body starts to move
    // freely and returns when it is kinematic again.
    body->SetIsKinematic(false);
    EXPECT_EQ(onBody.GetShape(), nullptr);
    body->SetIsKinematic(true);
    EXPECT_NE(onBody.GetShape(), nullptr);
    body->SetIsKinematic(false);
    // The refusal is held back until a step flushes it. The body was made non-kinematic twice, yet
    // the message appears once.
    Step();
    EXPECT_EQ(Logged(std::string(MeshCollider::kNonKinematicRefusal) + " Scene hierarchy path \"meshCollider\" " + MeshDescription()), 1);

    MeshCollider& concave = MakeMeshCollider(cube, {1, 1, 1});
    // Without a body the concave shape is allowed, but turning it into a trigger is refused: the
    // setter logs an error and the flag stays false.
    concave.SetIsTrigger(true);
    EXPECT_FALSE(concave.GetIsTrigger());
    EXPECT_EQ(Logged(MeshCollider::kConcaveTriggerError), 1);
}

TEST_F(MeshColliderTest, SettingTheSameUnmodifiedMeshKeepsTheShape)
{
    Mesh& cube = MakeCube();
    MeshCollider& collider = MakeMeshCollider(cube, {1, 1, 1});
    const PhysicsKit::Shape* shape = collider.GetShape();
    ASSERT_NE(shape, nullptr);
    // Assigning the same mesh must not rebuild the shape, which the unchanged pointer shows.
    collider.SetSharedMesh(cube.GetInstanceID());
    EXPECT_EQ(collider.GetShape(), shape);
    RaycastHit hit;
    // The top face is at 0.5, so a ray from 5 travels 4.5. The z of 0.1 keeps it off the diagonal
    // x = z shared by the two triangles of that face, so it hits the inside of just one.
    ASSERT_TRUE(GetPhysicsManager().RaycastClosest({Vector3f(0, 5, 0.1f), Vector3f(0, -1, 0)}, hit, 0xFFFFFFFFu, 0, 10.0f));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_LT(hit.faceIndex, 12u) << "the source triangle";
}

namespace
{
// A drawn object: a filter naming the mesh and a renderer drawing it (bounds centre (1, 2, 0),
// extents (0.5, 1.5, 0.25)).
class DrawnObjectColliders : public MeshColliderTest
{
protected:
    GameObject& MakeDrawnObject(const char* name)
    {
        Mesh& mesh = MakeCube();
        // These bounds replace the cube's own and are neither centred nor equal in any two axes,
        // so a fitted collider can only get its numbers from them.
        mesh.SetLocalAABB(AABB(Vector3f(1.0f, 2.0f, 0.0f), Vector3f(0.5f, 1.5f, 0.25f)));
        GameObject& gameObject = MakeNode(name);
        Attach<MeshFilter>(gameObject).SetSharedMesh(mesh.GetInstanceID());
        Attach<MeshRenderer>(gameObject);
        gameObject.Activate();
        m_Mesh = &mesh;
        return gameObject;
    }

    // The mesh of the object made last, for comparison with what a collider picked up.
    Mesh* m_Mesh = nullptr;
};
}

TEST_F(DrawnObjectColliders, BoxAndCapsuleResetFitTheRenderersBounds)
{
    GameObject& gameObject = MakeDrawnObject("Drawn");
    BoxCollider& box = Attach<BoxCollider>(gameObject);
    box.Reset();
    // The size is twice the extents: 0.5, 1.5, 0.25 gives 1, 3, 0.5.
    EXPECT_EQ(box.GetSize(), Vector3f(1.0f, 3.0f, 0.5f));
    EXPECT_EQ(box.GetCenter(), Vector3f(1.0f, 2.0f, 0.0f));
    CapsuleCollider& capsule = Attach<CapsuleCollider>(gameObject);
    // Starts on x so that the y axis found afterwards must come from Reset, which picks the
    // longest side. The height is then 2 * 1.5 = 3, and the radius is 0.5, the larger of the two
    // remaining extents.
    capsule.SetDirection(0);
    capsule.Reset();
    EXPECT_FLOAT_EQ(capsule.GetRadius(), 0.5f);
    EXPECT_FLOAT_EQ(capsule.GetHeight(), 3.0f);
    EXPECT_EQ(capsule.GetCenter(), Vector3f(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(capsule.GetDirection(), 1);
}

TEST_F(DrawnObjectColliders, AMeshColliderWithoutAMeshTakesTheFiltersOnReset)
{
    GameObject& gameObject = MakeDrawnObject("Drawn");
    MeshCollider& collider = Attach<MeshCollider>(gameObject);
    // Gives the reset something to undo, as the flag is expected to be false afterwards.
    collider.SetConvex(true);
    collider.ResetToDefaults();
    EXPECT_EQ(collider.GetSharedMeshInstanceID(), m_Mesh->GetInstanceID());
    EXPECT_FALSE(collider.GetConvex());
    EXPECT_NE(collider.GetShape(), nullptr) << "an active object builds its shape at once";
}
