/*
 * Ties an actor's pose, shapes and mass to one Bullet rigid body, whose frame sits at the centre
 * of mass rather than at the actor's origin. A pose given inside a scene is stored and listed with
 * the scene's world, and PlacePendingPose later writes it to the body; in the other direction,
 * CurrentPose reads the body back on the first ask after it may have moved. Shape and centre of
 * mass changes go through RebuildBody, which takes the body out of the world and puts it back.
 * Joining the world is also deferred: AddedToScene queues the actor and EnterWorld adds it.
 * Kinematic bodies follow targets that ApplyKinematicTarget turns into the body's pose for one
 * step.
 */
#include "Platform/PhysicsKit/RigidActor.h"

#include <algorithm>
#include <cmath>

#include "Platform/PhysicsKit/Foundation.h"
#include "Platform/PhysicsKit/KitMemory.h"
#include "Platform/PhysicsKit/Scene.h"
#include "Platform/PhysicsKit/SceneWorld.h"
#include "Platform/PhysicsKit/Shape.h"

namespace PhysicsKit
{
namespace
{
// A vector argument with a NaN or infinite component is reported and the call does nothing.
bool AcceptFinite(const Vec3& value, const char* complaint)
{
    if (value.IsFinite())
        return true;
    PHYSICSKIT_REPORT(kErrorInvalidParameter, complaint);
    return false;
}

bool IsIdentity(const Transform& t)
{
    // For a unit rotation, zero x, y and z leave w at 1 or -1, which are the same rotation, so w
    // need not be tested. The comparison is exact: an offset of 0.000001 already counts as a frame
    // of its own.
    return t.p.x == 0.0f && t.p.y == 0.0f && t.p.z == 0.0f && t.q.x == 0.0f && t.q.y == 0.0f && t.q.z == 0.0f;
}

Transform Inverse(const Transform& t) { return FromBullet(ToBullet(t).inverse()); }
}

RigidActor::RigidActor(bool dynamic, const Transform& pose)
    : m_Pose(pose)
    , m_Dynamic(dynamic)
    , m_MassFrameInverse(Inverse(m_MassFrame))
{
    m_BodyLink = KitNew<CollisionObjectLink>();
    m_BodyLink->actor = this;
    m_Compound = new btCompoundShape(false, 0);
    // The mass of 1 and inertia of (1, 1, 1) match the defaults of RigidDynamic; a static body
    // gets zeros. There is no motion state, so Bullet takes the start transform from the info, and
    // poses are later read straight from the body.
    btRigidBody::btRigidBodyConstructionInfo info(dynamic ? 1.0f : 0.0f, nullptr, m_Compound, btVector3(dynamic, dynamic, dynamic));
    info.m_startWorldTransform = ToBullet(pose);
    m_Body = new btRigidBody(info);
    // From a Bullet object found in a contact or query, the user pointer leads back to the actor
    // through the link, and to the shape when the body holds just one.
    m_Body->setUserPointer(m_BodyLink);
    UpdateBodyFlags();
}

RigidActor::~RigidActor()
{
    for (Shape* shape : m_Shapes)
        KitDelete(shape);
    // A Bullet body does not own its collision shape, so the compound is freed separately, after
    // the body that may point at it.
    delete m_Body;
    delete m_Compound;
    KitDelete(m_BodyLink);
}

void RigidActor::release()
{
    // Leaving the scene needs the body, the shapes and their own objects, so it comes before the
    // delete. The pointer is dead once this returns.
    if (m_Scene != nullptr)
        m_Scene->removeActor(*this);
    KitDelete(this);
}

Transform RigidActor::getGlobalPose() const { return CurrentPose(); }

[[gnu::always_inline]] inline const Transform& RigidActor::CurrentPose() const
{
    // There are two signs of movement: the flag, set when a kinematic target is applied, and a
    // step count that has run past the stamp, for bodies moved by forces.
    if (HasPoseState(kPoseFromBody) || PoseMayHaveMovedInStep())
    {
        const Transform body = FromBullet(m_Body->getWorldTransform());
        // The body lies at pose times mass frame, so the inverse frame takes it back. Without
        // rotation, a body at (5, 3, 0) with its centre of mass at (0, 1, 0) gives an actor at (5,
        // 2, 0).
        m_Pose = m_MassFrameIsIdentity ? body : Multiply(body, m_MassFrameInverse);
        SetPoseState(kPoseFromBody, false);
        MarkPoseCurrent();
    }
    return m_Pose;
}

bool RigidActor::PoseMayHaveMovedInStep() const
{
    // A pose stamped at step 7 is out of date once the count is 8. Static bodies stay where they
    // are put and kinematic ones raise the flag instead, so neither compares the count.
    return m_Dynamic && !IsKinematic() && m_Scene != nullptr && m_PoseStep != m_Scene->GetWorld().stepCount;
}

// A kinematic body moves only to its targets, which mark its pose as the body's. With the body's
// frame the actor's, the position read back is the body's origin: its rotation, which a turn
// replaces, need not be read back from its basis.
[[gnu::always_inline]] inline Vec3 RigidActor::CurrentPosition() const
{
    if (!IsKinematic())
        return CurrentPose().p;
    if (!HasPoseState(kPoseFromBody))
        return m_Pose.p;
    // With an offset centre of mass the actor's position depends on the body's rotation too, and
    // the whole pose is needed. This shortcut leaves the flag set, because m_Pose has not been
    // refreshed.
    if (m_MassFrameIsIdentity)
        return FromBullet(m_Body->getWorldTransform().getOrigin());
    return CurrentPose().p;
}

[[gnu::always_inline]] inline void RigidActor::MarkPoseCurrent() const
{
    if (m_Scene != nullptr)
        m_PoseStep = m_Scene->GetWorld().stepCount;
}

void RigidActor::SettlePose()
{
    getGlobalPose();
    // Reading the pose stamps it only when it came from the body, and a kinematic body's stamp may
    // be many steps old. Left so, the body would look moved as soon as forces drive it, and the
    // read-back would overwrite a given pose that still waits to be placed.
    MarkPoseCurrent();
}

void RigidActor::setGlobalPose(const Transform& pose)
{
    if (!pose.IsValid())
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "RigidActor::setGlobalPose: pose is not valid.");
        return;
    }
    PlaceAtValidPose(pose);
}

