#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Matrix3x3f.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/Transform/SceneRoots.h"
#include "Runtime/Objects/Transform/TransformFieldTypes.h"
#include "Runtime/Objects/Transform/TransformMath.h"
#include "Runtime/Objects/Transform/TransformTree.h"
#include "Runtime/Objects/Transform/TransformWatcher.h"

struct ComponentMessage;
class Transform;

// The transform registered under the id, or null.
Transform* ResolveTransform(InstanceID id);

// Places a game object: its local position, rotation and scale under its parent, and its node in
// the hierarchy. The live local values sit in the hierarchy's store; the transform keeps its own
// copy only as serialized fields. Main thread only.
class Transform : public Quorl::Component
{
    QUORL_DECLARE_OBJECT_CLASS(Transform, Quorl::Component, 4)
    QUORL_DECLARE_TRANSFER()

    static constexpr uint32_t kNoIndex = 0xFFFFFFFFu;
    // Path lookups nested deeper than this give up.
    static constexpr int kMaxPathNesting = 2000;

    explicit Transform(MemoryLabel label);
    ~Transform() override;

    // Installs the transform's side of the game objects' hierarchy access.
    static void StaticInitialize();
    static void StaticCleanup();

    void CleanupBeforeDelete() override;
    void OnPostLoad(int mode) override;
    void CheckConsistency() override;
    void ResetToDefaults() override;
    uint32_t GetEventMask() const override;
    void OnEventMaskChanged(uint32_t combinedMask) override;

    // The store entry.
    TransformTree* GetTree() const { return m_Tree; }
    uint32_t GetTreeIndex() const { return m_Index; }
    // A transform in no store has no tree and the index kNoIndex.
    void SetTreeLink(TransformTree* tree, uint32_t index) { m_Tree = tree; m_Index = index; }
    bool HasTree() const { return m_Tree != nullptr; }
    // Whether the transform is the root of the store it is in: entry 0, as an entry's parent comes
    // before it in the store's pre-order (a transform in no store has kNoIndex).
    bool IsStoreRoot() const { return m_Index == 0; }

    // The watchers that follow this transform's changes through their change queues.
    bool HasWatchers() const { return m_FirstWatcher != nullptr; }
    // Queues every watcher that hears a change with these bits.
    void QueueWatchers(uint32_t bits);

    // Local values. The plain setters only record pending bits; the notifying ones announce.
    Vector3f GetLocalPosition() const;
    Quaternionf GetLocalRotation() const;
    Vector3f GetLocalScale() const;
    void SetLocalPosition(const Vector3f& position);
    void SetLocalRotation(const Quaternionf& rotation);
    void SetLocalScale(const Vector3f& scale);
    void SetLocalPositionAndNotify(const Vector3f& position);
    void SetLocalRotationAndNotify(const Quaternionf& rotation);
    void SetLocalScaleAndNotify(const Vector3f& scale);
    void SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale);
    void SendTransformChanged(uint32_t bits);
    void SendPendingChanges();

    // World values.
    Vector3f GetWorldPosition() const;
    Quaternionf GetWorldRotation() const;
    void GetWorldPositionAndRotation(Vector3f& position, Quaternionf& rotation) const;
    void SetWorldPosition(const Vector3f& position);
    void SetWorldRotation(const Quaternionf& rotation);
    // extraBits are announced with the change (kTransformWrittenByPhysicsStep, ...).
    void SetWorldPositionAndRotation(const Vector3f& position, const Quaternionf& rotation, uint32_t extraBits = 0);
    void SetWorldPositionAndRotationSilently(const Vector3f& position, const Quaternionf& rotation);
    void RotateAroundWorldAxis(const Vector3f& axis, float angle);
    Matrix4x4f GetLocalToWorldMatrix() const;
    Matrix4x4f GetLocalToWorldMatrixNoScale() const;
    Matrix4x4f GetWorldToLocalMatrix() const;
    Matrix4x4f GetWorldToLocalMatrixNoScale() const;
    Matrix3x3f GetWorldScale() const;
    Vector3f GetWorldScaleLossy() const;
    int32_t GetScaleKind() const;
    Vector3f TransformPoint(const Vector3f& point) const;
    Vector3f TransformDirection(const Vector3f& direction) const;
    Vector3f InverseTransformPoint(const Vector3f& point) const;
    Vector3f InverseTransformDirection(const Vector3f& direction) const;

    // Hierarchy.
    Transform* GetParent() const { return m_Father; }
    Transform* GetRoot();
    int GetChildCount() const { return static_cast<int>(m_Children.size()); }
    Transform& GetChild(int index) const { return *m_Children[index]; }
    int FindChildIndex(const Transform* child) const;
    int GetDepth() const;
    bool IsChildOf(const Transform& other) const;
    int CountHierarchy() const;
    SceneRoots* GetScene();
    // False when refused: a destroyed or activating object, or a new parent below this transform.
    bool SetParent(Transform* newParent, bool keepWorld = true);
    void RemoveFromParent(bool removeEntries);
    void SendMessageToSubtree(const ComponentMessage& message);

    // Names and paths.
    static EngineString CalculateTransformPath(const Transform& transform, const Transform* stopAt);
    Transform* FindRelativeTransformWithPath(const char* path, bool activeOnly);
    static Transform* FindActiveTransformWithPath(const char* path);

    // Copies the store entry into the serialized fields.
    void SyncSerializedFromStore();
    // The serialized values, which reach the store when it is built.
    const Vector3f& GetSerializedPosition() const { return m_LocalPosition; }
    const Quaternionf& GetSerializedRotation() const { return m_LocalRotation; }
    const Vector3f& GetSerializedScale() const { return m_LocalScale; }
    void SetSerializedValues(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale);

    // The raw hierarchy links, for store maintenance and cloning.
    dynamic_array<Transform*>& GetChildrenInternal() { return m_Children; }
    void SetFatherInternal(Transform* father) { m_Father = father; }
    SceneRootNode& GetSceneRootNode() { return m_SceneRootNode; }

    // The store entry's tree; a transform used before it was post-loaded gets the store of its
    // hierarchy on first use.
    TransformTree& EnsureTree() const;

