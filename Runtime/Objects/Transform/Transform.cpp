/*
 * Keeps a transform's serialized fields, hierarchy links, store entry and watcher list in step
 * through loading, checking and deletion. OnPostLoad builds a store if there is none and, in mode
 * 0, copies the serialized values into it; SyncSerializedFromStore copies the other way. Watchers
 * form a linked list headed by the transform, and adding or removing one drops the set of hearers
 * that QueueWatchersFiltering remembered.
 */
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Transform/TransformWatcher.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "Runtime/Objects/Transform/TransformMath.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(Transform)
QUORL_IMPLEMENT_TRANSFER(Transform)

namespace
{
constexpr uint32_t kTransformChangedEventBit = 8;

float ZeroIfNotFinite(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}

Vector3f ZeroNonFinite(const Vector3f& v)
{
    return Vector3f(ZeroIfNotFinite(v.x), ZeroIfNotFinite(v.y), ZeroIfNotFinite(v.z));
}

// Non-finite components become 0 before the length is taken, since a NaN length would slip past
// the comparison below. For example (0, 0, 0, 2) has length 2 and becomes (0, 0, 0, 1), while
// (NaN, 0, 0, 0) has length 0 and becomes the identity.
Quaternionf NormalizeStoredRotation(const Quaternionf& q)
{
    const Quaternionf finite(ZeroIfNotFinite(q.x), ZeroIfNotFinite(q.y), ZeroIfNotFinite(q.z), ZeroIfNotFinite(q.w));
    const float length = std::sqrt(Dot(finite, finite));
    return length < 1e-5f ? Quaternionf::Identity() : finite * (1.0f / length);
}
}

Transform* ResolveTransform(InstanceID id)
{
    // On the loading thread a pending transform is taken as it is, never integrated there.
    Object* object = InstanceIDToObjectThreadSafe(id, !CurrentThread::IsMainThread());
    return object != nullptr && object->IsDerivedFromClass(Transform::kClassID) ? static_cast<Transform*>(object) : nullptr;
}

Transform::Transform(MemoryLabel label) : Component(label), m_Children(label)
{
    m_SceneRootNode.owner = this;
}

Transform::~Transform()
{
    ReleaseWatchers();
    if (m_Tree != nullptr && m_Index == 0)
        TransformTreeOps::Release(m_Tree);
}

// Nothing may keep pointing at a transform that goes away: its entries leave a shared store, its
// father forgets it and its children become roots.
void Transform::CleanupBeforeDelete()
{
    // Watchers go before the store entry does: removing the last one clears the watched mark at
    // m_Index, which must still be this transform's entry.
    ReleaseWatchers();
    m_SceneRootNode.Unlink();
    if (m_Tree != nullptr)
    {
        if (m_Index == 0)
            TransformTreeOps::Release(m_Tree);
        else
            TransformTreeOps::RemoveSubtree(*this);
    }
    if (m_Father != nullptr)
    {
        dynamic_array<Transform*>& siblings = m_Father->m_Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        m_Father = nullptr;
    }
    for (Transform* child : m_Children)
    {
        // A child id that resolved to no transform is kept as null until CheckConsistency erases
        // it.
        if (child != nullptr)
            child->m_Father = nullptr;
    }
    m_Children.clear();
}

void Transform::OnPostLoad(int mode)
{
    if (m_Tree == nullptr)
        TransformTreeOps::Rebuild(*this);
    // Only mode 0 takes the serialized fields as the truth. In other modes the store may hold
    // newer values, such as a position set since loading, and copying the fields would undo them.
    if (mode == 0)
    {
        m_Tree->SetLocalValues(m_Index, m_LocalPosition, m_LocalRotation, m_LocalScale);
        m_Tree->DispatchChange(m_Index, kTransformChangedByEngine | kTransformScaleChanged | kTransformRotationChanged |
                                            kTransformPositionChanged);
    }
    JoinLoadingScene();
}

void Transform::JoinLoadingScene()
{
    // The link test keeps repeated post-loads from adding a root twice. If no scene is registered
    // the node stays unlinked, and a later call can still place it.
    if (m_SceneRootNode.IsLinked() || m_Father != nullptr || IsPersistent())
        return;
    SceneRoots* scene = GetLastLoadedSceneRoots();
    if (scene == nullptr)
        scene = GetActiveSceneRoots();
    if (scene != nullptr)
        scene->Add(m_SceneRootNode);
}

