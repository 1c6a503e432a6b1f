#include "Runtime/Objects/GameObject.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Objects/TransformHierarchyAccess.h"
#include "Runtime/Serialize/PostLoad/PostLoadQueue.h"

bool GameObject::IsActiveInHierarchy() const
{
    if (m_ActiveCache != kActiveStateUnknown)
        return m_ActiveCache != 0;
    bool result = m_IsActive && !IsPersistent();
    m_ActiveCache = result ? 1 : 0;
    GameObject* parent = GetParentGameObjectOf(FindTransformComponent());
    if (parent == nullptr || !result)
        return result;
    result = parent->IsActiveInHierarchy();
    m_ActiveCache = result ? 1 : 0;
    return result;
}

// Recomputes the cached state; answers whether it differs from what the cache held.
bool GameObject::RecomputeActiveState(bool& now)
{
    if (m_ActiveCache == kActiveStateUnknown)
    {
        now = IsActiveInHierarchy();
        return true;
    }
    const uint8_t old = m_ActiveCache;
    m_ActiveCache = kActiveStateUnknown;
    now = IsActiveInHierarchy();
    return old != (now ? 1 : 0);
}

// Woken components are queued for their post-load call; sleeping ones are deactivated at once.
void GameObject::ApplyActiveState(bool now, int mode, PostLoadQueue& queue)
{
    for (size_t index = 0; index < m_Components.size(); ++index)
    {
        Component* component = m_Components[index].component;
        if (now)
        {
            component->SetGameObjectInternal(this);
            queue.Add(component);
        }
        else
            component->Deactivate(mode);
    }
    if (now)
        UpdateActiveListMembership();
    else
        m_ActiveNode.RemoveFromList();
}

// Children first, then the object's own components; a pass never re-enters an object it runs on.
void GameObject::ActivateHierarchy(GameObject& gameObject, int mode, PostLoadQueue& queue)
{
    if (gameObject.m_IsActivating)
    {
        ErrorStringObject("GameObject is already being activated or deactivated.", gameObject.GetInstanceID());
        return;
    }
    gameObject.m_IsActivating = true;

    bool now = false;
    const bool changed = gameObject.RecomputeActiveState(now);
    Component* transform = gameObject.FindTransformComponent();
    for (int child = 0; child < GetTransformChildCount(transform); ++child)
    {
        if (GameObject* childObject = GetTransformChildGameObject(transform, child))
            ActivateHierarchy(*childObject, mode, queue);
    }
    if (changed)
        gameObject.ApplyActiveState(now, mode, queue);
    gameObject.m_IsActivating = false;
}

void GameObject::RunActivationPass(int mode)
{
    PostLoadQueue queue(kMemTempAlloc);
    ActivateHierarchy(*this, mode, queue);
    queue.PostLoadAll(8, false);
}

void GameObject::Activate()
{
    if (IsActiveInHierarchy())
        return;
    m_IsActive = true;
    RunActivationPass(0);
}

void GameObject::Deactivate(int mode)
{
    if (!IsActiveInHierarchy())
    {
        m_IsActive = false;
        return;
    }
    m_IsActive = false;
    RunActivationPass(mode);
}

void GameObject::SetActive(bool active)
{
    if (active)
        Activate();
    else
        Deactivate(0);
}

void GameObject::RefreshActivation()
{
    if (m_ActiveCache != kActiveStateUnknown)
        RunActivationPass(0);
}

void GameObject::UpdateActiveListMembership()
{
    m_ActiveNode.RemoveFromList();
    ActiveGameObjectLists* lists = GetActiveGameObjectLists();
    if (lists == nullptr || !IsActiveInHierarchy())
        return;
    (m_Tag != 0 ? lists->tagged : lists->untagged).PushBack(m_ActiveNode);
}

void GameObject::OnPostLoad(int /*mode*/)
{
    // Files loaded without the consistency pass (the global managers' assets) may name components
    // the build cannot make: their entries are null, and every walk of the list reads them.
    RemoveUnloadableEntries();
    RefreshEventMask();
    UpdateActiveListMembership();
}