private:
    // Each stores a value and answers its change bit, or 0 when the value was already there.
    uint32_t StorePosition(TransformTree& tree, const Vector3f& position);
    uint32_t StoreRotation(TransformTree& tree, const Quaternionf& rotation);
    uint32_t StoreScale(TransformTree& tree, const Vector3f& scale);
    void RecordPending(uint32_t bits);
    // The world values of an entry below a parent, or of one not yet in a store.
    Vector3f GetWorldPositionThroughChain() const;
    Quaternionf GetWorldRotationThroughChain() const;
    void AnnounceIfChanged(uint32_t changed, uint32_t bits);
    // Taken by value: a caller with the inline path compiled in then keeps the rotation in
    // registers, where a reference would make it copy the rotation to its stack on every write.
    void SetWorldRotationThroughChain(Quaternionf rotation);
    Vector3f WorldToLocalPosition(const TransformTree& tree, const Vector3f& position) const;
    Quaternionf WorldToLocalRotation(const TransformTree& tree, const Quaternionf& rotation) const;

    bool IsParentChangeRefused(Transform* newParent) const;
    void ApplyParentLinks(Transform* newParent);
    void MaintainStoreForNewParent(Transform* oldFather, Transform* newParent);
    void UpdateSceneRootsAfterParentChange(Transform* oldFather, Transform* newParent);
    void JoinLoadingScene();

    friend class TransformWatcher;
    void AddWatcher(TransformWatcher& watcher);
    void RemoveWatcher(TransformWatcher& watcher);
    // Queues every watcher that hears the bits, filtering each, and remembers which heard them.
    void QueueWatchersFiltering(uint32_t bits);
    // The watchers or their filters changed: the next change filters them again.
    void ForgetHearers()
    {
        m_HeardBits = kNoHeardBits;
        m_FirstHearer = nullptr;
        m_Hearers = 0;
    }
    // Every watcher follows nothing from now on and is queued (with no change bits), so that it
    // sees the change.
    void ReleaseWatchers();

    TransformTree* m_Tree = nullptr;
    uint32_t m_Index = kNoIndex;
    Quaternionf m_LocalRotation;
    Vector3f m_LocalPosition;
    Vector3f m_LocalScale{1.0f, 1.0f, 1.0f};
    dynamic_array<Transform*> m_Children;
    Transform* m_Father = nullptr;
    SceneRootNode m_SceneRootNode;
    TransformWatcher* m_FirstWatcher = nullptr;
    // The bits of the last change offered to the watchers, the first watcher that heard it and
    // which of the watchers from that one on heard it (bit k for the k-th after it): the same
    // change again, as a script's write every frame is, queues them without filtering each nor
    // passing the ones before the first that hears. kNoHeardBits when they must be filtered again.
    static constexpr uint32_t kNoHeardBits = ~0u;
    static constexpr int kMaxRememberedHearers = 32;
    uint32_t m_HeardBits = kNoHeardBits;
    uint32_t m_Hearers = 0;
    TransformWatcher* m_FirstHearer = nullptr;
};

