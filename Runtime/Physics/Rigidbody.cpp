/*
 * Keeps one physics kit actor in step with a component's stored settings and with its object's
 * Transform. Settings live in the fields and are pushed to the actor when there is one, so a
 * setting made earlier is not lost. Transform changes arrive through two followers and may wait in
 * a queue, so code that needs the pose or the sleep state goes through SyncedActor, which places
 * them first. Moving the body into or out of the scene builds a new actor, which takes over the
 * old one's pose, velocities and colliders. ReleaseActor drops waiting changes together with the
 * actor.
 */
#include "Runtime/Physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Platform/PhysicsKit/Physics.h"
#include "Platform/PhysicsKit/RigidActor.h"
#include "Platform/PhysicsKit/Scene.h"
#include "Platform/PhysicsKit/Shape.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/ObjectFieldFlags.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsEventMask.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsTransformQueue.h"
#include "Runtime/Physics/PhysicsWorld.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(Rigidbody)

namespace
{
constexpr float kMinimumMass = 1e-7f;
constexpr float kMaximumMass = 1e9f;
// An inertia component at or below this counts as zero when a hand-set tensor is carried over to a
// new actor.
constexpr float kMinimumInertia = 1.1920929e-7f;
constexpr TransferMetaFlags kConstraintsMetaFlags = 0x400001;
// Set by animation that drives physics: the kinematic body follows only through its target.
constexpr uint32_t kChangedByPhysicsAnimation = 0x20;
// The change bits that move a body.
constexpr uint32_t kPositionAndRotation = kTransformPositionChanged | kTransformRotationChanged;
constexpr uint32_t kPlacedTransformBits = kPositionAndRotation | kTransformScaleChanged;
constexpr int kMeshColliderClassID = 64;
const Vector3f kUnitInertia(1.0f, 1.0f, 1.0f);

// Whether a mesh collider of the subtree (the body's own colliders, without a body of their own)
// waits without a shape.
bool HasShapelessMeshCollider(const Transform& transform)
{
    const GameObject& gameObject = transform.GetGameObject();
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        const Component& component = gameObject.GetComponentAtIndex(i);
        // The class id is tested first because the casts to Collider rest on it. A disabled
        // collider without a shape does not count.
        if (component.GetClassID() == kMeshColliderClassID && static_cast<const Collider&>(component).GetShape() == nullptr &&
            static_cast<const Collider&>(component).GetEnabled())
            return true;
    }
    for (int i = 0; i < transform.GetChildCount(); ++i)
    {
        if (HasShapelessMeshCollider(transform.GetChild(i)))
            return true;
    }
    return false;
}

// A mass of 0 or a negative one becomes 1e-7, and 2e9 becomes 1e9.
float ClampMass(float mass) { return mass < kMinimumMass ? kMinimumMass : std::min(mass, kMaximumMass); }

// firstBit is the X bit of a group whose Y and Z bits follow directly, so shifting it by the axis
// number finds them. With only the Y bit of the group set, (1, 2, 3) becomes (1, 0, 3).
PhysicsKit::Vec3 ZeroFrozenAxes(const Vector3f& v, int32_t constraints, int32_t firstBit)
{
    Vector3f out = v;
    for (int axis = 0; axis < 3; ++axis)
        if (constraints & (firstBit << axis))
            out[axis] = 0.0f;
    return ToKit(out);
}

// Returns a list of its own, so callers can clean up or recreate the colliders, and so change the
// actor's shapes, without upsetting their loop. Shapes without a collider in userData are left
// out.
std::vector<Collider*> CollidersOf(const PhysicsKit::RigidActor& actor)
{
    std::vector<Collider*> colliders;
    for (uint32_t i = 0; i < actor.getNbShapes(); ++i)
        if (auto* collider = static_cast<Collider*>(actor.getShape(i)->userData))
            colliders.push_back(collider);
    return colliders;
}
}

// Accepts a length within 0.01 of 1: 1.005 passes, while 1.02 and the all-zero quaternion fail.
// NaN and infinite components are turned away before the length is taken.
bool IsUnitRotation(const Quaternionf& q)
{
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(q[i]))
            return false;
    return std::fabs(Magnitude(q) - 1.0f) < 0.01f;
}

// ResetToDefaults repeats these starting values, so change both together. No actor is made here;
// OnPostLoad does that once the component has its object.
Rigidbody::Rigidbody(MemoryLabel label)
    : Component(label)
    , m_DepthLink(this)
    , m_Constraints(0)
    , m_TransformFollower(*this)
    , m_AnimationFollower(*this)
    , m_Mass(1.0f)
    , m_Drag(0.0f)
    , m_AngularDrag(0.05f)
    , m_UseGravity(true)
    , m_IsKinematic(false)
    , m_Interpolate(kInterpolateNone)
{
}

// CleanupBeforeDelete may already have released the actor. A second release finds null pointers
// and frees nothing twice.
Rigidbody::~Rigidbody()
{
    ReleaseActor(false);
}

void Rigidbody::InitializeClass()
{
    MessageDispatchTable* table = GetMessageDispatchTable();
    if (table == nullptr)
        return;
    // The record travels in the message's scriptObject pointer and is cast back to its real type
    // here. Sender and handler must agree on that type, since nothing checks it at run time.
    table->RegisterHandler(kClassID, kOnAnimatorMoveBuiltin, [](Object* receiver, int, MessageData* data) {
        if (data != nullptr && data->scriptObject != nullptr)
            static_cast<Rigidbody*>(receiver)->ApplyBuiltinRootMotion(*static_cast<AnimatorMoveRecord*>(data->scriptObject));
    }, kMessageParameterAnimatorMove);
}

