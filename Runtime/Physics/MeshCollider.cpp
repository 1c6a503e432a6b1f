/*
 * Builds and maintains the kit shape of a collider whose surface comes from a mesh. Create gets a
 * kit mesh from GetPhysicsMesh, either from the mesh's collision cache or cooked privately with
 * the scale baked in, and the base class puts it on an actor. m_SharedMesh records which kind was
 * obtained last and so decides whether this collider releases it. The old kit mesh must therefore
 * be released, or its flag saved, before GetPhysicsMesh runs again. m_MeshChanged lets
 * SetSharedMesh rebuild for an unchanged mesh id.
 */
#include "Runtime/Physics/MeshCollider.h"

#include <cmath>

#include "Platform/PhysicsKit/Geometry.h"
#include "Platform/PhysicsKit/Meshes.h"
#include "Platform/PhysicsKit/Shape.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Matrix3x3f.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshFilter.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/ObjectFieldFlags.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(MeshCollider)

namespace
{
// A bit within the Transform's scale kind, tested with a mask rather than compared.
constexpr int32_t kNonUniformScale = 2;
constexpr float kSkewTolerance = 0.01f;

// A scale the kit's mesh scale cannot express: skew, or a mirrored axis.
bool ScaleNeedsBaking(int32_t scaleKind, const Matrix3x3f& scale)
{
    // Without the non-uniform bit the matrix isn't examined at all, whatever its signs.
    if ((scaleKind & kNonUniformScale) == 0)
        return false;
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            const float value = scale.Get(row, column);
            // Diagonal entries are checked for sign, the others for size: a diagonal of (2, 1, 3)
            // with zeros elsewhere needs no baking, while a diagonal entry of -1 or an
            // off-diagonal entry of 0.02 does.
            if (row == column ? value < 0.0f : std::fabs(value) > kSkewTolerance)
                return true;
        }
    }
    return false;
}

Matrix4x4f ToMatrix4x4(const Matrix3x3f& m)
{
    Matrix4x4f out = Matrix4x4f::Identity();
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
            out.Get(row, column) = m.Get(row, column);
    }
    return out;
}

bool HasPrimitives(const Mesh& mesh)
{
    for (int i = 0; i < mesh.GetSubMeshCount(); ++i)
    {
        if (mesh.GetSubMesh(i).indexCount > 0)
            return true;
    }
    return false;
}
}

// The two refusals are queued by Create when a concave shape can't be built; kConcaveTriggerError
// is logged at once by the setters, which then leave the collider as it was.
const char* const MeshCollider::kTriggerRefusal =
    "Non-convex MeshCollider cannot be used as a trigger in Quorl 5.\nIf you want to use this mesh as a trigger you have to make the MeshCollider convex.";
const char* const MeshCollider::kNonKinematicRefusal =
    "Non-convex MeshCollider with non-kinematic Rigidbody is no longer supported in Quorl 5.\nIf you want to use a non-convex mesh either make the "
    "Rigidbody kinematic or remove the Rigidbody component.";
const char* const MeshCollider::kConcaveTriggerError = "Triggers on concave MeshColliders are not supported";

MeshCollider::MeshCollider(MemoryLabel label) : Collider(label), m_MeshUser(this) {}

MeshCollider::~MeshCollider()
{
    // The warning record is a member, so its list node must be unlinked before the memory goes
    // away.
    m_NonConvexWarning.Unqueue();
}

void MeshCollider::InitializeClass()
{
    MessageDispatchTable* table = GetMessageDispatchTable();
    if (table == nullptr)
        return;
    // Deletion of the mesh data drops the shape immediately, whereas a modification only sets a
    // flag, and the rebuild waits for the next SetSharedMesh or other call that creates the shape.
    table->RegisterHandler(kClassID, kOnDidModifyMeshDelete, [](Object* receiver, int, MessageData*) {
        static_cast<MeshCollider*>(receiver)->Cleanup();
    }, 0);
    table->RegisterHandler(kClassID, kOnDidModifyMesh, [](Object* receiver, int, MessageData*) {
        static_cast<MeshCollider*>(receiver)->m_MeshChanged = true;
    }, 0);
}

