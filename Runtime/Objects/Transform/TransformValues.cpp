/*
 * Reads and writes a transform's values through its entry in the hierarchy store, which is built
 * on first use if the transform has none. Plain local setters only record pending bits, to be sent
 * by a later SendPendingChanges, while the notifying and most world setters hand their result to
 * AnnounceIfChanged. World values are converted into the parent's space before they are stored.
 * World reads and conversions of points and directions are computed by TransformMath from the
 * store and index.
 */
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Transform/TransformMath.h"

namespace
{
constexpr uint32_t kPositionAndRotation = kTransformPositionChanged | kTransformRotationChanged;
// A scale change is announced together with position and rotation, 0x08 | 0x01 | 0x02 = 0x0B,
// although only the scale was stored.
constexpr uint32_t kScaleAnnouncement = kTransformScaleChanged | kTransformPositionChanged | kTransformRotationChanged;

// The store of a transform in use, without a call; only a transform used before it was post-loaded
// goes to EnsureTree.
[[gnu::always_inline]] inline TransformTree& TreeOf(const Transform& transform)
{
    TransformTree* tree = transform.GetTree();
    return tree != nullptr ? *tree : transform.EnsureTree();
}
}

TransformTree& Transform::EnsureTree() const
{
    // Building the store changes only where the values are kept, so const getters may trigger it;
    // hence the cast. It covers the whole hierarchy, so the other transforms in it get their
    // entries at the same time.
    if (m_Tree == nullptr)
        TransformTreeOps::Rebuild(const_cast<Transform&>(*this));
    return *m_Tree;
}

Vector3f Transform::GetLocalPosition() const
{
    return TreeOf(*this).locals[m_Index].position;
}

Quaternionf Transform::GetLocalRotation() const
{
    return TreeOf(*this).locals[m_Index].rotation;
}

Vector3f Transform::GetLocalScale() const
{
    return TreeOf(*this).locals[m_Index].scale;
}

// The stores, the conversions from world values and the announcement sit on every write a script
// makes, so each is compiled into the write itself, all on the store the write looked up once.
[[gnu::always_inline]] inline uint32_t Transform::StorePosition(TransformTree& tree, const Vector3f& position)
{
    TransformLocalRecord& local = tree.locals[m_Index];
    // An equal value yields 0, which tells the callers that nothing has to be recorded or
    // announced.
    if (local.position == position)
        return 0;
    local.position = position;
    return kTransformPositionChanged;
}

[[gnu::always_inline]] inline uint32_t Transform::StoreScale(TransformTree& tree, const Vector3f& scale)
{
    TransformLocalRecord& local = tree.locals[m_Index];
    if (local.scale == scale)
        return 0;
    local.scale = scale;
    // The cached scale kind has to follow each stored scale, or GetScaleKind would combine an
    // outdated value along the chain.
    tree.ComputeScaleKind(m_Index);
    return kTransformScaleChanged;
}

void Transform::RecordPending(uint32_t bits)
{
    // Uses the link directly, so the store must exist already; the setters ensure this because
    // their argument goes through TreeOf first. Pending bits take one byte per entry, so bits must
    // be below 0x100. A value of 0 leaves everything as it was.
    m_Tree->RecordPendingChanges(m_Index, bits);
}

void Transform::SetLocalPosition(const Vector3f& position)
{
    RecordPending(StorePosition(TreeOf(*this), position));
}

void Transform::SetLocalRotation(const Quaternionf& rotation)
{
    RecordPending(StoreRotation(TreeOf(*this), rotation));
}

void Transform::SetLocalScale(const Vector3f& scale)
{
    RecordPending(StoreScale(TreeOf(*this), scale));
}

void Transform::SetLocalPositionAndNotify(const Vector3f& position)
{
    // The first argument says what really changed, the second which bits the announcement carries.
    AnnounceIfChanged(StorePosition(TreeOf(*this), position), kTransformPositionChanged);
}

void Transform::SetLocalRotationAndNotify(const Quaternionf& rotation)
{
    AnnounceIfChanged(StoreRotation(TreeOf(*this), rotation), kTransformRotationChanged);
}

void Transform::SetLocalScaleAndNotify(const Vector3f& scale)
{
    AnnounceIfChanged(StoreScale(TreeOf(*this), scale), kScaleAnnouncement);
}

void Transform::SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale)
{
    TransformTree& tree = TreeOf(*this);
    // The bitwise or does not short-circuit, so all three values are stored even when the first
    // already reports a change.
    const uint32_t changed = StorePosition(tree, position) | StoreRotation(tree, rotation) | StoreScale(tree, scale);
    // The announcement is wider than the change: a new position alone is sent as position and
    // rotation, and a new scale adds its own bit to both.
    if (changed & kTransformScaleChanged)
        AnnounceIfChanged(changed, kScaleAnnouncement);
    else
        AnnounceIfChanged(changed, kPositionAndRotation);
}

void Transform::SendTransformChanged(uint32_t bits)
{
    // Dispatches the given bits at once without comparing any values, so callers can announce
    // changes that were not made through these setters.
    TreeOf(*this).DispatchChange(m_Index, bits);
}

void Transform::SendPendingChanges()
{
    // The pending bits live in the store, so there has to be one before they are dispatched.
    EnsureTree();
    TransformTreeOps::DispatchPending(*this);
}

Vector3f Transform::GetWorldPositionThroughChain() const
{
    const TransformTree& tree = TreeOf(*this);
    // A root has no parent to go through, so its local position is already its world position.
    return tree.parents[m_Index] < 0 ? tree.locals[m_Index].position : TransformMath::WorldPosition(tree, m_Index);
}