void Transform::CheckConsistency()
{
    Super::CheckConsistency();
    m_LocalPosition = ZeroNonFinite(m_LocalPosition);
    m_LocalScale = ZeroNonFinite(m_LocalScale);
    m_LocalRotation = NormalizeStoredRotation(m_LocalRotation);

    if (m_Father != nullptr && m_Father->FindChildIndex(this) < 0)
        m_Father->m_Children.push_back(this);

    // The index advances only past a child that is kept, because an erase moves the next one into
    // its place. With children A, null, B, A the first pass drops the second A, the next erases
    // null, and A, B remain in order.
    for (size_t i = 0; i < m_Children.size();)
    {
        Transform* child = m_Children[i];
        if (child == nullptr)
        {
            ErrorStringObject("CheckConsistency: Transform child can't be loaded", GetInstanceID());
            m_Children.erase(m_Children.begin() + i);
            continue;
        }
        if (child->m_Father != this)
        {
            ErrorStringObject("CheckConsistency: Transform child has another parent", child->GetInstanceID());
            m_Children.erase(m_Children.begin() + i);
            continue;
        }
        Transform** duplicates = std::remove(m_Children.begin() + i + 1, m_Children.end(), child);
        if (duplicates != m_Children.end())
        {
            m_Children.erase(duplicates, m_Children.end());
            ErrorStringObject("CheckConsistency: Transform child is linked multiple times to parent; removed extraneous links from parent",
                              child->GetInstanceID());
        }
        ++i;
    }
}

void Transform::ResetToDefaults()
{
    SetSerializedValues(Vector3f(), Quaternionf::Identity(), Vector3f(1.0f, 1.0f, 1.0f));
}

uint32_t Transform::GetEventMask() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr && gameObject->WillHandleMessage(kOnTransformChanged) ? kTransformChangedEventBit : 0;
}

void Transform::OnEventMaskChanged(uint32_t combinedMask)
{
    if (m_Tree != nullptr)
        m_Tree->SetInterest(m_Index, (combinedMask & kTransformChangedEventBit) != 0);
}

void Transform::SetSerializedValues(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale)
{
    m_LocalPosition = position;
    m_LocalRotation = rotation;
    m_LocalScale = scale;
}

void Transform::SyncSerializedFromStore()
{
    if (m_Tree == nullptr)
        return;
    const TransformLocalRecord& local = m_Tree->locals[m_Index];
    SetSerializedValues(local.position, local.rotation, local.scale);
}

void Transform::AddWatcher(TransformWatcher& watcher)
{
    watcher.m_Watched = this;
    watcher.m_NextOnTransform = m_FirstWatcher;
    m_FirstWatcher = &watcher;
    // The remembered bits count places from the first hearer, so a changed list would make them
    // point at the wrong watchers.
    ForgetHearers();
    if (m_Tree != nullptr)
        m_Tree->SetWatched(m_Index, true);
}

void Transform::RemoveWatcher(TransformWatcher& watcher)
{
    // Walking the links rather than the watchers lets the head be unlinked like any other entry.
    for (TransformWatcher** link = &m_FirstWatcher; *link != nullptr; link = &(*link)->m_NextOnTransform)
    {
        if (*link != &watcher)
            continue;
        *link = watcher.m_NextOnTransform;
        break;
    }
    watcher.m_Watched = nullptr;
    watcher.m_NextOnTransform = nullptr;
    ForgetHearers();
    if (m_Tree != nullptr && m_FirstWatcher == nullptr)
        m_Tree->SetWatched(m_Index, false);
}

// Remembered only when every watcher from the first that hears has its bit; bits equal to
// kNoHeardBits are never remembered.
void Transform::QueueWatchersFiltering(uint32_t bits)
{
    TransformWatcher* firstHearer = nullptr;
    uint32_t hearers = 0;
    int place = 0;
    for (TransformWatcher* watcher = m_FirstWatcher; watcher != nullptr; watcher = watcher->m_NextOnTransform, ++place)
    {
        // Places count from the first hearer, so the count restarts until one is found. If of four
        // watchers the second and fourth hear, the second gets place 0 and the fourth place 2,
        // which makes hearers binary 101.
        if (firstHearer == nullptr)
            place = 0;
        if (!watcher->Hears(bits))
            continue;
        watcher->EnqueueHeard(bits);
        if (firstHearer == nullptr)
            firstHearer = watcher;
        // A shift by 32 or more is undefined for a 32-bit value, so later hearers are queued but
        // get no bit.
        if (place < kMaxRememberedHearers)
            hearers |= 1u << place;
    }
    // Here place is the number of watchers from the first hearer to the end; 32 still fit the
    // mask, and with 33 each change is filtered anew.
    const bool remembered = place <= kMaxRememberedHearers;
    m_HeardBits = remembered ? bits : kNoHeardBits;
    m_FirstHearer = remembered ? firstHearer : nullptr;
    m_Hearers = remembered ? hearers : 0;
}

void Transform::ReleaseWatchers()
{
    while (TransformWatcher* watcher = m_FirstWatcher)
    {
        RemoveWatcher(*watcher);
        watcher->EnqueueOnOwnQueue(0);
    }
}
