/*
 * Cooks triangle and convex meshes into memory, builds them back through the physics object, and
 * checks how they collide. The same byte stream serves as the cooker's output and the create
 * call's input, so no test touches the disk. Damaged bytes and a height field with one row must
 * come back as null. Actors are released before the meshes or fields their shapes use.
 */
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "KitTestWorld.h"
#include "Platform/PhysicsKit/Cooking.h"

using namespace PhysicsKit;

namespace
{
// Writes append at the end while reads advance a separate cursor, so a stream the cooker has
// filled can go straight to a create call without rewinding.
class MemoryStream : public InputStream, public OutputStream
{
public:
    uint32_t write(const void* source, uint32_t count) override
    {
        bytes.insert(bytes.end(), static_cast<const uint8_t*>(source), static_cast<const uint8_t*>(source) + count);
        return count;
    }
    uint32_t read(void* destination, uint32_t count) override
    {
        // A read past the end is cut short rather than failing: with 10 bytes left and 16 asked
        // for, 10 are copied and 10 returned.
        const uint32_t available = static_cast<uint32_t>(bytes.size() - position);
        const uint32_t n = count < available ? count : available;
        std::memcpy(destination, bytes.data() + position, n);
        position += n;
        return n;
    }
    std::vector<uint8_t> bytes;
    size_t position = 0;
};

// A 20 x 20 square at y = 0 made of two triangles, facing up.
const Vec3 kFloor[] = {{-10.0f, 0.0f, -10.0f}, {10.0f, 0.0f, -10.0f}, {10.0f, 0.0f, 10.0f}, {-10.0f, 0.0f, 10.0f}};
// Edge 0-2 is (20, 0, 20) and edge 0-1 is (20, 0, 0); their cross product points to +y, which
// makes the first triangle face up.
const uint16_t kFloorTriangles[] = {0, 2, 1, 0, 3, 2};

// The flags replace the default, so a caller adding one must repeat kMesh16BitIndices to match the
// uint16_t indices.
TriangleMeshDesc FloorDesc(uint32_t flags = kMesh16BitIndices)
{
    TriangleMeshDesc desc;
    desc.points = {4, sizeof(Vec3), kFloor};
    desc.triangles = {2, 3 * sizeof(uint16_t), kFloorTriangles};
    desc.flags = flags;
    return desc;
}
}

TEST(PhysicsKitMeshes, CookedMeshesCollideAsTheirShapes)
{
    KitTestWorld kit;
    Cooking* cooking = CreateCooking(kVersion, *kit.foundation, CookingParams(kit.physics->getTolerancesScale()));
    MemoryStream floorBytes;
    ASSERT_TRUE(cooking->cookTriangleMesh(FloorDesc(), floorBytes));
    TriangleMesh* floor = kit.physics->createTriangleMesh(floorBytes);
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->getNbTriangles(), 2u);

    // A cube's corners plus an inner point the hull drops.
    std::vector<Vec3> cube;
    // The bits of i choose the signs: i = 5 (binary 101) gives (0.5, -0.5, 0.5).
    for (int i = 0; i < 8; ++i)
        cube.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    cube.push_back({0.0f, 0.0f, 0.0f});
    ConvexMeshDesc convexDesc;
    convexDesc.points = {static_cast<uint32_t>(cube.size()), sizeof(Vec3), cube.data()};
    convexDesc.flags = kConvexComputeHull;
    MemoryStream cubeBytes;
    ASSERT_TRUE(cooking->cookConvexMesh(convexDesc, cubeBytes));
    ConvexMesh* hull = kit.physics->createConvexMesh(cubeBytes);
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->getNbVertices(), 8u);

    RigidStatic* ground = kit.physics->createRigidStatic(At(0.0f));
    ground->createShape(Geometry::Triangles(*floor), *kit.material);
    kit.scene->addActor(*ground);
    kit.actors.push_back(ground);
    RigidDynamic* body = kit.physics->createRigidDynamic(At(0.0f, 2.0f));
    // Scaling by 2 turns half extents of 0.5 into 1, hence the resting height of 1 below.
    body->createShape(Geometry::Convex(*hull, Vec3{2.0f, 2.0f, 2.0f}), *kit.material);
    kit.scene->addActor(*body);
    kit.actors.push_back(body);
    EXPECT_EQ(body->createShape(Geometry::Triangles(*floor), *kit.material), nullptr) << "no moving triangle meshes";
    for (int i = 0; i < 150; ++i)
        kit.Step();
    EXPECT_NEAR(body->getGlobalPose().p.y, 1.0f, 0.06f) << "the doubled cube rests on the floor";

    for (RigidActor* actor : kit.actors)
        actor->release();
    // Emptied so that the world does not release these actors a second time.
    kit.actors.clear();
    floor->release();
    hull->release();
    cooking->release();
}