template<class TransferVisitor>
void Rigidbody::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    // The fields below are numbers and flags, so a visitor looking only for object references is
    // done after the base class.
    if constexpr (kTransferVisitsReferencesOnly<TransferVisitor>)
        return;
    transfer.SetVersion(kTransferVersion);
    transfer.Transfer(m_Mass, "m_Mass", kTransferSimpleField);
    transfer.Transfer(m_Drag, "m_Drag", kTransferSimpleField);
    transfer.Transfer(m_AngularDrag, "m_AngularDrag", kTransferSimpleField);
    transfer.Transfer(m_UseGravity, "m_UseGravity", kTransferSimpleField);
    transfer.Transfer(m_IsKinematic, "m_IsKinematic");
    transfer.Transfer(m_Interpolate, "m_Interpolate");
    // Pads after the two flags and the one-byte mode, so that what follows starts aligned.
    transfer.Align();
    // Version 1 data holds a single freeze flag in place of the constraint bits: true turns into
    // kFreezeRotation and false into 0, so such data never yields a frozen position axis.
    if (transfer.IsOldVersion(1))
    {
        bool freezeRotation = m_Constraints == kFreezeRotation;
        transfer.Transfer(freezeRotation, "m_FreezeRotation");
        m_Constraints = freezeRotation ? kFreezeRotation : 0;
    }
    else
        transfer.Transfer(m_Constraints, "m_Constraints", kConstraintsMetaFlags);
    transfer.Transfer(m_CollisionDetection, "m_CollisionDetection");
}

QUORL_IMPLEMENT_TRANSFER(Rigidbody)

// The followers watch the object's Transform from the moment the body is set up, so the step's
// write-back finds it without searching the object's components.
Transform& Rigidbody::GetTransform() const
{
    if (Transform* followed = m_TransformFollower.GetWatched())
        return *followed;
    // Reached until WatchTransform has run, and by WatchTransform's own first call. The result is
    // dereferenced unchecked, so the body needs an object that has a Transform.
    return *static_cast<Transform*>(GetGameObject().FindTransformComponent());
}

void Rigidbody::CheckConsistency()
{
    Super::CheckConsistency();
    // Corrects the field only. The actor receives the value when it is created or when the stored
    // settings are applied.
    m_Mass = std::max(m_Mass, kMinimumMass);
}

// Writes the fields and leaves a live actor as it is until the settings are applied to it again.
void Rigidbody::ResetToDefaults()
{
    m_Mass = 1.0f;
    m_Drag = 0.0f;
    m_AngularDrag = 0.05f;
    m_UseGravity = true;
    m_IsKinematic = false;
    m_Constraints = 0;
    m_CollisionDetection = 0;
    m_Interpolate = kInterpolateNone;
}

void Rigidbody::CleanupBeforeDelete()
{
    ReleaseActor(false);
    Super::CleanupBeforeDelete();
}

// Expects m_Actor to be the new actor already and the old one to be unreleased. Velocities and
// hand-set mass data are kept in the actor and not in the fields, so they must be read from the
// old one; the other settings come from the fields at the end.
void Rigidbody::CopyStateFrom(PhysicsKit::RigidDynamic& old)
{
    const PhysicsKit::Transform massFrame = old.getCMassLocalPose();
    const PhysicsKit::Vec3 inertia = old.getMassSpaceInertiaTensor();
    const Vector3f velocity = FromKit(old.getLinearVelocity());
    const Vector3f angularVelocity = FromKit(old.getAngularVelocity());
    const uint32_t positionIterations = old.getSolverPositionIterations();
    const float sleepThreshold = old.getSleepThreshold();
    if (!m_AutomaticInertia)
    {
        if (inertia.x <= kMinimumInertia || inertia.y <= kMinimumInertia || inertia.z <= kMinimumInertia)
            ErrorString("Inertia tensor must be larger then zero in all coordinates.");
        else
        {
            // The tensor is given along the axes of the mass frame, so the frame's rotation has to
            // travel with it. The frame's position stays the new actor's, because the centre of
            // mass has its own automatic switch.
            m_Actor->setCMassLocalPose({massFrame.q, m_Actor->getCMassLocalPose().p});
            m_Actor->setMassSpaceInertiaTensor(inertia);
        }
    }
    if (!m_AutomaticCentreOfMass)
    {
        m_Actor->setCMassLocalPose({m_Actor->getCMassLocalPose().q, massFrame.p});
        UpdateMassAndInertia();
    }
    SetVelocity(velocity);
    SetAngularVelocity(angularVelocity);
    m_Actor->setSolverIterationCounts(std::clamp<uint32_t>(positionIterations, 1, 255));
    m_Actor->setSleepThreshold(sleepThreshold);
    // The kinematic flag reaches the new actor only here, after the velocities were written.
    // ApplyConstraints keeps the same rule and writes velocities only to a body that is not
    // kinematic.
    ApplyStoredSettings();
}

void Rigidbody::ApplyStoredSettings()
{
    SetIsKinematic(m_IsKinematic);
    SetMass(m_Mass);
    SetDrag(m_Drag);
    SetAngularDrag(m_AngularDrag);
    SetUseGravity(m_UseGravity);
    SetCollisionDetectionMode(m_CollisionDetection);
    SetDetectCollisions(m_DetectCollisions);
    // The stored constraints reach the new actor through the mass update the mass setter ran.
    SetConstraints(m_Constraints);
}

