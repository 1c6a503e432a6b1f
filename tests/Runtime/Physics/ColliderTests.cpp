/*
 * Checks how collider components create and keep up their shapes in the physics scene. A collider
 * looks for a body on its own object and then up through its parents, and puts its shape on a
 * static actor if there is none. Changes of parent, layer, scale, detection mode or enabled state
 * must reach that shape. The tests change the component or its transform and then fetch the shape
 * again through the collider, since the old one may have been replaced.
 */
#include <gtest/gtest.h>

#include "PhysicsWorldFixture.h"
#include "Platform/PhysicsKit/RigidActor.h"
#include "Platform/PhysicsKit/Shape.h"
#include "Runtime/Physics/PhysicsEventMask.h"

namespace
{
class Colliders : public PhysicsWorldTest
{
protected:
    Transform& TransformOf(GameObject& gameObject) { return *static_cast<Transform*>(gameObject.FindTransformComponent()); }
};

// The half extent a box is left with along an axis whose scale is zero.
constexpr float kTiny = 1.1920929e-7f;
}

TEST_F(Colliders, ShapesGoOnTheOwnBodyFirstThenAnAncestorsElseOnAStaticActor)
{
    GameObject& grandparent = MakeBox("Grandparent", Vector3f(), Vector3f(1, 1, 1), {.rigidbody = true});
    GameObject& parent = MakeNode("Parent", &grandparent);
    parent.Activate();
    GameObject& child = MakeBox("Child", Vector3f(), Vector3f(1, 1, 1), {}, &parent);
    // The parent has no body, so the search has to pass through it to the grandparent.
    EXPECT_EQ(Get<BoxCollider>(child).GetAttachedRigidbody(), &Get<Rigidbody>(grandparent));

    GameObject& own = MakeBox("Own", Vector3f(), Vector3f(1, 1, 1), {.rigidbody = true}, &grandparent);
    EXPECT_EQ(Get<BoxCollider>(own).GetAttachedRigidbody(), &Get<Rigidbody>(own));

    TransformOf(child).SetParent(nullptr);
    BoxCollider& moved = Get<BoxCollider>(child);
    // The collider is the same component as before, but its shape must exist under the new
    // attachment before its actor can be asked for.
    ASSERT_NE(moved.GetShape(), nullptr);
    EXPECT_EQ(moved.GetAttachedRigidbody(), nullptr) << "re-parenting under no body gives a static actor";
    EXPECT_FALSE(moved.GetShape()->getActor()->isDynamic());
    TransformOf(child).SetParent(&TransformOf(own));
    // The nearest body above is that of Own, which wins over the grandparent's further up.
    EXPECT_EQ(moved.GetAttachedRigidbody(), &Get<Rigidbody>(own));
}

TEST_F(Colliders, ShapeFlagsAndFilterWordsFollowTriggerAndBodyKind)
{
    struct Case
    {
        bool trigger;
        bool rigidbody;
        bool kinematic;
        uint32_t flags;
        uint32_t word2;
    };
    // A trigger has bit 1 off and bit 4 on, and a solid shape the other way round. The last word
    // is 1 without a Rigidbody and 2 with one, and being kinematic makes no difference.
    const Case cases[] = {
        {false, false, false, 0x0B, 1}, {false, true, true, 0x0B, 2}, {false, true, false, 0x0B, 2},
        {true, false, false, 0x0E, 1},  {true, true, true, 0x0E, 2},  {true, true, false, 0x0E, 2},
    };
    for (const Case& c : cases)
    {
        GameObject& gameObject = MakeBox("Case", Vector3f(), Vector3f(1, 1, 1),
                                         {.rigidbody = c.rigidbody, .trigger = c.trigger, .kinematic = c.kinematic,
                                          .receiverMask = kCollisionStayEventBit});
        // The shape already exists when the layer changes, so this also checks that the filter
        // words are written again.
        gameObject.SetLayer(5);
        const PhysicsKit::Shape& shape = *Get<BoxCollider>(gameObject).GetShape();
        EXPECT_EQ(shape.getFlags(), c.flags) << c.trigger << c.rigidbody << c.kinematic;
        EXPECT_EQ(shape.getSimulationFilterData().word2, c.word2);
        // The layer and the report bits share one word. The stay bits are there because the object
        // has a receiver for stay messages.
        EXPECT_EQ(shape.getSimulationFilterData().word0, 5u | kReportBitsWithStay);
        EXPECT_EQ(shape.getQueryFilterData().word2, 0u);
    }
    GameObject& continuous = MakeBox("Continuous", Vector3f(), Vector3f(1, 1, 1), {.rigidbody = true});
    Get<Rigidbody>(continuous).SetCollisionDetectionMode(2);
    // The detection mode adds 12 to the body value of 2. Turning detection off below adds 0x10 and
    // leaves the other bits as they are.
    EXPECT_EQ(Get<BoxCollider>(continuous).GetShape()->getSimulationFilterData().word2, 2u | 12u);
    Get<Rigidbody>(continuous).SetDetectCollisions(false);
    EXPECT_EQ(Get<BoxCollider>(continuous).GetShape()->getSimulationFilterData().word2, 2u | 12u | 0x10u);
}