// Only a body moved by forces asks the step count whether its pose moved; a kinematic one has its
// pose marked current when it stops being kinematic (SettlePose).
[[gnu::always_inline]] inline void RigidActor::PlaceAtValidPose(const Transform& pose)
{
    m_Pose = pose;
    // The given pose replaces whatever the body did before; with the flag left on, the next read
    // would bring the old place back.
    SetPoseState(kPoseFromBody, false);
    if (!IsKinematic())
        MarkPoseCurrent();
    PlaceGivenPose();
}

// Outside a scene the body takes the pose at once; in one, before the scene's next step or query.
[[gnu::always_inline]] inline void RigidActor::PlaceGivenPose()
{
    if (m_Scene == nullptr)
    {
        WriteBodyPose();
        return;
    }
    // The bit stands for one entry in the world's list. Ten moves between two steps add the actor
    // once, and the last pose is the one placed.
    if (!HasPoseState(kPosePlacementPending))
    {
        SetPoseState(kPosePlacementPending, true);
        m_Scene->GetWorld().PlaceLater(*this);
    }
}

void RigidActor::WriteBodyPose()
{
    const btTransform world = ToBullet(Multiply(m_Pose, m_MassFrame));
    m_Body->setWorldTransform(world);
    // Bullet works out a kinematic body's velocity from its interpolation transform to its world
    // transform. Setting both makes a placement a jump without speed; ApplyKinematicTarget sets
    // just the second, so that the move does count as motion.
    m_Body->setInterpolationWorldTransform(world);
    PlaceOwnObjectsAt(m_Pose);
}

namespace
{
void UpdateBroadphaseBox(SceneWorld& world, btCollisionObject& object)
{
    // An object without a broadphase handle is not in the world yet and has no box to refresh; it
    // gets one on entering.
    if (object.getBroadphaseHandle() != nullptr)
        world.world.updateSingleAabb(&object);
}
}

