/*
 * Walks the parent links and changes them while keeping the tree stores in step. SetParent leads:
 * it checks for refusal, sends the early message, records the world pose, changes the links and
 * then the store, restores the pose, and ends with the late messages and the scene roots. Links
 * must change before the store, because the store operations follow them. RemoveFromParent is a
 * shorter way out that only detaches.
 */
#include <algorithm>
#include <vector>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/Transform/RectTransform.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Transform/TransformMath.h"

namespace
{
constexpr uint32_t kReparentAnnouncement =
    kTransformParentChanged | kTransformScaleChanged | kTransformRotationChanged | kTransformPositionChanged;

// Null and a transform without a game object both answer false, so callers can pass a missing
// parent directly.
bool IsBeingDestroyed(const Transform* transform)
{
    return transform != nullptr && transform->GetGameObjectPtr() != nullptr && transform->GetGameObjectPtr()->IsDestroying();
}

bool IsActivating(const Transform* transform)
{
    return transform != nullptr && transform->GetGameObjectPtr() != nullptr && transform->GetGameObjectPtr()->IsActivating();
}

void SendToOwner(Transform* transform, const ComponentMessage& message)
{
    if (transform == nullptr)
        return;
    MessageData none;
    transform->SendMessage(message, &none);
}
}

Transform* Transform::GetRoot()
{
    Transform* root = this;
    while (root->m_Father != nullptr)
        root = root->m_Father;
    return root;
}

int Transform::FindChildIndex(const Transform* child) const
{
    for (size_t i = 0; i < m_Children.size(); ++i)
    {
        if (m_Children[i] == child)
            return static_cast<int>(i);
    }
    return -1;
}

int Transform::GetDepth() const
{
    int depth = 0;
    for (const Transform* father = m_Father; father != nullptr; father = father->m_Father)
        ++depth;
    return depth;
}

// A transform counts as a child of itself, which lets the parent check refuse both a cycle and a
// transform as its own parent.
bool Transform::IsChildOf(const Transform& other) const
{
    for (const Transform* transform = this; transform != nullptr; transform = transform->m_Father)
    {
        if (transform == &other)
            return true;
    }
    return false;
}

int Transform::CountHierarchy() const
{
    int count = 1;
    for (const Transform* child : m_Children)
        count += child->CountHierarchy();
    return count;
}

SceneRoots* Transform::GetScene()
{
    // Scene membership is read from the root's node, so a child has to climb first.
    return GetRoot()->m_SceneRootNode.scene;
}

void Transform::SendMessageToSubtree(const ComponentMessage& message)
{
    const TransformTree& tree = EnsureTree();
    // A subtree fills one unbroken range of entries: index 3 with size 4 covers 3 to 6.
    const uint32_t end = m_Index + static_cast<uint32_t>(tree.subtreeSizes[m_Index]);
    // The receivers may change or destroy the hierarchy: the subtree is taken by id first, and
    // each transform is looked up again before its message.
    std::vector<InstanceID> ids;
    for (uint32_t i = m_Index; i < end; ++i)
        ids.push_back(tree.transforms[i]->GetInstanceID());
    for (InstanceID id : ids)
    {
        Transform* transform = ResolveTransform(id);
        if (transform != nullptr && transform->GetGameObjectPtr() != nullptr)
        {
            MessageData none;
            transform->GetGameObjectPtr()->SendMessage(message, &none);
        }
    }
}

bool Transform::IsParentChangeRefused(Transform* newParent) const
{
    // Destruction and cycles are refused silently; the activation case below logs an error.
    if (IsBeingDestroyed(this) || IsBeingDestroyed(newParent))
        return true;
    if (IsActivating(m_Father) || IsActivating(newParent))
    {
        ErrorStringObject("Cannot change GameObject hierarchy while activating or deactivating the parent.", GetInstanceID());
        return true;
    }
    return newParent != nullptr && newParent->IsChildOf(*this);
}

