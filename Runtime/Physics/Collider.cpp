/*
 * Ties a collider to one kit shape and keeps that shape on the right actor. CreateShapeOnActor
 * attaches it to the nearest active Rigidbody's actor, or to a static actor of its own whose null
 * userData marks that there is no body; Cleanup reads the same mark to choose what to release.
 * Transform changes arrive through ApplyTransformChange and go on to the virtual TransformChanged,
 * from which subclasses call FollowTransformChange to rescale and pose the shape. The shape's
 * filter words carry the layer, the event bits and the collider's address.
 */
#include "Runtime/Physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "Platform/PhysicsKit/Geometry.h"
#include "Platform/PhysicsKit/GeometryQuery.h"
#include "Platform/PhysicsKit/Material.h"
#include "Platform/PhysicsKit/Physics.h"
#include "Platform/PhysicsKit/RigidActor.h"
#include "Platform/PhysicsKit/Scene.h"
#include "Platform/PhysicsKit/Shape.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/QuaternionMatrix.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/ObjectFieldFlags.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsEventMask.h"
#include "Runtime/Physics/PhysicsFilterShader.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsTransformQueue.h"
#include "Runtime/Physics/PhysicsWorld.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Objects/Services/SceneQueries.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_ABSTRACT_OBJECT_CLASS(Collider)

namespace
{
constexpr uint32_t kNewShapeFlags = PhysicsKit::kShapeSimulation | PhysicsKit::kShapeSceneQuery | PhysicsKit::kShapeVisualization;

// Only the upper three rows are tested, as the last row of a translate-rotate matrix is constant.
bool IsFiniteMatrix(const Matrix4x4f& m)
{
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 3; ++row)
            if (!std::isfinite(m.Get(row, column)))
                return false;
    return true;
}

// A kit pose is a position and a rotation, so scale has to be in the geometry before this is used.
PhysicsKit::Transform MatrixToPose(const Matrix4x4f& m)
{
    Quaternionf rotation;
    MatrixToQuaternion(m, rotation);
    return ToKit(m.GetPosition(), rotation);
}

// Shapes of a non-kinematic dynamic actor that the kit cannot simulate as moving geometry.
bool IsUnsimulatedGeometry(PhysicsKit::GeometryType type)
{
    return type == PhysicsKit::kGeometryTriangleMesh || type == PhysicsKit::kGeometryHeightField;
}

// The shape must already be on its actor, because for a non-trigger the actor decides about
// simulation. A triangle mesh loses the simulation flag on a moving body and gets it on a static
// or kinematic one, so the result holds only for the actor's present state.
uint32_t ShapeFlagsFor(uint32_t flags, bool trigger, const PhysicsKit::Shape& shape)
{
    if (trigger)
        return (flags & ~0x7u) | PhysicsKit::kShapeTrigger | PhysicsKit::kShapeSceneQuery;
    const PhysicsKit::RigidActor& actor = *shape.getActor();
    const bool dynamic = actor.isDynamic() && !actor.IsKinematic();
    if (dynamic && IsUnsimulatedGeometry(shape.getGeometryType()))
        flags &= ~static_cast<uint32_t>(PhysicsKit::kShapeSimulation);
    else
        flags |= PhysicsKit::kShapeSimulation;
    return (flags | PhysicsKit::kShapeSceneQuery) & ~static_cast<uint32_t>(PhysicsKit::kShapeTrigger);
}

// Splits the address over two 32-bit filter words: 0x123456780 gives 0x23456780 for half 0 and 0x1
// for half 1.
uint32_t ColliderWord(const Collider& collider, int half)
{
    const auto address = reinterpret_cast<uint64_t>(&collider);
    return static_cast<uint32_t>(half == 0 ? address : address >> 32);
}

// A missing component or game object counts as listening to nothing, so the result can be combined
// with another mask by OR.
uint32_t MaskOf(const Component* component)
{
    return component != nullptr && component->GetGameObjectPtr() != nullptr ? component->GetGameObject().GetEventMask() : 0;
}

// The ignore lists are searched by bisection with this order, so whatever inserts into them must
// keep them sorted by address.
bool ColliderAddressLess(const Collider* a, const Collider* b) { return a < b; }