// Does nothing if the actor is already on the wanted side, in or out of the scene. If the kit, its
// scene or a new actor cannot be had, the body keeps the actor it has, and m_InScene is unchanged.
// Otherwise the body is moved over to a new actor, or gets its first one.
void Rigidbody::CreateActor(bool inScene)
{
    if (m_Actor != nullptr && m_InScene == inScene)
        return;
    PhysicsKit::Physics* sdk = GetPhysicsSDK();
    PhysicsKit::Scene* scene = GetPhysicsScene();
    if (sdk == nullptr || scene == nullptr)
        return;
    PhysicsKit::RigidDynamic* actor = sdk->createRigidDynamic({});
    if (actor == nullptr)
        return;
    if (PhysicsManagerExists())
    {
        const PhysicsManager& manager = GetPhysicsManager();
        actor->setSolverIterationCounts(manager.GetSolverIterationCount(), manager.GetSolverVelocityIterations());
        actor->setSleepThreshold(manager.GetSleepThreshold());
    }
    actor->userData = this;
    // SyncedActor places waiting Transform writes on the old actor first, so the pose copied below
    // includes them.
    if (PhysicsKit::RigidDynamic* old = SyncedActor())
    {
        // The old actor is read before the colliders leave it, and freed after the new one took over.
        const PhysicsKit::Transform pose = old->getGlobalPose();
        // m_Actor is null while the colliders detach, so a method such as UpdateMassAndInertia or
        // WakeUp, if reached from their clean-up, returns at once and does not touch an actor that
        // is losing its shapes.
        m_Actor = nullptr;
        std::vector<Collider*> colliders = CollidersOf(*old);
        for (Collider* collider : colliders)
            collider->Cleanup();
        m_InScene = inScene;
        m_Actor = actor;
        actor->setGlobalPose(pose);
        CopyStateFrom(*old);
        if (old->getScene() != nullptr)
            old->getScene()->removeActor(*old);
        old->release();
        for (Collider* collider : colliders)
            if (collider->IsActiveInHierarchy() && collider->GetEnabled())
                collider->Create(this);
    }
    else
    {
        m_InScene = inScene;
        m_Actor = actor;
        // A first actor has no shapes to compute inertia from, so it starts with a tensor of (1,
        // 1, 1). The settings go straight to the actor, because the setters would also try to wake
        // it or rebuild colliders.
        actor->setMassSpaceInertiaTensor(ToKit(kUnitInertia));
        actor->setMass(m_Mass);
        actor->setLinearDamping(m_Drag);
        actor->setAngularDamping(m_AngularDrag);
        actor->setActorFlag(PhysicsKit::kActorDisableGravity, !m_UseGravity);
        actor->setRigidBodyFlag(PhysicsKit::kRigidBodyKinematic, m_IsKinematic);
    }
    if (inScene)
    {
        scene->addActor(*m_Actor);
        // Puts the object's event bits into the filter data of the shapes now on the actor. A
        // first actor has none yet.
        ApplyEventInterestMask(GetGameObject().GetEventMask());
    }
    // Depends on the m_InScene value set above: leaving the scene deletes the interpolation, and
    // entering it makes one if the mode asks for it.
    UpdateInterpolationRegistration();
    WatchTransform();
}

// A released actor has no pose left to place: the unplaced writes are dropped with it.
void Rigidbody::ReleaseActor(bool recreateColliders)
{
    DropPendingTransform();
    std::vector<Collider*> colliders;
    if (m_Actor != nullptr)
    {
        colliders = CollidersOf(*m_Actor);
        for (Collider* collider : colliders)
            collider->Cleanup();
        // The member is cleared before the release, so m_Actor never points at a released actor.
        PhysicsKit::RigidDynamic* actor = m_Actor;
        m_Actor = nullptr;
        actor->release();
    }
    if (recreateColliders)
    {
        for (Collider* collider : colliders)
            if (collider->IsActiveInHierarchy() && collider->GetEnabled())
                collider->Create(this);
    }
    delete m_Interpolation;
    m_Interpolation = nullptr;
    // Without an actor there are no attached colliders left to rebuild for a changed mode.
    // Levelling the applied copies with the fields keeps a later ApplyStoredSettings from
    // recreating colliders for nothing.
    m_AppliedCollisionDetection = m_CollisionDetection;
    m_AppliedDetectCollisions = m_DetectCollisions;
    m_InScene = false;
    m_DepthLink.RemoveFromList();
}

// Recomputes the mass data from the actor's shapes and then puts back whichever part was set by
// hand. The kit's helper overwrites the mass frame and the tensor, so both are read before it
// runs. A kinematic body takes the mass alone.
void Rigidbody::UpdateMassAndInertia()
{
    if (m_Actor == nullptr)
        return;
    if (m_IsKinematic)
    {
        m_Actor->setMass(m_Mass);
        return;
    }
    // With both parts set by hand there is nothing to compute, and SetMass has written the mass to
    // the actor itself.
    if (!m_AutomaticInertia && !m_AutomaticCentreOfMass)
        return;
    bool hasSolidShape = false;
    // Stops at the first shape that is not a trigger. A body with triggers only is handled like
    // one without shapes: an automatic centre goes to the actor's origin and an automatic tensor
    // becomes (1, 1, 1).
    for (uint32_t i = 0; i < m_Actor->getNbShapes() && !hasSolidShape; ++i)
        hasSolidShape = (m_Actor->getShape(i)->getFlags() & PhysicsKit::kShapeTrigger) == 0;
    if (hasSolidShape)
    {
        const PhysicsKit::Transform massFrame = m_Actor->getCMassLocalPose();
        const PhysicsKit::Vec3 inertia = m_Actor->getMassSpaceInertiaTensor();
        PhysicsKit::RigidBodyExt::SetMassAndUpdateInertia(*m_Actor, m_Mass);
        if (!m_AutomaticCentreOfMass)
            m_Actor->setCMassLocalPose({m_Actor->getCMassLocalPose().q, massFrame.p});
        if (!m_AutomaticInertia)
        {
            m_Actor->setCMassLocalPose({massFrame.q, m_Actor->getCMassLocalPose().p});
            m_Actor->setMassSpaceInertiaTensor(inertia);
        }
    }
    else
    {
        if (m_AutomaticCentreOfMass)
            m_Actor->setCMassLocalPose({m_Actor->getCMassLocalPose().q, {}});
        if (!m_AutomaticInertia)
            return;
        m_Actor->setMass(m_Mass);
        m_Actor->setMassSpaceInertiaTensor(ToKit(kUnitInertia));
    }
    // A frozen rotation axis is held by a zero in the tensor, which the code above may just have
    // overwritten, so the constraints are applied again.
    if (m_Constraints != 0)
        ApplyConstraints();
}