// Bullet only refreshes boxes when it steps; queries before the step must see the new place.
void RigidActor::PlacePendingPose()
{
    // Needs a scene, which holds while the bit is set: RemovedFromScene clears it before letting
    // the scene go.
    SetPoseState(kPosePlacementPending, false);
    WriteBodyPose();
    SceneWorld& world = m_Scene->GetWorld();
    UpdateBroadphaseBox(world, *m_Body);
    for (Shape* shape : m_Shapes)
    {
        if (btCollisionObject* object = shape->GetOwnObject())
            UpdateBroadphaseBox(world, *object);
    }
}

Transform RigidActor::GetShapeWorldPose(const Shape& shape) const
{
    return Multiply(getGlobalPose(), shape.getLocalPose());
}

void RigidActor::PlaceOwnObjectsAt(const Transform& pose) const
{
    if (!m_HasOwnObjects)
        return;
    for (Shape* shape : m_Shapes)
    {
        // Shapes without an object of their own are part of the body and move with it. Local poses
        // are in the actor's frame, so the centre of mass plays no part here.
        if (btCollisionObject* object = shape->GetOwnObject())
            object->setWorldTransform(ToBullet(Multiply(pose, shape->getLocalPose())));
    }
}

Shape* RigidActor::createShape(const Geometry& geometry, Material& material, const Transform& localPose, uint32_t flags)
{
    // Bullet simulates triangle meshes and height fields only on bodies that do not move by forces.
    const bool concave = geometry.type == kGeometryTriangleMesh || geometry.type == kGeometryHeightField;
    const bool movingTriangles = concave && m_Dynamic && !IsKinematic() && (flags & kShapeSimulation);
    // A shape cannot be both simulated and a trigger. Triangle meshes and height fields are still
    // accepted on static and kinematic actors, and on a simulated one when the shape is not itself
    // simulated.
    if (!geometry.IsValid() || !localPose.IsValid() || ((flags & kShapeSimulation) && (flags & kShapeTrigger)) || movingTriangles)
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "RigidActor::createShape: invalid geometry, pose or flags");
        return nullptr;
    }
    Shape* shape = KitNew<Shape>(*this, geometry, material, localPose, flags);
    // The shape joins the list before ShapesChanged, since RebuildBody gathers the body's shapes
    // from that list.
    m_Shapes.push_back(shape);
    ShapesChanged();
    shape->CreateOwnObject();
    return shape;
}

void RigidActor::DetachShape(Shape& shape)
{
    // The shape must belong to this actor. The scene hears of it while it is still whole, and it
    // leaves the list before the rebuild so that the body lets go of its Bullet shape before that
    // is freed.
    if (m_Scene != nullptr)
        m_Scene->OnShapeRemoved(shape);
    shape.DestroyOwnObject();
    m_Shapes.erase(std::find(m_Shapes.begin(), m_Shapes.end(), &shape));
    ShapesChanged();
    KitDelete(&shape);
}

void RigidActor::ShapesChanged()
{
    ApplyMassProperties();
    RebuildBody();
}

void RigidActor::SetMassFrame(const Transform& frame)
{
    m_MassFrame = frame;
    // The inverse and the identity flag are derived from the frame, so the frame must change here
    // and not by direct assignment.
    m_MassFrameInverse = Inverse(frame);
    m_MassFrameIsIdentity = IsIdentity(frame);
}

// The body holds the simulation shapes: the one shape itself when it sits at the body's frame,
// else a compound of them placed relative to the centre of mass.
void RigidActor::RebuildBody()
{
    // An actor still queued to enter has a scene but is not in the Bullet world, so m_InWorld
    // decides and not m_Scene.
    btDiscreteDynamicsWorld* world = m_InWorld ? &m_Scene->GetWorld().world : nullptr;
    // Taking the body out drops its broadphase proxy and the contact pairs built on the old shape;
    // adding it again below starts both afresh.
    if (world != nullptr)
        world->removeRigidBody(m_Body);

    while (m_Compound->getNumChildShapes() > 0)
        m_Compound->removeChildShapeByIndex(m_Compound->getNumChildShapes() - 1);
    std::vector<Shape*> simulated;
    for (Shape* shape : m_Shapes)
    {
        if (shape->IsSimulated())
            simulated.push_back(shape);
    }
    // A shape that is not simulated counts as having its own object: with three shapes of which
    // two are simulated, the actor has own objects to move along.
    SetHasOwnObjects(simulated.size() != m_Shapes.size());
    // The product is the shape's pose in the body's frame. A lone shape at (0, 1, 0) with the
    // centre of mass also at (0, 1, 0) gives identity and needs no compound. Rounding that misses
    // exact identity just takes the compound, which places the shape equally well.
    if (simulated.size() == 1 && IsIdentity(Multiply(m_MassFrameInverse, simulated[0]->getLocalPose())))
    {
        m_Body->setCollisionShape(simulated[0]->GetBulletShape());
        m_BodyLink->shape = simulated[0];
    }
    else
    {
        for (Shape* shape : simulated)
            m_Compound->addChildShape(ToBullet(Multiply(m_MassFrameInverse, shape->getLocalPose())), shape->GetBulletShape());
        m_Body->setCollisionShape(m_Compound);
        // A compound stands for several shapes, or for none when nothing is simulated, so the link
        // names no single one.
        m_BodyLink->shape = nullptr;
    }
    UpdateBodyFlags();
    if (world != nullptr)
    {
        const BroadphaseFilter filter = BodyFilterOf(*this);
        world->addRigidBody(m_Body, filter.group, filter.mask);
    }
}