bool IsIgnoredPair(uintptr_t first, uintptr_t second)
{
    const auto* collider = reinterpret_cast<const Collider*>(first);
    const auto* other = reinterpret_cast<const Collider*>(second);
    // Only the first collider's list is searched, so an ignored pair must stand in both lists for
    // the answer not to depend on the order of the two. Both values must be addresses of live
    // colliders.
    const dynamic_array<Collider*>& ignored = collider->GetIgnoredColliders();
    return std::binary_search(ignored.begin(), ignored.end(), const_cast<Collider*>(other), &ColliderAddressLess);
}
}

PhysicsKit::Material* ResolvePhysicsMaterial(InstanceID /*material*/)
{
    // No physics-material asset class exists, so every shape takes the SDK's first material.
    PhysicsKit::Physics* sdk = GetPhysicsSDK();
    return sdk != nullptr ? sdk->getMaterial(0) : nullptr;
}

// Without a physics manager the contact offset is 0, which SetupShape takes as leaving the shape's
// own offset in place.
Collider::Collider(MemoryLabel label)
    : Component(label)
    , TransformWatcher(PhysicsTransformQueue())
    , m_IgnoredColliders(kMemPhysics)
    , m_ContactOffset(PhysicsManagerExists() ? GetPhysicsManager().GetDefaultContactOffset() : 0.0f)
{
}

Collider::~Collider() = default;

void Collider::InitializeClass()
{
    // Set before the table check, so ignored pairs are answered even when there is no dispatch
    // table.
    SetIgnoredColliderPairQuery(&IsIgnoredPair);
    MessageDispatchTable* table = GetMessageDispatchTable();
    if (table == nullptr)
        return;
    table->RegisterHandler(kClassID, kOnLayersChanged, [](Object* receiver, int, MessageData*) {
        static_cast<Collider*>(receiver)->LayersChanged();
    }, 0);
    table->RegisterHandler(kClassID, kForceRecreateCollider, [](Object* receiver, int, MessageData*) {
        auto* collider = static_cast<Collider*>(receiver);
        // No Cleanup is needed here: the box and capsule versions of Create release an existing
        // shape themselves.
        if (collider->IsActiveInHierarchy() && collider->m_Enabled)
            collider->Create(nullptr);
    }, 0);
}

QUORL_IMPLEMENT_TRANSFER(Collider)

Transform& Collider::GetTransform() const
{
    // Neither the game object nor its Transform is checked, so callers must know that both exist;
    // OnPostLoad looks the Transform up itself for that reason.
    return *static_cast<Transform*>(GetGameObject().FindTransformComponent());
}

Rigidbody* Collider::GetAttachedRigidbody() const
{
    // Tells which body the shape is on now, which after a change of parent can differ from the one
    // FindAttachedRigidbody finds.
    return m_Shape != nullptr ? static_cast<Rigidbody*>(m_Shape->getActor()->userData) : nullptr;
}

Rigidbody* Collider::FindAttachedRigidbody(const Rigidbody* ignore) const
{
    auto usable = [ignore](Component* component) -> Rigidbody* {
        auto* body = static_cast<Rigidbody*>(component);
        // An inactive body, or the one to ignore, is passed over as if absent, and the search goes
        // on upwards.
        return body != nullptr && body != ignore && body->IsActiveInHierarchy() ? body : nullptr;
    };
    if (Rigidbody* own = usable(GetGameObject().FindComponentByExactClassID(Rigidbody::kClassID)))
        return own;
    // Walks from the nearest parent to the root, so the closest usable body wins.
    for (Transform* parent = GetTransform().GetParent(); parent != nullptr; parent = parent->GetParent())
    {
        if (Rigidbody* body = usable(parent->GetGameObject().FindComponentByExactClassID(Rigidbody::kClassID)))
            return body;
    }
    return nullptr;
}

void Collider::ReportCreationFailure()
{
    ErrorStringObject("Could not create actor. Maybe you are using too many colliders or rigidbodies in your scene?", GetInstanceID());
}