// Holds frozen position axes by putting the centre of mass back where the Transform has it, and
// frozen rotation axes by zeroing their inertia. The Transform is therefore the reference: waiting
// writes are placed first, so that it and the actor do not differ by a queued change.
void Rigidbody::ApplyConstraints()
{
    if (SyncedActor() == nullptr)
        return;
    const PhysicsKit::Transform massFrame = m_Actor->getCMassLocalPose();
    const PhysicsKit::Transform pose = m_Actor->getGlobalPose();
    Vector3f velocity = FromKit(m_Actor->getLinearVelocity());
    Vector3f transformPosition;
    Quaternionf transformRotation;
    GetTransform().GetWorldPositionAndRotation(transformPosition, transformRotation);
    const Quaternionf actorRotation = FromKit(pose.q);
    const Vector3f offset = FromKit(massFrame.p);
    // This is the centre of mass as the Transform's pose gives it, and the next value is the same
    // point as the actor's pose gives it. With Y frozen, no offset, the Transform at height 2 and
    // the actor at 1.9, the centre returns to 2 and the Y velocity becomes 0.
    const Vector3f fromTransform = transformPosition + RotateVector(transformRotation, offset);
    Vector3f centre = FromKit(pose.p) + RotateVector(actorRotation, offset);
    for (int axis = 0; axis < 3; ++axis)
    {
        if (m_Constraints & (kFreezePositionX << axis))
        {
            centre[axis] = fromTransform[axis];
            velocity[axis] = 0.0f;
        }
    }
    if (!m_IsKinematic)
        m_Actor->setLinearVelocity(ToKit(velocity));

    if (m_Constraints & kFreezeRotation)
    {
        const Quaternionf massRotation = actorRotation * FromKit(massFrame.q);
        // Inertia is held per axis of the mass frame, so the world angular velocity is turned into
        // that frame, cleared there axis by axis, and turned back when it is written.
        Vector3f angular = RotateVector(Conjugate(massRotation), FromKit(m_Actor->getAngularVelocity()));
        Vector3f inertia = FromKit(m_Actor->getMassSpaceInertiaTensor());
        bool changed = false;
        for (int axis = 0; axis < 3; ++axis)
        {
            // An axis whose inertia is already 0 is skipped, so applying the same constraints
            // again writes neither the tensor nor the angular velocity.
            if ((m_Constraints & (kFreezeRotationX << axis)) && inertia[axis] > 0.0f)
            {
                inertia[axis] = 0.0f;
                angular[axis] = 0.0f;
                changed = true;
            }
        }
        if (changed)
        {
            m_Actor->setMassSpaceInertiaTensor(ToKit(inertia));
            if (!m_IsKinematic)
                m_Actor->setAngularVelocity(ToKit(RotateVector(massRotation, angular)));
        }
    }
    // The actor's pose describes its origin and not its centre of mass, so the rotated offset is
    // taken off again. Without a frozen position axis this gives back the position read above.
    m_Actor->setGlobalPose({pose.q, ToKit(centre - RotateVector(actorRotation, offset))});
}

// An automatic tensor depends on the mass and is recomputed with it. A hand-set one stays, and
// only the mass is written.
void Rigidbody::SetMass(float mass)
{
    m_Mass = ClampMass(mass);
    if (m_AutomaticInertia)
        UpdateMassAndInertia();
    else if (m_Actor != nullptr)
        m_Actor->setMass(m_Mass);
}

void Rigidbody::SetDrag(float drag)
{
    m_Drag = drag;
    if (m_Actor != nullptr)
        m_Actor->setLinearDamping(drag);
}

void Rigidbody::SetAngularDrag(float drag)
{
    m_AngularDrag = drag;
    if (m_Actor != nullptr)
        m_Actor->setAngularDamping(drag);
}

void Rigidbody::SetConstraints(int32_t constraints)
{
    if (constraints == m_Constraints)
        return;
    // A bit set now but missing from the new value frees an axis, and a sleeping body must wake to
    // move along it. Going from X and Y to X alone wakes the body; going from X to X and Y does
    // not.
    if ((m_Constraints & ~constraints) != 0)
        WakeUp();
    // Stored before the update, because ApplyConstraints reads the field.
    m_Constraints = constraints;
    UpdateMassAndInertia();
}

void Rigidbody::SetUseGravity(bool useGravity)
{
    // A sleeping body would not start to fall on its own, so switching gravity on wakes it, even
    // if it was on before. Switching it off lets a sleeping body rest.
    if (useGravity)
        WakeUp();
    if (m_Actor != nullptr)
        m_Actor->setActorFlag(PhysicsKit::kActorDisableGravity, !useGravity);
    m_UseGravity = useGravity;
}

// Needs a live actor; SetIsKinematic calls it only after its own null check.
bool Rigidbody::HasConcaveMeshCollider() const
{
    for (Collider* collider : CollidersOf(*m_Actor))
        if (collider->GetClassID() == kMeshColliderClassID &&
            collider->GetShape()->getGeometryType() == PhysicsKit::kGeometryTriangleMesh)
            return true;
    return false;
}