template<class TransferVisitor>
void Transform::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    if constexpr (!kTransferReads<TransferVisitor> && !kTransferVisitsReferencesOnly<TransferVisitor>)
        SyncSerializedFromStore();
    StoredQuaternion rotation{m_LocalRotation};
    StoredVector3 position{m_LocalPosition};
    StoredVector3 scale{m_LocalScale};
    // Stored trees mark the three local values with node flag 0x200000 besides 0x800.
    constexpr uint32_t kLocalValueFlags = 0x800 | 0x200000;
    transfer.Transfer(rotation, "m_LocalRotation", kLocalValueFlags);
    transfer.Transfer(position, "m_LocalPosition", kLocalValueFlags);
    transfer.Transfer(scale, "m_LocalScale", kLocalValueFlags);
    // A field missing from stored data keeps its current value, which the copies started from.
    if constexpr (kTransferReads<TransferVisitor>)
    {
        m_LocalRotation = rotation.value;
        m_LocalPosition = position.value;
        m_LocalScale = scale.value;
    }
    if (transfer.GetOptions() & kTransferOptionIgnoreGameObjectOfComponent)
        return;
    std::vector<PPtr<Transform>> children;
    children.reserve(m_Children.size());
    for (Transform* child : m_Children)
        children.emplace_back(child != nullptr ? child->GetInstanceID() : kInstanceIDNone);
    PPtr<Transform> father(m_Father != nullptr ? m_Father->GetInstanceID() : kInstanceIDNone);
    transfer.Transfer(children, "m_Children", 0x10041);
    transfer.Transfer(father, "m_Father", 0x10001);
    if constexpr (kTransferReads<TransferVisitor> || kTransferVisitsReferencesOnly<TransferVisitor>)
    {
        m_Children.clear();
        for (const PPtr<Transform>& child : children)
            m_Children.push_back(ResolveTransform(child.GetInstanceID()));
        m_Father = ResolveTransform(father.GetInstanceID());
    }
}

// A root's world values are its local ones, which the systems that follow a moved root (the
// physics sync, every frame for every moved body) read without a call.
inline Vector3f Transform::GetWorldPosition() const
{
    if (IsStoreRoot())
        return m_Tree->locals[0].position;
    return GetWorldPositionThroughChain();
}

inline Quaternionf Transform::GetWorldRotation() const
{
    if (IsStoreRoot())
        return m_Tree->locals[0].rotation;
    return GetWorldRotationThroughChain();
}

[[gnu::always_inline]] inline void Transform::QueueWatchers(uint32_t bits)
{
    if (bits != m_HeardBits)
    {
        QueueWatchersFiltering(bits);
        return;
    }
    uint32_t hearers = m_Hearers;
    if (hearers == 0)
        return;
    // Bit 0 is the first hearer itself, so a transform with one hearer queues it without a loop.
    TransformWatcher* watcher = m_FirstHearer;
    watcher->EnqueueHeard(bits);
    while ((hearers >>= 1) != 0)
    {
        watcher = watcher->m_NextOnTransform;
        if (hearers & 1u)
            watcher->EnqueueHeard(bits);
    }
}

// The rotation's store and the announcement are compiled into every write, here where the
// scripts' own setter of a root's rotation sees them too.
[[gnu::always_inline]] inline uint32_t Transform::StoreRotation(TransformTree& tree, const Quaternionf& rotation)
{
    const Quaternionf normalized = TransformMath::NormalizeRotation(rotation);
    TransformLocalRecord& local = tree.locals[m_Index];
    if (local.rotation == normalized)
        return 0;
    local.rotation = normalized;
    return kTransformRotationChanged;
}

// A turning model's store has nobody listening and its one watched entry is the one written: the
// announcement is then only the queuing of that entry's watchers, made here without the dispatch.
[[gnu::always_inline]] inline void Transform::AnnounceIfChanged(uint32_t changed, uint32_t bits)
{
    if (changed == 0)
        return;
    if (!m_Tree->IsHeardOnlyByOwnWatchers(HasWatchers()))
    {
        m_Tree->DispatchChange(m_Index, bits);
        return;
    }
    if (HasWatchers())
        QueueWatchers(bits);
    TransformWatcher::ApplyImmediate();
}

// A root's world rotation is its local one, stored as it is: nearly every turn a script makes is
// of a root, and this path is compiled into its callers, free of calls. An entry below a parent,
// or a transform not yet in a store, converts the rotation in a call of its own.
[[gnu::always_inline]] inline void Transform::SetWorldRotation(const Quaternionf& rotation)
{
    if (!IsStoreRoot())
    {
        SetWorldRotationThroughChain(rotation);
        return;
    }
    AnnounceIfChanged(StoreRotation(*m_Tree, rotation), kTransformRotationChanged);
}