void Collider::CreateShapeOnActor(const PhysicsKit::Geometry& geometry, const Rigidbody* ignore)
{
    PhysicsKit::Physics* sdk = GetPhysicsSDK();
    PhysicsKit::Scene* scene = GetPhysicsScene();
    if (sdk == nullptr || scene == nullptr)
        return;
    if (Rigidbody* body = FindAttachedRigidbody(ignore))
    {
        // The body may have no actor yet, so one is requested before it is read.
        body->CreateActor(true);
        PhysicsKit::RigidDynamic* actor = body->GetActor();
        if (actor == nullptr)
        {
            ReportCreationFailure();
            return;
        }
        const int mode = body->GetCollisionDetectionMode();
        // The flag belongs to the whole actor: modes 1 and 2 turn it on, the others off.
        actor->setRigidBodyFlag(PhysicsKit::kRigidBodyEnableCcd, mode == 1 || mode == 2);
        SetupShape(geometry, *actor, mode, !body->GetDetectCollisions());
        Matrix4x4f pose;
        // If the pose is not finite, the error is logged and the shape keeps the default pose it
        // was created with.
        if (ComputeShapePoseInBody(body->GetTransform(), pose))
            m_Shape->setLocalPose(MatrixToPose(pose));
        // Comes after the pose, since the inertia depends on where the shape sits in the body.
        body->UpdateMassAndInertia();
        return;
    }
    PhysicsKit::RigidStatic* actor = sdk->createRigidStatic({});
    if (actor == nullptr)
    {
        ReportCreationFailure();
        return;
    }
    // This null is what GetAttachedRigidbody, Cleanup and the cast filter read as having no body.
    actor->userData = nullptr;
    SetupShape(geometry, *actor, 0, false);
    // Posed before it joins the scene, so it does not enter at the default pose and then jump.
    UpdateStaticActorPose();
    scene->addActor(*actor);
    // SetupShape has already written the report bits; this call also starts the tracking of
    // trigger stays if the object listens for them.
    ApplyEventInterestMask(GetGameObject().GetEventMask());
}

void Collider::SetupShape(const PhysicsKit::Geometry& geometry, PhysicsKit::RigidActor& actor, int collisionMode, bool suppress)
{
    PhysicsKit::Material* material = ResolvePhysicsMaterial(m_Material.GetInstanceID());
    m_Shape = actor.createShape(geometry, *material, {}, kNewShapeFlags);
    m_Shape->userData = this;
    // Computed only now, because ShapeFlagsFor reads the actor through the shape.
    const uint32_t flags = ShapeFlagsFor(m_Shape->getFlags(), m_IsTrigger, *m_Shape);

    const Rigidbody* body = static_cast<Rigidbody*>(actor.userData);
    // An event is reported if either the collider's object or the body's object listens for it.
    const uint32_t mask = MaskOf(this) | MaskOf(body);
    PhysicsKit::FilterData simulation;
    simulation.word0 = (GetGameObject().GetLayer() & kFilterLayerMask) | ReportBitsForMask(mask);
    simulation.word1 = ColliderWord(*this, 0);
    simulation.word3 = ColliderWord(*this, 1);
    simulation.word2 = actor.isDynamic() ? kFilterDynamicShape : kFilterStaticShape;
    if (collisionMode == 1)
        simulation.word2 |= kFilterContinuous;
    else if (collisionMode == 2)
        simulation.word2 |= kFilterContinuousDynamic;
    if (suppress)
        simulation.word2 |= kFilterDetectionOff;
    // Queries need the layer and the address but not the motion and detection bits of word2;
    // CastFilter asks the body itself whether it detects collisions.
    PhysicsKit::FilterData query = simulation;
    query.word2 = 0;
    m_Shape->setSimulationFilterData(simulation);
    m_Shape->setQueryFilterData(query);
    m_Shape->setFlags(flags);
    m_Shape->setRestOffset(0.0f);
    // An offset of 0 leaves the value the shape was created with.
    if (m_ContactOffset > 0.0f)
        m_Shape->setContactOffset(m_ContactOffset);
    SetSuppressContacts(suppress);
    // The change filter depends on the shape and its body, which are known only from here on.
    UpdateTransformFilter();
}

void Collider::SetSuppressContacts(bool suppress)
{
    if (m_Shape == nullptr)
        return;
    PhysicsKit::FilterData data = m_Shape->getSimulationFilterData();
    // Changes this one bit and keeps the motion bits beside it. The query data is not touched.
    data.word2 = suppress ? (data.word2 | kFilterDetectionOff) : (data.word2 & ~static_cast<uint32_t>(kFilterDetectionOff));
    m_Shape->setSimulationFilterData(data);
}