void RigidActor::SetHasOwnObjects(bool hasOwnObjects)
{
    // The world's count covers dynamic actors in the scene and changes by one only when the state
    // flips. AddedToScene and RemovedFromScene add and take back the same share, so the three must
    // keep the same condition.
    if (m_Scene != nullptr && m_Dynamic && hasOwnObjects != m_HasOwnObjects)
        m_Scene->GetWorld().bodiesWithOwnObjects += hasOwnObjects ? 1 : -1;
    m_HasOwnObjects = hasOwnObjects;
}

void RigidActor::UpdateBodyFlags()
{
    // Both kind bits are cleared first, so that a body that has changed kind does not keep the old
    // one. The custom material flag makes Bullet call the contact-added callback for this body.
    int flags = m_Body->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (!m_Dynamic)
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    else if (IsKinematic())
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    m_Body->setCollisionFlags(flags);
    // A kinematic body must not fall asleep, or it would stop following targets. On the way back
    // the state has to be forced, because Bullet's setActivationState ignores changes while
    // deactivation is disabled.
    if (IsKinematic())
        m_Body->setActivationState(DISABLE_DEACTIVATION);
    else if (m_Dynamic && m_Body->getActivationState() == DISABLE_DEACTIVATION)
        m_Body->forceActivationState(ACTIVE_TAG);
}

void RigidActor::setActorFlag(ActorFlag flag, bool value)
{
    m_ActorFlags = value ? (m_ActorFlags | flag) : (m_ActorFlags & ~static_cast<uint32_t>(flag));
    if (flag != kActorDisableGravity || !m_Dynamic)
        return;
    // With this flag set, Bullet does not hand the world's gravity to the body when it is added or
    // when the world's gravity changes. The call after it changes the gravity already stored in
    // the body.
    m_Body->setFlags(value ? (m_Body->getFlags() | BT_DISABLE_WORLD_GRAVITY) : (m_Body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY));
    m_Body->setGravity(value || m_Scene == nullptr ? btVector3(0, 0, 0) : ToBullet(m_Scene->getGravity()));
}

void RigidActor::AddedToScene(Scene& scene)
{
    m_Scene = &scene;
    // The stamp is compared with this scene's step count, and one taken elsewhere says nothing
    // about it.
    MarkPoseCurrent();
    SceneWorld& world = scene.GetWorld();
    if (m_Dynamic && m_HasOwnObjects)
        ++world.bodiesWithOwnObjects;
    world.EnterLater(*this);
}

void RigidActor::EnterWorld()
{
    m_InWorld = true;
    btDiscreteDynamicsWorld& world = m_Scene->GetWorld().world;
    const BroadphaseFilter filter = BodyFilterOf(*this);
    world.addRigidBody(m_Body, filter.group, filter.mask);
    if (m_ActorFlags & kActorDisableGravity)
        m_Body->setGravity(btVector3(0, 0, 0));
    for (Shape* shape : m_Shapes)
    {
        if (btCollisionObject* object = shape->GetOwnObject())
        {
            const BroadphaseFilter own = OwnObjectFilterOf(*shape);
            world.addCollisionObject(object, own.group, own.mask);
        }
    }
}

