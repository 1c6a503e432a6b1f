#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Transform/TransformMath.h"

namespace
{
constexpr uint32_t kPositionAndRotation = kTransformPositionChanged | kTransformRotationChanged;
constexpr uint32_t kScaleAnnouncement = kTransformScaleChanged | kTransformPositionChanged | kTransformRotationChanged;
}

TransformTree& Transform::EnsureTree() const
{
    if (m_Tree == nullptr)
        TransformTreeOps::Rebuild(const_cast<Transform&>(*this));
    return *m_Tree;
}

Vector3f Transform::GetLocalPosition() const
{
    return EnsureTree().locals[m_Index].position;
}

Quaternionf Transform::GetLocalRotation() const
{
    return EnsureTree().locals[m_Index].rotation;
}

Vector3f Transform::GetLocalScale() const
{
    return EnsureTree().locals[m_Index].scale;
}

uint32_t Transform::StorePosition(const Vector3f& position)
{
    TransformLocalRecord& local = EnsureTree().locals[m_Index];
    if (local.position == position)
        return 0;
    local.position = position;
    return kTransformPositionChanged;
}

uint32_t Transform::StoreRotation(const Quaternionf& rotation)
{
    const Quaternionf normalized = TransformMath::NormalizeRotation(rotation);
    TransformLocalRecord& local = EnsureTree().locals[m_Index];
    if (local.rotation == normalized)
        return 0;
    local.rotation = normalized;
    return kTransformRotationChanged;
}

uint32_t Transform::StoreScale(const Vector3f& scale)
{
    TransformLocalRecord& local = EnsureTree().locals[m_Index];
    if (local.scale == scale)
        return 0;
    local.scale = scale;
    m_Tree->ComputeScaleKind(m_Index);
    return kTransformScaleChanged;
}

void Transform::RecordPending(uint32_t bits)
{
    m_Tree->pendingChanges[m_Index] |= static_cast<uint8_t>(bits);
}

void Transform::SetLocalPosition(const Vector3f& position)
{
    RecordPending(StorePosition(position));
}

void Transform::SetLocalRotation(const Quaternionf& rotation)
{
    RecordPending(StoreRotation(rotation));
}

void Transform::SetLocalScale(const Vector3f& scale)
{
    RecordPending(StoreScale(scale));
}

void Transform::AnnounceIfChanged(uint32_t changed, uint32_t bits)
{
    if (changed != 0)
        m_Tree->DispatchChange(m_Index, bits);
}

void Transform::SetLocalPositionAndNotify(const Vector3f& position)
{
    AnnounceIfChanged(StorePosition(position), kTransformPositionChanged);
}

void Transform::SetLocalRotationAndNotify(const Quaternionf& rotation)
{
    AnnounceIfChanged(StoreRotation(rotation), kTransformRotationChanged);
}

void Transform::SetLocalScaleAndNotify(const Vector3f& scale)
{
    AnnounceIfChanged(StoreScale(scale), kScaleAnnouncement);
}

void Transform::SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale)
{
    const uint32_t changed = StorePosition(position) | StoreRotation(rotation) | StoreScale(scale);
    if (changed & kTransformScaleChanged)
        AnnounceIfChanged(changed, kScaleAnnouncement);
    else
        AnnounceIfChanged(changed, kPositionAndRotation);
}

void Transform::SendTransformChanged(uint32_t bits)
{
    EnsureTree().DispatchChange(m_Index, bits);
}

void Transform::SendPendingChanges()
{
    EnsureTree();
    TransformTreeOps::DispatchPending(*this);
}

Vector3f Transform::GetWorldPosition() const
{
    return TransformMath::WorldPosition(EnsureTree(), m_Index);
}

Quaternionf Transform::GetWorldRotation() const
{
    return TransformMath::WorldRotation(EnsureTree(), m_Index);
}

void Transform::GetWorldPositionAndRotation(Vector3f& position, Quaternionf& rotation) const
{
    position = GetWorldPosition();
    rotation = GetWorldRotation();
}

// World values become local ones through the chain that ends at the parent; a root's are its own.
Vector3f Transform::WorldToLocalPosition(const Vector3f& position) const
{
    const int32_t parent = EnsureTree().parents[m_Index];
    return parent < 0 ? position : TransformMath::InverseTransformPoint(*m_Tree, static_cast<uint32_t>(parent), position);
}

Quaternionf Transform::WorldToLocalRotation(const Quaternionf& rotation) const
{
    const int32_t parent = EnsureTree().parents[m_Index];
    return parent < 0 ? rotation : TransformMath::WorldToLocalRotation(*m_Tree, static_cast<uint32_t>(parent), rotation);
}

void Transform::SetWorldPosition(const Vector3f& position)
{
    AnnounceIfChanged(StorePosition(WorldToLocalPosition(position)), kTransformPositionChanged);
}

void Transform::SetWorldRotation(const Quaternionf& rotation)
{
    AnnounceIfChanged(StoreRotation(WorldToLocalRotation(rotation)), kTransformRotationChanged);
}

void Transform::SetWorldPositionAndRotation(const Vector3f& position, const Quaternionf& rotation, uint32_t extraBits)
{
    const uint32_t changed = StorePosition(WorldToLocalPosition(position)) | StoreRotation(WorldToLocalRotation(rotation));
    AnnounceIfChanged(changed, kPositionAndRotation | extraBits);
}

void Transform::SetWorldPositionAndRotationSilently(const Vector3f& position, const Quaternionf& rotation)
{
    StorePosition(WorldToLocalPosition(position));
    StoreRotation(WorldToLocalRotation(rotation));
}

void Transform::RotateAroundWorldAxis(const Vector3f& axis, float angle)
{
    const Quaternionf world = TransformMath::AxisAngleRotation(axis, angle) * GetWorldRotation();
    AnnounceIfChanged(StoreRotation(WorldToLocalRotation(world)), kTransformRotationChanged);
}

Matrix4x4f Transform::GetLocalToWorldMatrix() const
{
    return TransformMath::LocalToWorld(EnsureTree(), m_Index);
}

Matrix4x4f Transform::GetLocalToWorldMatrixNoScale() const
{
    return TransformMath::LocalToWorldNoScale(EnsureTree(), m_Index);
}

Matrix4x4f Transform::GetWorldToLocalMatrix() const
{
    return TransformMath::WorldToLocal(EnsureTree(), m_Index);
}

Matrix4x4f Transform::GetWorldToLocalMatrixNoScale() const
{
    return TransformMath::WorldToLocalNoScale(EnsureTree(), m_Index);
}

Matrix3x3f Transform::GetWorldScale() const
{
    return TransformMath::WorldScale(EnsureTree(), m_Index);
}

Vector3f Transform::GetWorldScaleLossy() const
{
    return TransformMath::WorldScaleLossy(EnsureTree(), m_Index);
}

int32_t Transform::GetScaleKind() const
{
    return EnsureTree().GetCombinedScaleKind(m_Index);
}

Vector3f Transform::TransformPoint(const Vector3f& point) const
{
    return TransformMath::TransformPoint(EnsureTree(), m_Index, point);
}

Vector3f Transform::TransformDirection(const Vector3f& direction) const
{
    return TransformMath::TransformDirection(EnsureTree(), m_Index, direction);
}

Vector3f Transform::InverseTransformPoint(const Vector3f& point) const
{
    return TransformMath::InverseTransformPoint(EnsureTree(), m_Index, point);
}

Vector3f Transform::InverseTransformDirection(const Vector3f& direction) const
{
    return TransformMath::InverseTransformDirection(EnsureTree(), m_Index, direction);
}