bool Collider::ComputeShapePoseInBody(const Transform& bodyTransform, Matrix4x4f& out) const
{
    // The body's matrix is taken without scale because the shape's geometry already holds the
    // scaled size. For unrotated objects, a body at x = 5 and a shape at x = 7 give a local x of
    // 2.
    out = bodyTransform.GetWorldToLocalMatrixNoScale();
    out *= GetShapeWorldMatrix();
    if (IsFiniteMatrix(out))
        return true;
    ErrorStringObject(EngineString("Infinity or NaN floating point numbers appear when calculating the transform matrix for a Collider. ") +
                          FormatHierarchyPathForMessage(*this),
                      GetInstanceID());
    return false;
}

void Collider::SetShapeLocalPose(PhysicsKit::Shape& shape, PhysicsKit::RigidActor& actor, const Matrix4x4f& matrix)
{
    shape.setLocalPose(MatrixToPose(matrix));
    // Only a simulated body in a scene is woken, so that a sleeping one reacts to its moved shape.
    // The dynamic test also makes the cast below valid.
    if (!actor.isDynamic() || actor.getScene() == nullptr || actor.IsKinematic())
        return;
    static_cast<PhysicsKit::RigidDynamic&>(actor).wakeUp();
}

void Collider::UpdateRigidbodyMass()
{
    if (Rigidbody* body = GetAttachedRigidbody())
        body->UpdateMassAndInertia();
}

// The pose of a collider without a centre of its own; the box and the capsule override it to add
// theirs.
Matrix4x4f Collider::GetShapeWorldMatrix() const
{
    Vector3f position;
    Quaternionf rotation;
    GetTransform().GetWorldPositionAndRotation(position, rotation);
    Matrix4x4f matrix;
    matrix.SetTranslateRotate(position, rotation);
    return matrix;
}

// Moves the whole actor, so it is meant for a collider on its own static actor; on a body it would
// move the body.
void Collider::UpdateStaticActorPose()
{
    if (m_Shape == nullptr)
        return;
    m_Shape->getActor()->setGlobalPose(MatrixToPose(GetShapeWorldMatrix()));
}

void Collider::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    // Set before the two calls at the end: when disabling, CreateIfNeeded reads the new value and
    // leaves the collider without a shape.
    m_Enabled = enabled;
    if (!enabled && PhysicsManagerExists())
        GetPhysicsManager().GetReports().ForgetTriggerPairsOfCollider(*this);
    Cleanup();
    CreateIfNeeded();
}

void Collider::ApplyShapeFlags()
{
    m_Shape->setFlags(ShapeFlagsFor(m_Shape->getFlags(), m_IsTrigger, *m_Shape));
}

void Collider::SetIsTrigger(bool trigger)
{
    // An unchanged value is not skipped, because OnPostLoad uses this setter to bring a live shape
    // up to the loaded field.
    m_IsTrigger = trigger;
    if (m_Shape == nullptr)
        return;
    ApplyShapeFlags();
    UpdateRigidbodyMass();
}

void Collider::SetMaterial(InstanceID material)
{
    // Stored even without a shape, so that a later SetupShape can use it.
    m_Material = PPtr<PhysicMaterial>(material);
    if (m_Shape == nullptr)
        return;
    if (PhysicsKit::Material* resolved = ResolvePhysicsMaterial(material))
        m_Shape->setMaterial(*resolved);
}

void Collider::Cleanup()
{
    if (m_Shape == nullptr)
        return;
    // The actor is read first, since the shape may be gone by the time it is needed.
    PhysicsKit::RigidActor* actor = m_Shape->getActor();
    PhysicsKit::Shape* shape = m_Shape;
    m_Shape = nullptr;
    // Runs after the pointer is cleared, so the filter is built for a collider without a shape.
    UpdateTransformFilter();
    // A body's actor is shared with other colliders, so only this shape is released and the body
    // is woken to notice the loss. A static actor belongs to this collider alone and goes as a
    // whole.
    if (actor->userData != nullptr)
    {
        shape->release();
        if (actor->getScene() != nullptr && !static_cast<PhysicsKit::RigidDynamic*>(actor)->IsKinematic())
            static_cast<PhysicsKit::RigidDynamic*>(actor)->wakeUp();
    }
    else
        actor->release();
}