void Rigidbody::SetIsKinematic(bool kinematic)
{
    // Waiting Transform writes are placed while the body is still of its old kind, before the flag
    // and the filters change how such writes are handled.
    SyncTransform();
    m_IsKinematic = kinematic;
    UpdateTransformFilters();
    if (m_Actor == nullptr || m_Actor->IsKinematic() == kinematic)
        return;
    Transform& transform = GetTransform();
    // A concave collider refused while the body moved by forces has no shape to be found by: it is
    // rebuilt when the body becomes kinematic again.
    const bool concave = HasConcaveMeshCollider() || (kinematic && HasShapelessMeshCollider(transform));
    // Concave colliders are rebuilt while the actor is kinematic, whichever way the switch goes:
    // before the flag is cleared here, or after it is set below. The field already holds the new
    // value, so during this message it differs from the actor's own flag.
    if (concave && !kinematic && m_InScene)
        transform.SendMessageToSubtree(kForceRecreateCollider);
    m_Actor->setRigidBodyFlag(PhysicsKit::kRigidBodyKinematic, kinematic);
    if (concave && kinematic && m_InScene)
        transform.SendMessageToSubtree(kForceRecreateCollider);
    UpdateInterpolationRegistration();
    UpdateMassAndInertia();
    // Reads back what the actor took, so the field and the filters follow the actor if the kit
    // refused the change.
    m_IsKinematic = m_Actor->IsKinematic();
    m_StateBits &= ~kKinematicPoseFromTransform;
    UpdateTransformFilters();
    if (!m_IsKinematic)
        WakeUp();
}

void Rigidbody::RecreateAttachedColliders()
{
    if (m_Actor == nullptr)
        return;
    for (Collider* collider : CollidersOf(*m_Actor))
        collider->Recreate();
}

void Rigidbody::SetCollisionDetectionMode(int32_t mode)
{
    // Compares with the applied copy and not with the field. Loading writes the field directly,
    // and ApplyStoredSettings then passes that same value in; a test against the field would find
    // no change and leave the colliders on the old mode. SetDetectCollisions works the same way.
    if (mode == m_AppliedCollisionDetection)
        return;
    m_CollisionDetection = m_AppliedCollisionDetection = mode;
    RecreateAttachedColliders();
}

void Rigidbody::SetDetectCollisions(bool detect)
{
    if (detect == m_AppliedDetectCollisions)
        return;
    m_DetectCollisions = m_AppliedDetectCollisions = detect;
    RecreateAttachedColliders();
}

void Rigidbody::SetInterpolation(uint8_t mode)
{
    m_Interpolate = mode;
    UpdateInterpolationRegistration();
}

// Does nothing for a kinematic actor or one outside a scene, so callers such as SetVelocity need
// no check of their own.
void Rigidbody::WakeUp()
{
    if (m_Actor != nullptr && !m_Actor->IsKinematic() && m_Actor->getScene() != nullptr)
        m_Actor->wakeUp();
}

void Rigidbody::UpdateInterpolationRegistration()
{
    // The interpolation object exists only while the mode, the scene and the manager all call for
    // it. A repeated call keeps the existing object and whatever state it holds.
    if (m_Interpolate != kInterpolateNone && m_InScene && PhysicsManagerExists())
    {
        if (m_Interpolation == nullptr)
        {
            m_Interpolation = new RigidbodyInterpolation(*this);
            GetPhysicsManager().AddInterpolation(*m_Interpolation);
        }
        return;
    }
    delete m_Interpolation;
    m_Interpolation = nullptr;
}

void Rigidbody::RegisterDepth()
{
    // Leaving the old list first keeps the body out of a stale depth list, also when it is no
    // longer in the scene and joins no new one.
    m_DepthLink.RemoveFromList();
    if (m_InScene && PhysicsManagerExists())
        GetPhysicsManager().SetRigidbodyDepth(GetTransform().GetDepth(), m_DepthLink);
}

void Rigidbody::TeleportToTransform()
{
    // Takes waiting writes off the queue first; left there, they would place the body a second
    // time later on. The actor is used unchecked below, so the caller must have made one.
    SyncTransform();
    Vector3f position;
    Quaternionf rotation;
    GetTransform().GetWorldPositionAndRotation(position, rotation);
    const PhysicsKit::Transform pose = ToKit(position, rotation);
    if (m_IsKinematic)
    {
        // The target is set along with the pose, so that an older target does not pull the body
        // away again at the next step.
        if (m_InScene)
            m_Actor->setKinematicTarget(pose);
        m_StateBits |= kKinematicPoseFromTransform;
    }
    m_Actor->setGlobalPose(pose);
}

// Brings the actor in line with freshly loaded fields. The actor comes first because the later
// steps work on it, TeleportToTransform without a check of its own. A component without an object
// stops after the base class.
void Rigidbody::OnPostLoad(int mode)
{
    Super::OnPostLoad(mode);
    if (GetGameObjectPtr() == nullptr)
        return;
    // An inactive body gets an actor too, kept outside the scene, so settings and pose have a
    // place to go until it is activated.
    CreateActor(IsActiveInHierarchy());
    if (m_Actor == nullptr)
        return;
    // Loaded settings may have changed the kind of body without a setter.
    UpdateTransformFilters();
    if ((mode & 1) == 0)
        ApplyStoredSettings();
    UpdateInterpolationRegistration();
    if (IsActiveInHierarchy())
        TeleportToTransform();
    if (!m_IsKinematic)
        m_StateBits &= ~kKinematicPoseFromTransform;
    if (mode & 8)
        GetTransform().SendMessageToSubtree(kForceRecreateCollider);
    RegisterDepth();
}