void RigidActor::RemovedFromScene()
{
    // Must run while the scene is still set: without one, a body moved by the last step would no
    // longer be asked for its pose.
    SettlePose();
    if (m_Dynamic && m_HasOwnObjects)
        --m_Scene->GetWorld().bodiesWithOwnObjects;
    // No later step or query of this scene will place the pose, so it is taken off the list and
    // written to the body now.
    if (HasPoseState(kPosePlacementPending))
    {
        m_Scene->GetWorld().ForgetPlacement(*this);
        SetPoseState(kPosePlacementPending, false);
        WriteBodyPose();
    }
    for (Shape* shape : m_Shapes)
        m_Scene->OnShapeRemoved(*shape);
    // The actor is either in the Bullet world or still queued for it, and just that one state is
    // undone.
    if (m_InWorld)
        LeaveWorld();
    else
        m_Scene->GetWorld().ForgetEntry(*this);
    m_Scene = nullptr;
}

void RigidActor::LeaveWorld()
{
    btDiscreteDynamicsWorld& world = m_Scene->GetWorld().world;
    for (Shape* shape : m_Shapes)
    {
        if (btCollisionObject* object = shape->GetOwnObject())
            world.removeCollisionObject(object);
    }
    world.removeRigidBody(m_Body);
    m_InWorld = false;
}

bool RigidActor::IsActive() const
{
    return m_Dynamic && m_Body->isActive();
}

RigidDynamic::RigidDynamic(const Transform& pose)
    : RigidActor(true, pose)
{
    m_Body->setDamping(0.0f, 0.05f);
    // Passes the default threshold on to Bullet, which would otherwise use its own sleeping
    // speeds.
    setSleepThreshold(m_SleepThreshold);
}

void RigidDynamic::ApplyMassProperties()
{
    const bool kinematic = IsKinematic();
    // Bullet sees a kinematic body as massless, while m_Mass and m_Inertia keep the given values.
    // A body of mass 10 still reports 10 while kinematic and gets it back when the flag is
    // cleared.
    const float mass = kinematic ? 0.0f : m_Mass;
    const btVector3 inertia = kinematic ? btVector3(0, 0, 0) : ToBullet(m_Inertia);
    m_Body->setMassProps(mass, inertia);
    m_Body->updateInertiaTensor();
    // Bullet marks massless bodies static; the body's own kind decides.
    UpdateBodyFlags();
}

void RigidDynamic::setMass(float mass)
{
    // Zero is allowed: Bullet then uses an inverse mass of zero, so forces cannot accelerate the
    // body, though it is not marked static.
    if (!std::isfinite(mass) || mass < 0.0f)
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "RigidDynamic::setMass: mass must be non-negative.");
        return;
    }
    m_Mass = mass;
    ApplyMassProperties();
}

void RigidDynamic::setMassSpaceInertiaTensor(const Vec3& inertia)
{
    // A zero component gives an inverse inertia of zero, so torque does not turn the body about
    // that axis.
    if (!inertia.IsFinite() || inertia.x < 0.0f || inertia.y < 0.0f || inertia.z < 0.0f)
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "RigidDynamic::setMassSpaceInertiaTensor: components must be non-negative");
        return;
    }
    m_Inertia = inertia;
    ApplyMassProperties();
}

void RigidDynamic::setCMassLocalPose(const Transform& pose)
{
    if (!pose.IsValid())
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "RigidDynamic::setCMassLocalPose: pose is not valid.");
        return;
    }
    // Read before the frame changes, because the read-back uses the old inverse. The body then
    // moves so that the actor stays: with the actor unrotated at (2, 0, 0) and a new centre of (0,
    // 1, 0), the body goes to (2, 1, 0), and a shape at the actor's origin is rebuilt at (0, -1,
    // 0).
    const Transform actorPose = getGlobalPose();
    SetMassFrame(pose);
    m_Body->setWorldTransform(ToBullet(Multiply(actorPose, m_MassFrame)));
    RebuildBody();
}

Vec3 RigidDynamic::getLinearVelocity() const { return FromBullet(m_Body->getLinearVelocity()); }
Vec3 RigidDynamic::getAngularVelocity() const { return FromBullet(m_Body->getAngularVelocity()); }

