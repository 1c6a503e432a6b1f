/*
 * Keeps a box shape in step with a stored local size and centre and with the Transform's world
 * scale. Creating and resizing both take their half extents from ComputeBoxHalfExtents, while the
 * centre goes into the pose that the base class reads through GetShapeWorldMatrix. The setters
 * store their value first and touch the shape only when there is one, so a value set early is used
 * at creation. Pending warnings are dropped together with the shape.
 */
#include "Runtime/Physics/BoxCollider.h"

#include <cmath>

#include "Platform/PhysicsKit/Geometry.h"
#include "Runtime/Meshes/Renderer.h"
#include "Runtime/Objects/GameObject.h"
#include "Platform/PhysicsKit/Shape.h"
#include "Runtime/Objects/ObjectFieldFlags.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Transform/TransformFieldTypes.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(BoxCollider)

namespace
{
constexpr TransferMetaFlags kVector3fNodeFlag = 0x200000;
constexpr float kMinimumHalfExtent = 1.1920929e-7f;
}

const char* const BoxCollider::kNegativeScaleWarning =
    "BoxColliders does not support negative scale or size.\nThe effective box size has been forced positive and is likely to "
    "give unexpected collision geometry.\nIf you absolutely need to use negative scaling you can use the convex MeshCollider.";
const char* const BoxCollider::kStaticBatchingWarning =
    "BoxColliders created at Runtime does not work well with Statically Combined meshes.\nStatically Combined meshes cannot be "
    "expected to have the same size as the original Mesh.\nPlease either add the BoxColliders in the Editor or avoid setting the "
    "GameObject to Static.";

BoxCollider::BoxCollider(MemoryLabel label) : Collider(label), m_Size(1.0f, 1.0f, 1.0f) {}

BoxCollider::~BoxCollider()
{
    UnqueueWarnings();
}

void BoxCollider::UnqueueWarnings()
{
    m_NegativeScaleWarning.Unqueue();
    m_StaticBatchingWarning.Unqueue();
}

template<class TransferVisitor>
void BoxCollider::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.SetVersion(kTransferVersion);
    StoredVector3 size{m_Size};
    StoredVector3 center{m_Center};
    // Version 1 data holds half sizes: a stored extent of 0.5 becomes a size of 1.
    if (transfer.IsOldVersion(1))
    {
        // Starts from half the current size, so a value left untouched doubles back to it.
        StoredVector3 extents{m_Size * 0.5f};
        transfer.Transfer(extents, "m_Extents", kTransferSimpleField | kVector3fNodeFlag);
        size.value = extents.value * 2.0f;
    }
    else
        transfer.Transfer(size, "m_Size", kTransferSimpleField | kVector3fNodeFlag);
    transfer.Transfer(center, "m_Center", kVector3fNodeFlag);
    // Only a reading visitor copies the locals back; writing leaves the members alone.
    if constexpr (kTransferReads<TransferVisitor>)
    {
        m_Size = size.value;
        m_Center = center.value;
    }
}

QUORL_IMPLEMENT_TRANSFER(BoxCollider)

void BoxCollider::CleanupBeforeDelete()
{
    UnqueueWarnings();
    Super::CleanupBeforeDelete();
}

void BoxCollider::OnPostLoad(int mode)
{
    // Loading writes the fields directly, so a live shape still has its old geometry until the
    // setters run with those same values. Without a shape, the base hook creates one from the
    // loaded fields if the collider is active and enabled.
    if (GetShape() != nullptr)
    {
        SetSize(m_Size);
        SetCenter(m_Center);
    }
    Super::OnPostLoad(mode);
}

void BoxCollider::ResetToDefaults()
{
    m_Center = Vector3f();
    m_Size = Vector3f(1.0f, 1.0f, 1.0f);
}