Quaternionf Transform::GetWorldRotationThroughChain() const
{
    const TransformTree& tree = TreeOf(*this);
    return tree.parents[m_Index] < 0 ? tree.locals[m_Index].rotation : TransformMath::WorldRotation(tree, m_Index);
}

void Transform::GetWorldPositionAndRotation(Vector3f& position, Quaternionf& rotation) const
{
    position = GetWorldPosition();
    rotation = GetWorldRotation();
}

// World values become local ones through the chain that ends at the parent; a root's are its own.
[[gnu::always_inline]] inline Vector3f Transform::WorldToLocalPosition(const TransformTree& tree, const Vector3f& position) const
{
    // The conversion starts at the parent, not at this entry, because a local position is
    // expressed in the parent's space and must not depend on the transform's own values.
    const int32_t parent = tree.parents[m_Index];
    return parent < 0 ? position : TransformMath::InverseTransformPoint(tree, static_cast<uint32_t>(parent), position);
}

[[gnu::always_inline]] inline Quaternionf Transform::WorldToLocalRotation(const TransformTree& tree, const Quaternionf& rotation) const
{
    const int32_t parent = tree.parents[m_Index];
    return parent < 0 ? rotation : TransformMath::WorldToLocalRotation(tree, static_cast<uint32_t>(parent), rotation);
}

void Transform::SetWorldPosition(const Vector3f& position)
{
    TransformTree& tree = TreeOf(*this);
    AnnounceIfChanged(StorePosition(tree, WorldToLocalPosition(tree, position)), kTransformPositionChanged);
}

[[gnu::noinline]] void Transform::SetWorldRotationThroughChain(Quaternionf rotation)
{
    TransformTree& tree = TreeOf(*this);
    AnnounceIfChanged(StoreRotation(tree, WorldToLocalRotation(tree, rotation)), kTransformRotationChanged);
}

void Transform::SetWorldPositionAndRotation(const Vector3f& position, const Quaternionf& rotation, uint32_t extraBits)
{
    TransformTree& tree = TreeOf(*this);
    // Both conversions depend only on the parent's chain, so storing one value cannot disturb the
    // conversion of the other.
    const uint32_t changed =
        StorePosition(tree, WorldToLocalPosition(tree, position)) | StoreRotation(tree, WorldToLocalRotation(tree, rotation));
    // The extra bits join the announcement but not the change mask, so they do not turn an
    // unchanged pose into a change.
    AnnounceIfChanged(changed, kPositionAndRotation | extraBits);
}

void Transform::SetWorldPositionAndRotationSilently(const Vector3f& position, const Quaternionf& rotation)
{
    TransformTree& tree = TreeOf(*this);
    // The results are dropped on purpose: nothing is announced and no pending bits are recorded,
    // so a later SendPendingChanges will not report this write either. Callers have to tell
    // listeners themselves where it matters.
    StorePosition(tree, WorldToLocalPosition(tree, position));
    StoreRotation(tree, WorldToLocalRotation(tree, rotation));
}

void Transform::RotateAroundWorldAxis(const Vector3f& axis, float angle)
{
    // The new turn stands on the left of the product and so applies after the current world
    // rotation, which makes the axis a world axis. The result is then converted back to a local
    // rotation.
    const Quaternionf world = TransformMath::AxisAngleRotation(axis, angle) * GetWorldRotation();
    TransformTree& tree = TreeOf(*this);
    AnnounceIfChanged(StoreRotation(tree, WorldToLocalRotation(tree, world)), kTransformRotationChanged);
}

Matrix4x4f Transform::GetLocalToWorldMatrix() const
{
    return TransformMath::LocalToWorld(TreeOf(*this), m_Index);
}

Matrix4x4f Transform::GetLocalToWorldMatrixNoScale() const
{
    return TransformMath::LocalToWorldNoScale(TreeOf(*this), m_Index);
}

Matrix4x4f Transform::GetWorldToLocalMatrix() const
{
    return TransformMath::WorldToLocal(TreeOf(*this), m_Index);
}

Matrix4x4f Transform::GetWorldToLocalMatrixNoScale() const
{
    return TransformMath::WorldToLocalNoScale(TreeOf(*this), m_Index);
}

Matrix3x3f Transform::GetWorldScale() const
{
    // Answers a matrix because non-uniform scale combined with rotation along the chain can
    // produce shear, which three factors cannot express.
    return TransformMath::WorldScale(TreeOf(*this), m_Index);
}

Vector3f Transform::GetWorldScaleLossy() const
{
    return TransformMath::WorldScaleLossy(TreeOf(*this), m_Index);
}

int32_t Transform::GetScaleKind() const
{
    // Walks from this entry to the root on each call, so the cost grows with the depth of the
    // hierarchy.
    return TreeOf(*this).GetCombinedScaleKind(m_Index);
}

Vector3f Transform::TransformPoint(const Vector3f& point) const
{
    return TransformMath::TransformPoint(TreeOf(*this), m_Index, point);
}

Vector3f Transform::TransformDirection(const Vector3f& direction) const
{
    return TransformMath::TransformDirection(TreeOf(*this), m_Index, direction);
}

Vector3f Transform::InverseTransformPoint(const Vector3f& point) const
{
    // Starts at this entry, so the point ends up in the transform's own space;
    // WorldToLocalPosition starts at the parent and ends in the parent's space.
    return TransformMath::InverseTransformPoint(TreeOf(*this), m_Index, point);
}

Vector3f Transform::InverseTransformDirection(const Vector3f& direction) const
{
    return TransformMath::InverseTransformDirection(TreeOf(*this), m_Index, direction);
}