TEST_F(Colliders, DisablingAndEnablingRecreatesTheShapeAndBoundsWithoutOneAreThePosition)
{
    GameObject& gameObject = MakeBox("Box", Vector3f(1, 2, 3), Vector3f(2, 2, 2), {});
    BoxCollider& box = Get<BoxCollider>(gameObject);
    box.SetEnabled(false);
    EXPECT_EQ(box.GetShape(), nullptr);
    Vector3f centre, extents;
    // Without a shape there are no bounds to ask for, so the centre falls back to the object's
    // position and the extents to zero.
    box.GetBounds(centre, extents);
    EXPECT_EQ(centre, Vector3f(1, 2, 3));
    EXPECT_EQ(extents, Vector3f());
    box.SetEnabled(true);
    ASSERT_NE(box.GetShape(), nullptr);
    box.GetBounds(centre, extents);
    EXPECT_NEAR(extents.x, 1.0f, 1e-4f);
}

TEST_F(Colliders, BoxAndCapsuleGeometryFromSizeAndScale)
{
    GameObject& flipped = MakeBox("Flipped", Vector3f(), Vector3f(2, 4, 6), {});
    TransformOf(flipped).SetLocalScaleAndNotify(Vector3f(1, -1, 1));
    const PhysicsKit::Vec3 half = Get<BoxCollider>(flipped).GetShape()->getGeometry().halfExtents;
    // Half the size times the absolute scale: 4 * 0.5 * |-1| = 2. The negative scale still gives a
    // usable shape, but a warning is queued.
    EXPECT_EQ(Vector3f(half.x, half.y, half.z), Vector3f(1, 2, 3));
    EXPECT_TRUE(Get<BoxCollider>(flipped).GetShape() != nullptr);
    EXPECT_FALSE(GetPhysicsManager().GetDeferredWarnings().IsEmpty()) << "queued for the next step";

    GameObject& flat = MakeBox("Flat", Vector3f(), Vector3f(2, 4, 6), {});
    TransformOf(flat).SetLocalScaleAndNotify(Vector3f(1, 0, 1));
    // A zero scale would give a box with no thickness, so the half extent is held at a tiny
    // positive value.
    EXPECT_FLOAT_EQ(Get<BoxCollider>(flat).GetShape()->getGeometry().halfExtents.y, kTiny);

    struct CapsuleCase
    {
        int direction;
        float radius, height;
        Vector3f scale;
        float expectedRadius, expectedLength;
    };
    // The radius takes the larger scale of the two axes across the capsule, and the length is the
    // scaled height less both caps. The first case has radius 0.5 * 3 = 1.5 and length 1 - 3 = -2,
    // which is raised to 1e-5. The second, along x, has radius 0.5 and length 3 * 2 - 1 = 5.
    const CapsuleCase capsules[] = {
        {1, 0.5f, 1.0f, Vector3f(2, 1, 3), 1.5f, 1e-5f},
        {0, 0.5f, 3.0f, Vector3f(2, 1, 1), 0.5f, 5.0f},
    };
    for (const CapsuleCase& c : capsules)
    {
        GameObject& gameObject = MakeNode("Capsule");
        // Everything is set before the object is activated, so the shape is built once from the
        // final values.
        TransformOf(gameObject).SetLocalScale(c.scale);
        CapsuleCollider& capsule = Attach<CapsuleCollider>(gameObject);
        capsule.SetDirection(c.direction);
        capsule.SetRadius(c.radius);
        capsule.SetHeight(c.height);
        gameObject.Activate();
        const PhysicsKit::Geometry& geometry = capsule.GetShape()->getGeometry();
        EXPECT_FLOAT_EQ(geometry.radius, c.expectedRadius) << c.direction;
        EXPECT_FLOAT_EQ(geometry.halfHeight, c.expectedLength * 0.5f) << c.direction;
    }
}

TEST_F(Colliders, ResetWithoutARendererGivesTheDefaults)
{
    GameObject& gameObject = MakeNode("Reset");
    BoxCollider& box = Attach<BoxCollider>(gameObject);
    // Moved away from the default first, so that a Reset that did nothing would be noticed.
    box.SetSize(Vector3f(3, 3, 3));
    box.Reset();
    EXPECT_EQ(box.GetSize(), Vector3f(1, 1, 1));
    EXPECT_EQ(box.GetCenter(), Vector3f());
    CapsuleCollider& capsule = Attach<CapsuleCollider>(gameObject);
    capsule.SetRadius(2.0f);
    capsule.Reset();
    EXPECT_FLOAT_EQ(capsule.GetRadius(), 0.5f);
    EXPECT_FLOAT_EQ(capsule.GetHeight(), 1.0f);
    EXPECT_EQ(capsule.GetDirection(), 1);
}

TEST_F(Colliders, AVersionOneBoxStoresHalfExtentsThatReadAsTheFullSize)
{
    StoredObject stored = DescribeStored("BoxCollider", "{\"m_Size\": {\"x\": 1, \"y\": 2, \"z\": 3}}");
    // Makes the stored data look like the older layout: version 1 on the root node, with the field
    // under its former name. Both are needed, because the values are half extents only in that
    // layout.
    stored.tree.GetNode(0).m_Version = 1;
    RenameStoredField(stored.tree, "m_Size", "m_Extents");
    BoxCollider& box = *Make<BoxCollider>();
    ASSERT_TRUE(ReadStored(box, stored));
    // Each stored value is doubled on reading: 1, 2, 3 becomes 2, 4, 6.
    EXPECT_EQ(box.GetSize(), Vector3f(2, 4, 6));
}