void Collider::Recreate()
{
    // A collider without a shape stays without one, so calling this on an inactive or disabled
    // collider creates nothing.
    if (m_Shape == nullptr)
        return;
    Cleanup();
    Create(nullptr);
}

void Collider::CreateIfNeeded()
{
    if (m_Shape == nullptr && IsActiveInHierarchy() && m_Enabled)
        Create(nullptr);
}

// A collider destroyed without being deactivated first must not leave its shape behind.
void Collider::CleanupBeforeDelete()
{
    Forget();
    // The reports must not keep pairs that name a collider about to be deleted.
    if (PhysicsManagerExists())
        GetPhysicsManager().GetReports().ForgetTriggerPairsOfCollider(*this);
    Cleanup();
    Super::CleanupBeforeDelete();
}

void Collider::Deactivate(int mode)
{
    if (PhysicsManagerExists())
        GetPhysicsManager().GetReports().ForgetTriggerPairsOfCollider(*this);
    Cleanup();
    // Each ignored pair is held on both sides, so this collider is taken out of every partner's
    // list before its own is cleared. The search by bisection relies on the lists' address order.
    for (Collider* other : m_IgnoredColliders)
    {
        dynamic_array<Collider*>& list = other->m_IgnoredColliders;
        auto found = std::lower_bound(list.begin(), list.end(), this, &ColliderAddressLess);
        if (found != list.end() && *found == this)
            list.erase(found);
    }
    m_IgnoredColliders.clear();
    Super::Deactivate(mode);
}

void Collider::OnPostLoad(int mode)
{
    Super::OnPostLoad(mode);
    // A game object being put together may not have its Transform yet: the collider watches it
    // from the load that finds one.
    if (Transform* transform = GetGameObjectPtr() != nullptr ? static_cast<Transform*>(GetGameObject().FindTransformComponent()) : nullptr)
    {
        Watch(*transform);
        UpdateTransformFilter();
    }
    if (GetGameObjectPtr() == nullptr || !IsActiveInHierarchy() || !m_Enabled)
    {
        // A collider loaded as disabled or inactive may still have a shape from before, which must
        // go.
        Cleanup();
        return;
    }
    if (m_Shape != nullptr)
    {
        // A live shape missed the fields that loading wrote, so they are applied again through the
        // setters.
        SetMaterial(m_Material.GetInstanceID());
        SetIsTrigger(m_IsTrigger);
    }
    CreateIfNeeded();
    // Also covers a shape that already existed; on a static actor it does nothing.
    UpdateRigidbodyMass();
}

void Collider::LayersChanged()
{
    if (m_Shape == nullptr)
        return;
    PhysicsKit::FilterData simulation = m_Shape->getSimulationFilterData();
    PhysicsKit::FilterData query = m_Shape->getQueryFilterData();
    // Only the layer bits are exchanged, and the event report bits stay. Both filter words get the
    // same word0, but their word2 differs, which is why each is read and written separately.
    const uint32_t word0 = (simulation.word0 & ~kFilterLayerMask) | (GetGameObject().GetLayer() & kFilterLayerMask);
    for (PhysicsKit::FilterData* data : {&simulation, &query})
    {
        data->word0 = word0;
        data->word1 = ColliderWord(*this, 0);
        data->word3 = ColliderWord(*this, 1);
    }
    m_Shape->setSimulationFilterData(simulation);
    m_Shape->setQueryFilterData(query);
}

void Collider::OnEventMaskChanged(uint32_t combinedMask)
{
    ApplyEventInterestMask(combinedMask);
}

void Collider::ApplyEventInterestMask(uint32_t combinedMask)
{
    // On a dynamic actor the bits also depend on the body's mask, which SetupShape has combined,
    // so they are left alone here.
    if (m_Shape == nullptr || m_Shape->getActor()->isDynamic())
        return;
    if ((combinedMask & kTriggerStayEventBit) && PhysicsManagerExists())
        GetPhysicsManager().GetReports().TrackTriggerStayForCollider(*this);
    PhysicsKit::FilterData simulation = m_Shape->getSimulationFilterData();
    // Everything outside the layer bits is replaced, so events no longer listened for stop being
    // reported.
    simulation.word0 = (simulation.word0 & kFilterLayerMask) | ReportBitsForMask(combinedMask);
    m_Shape->setSimulationFilterData(simulation);
}