template<class TransferVisitor>
void MeshCollider::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.SetVersion(kTransferVersion);
    if constexpr (!kTransferVisitsReferencesOnly<TransferVisitor>)
    {
        transfer.Transfer(m_Convex, "m_Convex");
        transfer.Align();
    }
    // Outside the condition above because visitors that collect only references must still see the
    // mesh.
    transfer.Transfer(m_Mesh, "m_Mesh");
}

QUORL_IMPLEMENT_TRANSFER(MeshCollider)

void MeshCollider::CleanupBeforeDelete()
{
    m_MeshUser.RemoveFromList();
    m_NonConvexWarning.Unqueue();
    Super::CleanupBeforeDelete();
}

void MeshCollider::OnPostLoad(int mode)
{
    if (GetShape() != nullptr)
    {
        // Loading may have changed m_Convex under an existing shape, so the shape's geometry type
        // tells what it was really built as.
        if (m_Convex != (GetShape()->getGeometryType() == PhysicsKit::kGeometryConvexMesh))
            SetConvex(m_Convex);
        // Asked again because the rebuild in SetConvex can end without a shape, for example when a
        // concave mesh is refused under a non-kinematic body.
        if (GetShape() != nullptr)
            SetSharedMesh(m_Mesh.GetInstanceID());
    }
    Super::OnPostLoad(mode);
}

// A collider without a mesh of its own takes the one its object draws.
void MeshCollider::ResetToDefaults()
{
    const GameObject* gameObject = GetGameObjectPtr();
    const auto* filter = gameObject != nullptr ? static_cast<const MeshFilter*>(gameObject->FindComponentDerivedFrom(MeshFilter::kClassID)) : nullptr;
    if (filter != nullptr && m_Mesh.GetInstanceID() == kInstanceIDNone && filter->GetSharedMeshID() != kInstanceIDNone)
    {
        m_Mesh = PPtr<Mesh>(filter->GetSharedMeshID());
        if (IsActiveInHierarchy())
            Create(nullptr);
    }
    m_Convex = false;
    // Set after Create, which clears it, so that the next SetSharedMesh rebuilds even for the same
    // mesh id.
    m_MeshChanged = true;
}

Mesh* MeshCollider::GetSharedMesh() const
{
    Object* object = PPtrBase::Dereference(m_Mesh.GetInstanceID());
    return object != nullptr && object->IsDerivedFromClass(Mesh::kClassID) ? static_cast<Mesh*>(object) : nullptr;
}

PhysicsKit::KitObject* MeshCollider::GetPhysicsMesh(Vector3f& meshScale)
{
    Mesh* mesh = GetSharedMesh();
    // These early exits leave m_SharedMesh and meshScale untouched, so meshScale has meaning only
    // when the result is not null.
    if (mesh == nullptr || mesh->GetVertexCount() == 0 || !HasPrimitives(*mesh))
        return nullptr;
    const Transform& transform = GetTransform();
    const int32_t scaleKind = transform.GetScaleKind();
    const Matrix3x3f scale = transform.GetWorldScale();
    // A mesh with a bit set in the low byte of its usage flags is cooked privately whatever its
    // scale.
    const bool bake = ScaleNeedsBaking(scaleKind, scale) || (mesh->GetMeshUsageFlags() & 0xFF) != 0;
    IPhysics* physics = GetPhysicsModule();
    if (bake)
    {
        // Baking cooks from the mesh's own data at run time, hence the need for a readable mesh.
        if (!mesh->IsReadable())
        {
            ErrorStringObject("This MeshCollider requires the mesh to be marked as readable in order to be usable with the given transform.",
                              GetInstanceID());
            return nullptr;
        }
        m_SharedMesh = false;
        // The scale already goes into the cooking matrix; passing it on as the shape's scale too
        // would apply it twice.
        meshScale = Vector3f(1.0f, 1.0f, 1.0f);
        return physics != nullptr ? physics->CookAndCreateMesh(*mesh, m_Convex, ToMatrix4x4(scale), static_cast<uint32_t>(scaleKind)) : nullptr;
    }
    m_SharedMesh = true;
    // Here the matrix is treated as a pure diagonal, so one cached kit mesh can serve colliders of
    // different scales.
    meshScale = Vector3f(scale.Get(0, 0), scale.Get(1, 1), scale.Get(2, 2));
    MeshCollisionCache& cache = mesh->GetCollisionCache();
    return m_Convex ? cache.GetConvexMesh(*mesh) : cache.GetTriangleMesh(*mesh);
}