void Rigidbody::Deactivate(int mode)
{
    if (PhysicsManagerExists())
        GetPhysicsManager().GetReports().ForgetTriggerPairsOfRigidbody(*this);
    // The body swaps to an actor outside the scene and is not stripped of it, so its velocities,
    // pose and hand-set mass data are there for the next activation. In mode 2 the actor stays
    // where it is.
    if (mode != 2)
        CreateActor(false);
    m_DepthLink.RemoveFromList();
    Super::Deactivate(mode);
}

void Rigidbody::OnEventMaskChanged(uint32_t combinedMask)
{
    ApplyEventInterestMask(combinedMask);
}

void Rigidbody::ApplyEventInterestMask(uint32_t combinedMask)
{
    if (m_Actor == nullptr)
        return;
    if ((combinedMask & kTriggerStayEventBit) && PhysicsManagerExists())
        GetPhysicsManager().GetReports().TrackTriggerStayForRigidbody(*this);
    for (uint32_t i = 0; i < m_Actor->getNbShapes(); ++i)
    {
        PhysicsKit::Shape& shape = *m_Actor->getShape(i);
        PhysicsKit::FilterData data = shape.getSimulationFilterData();
        // Keeps the low byte and replaces the rest, so report bits of an earlier mask do not
        // linger: from 0x1205 only 0x05 is kept before the new bits are added.
        data.word0 = (data.word0 & 0xFFu) | ReportBitsForMask(combinedMask);
        shape.setSimulationFilterData(data);
    }
}

void Rigidbody::SetGlobalPoseWaking(const Vector3f& position, const Quaternionf& rotation)
{
    SetGlobalPoseWaking(ToKit(position, rotation));
}

// Uses the actor unchecked, so callers make sure there is one. The wake matters for a sleeping
// body, which could otherwise hang at its new place.
void Rigidbody::SetGlobalPoseWaking(const PhysicsKit::Transform& pose)
{
    m_Actor->setGlobalPose(pose);
    WakeUp();
}

RigidbodyTransformFollower::RigidbodyTransformFollower(Rigidbody& body)
    : TransformWatcher(PhysicsTransformQueue())
    , m_Body(body)
{
}

// Both followers watch the same Transform, and only their filters tell them apart, so the filters
// are set right after.
void Rigidbody::WatchTransform()
{
    Transform& transform = GetTransform();
    m_TransformFollower.Watch(transform);
    m_AnimationFollower.Watch(transform);
    UpdateTransformFilters();
}

// Neither follower hears the interpolated poses a frame shows. A moving body is placed at once, as
// scripts that read it right after a write expect, and does not hear the step write back its own
// pose (the step writes awake bodies only); a kinematic body's writes wait for the sync.
void Rigidbody::UpdateTransformFilters()
{
    const uint32_t immediate = m_IsKinematic ? 0u : TransformChangeFilter::kAnyChange;
    const uint32_t refusedOwn = m_IsKinematic ? 0u : static_cast<uint32_t>(kTransformWrittenByPhysicsStep);
    // The animation bit is refused here and accepted in the next filter, so that a change is meant
    // for one follower and not for both.
    m_TransformFollower.SetChangeFilter({kPlacedTransformBits, kChangedByPhysicsAnimation | kTransformInterpolatedByPhysics, immediate, refusedOwn});
    m_AnimationFollower.SetChangeFilter({kChangedByPhysicsAnimation, kTransformInterpolatedByPhysics, immediate, refusedOwn});
}

// Writes of the same kind merge: a move and a turn place the body once as a whole move.
void Rigidbody::SyncTransform()
{
    m_TransformFollower.ApplyQueuedChange();
    m_AnimationFollower.ApplyQueuedChange();
}

void Rigidbody::DropPendingTransform()
{
    m_TransformFollower.Forget();
    m_AnimationFollower.Forget();
}

namespace
{
// Which part of the pose a change of the Transform moved: a change of both, or of the scale,
// places the whole pose.
PhysicsKit::KinematicMove MoveOf(uint32_t bits)
{
    if ((bits & kPositionAndRotation) == kPositionAndRotation || (bits & kTransformScaleChanged) != 0)
        return PhysicsKit::KinematicMove::kWhole;
    // Bits without a position, rotation or scale change would come out as a rotation here, so
    // FollowOtherChange returns on those before it asks.
    return (bits & kTransformPositionChanged) != 0 ? PhysicsKit::KinematicMove::kPosition : PhysicsKit::KinematicMove::kRotation;
}

// The pose with the part the move names read from the Transform; only that part is read.
PhysicsKit::Transform WithMovedPart(PhysicsKit::Transform pose, const Transform& transform, PhysicsKit::KinematicMove move)
{
    if (move != PhysicsKit::KinematicMove::kPosition)
        pose.q = ToKit(transform.GetWorldRotation());
    if (move != PhysicsKit::KinematicMove::kRotation)
        pose.p = ToKit(transform.GetWorldPosition());
    return pose;
}
}

// A script's turn of a kinematic body in its scene that the body already waits to be placed by,
// what a turning character's body hears on every frame but the first after a step, is placed
// without a call, and so without the frame the other changes' placements need. A body below a
// parent, whose world rotation needs a call, is turned by the general placement instead.
[[gnu::always_inline]] inline void Rigidbody::FollowTransformChange(uint32_t bits)
{
    // False means either that the change is no plain turn or that the fast placement was refused;
    // the general placement handles both.
    if (!TurnedWhilePending(bits))
        FollowOtherChange(bits);
}

namespace
{
// A root is entry 0 of its hierarchy's store, and its world rotation is its local one there. Null
// for a transform below a parent or without a store (whose index is never 0).
const Quaternionf* RootWorldRotation(const Transform& transform)
{
    if (!transform.IsStoreRoot())
        return nullptr;
    return &transform.GetTree()->locals[0].rotation;
}
}