TEST(PhysicsKitMeshes, FlippedNormalsReverseTheWindingAndDamagedBytesAreRefused)
{
    KitTestWorld kit;
    Cooking* cooking = CreateCooking(kVersion, *kit.foundation, CookingParams(kit.physics->getTolerancesScale()));
    MemoryStream plain, flipped;
    ASSERT_TRUE(cooking->cookTriangleMesh(FloorDesc(), plain));
    ASSERT_TRUE(cooking->cookTriangleMesh(FloorDesc(kMesh16BitIndices | kMeshFlipNormals), flipped));
    TriangleMesh* a = kit.physics->createTriangleMesh(plain);
    TriangleMesh* b = kit.physics->createTriangleMesh(flipped);
    ASSERT_TRUE(a && b);
    // Flipping swaps the second and third index of a triangle and leaves the first in place.
    EXPECT_EQ(a->getTriangles()[1], b->getTriangles()[2]);
    EXPECT_EQ(a->getTriangles()[2], b->getTriangles()[1]);

    MemoryStream asConvex;
    // Only the bytes are copied: the cursor of plain has already moved on, while the new stream
    // starts at 0.
    asConvex.bytes = plain.bytes;
    EXPECT_EQ(kit.physics->createConvexMesh(asConvex), nullptr) << "triangle bytes are no convex mesh";
    MemoryStream truncated;
    truncated.bytes.assign(plain.bytes.begin(), plain.bytes.end() - 4);
    EXPECT_EQ(kit.physics->createTriangleMesh(truncated), nullptr);
    MemoryStream badIndex;
    badIndex.bytes = plain.bytes;
    // The first triangle index follows the 16-byte header and the four vertices.
    const uint16_t outOfRange = 99;
    // Only indices 0 to 3 are valid for four vertices, so 99 must be caught when the mesh is
    // created.
    std::memcpy(badIndex.bytes.data() + 16 + 4 * sizeof(Vec3), &outOfRange, sizeof(uint16_t));
    EXPECT_EQ(kit.physics->createTriangleMesh(badIndex), nullptr);
    // One error for each refused create; the successful cooks and creates before them reported
    // none.
    EXPECT_EQ(kit.errors.errors.size(), 3u);
    a->release();
    b->release();
    cooking->release();
}

TEST(PhysicsKitMeshes, HeightFieldsStartAtTheirCornerAndHoldBodiesUp)
{
    KitTestWorld kit;
    // 3 x 3 samples, 5 apart; row 2, column 0 (x 10, z 0) is raised to height 1.
    HeightFieldSample samples[9];
    // Samples lie row by row, so this is element 6; the raw 100 times the height scale of 0.01
    // gives 1.
    samples[2 * 3 + 0].height = 100;
    HeightFieldDesc desc;
    desc.nbRows = 3;
    desc.nbColumns = 3;
    desc.samples = {9, sizeof(HeightFieldSample), samples};
    HeightField* field = kit.physics->createHeightField(desc);
    ASSERT_NE(field, nullptr);
    EXPECT_FLOAT_EQ(field->getHeight(2, 0), 100.0f);
    desc.nbRows = 1;
    EXPECT_EQ(kit.physics->createHeightField(desc), nullptr);

    RigidStatic* ground = kit.physics->createRigidStatic(At(0.0f));
    ground->createShape(Geometry::Heights(*field, 0.01f, 5.0f, 5.0f), *kit.material);
    kit.scene->addActor(*ground);
    kit.actors.push_back(ground);
    RaycastHit hit;
    // The four samples around x 2, z 7 are all zero, so the ray meets flat ground.
    ASSERT_TRUE(kit.scene->raycastSingle(Vec3{2.0f, 5.0f, 7.0f}, Vec3{0.0f, -1.0f, 0.0f}, 10.0f, hit));
    EXPECT_NEAR(hit.position.y, 0.0f, 1e-3);
    // Nine tenths of the way to the raised row and a twentieth of a cell off its column, the
    // surface is at 0.85 or 0.9, depending on the cell's diagonal.
    ASSERT_TRUE(kit.scene->raycastSingle(Vec3{9.5f, 5.0f, 0.25f}, Vec3{0.0f, -1.0f, 0.0f}, 10.0f, hit));
    EXPECT_GT(hit.position.y, 0.8f) << "the raised corner";
    // The field spans 0 to 10 on x and z; one centred on its actor would be hit here.
    EXPECT_FALSE(kit.scene->raycastSingle(Vec3{-2.0f, 5.0f, -2.0f}, Vec3{0.0f, -1.0f, 0.0f}, 10.0f, hit));

    RigidActor* box = kit.AddBox(KitTestWorld::kDynamic, false, At(3.0f, 1.0f, 6.0f));
    box->setActorFlag(kActorDisableGravity, false);
    for (int i = 0; i < 100; ++i)
        kit.Step();
    EXPECT_NEAR(box->getGlobalPose().p.y, 0.5f, 0.06f);

    for (RigidActor* actor : kit.actors)
        actor->release();
    kit.actors.clear();
    field->release();
}