void RigidDynamic::addForce(const Vec3& force, ForceMode mode)
{
    if (!AcceptFinite(force, "RigidDynamic::addForce: force is not valid."))
        return;
    if (IsKinematic())
        return;
    // An impulse of 10 on a mass of 2 adds a speed of 5 at once; a force is gathered up and acts
    // during the step.
    if (mode == kForceModeImpulse)
        m_Body->applyCentralImpulse(ToBullet(force));
    else
        m_Body->applyCentralForce(ToBullet(force));
    m_Body->activate();
}

void RigidDynamic::setLinearVelocity(const Vec3& velocity)
{
    if (!AcceptFinite(velocity, "RigidDynamic::setLinearVelocity: velocity is not valid."))
        return;
    m_Body->setLinearVelocity(ToBullet(velocity));
    m_Body->activate();
}

void RigidDynamic::setAngularVelocity(const Vec3& velocity)
{
    if (!AcceptFinite(velocity, "RigidDynamic::setAngularVelocity: velocity is not valid."))
        return;
    m_Body->setAngularVelocity(ToBullet(velocity));
    m_Body->activate();
}

// Bullet sets both dampings in one call, so each setter passes the other's current value back
// unchanged.
void RigidDynamic::setLinearDamping(float damping) { m_Body->setDamping(damping, m_Body->getAngularDamping()); }
void RigidDynamic::setAngularDamping(float damping) { m_Body->setDamping(m_Body->getLinearDamping(), damping); }

void RigidDynamic::setRigidBodyFlag(RigidBodyFlag flag, bool value)
{
    // Comes before the flag changes, since the step count is consulted only while the body is not
    // kinematic; a body turned kinematic would otherwise miss its last movement.
    if (flag == kRigidBodyKinematic)
        SettlePose();
    m_BodyFlags = value ? (m_BodyFlags | flag) : (m_BodyFlags & ~static_cast<uint32_t>(flag));
    if (flag == kRigidBodyKinematic)
    {
        // This bit mirrors the kinematic flag and is what IsKinematic reads, so it must be set
        // before the mass, flags and filter are worked out again. A target set earlier is dropped
        // whichever way the flag goes.
        SetPoseState(kPoseKinematic, value);
        DropKinematicTarget();
        ApplyMassProperties();
        RebuildBody();
    }
    else if (flag == kRigidBodyEnableCcd)
    {
        // Swept-sphere motion clamping for fast bodies.
        const btScalar radius = value ? 0.5f * m_Body->getCollisionShape()->getMargin() + 0.05f : 0.0f;
        // Sweeping starts when a step moves the body farther than the threshold. With a margin of
        // 0.04 the value is 0.5 * 0.04 + 0.05 = 0.07; zero switches it off.
        m_Body->setCcdMotionThreshold(value ? radius : 0.0f);
        m_Body->setCcdSweptSphereRadius(radius);
    }
}

void RigidDynamic::setKinematicTarget(const Transform& target)
{
    if (!IsKinematic() || !target.IsValid())
    {
        PHYSICSKIT_REPORT(kErrorInvalidOperation, "RigidDynamic::setKinematicTarget: body must be kinematic and the target valid");
        return;
    }
    AimAt(target);
}

[[gnu::always_inline]] inline void RigidDynamic::AimAt(const Transform& target)
{
    m_Target = target;
    // Tested before the bit is set, so a second target before the step overwrites m_Target without
    // listing the body twice.
    if (!HasKinematicTarget() && m_Scene != nullptr)
        m_Scene->GetWorld().AimLater(*this);
    SetPoseState(kPoseHasTarget, true);
}

void RigidDynamic::DropKinematicTarget()
{
    if (HasKinematicTarget() && m_Scene != nullptr)
        m_Scene->GetWorld().ForgetTarget(*this);
    SetPoseState(kPoseHasTarget, false);
}

void RigidDynamic::setGlobalPoseAndKinematicTarget(const Transform& pose) { PlaceAndAimAt(pose); }

// An invalid pose or a body that is not kinematic takes the two setters, which report it.
[[gnu::always_inline]] inline void RigidDynamic::PlaceAndAimAt(const Transform& pose)
{
    if (!IsKinematic() || !pose.IsValid())
    {
        setGlobalPose(pose);
        setKinematicTarget(pose);
        return;
    }
    PlaceAtValidPose(pose);
    AimAt(pose);
}