// A body waits to be placed only in a scene, and it is in one only while m_InScene says so.
[[gnu::always_inline]] inline bool Rigidbody::TurnedWhilePending(uint32_t bits)
{
    const Transform* transform = m_TransformFollower.GetWatched();
    // The mask makes this a test for a turn and nothing else: a position, scale or animation bit
    // beside the rotation bit fails it, while bits outside the mask, such as those saying who
    // wrote, are ignored.
    if ((bits & (kPlacedTransformBits | kChangedByPhysicsAnimation)) != kTransformRotationChanged || !m_IsKinematic || m_Actor == nullptr ||
        transform == nullptr)
        return false;
    const Quaternionf* rotation = RootWorldRotation(*transform);
    if (rotation == nullptr || !m_Actor->turnKinematicWhilePending(ToKit(*rotation)))
        return false;
    m_StateBits |= kKinematicPoseFromTransform;
    return true;
}

// A kinematic body in its scene, placed by a script's write, is placed by the kit from the part
// that moved, which reads the other part where the body lies: the write's only call into the kit.
// A moving body ignores the step's write-back of its own pose and of its parents' while it is
// awake; a sleeping one is placed and woken. The watched transform is the body's own.
void Rigidbody::FollowOtherChange(uint32_t bits)
{
    const Transform* transform = m_TransformFollower.GetWatched();
    if (m_Actor == nullptr || transform == nullptr || (bits & kPlacedTransformBits) == 0)
        return;
    if (m_IsKinematic && m_InScene && (bits & kChangedByPhysicsAnimation) == 0)
    {
        PlaceKinematicPart(*transform, MoveOf(bits));
        return;
    }
    if (!m_IsKinematic && (bits & kTransformWrittenByPhysicsStep) != 0 && !m_Actor->isSleeping())
        return;
    PlaceFromTransform(*transform, bits, m_IsKinematic);
}

[[gnu::always_inline]] inline void Rigidbody::PlaceKinematicPart(const Transform& transform, PhysicsKit::KinematicMove move)
{
    if (move == PhysicsKit::KinematicMove::kRotation)
        m_Actor->turnKinematic(ToKit(transform.GetWorldRotation()));
    else if (move == PhysicsKit::KinematicMove::kPosition)
        m_Actor->moveKinematic(ToKit(transform.GetWorldPosition()));
    else
        m_Actor->placeKinematic(ToKit(transform.GetWorldPosition(), transform.GetWorldRotation()), move);
    // The kit placed an actor not yet made kinematic as one moved by forces, which wakes.
    if (!m_Actor->IsKinematic())
        WakeUp();
    // Marks the pose as taken from the Transform. PlaceActor clears the mark when a kinematic body
    // is moved through its own position or rotation setters.
    m_StateBits |= kKinematicPoseFromTransform;
}

// The placements the kit does not make from the moved part alone: a body outside its scene, a
// kinematic body aimed by the physics animation, and a moving body.
void Rigidbody::PlaceFromTransform(const Transform& transform, uint32_t bits, bool kinematic)
{
    const PhysicsKit::KinematicMove move = MoveOf(bits);
    // Starts from the actor's own pose, so a change of position alone keeps the rotation the
    // simulation reached, and the other way round.
    const PhysicsKit::Transform pose = WithMovedPart(m_Actor->getGlobalPose(), transform, move);
    if (kinematic)
    {
        PlaceKinematicPose(pose, move, (bits & kChangedByPhysicsAnimation) == 0);
        m_StateBits |= kKinematicPoseFromTransform;
        return;
    }
    SetGlobalPoseWaking(pose);
    if (m_Interpolation != nullptr)
        m_Interpolation->reset = 1;
}

void RigidbodyTransformFollower::ApplyTransformChange(uint32_t bits)
{
    m_Body.FollowTransformChange(bits);
}

// A partial write keeps the other part of a target already set.
void Rigidbody::PlaceKinematicPose(const PhysicsKit::Transform& pose, PhysicsKit::KinematicMove move, bool placePose)
{
    // Outside the scene no target is set, so the pose is written directly. A change made by
    // physics animation comes with placePose false and is dropped there.
    if (!m_InScene)
    {
        if (placePose)
            SetGlobalPoseWaking(pose);
        return;
    }
    m_Actor->aimKinematic(pose, move);
}

void Rigidbody::UpdateKinematicTarget(const Vector3f* position, const Quaternionf* rotation)
{
    if (!m_InScene)
        return;
    PhysicsKit::Transform target;
    // Builds on a target already set, or else on the current pose. MovePosition to (1, 0, 0)
    // followed by MoveRotation before the next step therefore ends in a target with both the new
    // position and the new rotation.
    if (!m_Actor->getKinematicTarget(target))
        target = m_Actor->getGlobalPose();
    if (position != nullptr)
        target.p = ToKit(*position);
    if (rotation != nullptr)
        target.q = ToKit(*rotation);
    m_Actor->setKinematicTarget(target);
}

// A move of a kinematic body goes through its target; a teleport also places the actor at once,
// and restarts a dynamic body's interpolation.
void Rigidbody::PlaceActor(const Vector3f* position, const Quaternionf* rotation, bool teleport)
{
    // Checked before anything is touched: a quaternion of length 2 is logged, and the body stays
    // as it was.
    if (rotation != nullptr && !IsUnitRotation(*rotation))
    {
        ErrorString("Rotation quaternions must be unit length.");
        return;
    }
    if (SyncedActor() == nullptr)
        return;
    // The part not given is filled in from the actor's current pose, as the placement at the end
    // writes a whole pose.
    const Vector3f newPosition = position != nullptr ? *position : GetPosition();
    const Quaternionf newRotation = rotation != nullptr ? *rotation : GetRotation();
    if (m_IsKinematic)
    {
        UpdateKinematicTarget(position, rotation);
        m_StateBits &= ~kKinematicPoseFromTransform;
        if (!teleport)
            return;
    }
    else if (teleport && m_Interpolation != nullptr)
        m_Interpolation->reset = 1;
    // A dynamic body gets here on every successful call, a kinematic one only on a teleport. For a
    // dynamic body MovePosition thus places at once like SetPosition, and differs only in leaving
    // the interpolation running.
    SetGlobalPoseWaking(newPosition, newRotation);
}