// A collider added to a drawn object fits the renderer's box; the size a statically combined mesh
// shows is not the original mesh's, which the warning tells.
void BoxCollider::Reset()
{
    const GameObject* gameObject = GetGameObjectPtr();
    AABB bounds;
    if (gameObject == nullptr || !GetGameObjectRendererLocalBounds(*gameObject, bounds))
    {
        SetSize(Vector3f(1.0f, 1.0f, 1.0f));
        SetCenter(Vector3f());
        return;
    }
    // The box's extent is a half size: 0.5 on an axis gives a size of 1.
    SetSize(bounds.m_Extent * 2.0f);
    SetCenter(bounds.m_Center);
    m_StaticBatchingWarning.Unqueue();
    if (GetShape() != nullptr && IsGameObjectRendererStaticallyBatched(*gameObject))
        m_StaticBatchingWarning.Queue(kStaticBatchingWarning, GetInstanceID(), true);
}

Vector3f BoxCollider::ComputeBoxHalfExtents()
{
    const Vector3f scale = GetTransform().GetWorldScaleLossy();
    Vector3f half;
    bool negative = false;
    for (int axis = 0; axis < 3; ++axis)
    {
        // The sign is tested per axis: size 2 under scale -3 gives -3, stored as 3 and flagged,
        // while a negative size under a negative scale gives a positive product and no flag.
        half[axis] = m_Size[axis] * scale[axis] * 0.5f;
        if (half[axis] < 0.0f)
        {
            half[axis] = -half[axis];
            negative = true;
        }
    }
    // Each computation first takes back the earlier warning, so a scale that has turned positive
    // again leaves none pending.
    m_NegativeScaleWarning.Unqueue();
    if (GetShape() != nullptr && negative)
        m_NegativeScaleWarning.Queue(kNegativeScaleWarning, GetInstanceID(), true);
    // A size or scale of 0 would give a flat box; the floor keeps each half extent above zero.
    for (int axis = 0; axis < 3; ++axis)
        half[axis] = std::max(half[axis], kMinimumHalfExtent);
    return half;
}

void BoxCollider::Create(const Rigidbody* ignore)
{
    // CreateShapeOnActor overwrites the shape pointer, so the old shape has to be released first.
    if (GetShape() != nullptr)
        Cleanup();
    const Vector3f half = ComputeBoxHalfExtents();
    CreateShapeOnActor(PhysicsKit::Geometry::Box(half.x, half.y, half.z), ignore);
}

// Needs an existing shape; SetSize and FollowTransformChange check for one before calling.
void BoxCollider::ScaleChanged()
{
    PhysicsKit::Geometry geometry = GetShape()->getGeometry();
    const Vector3f half = ComputeBoxHalfExtents();
    geometry.halfExtents = {half.x, half.y, half.z};
    GetShape()->setGeometry(geometry);
}

void BoxCollider::Cleanup()
{
    UnqueueWarnings();
    Collider::Cleanup();
}

Matrix4x4f BoxCollider::GetShapeWorldMatrix() const
{
    Matrix4x4f matrix;
    // The matrix has no scale because the half extents already contain it.
    matrix.SetTranslateRotate(GetTransform().TransformPoint(m_Center), GetTransform().GetWorldRotation());
    return matrix;
}

void BoxCollider::TransformChanged(int flags)
{
    // The base goes first because a new parent may move the shape to another body, and the pose
    // must then be computed for that one.
    Collider::TransformChanged(flags);
    FollowTransformChange(flags);
}

// The setters bring an existing shape up to the stored value even when it did not change, so that
// the post-load hook can refresh the shape with them.
void BoxCollider::SetSize(const Vector3f& size)
{
    m_Size = size;
    if (GetShape() == nullptr)
        return;
    ScaleChanged();
    UpdateRigidbodyMass();
}

void BoxCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    // The kTransformChangedByCollider bit gets the shape posed again even on its body's own
    // object, where plain moves are skipped.
    if (GetShape() != nullptr)
        TransformChanged(static_cast<int>(kTransformChangedByCollider | 3u));
}