bool RigidDynamic::getKinematicTarget(Transform& target) const
{
    // Without a target the caller's value is left as it was. Applying a target clears it, so this
    // turns false once the step has taken it.
    if (HasKinematicTarget())
        target = m_Target;
    return HasKinematicTarget();
}

Transform RigidDynamic::TargetMovedBy(const Transform& pose, KinematicMove move) const
{
    // With a target at (3, 0, 0) and a pose at (1, 0, 0), a rotation move takes the pose's
    // rotation but stays aimed at (3, 0, 0). With no target, or a whole move, the result is the
    // pose itself.
    Transform target = pose;
    if (HasKinematicTarget() && move == KinematicMove::kPosition)
        target.q = m_Target.q;
    else if (HasKinematicTarget() && move == KinematicMove::kRotation)
        target.p = m_Target.p;
    return target;
}

void RigidDynamic::aimKinematic(const Transform& pose, KinematicMove move) { setKinematicTarget(TargetMovedBy(pose, move)); }

// Whether the part of a target already set that the move keeps differs from the pose's, bit for bit.
[[gnu::always_inline]] inline bool RigidDynamic::TargetKeepsOwnPart(const Transform& pose, KinematicMove move) const
{
    if (!HasKinematicTarget() || move == KinematicMove::kWhole)
        return false;
    // Values that are equal but differ in bits, such as 0 and -0, count as different and merely
    // take the longer path in PlaceKinematicAt.
    if (move == KinematicMove::kPosition)
        return !SameBits(m_Target.q, pose.q);
    return !SameBits(m_Target.p, pose.p);
}

void RigidDynamic::placeKinematic(const Transform& pose, KinematicMove move) { PlaceKinematicAt(pose, move); }

// The target the move leaves equal to the pose, the most common case, is set with the pose.
[[gnu::always_inline]] inline void RigidDynamic::PlaceKinematicAt(const Transform& pose, KinematicMove move)
{
    if (!TargetKeepsOwnPart(pose, move))
    {
        PlaceAndAimAt(pose);
        return;
    }
    setGlobalPose(pose);
    setKinematicTarget(TargetMovedBy(pose, move));
}

// A body turned or moved every frame is placed here in one call, its pose read where it lies.
// Between steps it is already aimed where it stands: the moved part alone is checked and written.
void RigidDynamic::turnKinematic(const Quat& rotation)
{
    // The rotation is checked first because the replacement writes at once. The body is already
    // listed for its target, so just the placement may need listing. A bad rotation or a body that
    // is not kinematic falls through to the setters, which report it.
    if (rotation.IsUnit() && ReplacePartKeptByTarget(&Transform::q, &Transform::p, rotation))
        PlaceGivenPose();
    else
        TurnFromWhereItLies(rotation);
}

void RigidDynamic::moveKinematic(const Vec3& position)
{
    if (position.IsFinite() && ReplacePartKeptByTarget(&Transform::p, &Transform::q, position))
        PlaceGivenPose();
    else
        MoveFromWhereItLies(position);
}

// Kept out of the two above, which then need no frame of their own.
[[gnu::noinline]] void RigidDynamic::TurnFromWhereItLies(const Quat& rotation) { PlaceKinematicAt(Transform{rotation, CurrentPosition()}, KinematicMove::kRotation); }

// A move keeps the rotation, so the full pose is read; a turn needs only the position, which
// CurrentPosition can often get more cheaply.
[[gnu::noinline]] void RigidDynamic::MoveFromWhereItLies(const Vec3& position) { PlaceKinematicAt(Transform{CurrentPose().q, position}, KinematicMove::kPosition); }

// Bullet derives the body's velocities for the step from its last pose and the one it is given.
void RigidDynamic::ApplyKinematicTarget()
{
    if (!HasKinematicTarget())
        return;
    m_Body->setWorldTransform(ToBullet(Multiply(m_Target, m_MassFrame)));
    // A target lasts for one step. The pose is then marked as the body's before the own objects
    // are placed, or they would be put at the place the body has just left.
    SetPoseState(kPoseHasTarget, false);
    PoseMovedByBody();
    PlaceOwnObjects();
}