void Rigidbody::MovePosition(const Vector3f& position) { PlaceActor(&position, nullptr, false); }
void Rigidbody::MoveRotation(const Quaternionf& rotation) { PlaceActor(nullptr, &rotation, false); }
void Rigidbody::SetPosition(const Vector3f& position) { PlaceActor(&position, nullptr, true); }
void Rigidbody::SetRotation(const Quaternionf& rotation) { PlaceActor(nullptr, &rotation, true); }

void Rigidbody::SetVelocity(const Vector3f& velocity)
{
    if (m_Actor == nullptr)
        return;
    // Frozen axes are zeroed on each write, because ApplyConstraints clears their velocity only at
    // the moment it runs.
    m_Actor->setLinearVelocity(ZeroFrozenAxes(velocity, m_Constraints, kFreezePositionX));
    WakeUp();
}

void Rigidbody::SetAngularVelocity(const Vector3f& velocity)
{
    if (m_Actor == nullptr)
        return;
    m_Actor->setAngularVelocity(ZeroFrozenAxes(velocity, m_Constraints, kFreezeRotationX));
    WakeUp();
}

// The actor with the Transform's unplaced writes placed: what reads its pose or sleep state see.
PhysicsKit::RigidDynamic* Rigidbody::SyncedActor() const
{
    // Const getters come through here too. Placing waiting writes changes the actor, hence the
    // cast.
    if (HasPendingTransform())
        const_cast<Rigidbody*>(this)->SyncTransform();
    return m_Actor;
}

Vector3f Rigidbody::GetPosition() const { return SyncedActor() != nullptr ? FromKit(m_Actor->getGlobalPose().p) : Vector3f(); }
Quaternionf Rigidbody::GetRotation() const { return SyncedActor() != nullptr ? FromKit(m_Actor->getGlobalPose().q) : Quaternionf(); }
// Velocities are read without placing waiting writes first, since placing a body from its
// Transform changes its pose and sets no velocity.
Vector3f Rigidbody::GetVelocity() const { return m_Actor != nullptr ? FromKit(m_Actor->getLinearVelocity()) : Vector3f(); }
Vector3f Rigidbody::GetAngularVelocity() const { return m_Actor != nullptr ? FromKit(m_Actor->getAngularVelocity()) : Vector3f(); }
// A body without an actor counts as sleeping.
bool Rigidbody::IsSleeping() const { return SyncedActor() == nullptr || m_Actor->isSleeping(); }

void Rigidbody::AddForce(const Vector3f& force, int32_t mode)
{
    if (!m_InScene || m_Actor == nullptr || m_Actor->IsKinematic() || force == Vector3f())
        return;
    Vector3f amount = force;
    bool impulse = false;
    // Multiplying by the mass reduces the modes to the kit's force and impulse. On a mass of 2, an
    // acceleration of 3 becomes a force of 6 and a velocity change of 3 an impulse of 6. An
    // unknown mode is taken as a plain force.
    switch (mode)
    {
    case kForceModeImpulse: impulse = true; break;
    case kForceModeVelocityChange: impulse = true; amount = force * m_Mass; break;
    case kForceModeAcceleration: amount = force * m_Mass; break;
    default: break;
    }
    m_Actor->addForce(ToKit(amount), impulse ? PhysicsKit::kForceModeImpulse : PhysicsKit::kForceModeForce);
}

// Moves a kinematic body by the animation's step directly and steers a dynamic one through its
// velocity. The handled mark is set at the end of either way, so a record already dealt with is
// ignored.
void Rigidbody::ApplyBuiltinRootMotion(AnimatorMoveRecord& record)
{
    if (m_Actor == nullptr || record.handled)
        return;
    if (m_IsKinematic)
    {
        SetPosition(GetPosition() + record.deltaPosition);
        SetRotation(record.targetRotation);
    }
    else
    {
        const TimeManager* time = TimeManager::Get();
        // Turns the step of one frame into a speed: 0.05 units at an inverse delta of 50 gives 2.5
        // units per second. Without a time manager the factor is 0, and so is the wanted speed.
        const float inverseDelta = time != nullptr ? time->GetInvDeltaTime() : 0.0f;
        const Quaternionf rotation = GetRotation();
        const Quaternionf inverse = Conjugate(rotation);
        const Vector3f desired = RotateVector(inverse, record.deltaPosition * inverseDelta);
        const Vector3f current = RotateVector(inverse, GetVelocity());
        const float w = record.gravityWeight;
        // The blend works on the body's own Y axis only, which is why both speeds were turned into
        // its frame. A weight of 1 keeps the current Y speed and 0 takes the animation's; with
        // 0.25, a current -4 and a wanted 2 give -1 + 1.5 = 0.5.
        const Vector3f local(desired.x, w * current.y + (1.0f - w) * desired.y, desired.z);
        if ((m_Actor->getActorFlags() & PhysicsKit::kActorDisableGravity) == 0 && PhysicsManagerExists())
            AddForce(GetPhysicsManager().GetGravity() * (w - 1.0f), kForceModeForce);
        SetVelocity(RotateVector(rotation, local));
        MoveRotation(record.targetRotation);
    }
    record.handled = true;
}