void MeshCollider::ReleasePrivateMesh(PhysicsKit::KitObject* mesh) const
{
    IPhysics* physics = GetPhysicsModule();
    // Cached kit meshes belong to the mesh's collision cache, which other colliders may share, so
    // only a privately cooked one is released.
    if (mesh == nullptr || m_SharedMesh || physics == nullptr)
        return;
    physics->ReleaseKitObject(mesh);
}

void MeshCollider::Create(const Rigidbody* ignore)
{
    // Has to precede GetPhysicsMesh, which overwrites the m_SharedMesh flag that Cleanup needs to
    // judge the old kit mesh.
    if (GetShape() != nullptr)
        Cleanup();
    // Recorded before the attempt, so it names the last mesh tried even when no shape results.
    m_BuiltFromMesh = m_Mesh.GetInstanceID();
    Vector3f scale;
    PhysicsKit::KitObject* kitMesh = GetPhysicsMesh(scale);
    if (kitMesh == nullptr)
        return;
    m_MeshUser.RemoveFromList();
    // GetSharedMesh can't be null here, since GetPhysicsMesh returns a kit mesh only after
    // resolving the same pointer.
    GetSharedMesh()->AddUser(m_MeshUser);
    m_NonConvexWarning.Unqueue();
    const PhysicsKit::Vec3 kitScale{scale.x, scale.y, scale.z};
    if (m_Convex)
        CreateShapeOnActor(PhysicsKit::Geometry::Convex(*static_cast<PhysicsKit::ConvexMesh*>(kitMesh), kitScale), ignore);
    else
    {
        const Rigidbody* body = FindAttachedRigidbody(ignore);
        const char* refusal = nullptr;
        // The body is tested first, so a concave trigger on a non-kinematic body reports the body
        // problem only.
        if (body != nullptr && !body->GetIsKinematic())
            refusal = kNonKinematicRefusal;
        else if (GetIsTrigger())
            refusal = kTriggerRefusal;
        if (refusal != nullptr)
        {
            m_NonConvexWarning.Queue(refusal, GetInstanceID(), false);
            // No shape took the kit mesh, so a private one has to be released here; the collider
            // stays registered as a user of the mesh.
            ReleasePrivateMesh(kitMesh);
        }
        else
            CreateShapeOnActor(PhysicsKit::Geometry::Triangles(*static_cast<PhysicsKit::TriangleMesh*>(kitMesh), kitScale), ignore);
    }
    m_MeshChanged = false;
}

PhysicsKit::KitObject* MeshCollider::GetShapeMesh() const
{
    // Requires a shape; callers test for one first.
    const PhysicsKit::Geometry& geometry = GetShape()->getGeometry();
    if (geometry.type == PhysicsKit::kGeometryConvexMesh)
        return const_cast<PhysicsKit::ConvexMesh*>(geometry.convexMesh);
    if (geometry.type == PhysicsKit::kGeometryTriangleMesh)
        return const_cast<PhysicsKit::TriangleMesh*>(geometry.triangleMesh);
    return nullptr;
}

