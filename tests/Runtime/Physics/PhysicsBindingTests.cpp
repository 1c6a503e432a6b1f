/*
 * Calls the functions that scripts use for physics and checks that they reach the native objects.
 * Wrappers of a small test class stand for the managed side: bound ones carry a component, unbound
 * ones have none. The tests cover invalid receivers, values passed to bodies and colliders,
 * collision records seen from both sides, and query results returned as arrays.
 * PhysicsWrapperClass has to run before managed objects are used, because it starts the runtime.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PhysicsWorldFixture.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoRuntime.h"
#include "Runtime/Physics/PhysicsBindings.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicsScriptClasses.h"

namespace
{
// Layout of the managed test wrapper: the object header inherited from VObject, followed by one
// pointer slot.
struct PhysicsBindingWrapper : VObject
{
    void* cachedPtr;
};

// The static initializer runs once per process, on the first call: it starts the runtime and then
// registers the class, which needs the runtime. Later calls return the same class, so tests may
// call this just to be sure that the runtime is up.
VClass* PhysicsWrapperClass()
{
    static VClass* wrapperClass = [] {
        Vaxo::StartRuntime(VRuntimeOptions {});
        return Vaxo::Class<PhysicsBindingWrapper>("PhysicsBindingTests.dll", "Tests", "Wrapper").Get();
    }();
    return wrapperClass;
}

// A managed wrapper bound to the component, as scripts hold one.
ManagedObjectPtr BoundWrapper(Object& object) { return BindManagedWrapper(Vaxo::NewObject(PhysicsWrapperClass()), &object); }
// A wrapper whose component is gone.
ManagedObjectPtr UnboundWrapper() { return Vaxo::NewObject(PhysicsWrapperClass()); }

class PhysicsBindingTest : public PhysicsWorldTest
{
protected:
    // The body is kinematic, so gravity doesn't move it, and it carries no message recorder, since
    // these tests read values directly.
    GameObject& MakeBody()
    {
        BodyOptions options;
        options.rigidbody = true;
        options.kinematic = true;
        options.recorder = false;
        return MakeBox("body", Vector3f(), Vector3f(1, 1, 1), options);
    }
};
}

TEST_F(PhysicsBindingTest, EveryCallOnANullOrDestroyedReceiverRaisesAndDoesNothing)
{
    const Vector3f vector(1, 2, 3);
    const Quaternionf rotation = Quaternionf::Identity();
    // Each entry fixes the other arguments and leaves only the receiver open, so an exception can
    // be put down to the receiver. The names are used just to label a failure. Lambdas that
    // capture by reference rely on vector and rotation living until the loop is done.
    const std::pair<const char*, std::function<void(ManagedObjectPtr)>> calls[] = {
        {"set_mass", [](ManagedObjectPtr self) { PhysicsBindings::SetMass(self, 2.0f); }},
        {"set_useGravity", [](ManagedObjectPtr self) { PhysicsBindings::SetUseGravity(self, false); }},
        {"set_isKinematic", [](ManagedObjectPtr self) { PhysicsBindings::SetIsKinematic(self, true); }},
        {"MovePosition", [&](ManagedObjectPtr self) { PhysicsBindings::MovePosition(self, &vector); }},
        {"MoveRotation", [&](ManagedObjectPtr self) { PhysicsBindings::MoveRotation(self, &rotation); }},
        {"get_attachedRigidbody", [](ManagedObjectPtr self) { PhysicsBindings::GetAttachedRigidbody(self); }},
        {"set_isTrigger", [](ManagedObjectPtr self) { PhysicsBindings::SetIsTrigger(self, true); }},
        {"set_sharedMesh", [](ManagedObjectPtr self) { PhysicsBindings::SetSharedMesh(self, nullptr); }},
        {"INTERNAL_set_center", [&](ManagedObjectPtr self) { PhysicsBindings::SetCapsuleCenter(self, &vector); }},
        {"set_radius", [](ManagedObjectPtr self) { PhysicsBindings::SetCapsuleRadius(self, 1.0f); }},
        {"set_height", [](ManagedObjectPtr self) { PhysicsBindings::SetCapsuleHeight(self, 1.0f); }},
    };
    // Starts the runtime ahead of the loop. Its first call passes a null receiver, which creates
    // no wrapper and so would not start it.
    PhysicsWrapperClass();
    for (const auto& [name, call] : calls)
    {
        // Two ways to have no component: no managed object at all, and a wrapper that exists but
        // is not bound to anything.
        EXPECT_THROW(call(nullptr), VaxoExceptionWrapper) << name;
        EXPECT_THROW(call(UnboundWrapper()), VaxoExceptionWrapper) << name;
    }
}

TEST_F(PhysicsBindingTest, BodyCallsReachTheBodyAndMoveRotationRefusesNonUnitQuaternions)
{
    GameObject& body = MakeBody();
    ManagedObjectPtr wrapper = BoundWrapper(Get<Rigidbody>(body));
    PhysicsBindings::SetMass(wrapper, 3.0f);
    EXPECT_FLOAT_EQ(Get<Rigidbody>(body).GetMass(), 3.0f);
    // The length of this quaternion is 2, so MoveRotation must log the error instead of passing it
    // on quietly.
    const Quaternionf doubled(0.0f, 0.0f, 0.0f, 2.0f);
    PhysicsBindings::MoveRotation(wrapper, &doubled);
    EXPECT_EQ(Logged("Rotation quaternions must be unit length."), 1);
    ManagedObjectPtr attached = PhysicsBindings::GetAttachedRigidbody(BoundWrapper(Get<BoxCollider>(body)));
    // Null is accepted because this test registers no managed class for Rigidbody. If a wrapper is
    // returned, it has to lead to this very body.
    EXPECT_TRUE(attached == nullptr || GetWrapperNativePtr(attached) == &Get<Rigidbody>(body)) << "the body's wrapper, when it has a class";
}

TEST_F(PhysicsBindingTest, CollisionsConvertForEitherSideOnceTheManagedClassesExist)
{
    GameObject& a = MakeBody();
    BoxCollider& colliderA = Get<BoxCollider>(a);
    CollisionRecord record;
    // Only side 0 gets a collider. The missing one on side 1 lets the test see how an absent
    // collider is converted.
    record.colliders[0] = &colliderA;
    record.totalImpulse = Vector3f(0, 4, 0);
    record.relativeVelocity = Vector3f(1, 0, 0);
    CollisionContactPoint point;
    point.thisCollider = &colliderA;
    point.otherCollider = nullptr;
    point.point = Vector3f(0, 0.5f, 0);
    point.normal = Vector3f(0, 1, 0);
    point.separation = -0.01f;
    record.points.push_back(point);

    PhysicsWrapperClass();
    // Has to come before the classes are registered below: without a managed Collision type the
    // conversion returns null and logs which type it looked for.
    EXPECT_EQ(ConvertCollisionToManaged(record), nullptr);
    EXPECT_EQ(Logged("Unable to find type [QuorlEngine.dll]QuorlEngine.Collision"), 1);

    Vaxo::Class<ManagedCollision>(Vaxo::kCoreLibraryImageName, "QuorlEngine", "Collision");
    // A contact point names its colliders by instance ID, as the checks below show, so the struct
    // can be declared free of references.
    Vaxo::ValueType<ManagedContactPoint>(Vaxo::kCoreLibraryImageName, "QuorlEngine", "ContactPoint").HoldsNoReferences();
    // The failed lookup came first, so the cached script classes are rebuilt for the conversion to
    // find the new ones.
    RebuildScriptClassCaches();
    ManagedCollision* sides[2];
    for (uint8_t side = 0; side < 2; ++side)
    {
        // The same record is converted twice, and swappedSide alone decides from whose side it is
        // told.
        record.swappedSide = side;
        sides[side] = static_cast<ManagedCollision*>(ConvertCollisionToManaged(record));
        ASSERT_NE(sides[side], nullptr);
        ASSERT_EQ(Vaxo::ArrayLength(sides[side]->contacts), 1);
    }
    const auto& toSide0 = *static_cast<ManagedContactPoint*>(Vaxo::ArrayElementAddress(sides[0]->contacts, 0, sizeof(ManagedContactPoint)));
    const auto& toSide1 = *static_cast<ManagedContactPoint*>(Vaxo::ArrayElementAddress(sides[1]->contacts, 0, sizeof(ManagedContactPoint)));
    // Changing sides negates the normal and the relative velocity and exchanges the two collider
    // IDs. The impulse is the same for both, and so is the separation, checked at the end against
    // the recorded -0.01.
    EXPECT_EQ(toSide0.normal, -toSide1.normal);
    EXPECT_EQ(sides[0]->relativeVelocity, -sides[1]->relativeVelocity);
    EXPECT_EQ(sides[0]->impulse, sides[1]->impulse);
    EXPECT_EQ(toSide0.thisColliderInstanceID, colliderA.GetInstanceID());
    EXPECT_EQ(toSide0.otherColliderInstanceID, 0) << "a missing collider";
    EXPECT_EQ(toSide1.thisColliderInstanceID, 0);
    EXPECT_EQ(toSide1.otherColliderInstanceID, colliderA.GetInstanceID());
    EXPECT_FLOAT_EQ(toSide1.separation, -0.01f);
}

TEST_F(PhysicsBindingTest, OverlapSphereHandsScriptsTheCollidersInTheKitsOrderAndAnEmptyArrayOutside)
{
    BodyOptions options;
    options.recorder = false;
    PhysicsWrapperClass();
    // The boxes are centred at x = 0, 0.2 and 0.4 and are 1 wide, so a sphere of radius 0.1 at 0.2
    // lies inside all three.
    for (int i = 0; i < 3; ++i)
        BoundWrapper(Get<BoxCollider>(MakeBox("box", Vector3f(0.2f * static_cast<float>(i), 0, 0), Vector3f(1, 1, 1), options)));
    const Vector3f inside(0.2f, 0, 0), outside(0, 10, 0);
    const dynamic_array<Collider*> expected = GetPhysicsManager().OverlapSphere(inside, 0.1f, 0xFFFFFFFFu, 0);
    // The mask is signed here: -1 has the same bits as the 0xFFFFFFFF given to the native query,
    // so both calls see the same layers.
    ManagedArrayPtr found = PhysicsBindings::OverlapSphere(&inside, 0.1f, -1, 0);
    ASSERT_EQ(Vaxo::ArrayLength(found), 3);
    // Compares element by element, so the order has to match the native query, not just the set of
    // colliders.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GetWrapperNativePtr(GetManagedArrayElementRef(found, i)), expected[i]);
    ManagedArrayPtr none = PhysicsBindings::OverlapSphere(&outside, 0.1f, -1, 0);
    // A query without hits gives scripts an array of length 0 rather than null, so they can loop
    // over it without a check.
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(Vaxo::ArrayLength(none), 0);
}

TEST_F(PhysicsBindingTest, SettingANullSharedMeshPassesZero)
{
    GameObject& gameObject = MakeNode("mesh collider");
    MeshCollider& collider = Attach<MeshCollider>(gameObject);
    gameObject.Activate();
    PhysicsWrapperClass();
    // A null argument is valid, unlike a null receiver: it clears the mesh, and even on an active
    // object the collider then has no shape.
    PhysicsBindings::SetSharedMesh(BoundWrapper(collider), nullptr);
    EXPECT_EQ(collider.GetSharedMeshInstanceID(), kInstanceIDNone);
    EXPECT_EQ(collider.GetShape(), nullptr);
}