// Changes are applied as soon as they are announced, so the manager's switch holds for the
// writes made while it is off.
void Collider::ApplyTransformChange(uint32_t bits)
{
    if (GetWatched() == nullptr || (PhysicsManagerExists() && !GetPhysicsManager().GetCollidersReceiveTransformChanged()))
        return;
    TransformChanged(static_cast<int>(bits));
}

// Has to run again whenever the shape comes, goes or changes actor, because the set of changes
// acted on depends on it.
void Collider::UpdateTransformFilter()
{
    SetChangeFilter({ChangesActedOn(), kTransformWrittenByPhysicsStep | kTransformInterpolatedByPhysics, TransformChangeFilter::kAnyChange});
}

// On its body's own object a shape keeps its pose in the body while the object only moves or
// turns, so only a new parent or scale is acted on there.
uint32_t Collider::ChangesActedOn() const
{
    // Without a shape there is nothing to pose, unless a subclass says it follows the Transform
    // anyway.
    if (m_Shape == nullptr)
        return FollowsTransformWithoutShape() ? TransformChangeFilter::kAnyChange : 0u;
    const Rigidbody* body = GetAttachedRigidbody();
    if (body != nullptr && body->GetGameObjectPtr() == GetGameObjectPtr())
        return kTransformParentChanged | kTransformScaleChanged;
    // On a static actor, or on a child of the body's object, any move can change the shape's pose.
    return TransformChangeFilter::kAnyChange;
}

void Collider::TransformChanged(int flags)
{
    if ((static_cast<uint32_t>(flags) & kTransformParentChanged) == 0 || m_Shape == nullptr)
        return;
    // A new parent under the same body keeps the shape; only a different body, or gaining or
    // losing one, means building it on another actor.
    if (GetAttachedRigidbody() != FindAttachedRigidbody(nullptr))
        Recreate();
}

void Collider::FollowTransformChange(int flags)
{
    if (m_Shape == nullptr)
        return;
    const auto bits = static_cast<uint32_t>(flags);
    // The geometry changes first, so that the mass computed at the end already sees the new size.
    if (bits & kTransformScaleChanged)
        ScaleChanged();
    Rigidbody* body = GetAttachedRigidbody();
    if (body == nullptr)
    {
        // Without a body the pose goes to the actor itself, and there is no mass to update.
        UpdateStaticActorPose();
        return;
    }
    // On the body's own object the shape keeps its pose in the body while the object only moves
    // or turns; posing it again would rebuild the body and its broadphase entry for nothing.
    const bool onBodyObject = body->GetGameObjectPtr() == GetGameObjectPtr();
    if (onBodyObject && (bits & (kTransformChangedByCollider | kTransformScaleChanged)) == 0)
        return;
    Matrix4x4f pose;
    if (ComputeShapePoseInBody(body->GetTransform(), pose))
        SetShapeLocalPose(*m_Shape, *m_Shape->getActor(), pose);
    if ((bits & (kTransformChangedByCollider | kTransformScaleChanged)) != 0 || !onBodyObject)
        UpdateRigidbodyMass();
}

void Collider::GetBounds(Vector3f& centre, Vector3f& extents) const
{
    // Brings pending Transform changes to the shapes first, so the poses read below are current.
    SyncPhysicsTransforms();
    if (m_Shape == nullptr)
    {
        // Without a shape the bounds shrink to a point at the Transform's position.
        centre = GetTransform().GetWorldPosition();
        extents = Vector3f();
        return;
    }
    // The local pose is relative to the actor, so the product is the shape's world pose: an
    // unrotated actor at x = 5 with a shape at local x = 2 gives 7.
    const PhysicsKit::Transform pose = m_Shape->getActor()->getGlobalPose() * m_Shape->getLocalPose();
    const PhysicsKit::Bounds3 bounds = PhysicsKit::GeometryQuery::WorldBounds(m_Shape->getGeometry(), pose);
    const Vector3f minimum = FromKit(bounds.minimum);
    const Vector3f maximum = FromKit(bounds.maximum);
    // Corners at 1 and 3 on an axis give a centre of 2 and an extent of 1.
    centre = (minimum + maximum) * 0.5f;
    extents = (maximum - minimum) * 0.5f;
}