void MeshCollider::Cleanup()
{
    // Done even without a shape, because a refused Create leaves both the user link and the queued
    // message behind.
    m_MeshUser.RemoveFromList();
    m_NonConvexWarning.Unqueue();
    if (GetShape() != nullptr)
    {
        // The pointer is read while the shape still exists, and the kit mesh is released only
        // after the base class has let go of the shape that uses it.
        PhysicsKit::KitObject* kitMesh = GetShapeMesh();
        Collider::Cleanup();
        ReleasePrivateMesh(kitMesh);
    }
    m_MeshChanged = false;
}

void MeshCollider::ScaleChanged()
{
    if (GetShape() == nullptr)
        return;
    PhysicsKit::KitObject* previous = GetShapeMesh();
    // GetPhysicsMesh may flip the flag, yet the shape still holds the previous kit mesh, whose
    // ownership must be remembered.
    const bool previousShared = m_SharedMesh;
    Vector3f scale;
    PhysicsKit::KitObject* kitMesh = GetPhysicsMesh(scale);
    if (kitMesh == nullptr)
    {
        // Without this, a failed private cook would leave the flag false while the shape keeps a
        // cached mesh, and a later Cleanup would release a mesh the collider doesn't own.
        m_SharedMesh = previousShared;
        WarningStringObject("Setting scale failed, ignoring request. Please check all scaling axes are non-zero.", GetInstanceID());
        return;
    }
    // Works on a copy so that the geometry's type and other settings carry over; the shape itself
    // stays on its actor.
    PhysicsKit::Geometry geometry = GetShape()->getGeometry();
    if (m_Convex)
        geometry.convexMesh = static_cast<PhysicsKit::ConvexMesh*>(kitMesh);
    else
        geometry.triangleMesh = static_cast<PhysicsKit::TriangleMesh*>(kitMesh);
    geometry.meshScale = {scale.x, scale.y, scale.z};
    GetShape()->setGeometry(geometry);
    IPhysics* physics = GetPhysicsModule();
    // Released only once setGeometry has moved the shape to the new mesh, and judged by the saved
    // flag because m_SharedMesh now describes the new one.
    if (!previousShared && previous != kitMesh && physics != nullptr)
        physics->ReleaseKitObject(previous);
}

void MeshCollider::TransformChanged(int flags)
{
    Collider::TransformChanged(flags);
    if (GetShape() == nullptr)
    {
        // An earlier attempt may have failed because of the scale or the body, so a Transform
        // change is a chance to try again. A shape made here is built from the current Transform
        // and needs no further following.
        if (IsActiveInHierarchy() && GetEnabled())
            Create(nullptr);
        return;
    }
    FollowTransformChange(flags);
}

void MeshCollider::SetSharedMesh(InstanceID mesh)
{
    // The same id is skipped unless the mesh was reported modified, in which case it is rebuilt
    // from the new data.
    if (mesh == m_BuiltFromMesh && !m_MeshChanged)
        return;
    m_Mesh = PPtr<Mesh>(mesh);
    // An inactive collider only stores the reference.
    if (IsActiveInHierarchy())
        Create(nullptr);
}

void MeshCollider::SetConvex(bool convex)
{
    // Keeps the rule that a trigger is convex; SetIsTrigger guards the same rule from the other
    // side.
    if (!convex && GetIsTrigger())
    {
        ErrorStringObject(kConcaveTriggerError, GetInstanceID());
        return;
    }
    m_Convex = convex;
    if (IsActiveInHierarchy())
        Create(nullptr);
}

void MeshCollider::SetIsTrigger(bool trigger)
{
    // Turning the trigger off is accepted for either kind of mesh.
    if (trigger && !m_Convex)
    {
        ErrorStringObject(kConcaveTriggerError, GetInstanceID());
        return;
    }
    Collider::SetIsTrigger(trigger);
}