void RigidDynamic::setSleepThreshold(float threshold)
{
    m_SleepThreshold = threshold;
    // Solves v * v / 2 = threshold for the speed: the default 0.005 gives the square root of 0.01,
    // which is 0.1, used for both linear and angular speed. A negative threshold counts as zero.
    const float speed = std::sqrt(2.0f * std::max(threshold, 0.0f));
    m_Body->setSleepingThresholds(speed, speed);
}

void RigidDynamic::setSolverIterationCounts(uint32_t positionIterations, uint32_t velocityIterations)
{
    // Zero becomes 1 and 300 becomes 255. The stale mark tells the scene's world that the counts
    // have changed.
    m_PositionIterations = std::clamp<uint32_t>(positionIterations, 1, 255);
    m_VelocityIterations = std::clamp<uint32_t>(velocityIterations, 1, 255);
    if (m_Scene != nullptr)
        m_Scene->GetWorld().solverIterationsStale = true;
}

// Passing true wakes the body whatever its kind; plain activate() leaves static and kinematic
// bodies alone.
void RigidDynamic::wakeUp() { m_Body->activate(true); }

void RigidDynamic::putToSleep()
{
    if (IsKinematic())
        return;
    // Velocities are cleared so that the body does not carry on with its old motion when it wakes.
    m_Body->setLinearVelocity(btVector3(0, 0, 0));
    m_Body->setAngularVelocity(btVector3(0, 0, 0));
    m_Body->setActivationState(ISLAND_SLEEPING);
}

bool RigidDynamic::isSleeping() const { return !m_Body->isActive(); }

namespace RigidBodyExt
{
// Each simulation shape weighs in by its volume; the centre of mass is their weighted centre and
// the inertia their own inertias moved to it (parallel axes), kept on the body's axes.
bool SetMassAndUpdateInertia(RigidDynamic& body, float mass)
{
    float totalVolume = 0.0f;
    btVector3 centre(0, 0, 0);
    for (uint32_t i = 0; i < body.getNbShapes(); ++i)
    {
        const Shape& shape = *body.getShape(i);
        if (!shape.IsSimulated())
            continue;
        btVector3 minimum, maximum;
        shape.GetBulletShape()->getAabb(btTransform::getIdentity(), minimum, maximum);
        const btVector3 size = maximum - minimum;
        // This is the volume of the shape's bounding box, not of the shape: a ball of radius 1
        // weighs in as 2 * 2 * 2 = 8.
        const float volume = size.x() * size.y() * size.z();
        totalVolume += volume;
        centre += volume * ToBullet(shape.getLocalPose().p);
    }
    // Written as a negation so that a NaN volume fails too. With no simulation shapes the volume
    // is zero, and the body is left unchanged.
    if (!(totalVolume > 0.0f) || !std::isfinite(mass) || mass <= 0.0f)
        return false;
    // Volumes of 1 at x = 0 and 3 at x = 4 put the centre at 12 / 4 = 3.
    centre /= totalVolume;
    btVector3 inertia(0, 0, 0);
    for (uint32_t i = 0; i < body.getNbShapes(); ++i)
    {
        const Shape& shape = *body.getShape(i);
        if (!shape.IsSimulated())
            continue;
        btVector3 minimum, maximum;
        shape.GetBulletShape()->getAabb(btTransform::getIdentity(), minimum, maximum);
        const btVector3 size = maximum - minimum;
        const float shapeMass = mass * size.x() * size.y() * size.z() / totalVolume;
        btVector3 own;
        shape.GetBulletShape()->calculateLocalInertia(shapeMass, own);
        const btVector3 d = ToBullet(shape.getLocalPose().p) - centre;
        // Continuing with those two shapes and a mass of 8, they weigh 2 and 6 and lie 3 and 1
        // from the centre, which adds 2 * 9 + 6 * 1 = 24 about y and z to their own inertias.
        inertia += own + shapeMass * btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(), d.x() * d.x() + d.y() * d.y());
    }
    body.setMass(mass);
    body.setMassSpaceInertiaTensor(FromBullet(inertia));
    // This last setter rebuilds the body around the new centre while keeping the actor's pose
    // where it was.
    body.setCMassLocalPose({Quat{}, FromBullet(centre)});
    return true;
}
}
}