bool Transform::SetParent(Transform* newParent, bool keepWorld)
{
    // Asking for the current parent succeeds without messages. It also means that past this point
    // the old and the new parent are never both null.
    if (newParent == m_Father)
        return true;
    if (IsParentChangeRefused(newParent))
        return false;

    SendMessageToSubtree(kOnBeforeTransformParentChanged);
    // Ensured after the message, since its receivers may have changed the hierarchy.
    EnsureTree();
    if (newParent != nullptr)
        newParent->EnsureTree();
    Vector3f worldPosition;
    Quaternionf worldRotation;
    Matrix3x3f worldScale;
    if (keepWorld)
    {
        // These must be read while the old links still hold. Without keepWorld the local values
        // stay as they are, and the world pose follows the new parent.
        worldPosition = GetWorldPosition();
        worldRotation = GetWorldRotation();
        worldScale = GetWorldScale();
    }

    // A RectTransform keeps its rectangle's size and its world position through the move.
    auto* rect = GetClassID() == UI::RectTransform::kClassID ? static_cast<UI::RectTransform*>(this) : nullptr;
    UI::RectTransform::ReparentCapture captured;
    if (rect != nullptr)
        captured = rect->CaptureForReparent();

    // ApplyParentLinks overwrites m_Father, while the store update, the messages and the scene
    // roots still need the old one.
    Transform* oldFather = m_Father;
    ApplyParentLinks(newParent);
    MaintainStoreForNewParent(oldFather, newParent);
    if (keepWorld)
    {
        // Runs once the entry sits under its new parents, because the local values are worked out
        // against them.
        TransformMath::SetWorldTRS(*m_Tree, m_Index, worldPosition, worldRotation, worldScale);
        if (rect != nullptr)
            rect->RestoreAfterReparent(captured);
    }

    // All four changes are announced, even when keepWorld has preserved the world pose.
    m_Tree->DispatchChange(m_Index, kReparentAnnouncement);
    if (GameObject* gameObject = GetGameObjectPtr())
        gameObject->RefreshActivation();
    SendMessageToSubtree(kOnTransformParentChanged);
    SendToOwner(oldFather, kOnTransformChildrenChanged);
    SendToOwner(newParent, kOnTransformChildrenChanged);
    UpdateSceneRootsAfterParentChange(oldFather, newParent);
    return true;
}

void Transform::ApplyParentLinks(Transform* newParent)
{
    if (m_Father != nullptr)
    {
        dynamic_array<Transform*>& siblings = m_Father->m_Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    if (newParent != nullptr)
        newParent->m_Children.push_back(this);
    // The transform has become the last child of its new parent, whatever its place was before.
    m_Father = newParent;
}

// The links already name the new parent; the stores follow them.
void Transform::MaintainStoreForNewParent(Transform* oldFather, Transform* newParent)
{
    // A null old father implies a new parent, as SetParent returns early when both are equal.
    // Between two parents, a shared store is rebuilt and separate stores need a move.
    if (oldFather == nullptr)
        TransformTreeOps::AttachRoot(*this, *newParent);
    else if (newParent == nullptr)
        TransformTreeOps::DetachSubtree(*this);
    else if (oldFather->m_Tree == newParent->m_Tree)
        TransformTreeOps::Rebuild(*this);
    else
        TransformTreeOps::MoveSubtree(*this, *newParent);
}

void Transform::UpdateSceneRootsAfterParentChange(Transform* oldFather, Transform* newParent)
{
    // A former root leaves its scene's root list; a child passed to another parent was not a root
    // and needs no change.
    if (oldFather == nullptr)
    {
        m_SceneRootNode.Unlink();
        return;
    }
    if (newParent != nullptr)
        return;
    // The transform has just become a root and joins the scene of the root it came from, or the
    // active scene if that one has none. Persistent transforms stay out of the list.
    Transform* formerRoot = oldFather->m_SceneRootNode.IsLinked() ? oldFather : oldFather->GetRoot();
    SceneRoots* scene = formerRoot->m_SceneRootNode.scene;
    if (scene == nullptr)
        scene = GetActiveSceneRoots();
    if (scene != nullptr && !IsPersistent())
        scene->Add(m_SceneRootNode);
}

void Transform::RemoveFromParent(bool removeEntries)
{
    if (m_Father == nullptr)
        return;
    dynamic_array<Transform*>& siblings = m_Father->m_Children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Without removeEntries only the father's child list changes: the store stays as it is and no
    // message is sent.
    if (!removeEntries)
        return;
    if (m_Tree != nullptr && m_Index != 0)
        TransformTreeOps::RemoveSubtree(*this);
    SendToOwner(m_Father, kOnTransformChildrenChanged);
}
