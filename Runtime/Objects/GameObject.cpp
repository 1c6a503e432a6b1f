#include "Runtime/Objects/GameObject.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "Runtime/Objects/TransformHierarchyAccess.h"
#include "Runtime/Serialize/PostLoad/PostLoadQueue.h"

QUORL_IMPLEMENT_OBJECT_CLASS(GameObject)

namespace
{
GameObject::ComponentAdder s_ComponentAdder = nullptr;

constexpr int kHideFlagsOfRejectedComponent = 61;

bool IsTransformClass(ClassID classID)
{
    return classID == kClassIDTransform || classID == kClassIDRectTransform || IsDerivedFrom(classID, kClassIDTransform);
}

void MoveLinks(Component& source, Component& destination, bool copyValues)
{
    if (ITransformHierarchy* hierarchy = GetTransformHierarchy())
        hierarchy->MoveTransformLinks(source, destination, copyValues);
}

std::string Format(const char* format, const char* a, const char* b = "", const char* c = "")
{
    char text[1024];
    std::snprintf(text, sizeof(text), format, a, b, c);
    return text;
}
}

void GameObject::SetComponentAdder(ComponentAdder adder)
{
    s_ComponentAdder = adder;
}

GameObject::GameObject(MemoryLabel label) : EditorExtension(label), m_Components(label)
{
    m_ActiveNode.owner = this;
}

GameObject::~GameObject()
{
    m_ActiveNode.Unlink();
    m_Name.Release();
}

void GameObject::StaticInitialize()
{
    CreateActiveGameObjectLists();
}

void GameObject::StaticCleanup()
{
    DestroyActiveGameObjectLists();
    DestroyMessageDispatchTable();
}

void GameObject::ResetToDefaults()
{
    m_Layer = 0;
    m_Tag = 0;
}

void GameObject::SetName(const char* name)
{
    m_Name.Assign(name, GetMemoryLabel());
}

void GameObject::SetHideFlags(int flags)
{
    EditorExtension::SetHideFlags(flags);
    for (const ComponentPair& pair : m_Components)
        pair.component->SetHideFlags(flags);
}

// Activation ------------------------------------------------------------------------------------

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

// Children first, then the object's own components; a pass never re-enters an object it runs on.
void GameObject::ActivateHierarchy(GameObject& gameObject, int mode, PostLoadQueue& queue)
{
    if (gameObject.m_IsActivating)
    {
        ErrorStringObject("GameObject is already being activated or deactivated.", gameObject.GetInstanceID());
        return;
    }
    gameObject.m_IsActivating = true;

    bool changed = true;
    bool now;
    if (gameObject.m_ActiveCache == kActiveStateUnknown)
        now = gameObject.IsActiveInHierarchy();
    else
    {
        const uint8_t old = gameObject.m_ActiveCache;
        gameObject.m_ActiveCache = kActiveStateUnknown;
        now = gameObject.IsActiveInHierarchy();
        changed = old != (now ? 1 : 0);
    }

    Component* transform = gameObject.FindTransformComponent();
    for (int child = 0; child < GetTransformChildCount(transform); ++child)
    {
        if (GameObject* childObject = GetTransformChildGameObject(transform, child))
            ActivateHierarchy(*childObject, mode, queue);
    }

    if (changed)
    {
        for (size_t index = 0; index < gameObject.m_Components.size(); ++index)
        {
            Component* component = gameObject.m_Components[index].component;
            if (now)
            {
                component->SetGameObjectInternal(&gameObject);
                queue.Add(component);
            }
            else
                component->Deactivate(mode);
        }
        if (now)
            gameObject.UpdateActiveListMembership();
        else
            gameObject.m_ActiveNode.Unlink();
    }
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
    m_ActiveNode.Unlink();
    ActiveGameObjectLists* lists = GetActiveGameObjectLists();
    if (lists == nullptr || !IsActiveInHierarchy())
        return;
    (m_Tag != 0 ? lists->tagged : lists->untagged).PushBack(m_ActiveNode);
}

void GameObject::OnPostLoad(int /*mode*/)
{
    RefreshEventMask();
    UpdateActiveListMembership();
}

// The component list -------------------------------------------------------------------------------

void GameObject::RefreshEventMask()
{
    const uint32_t old = m_EventMask;
    m_EventMask = 0;
    if (m_IsDestroying)
        return;
    uint32_t combined = 0;
    for (const ComponentPair& pair : m_Components)
        combined |= pair.component->GetEventMask();
    m_EventMask = combined;
    if (combined == old)
        return;
    for (size_t index = 0; index < m_Components.size(); ++index)
        m_Components[index].component->OnEventMaskChanged(combined);
}

void GameObject::AppendComponent(Component* component)
{
    m_Components.push_back({component->GetClassID(), component});
    component->SetGameObjectInternal(this);
}

void GameObject::AddComponentInternal(Component* component)
{
    AppendComponent(component);
    component->SetHideFlags(GetHideFlags());
    RefreshEventMask();
    component->OnPostLoad(IsActiveInHierarchy() ? 8 : 0);
}

void GameObject::RemoveComponentAtIndex(int index)
{
    Component* component = m_Components[index].component;
    m_Components.erase(m_Components.begin() + index);
    component->SetGameObjectInternal(nullptr);
    MessageData data = MessageData::ForObject(component, kClassIDComponent);
    SendMessage(kOnDidRemoveComponent, &data);
    RefreshEventMask();
}

Component* GameObject::FindComponentByExactClassID(ClassID classID) const
{
    for (const ComponentPair& pair : m_Components)
    {
        if (pair.classID == classID)
            return pair.component;
    }
    return nullptr;
}

Component* GameObject::FindComponentDerivedFrom(ClassID classID) const
{
    for (const ComponentPair& pair : m_Components)
    {
        if (IsDerivedFrom(pair.classID, classID))
            return pair.component;
    }
    return nullptr;
}

Component* GameObject::FindTransformComponent() const
{
    for (const ComponentPair& pair : m_Components)
    {
        if (IsTransformClass(pair.classID))
            return pair.component;
    }
    return nullptr;
}

int GameObject::GetComponentIndex(const Component* component) const
{
    for (size_t index = 0; index < m_Components.size(); ++index)
    {
        if (m_Components[index].component == component)
            return static_cast<int>(index);
    }
    return -1;
}

int GameObject::CountComponentsDerivedFrom(ClassID classID) const
{
    return static_cast<int>(std::count_if(m_Components.begin(), m_Components.end(),
                                          [classID](const ComponentPair& pair) { return IsDerivedFrom(pair.classID, classID); }));
}

Component* GameObject::FindConflictingComponent(const std::vector<int32_t>& conflicts) const
{
    for (const ComponentPair& pair : m_Components)
    {
        for (int32_t conflict : conflicts)
        {
            if (IsDerivedFrom(pair.classID, conflict))
                return pair.component;
        }
    }
    return nullptr;
}

void GameObject::SetLayer(uint32_t layer)
{
    if (layer >= kLayerCount)
    {
        ErrorStringObject("A game object can only be in one layer. The layer needs to be in the range [0...31]", GetInstanceID());
        return;
    }
    m_Layer = layer;
    MessageData none;
    SendMessage(kOnLayersChanged, &none);
}

void GameObject::SetTag(uint16_t tag)
{
    m_Tag = tag;
    UpdateActiveListMembership();
    MessageData none;
    SendMessage(kOnLayersChanged, &none);
}

// Messages --------------------------------------------------------------------------------------

void GameObject::SendMessage(const ComponentMessage& message, MessageData* data)
{
    const MessageDispatchTable* table = GetMessageDispatchTable();
    if (table == nullptr)
        return;
    for (size_t index = 0; index < m_Components.size(); ++index)
    {
        if (table->HandlesMessage(m_Components[index].classID, message))
            table->Dispatch(m_Components[index].component, message, data);
    }
}

bool GameObject::WillHandleMessage(const ComponentMessage& message) const
{
    const MessageDispatchTable* table = GetMessageDispatchTable();
    if (table == nullptr)
        return false;
    for (const ComponentPair& pair : m_Components)
    {
        if (table->HandlesMessage(pair.classID, message) && table->WillHandle(pair.component, message))
            return true;
    }
    return false;
}

// Transforms ------------------------------------------------------------------------------------

void GameObject::RemoveAndDestroyComponentAt(int index)
{
    Component* component = m_Components[index].component;
    m_Components.erase(m_Components.begin() + index);
    component->SetGameObjectInternal(nullptr);
    Object::DestroyAndFree(component);
}

// Answers the number of transforms found; keptIndex is the kept one's index, or -1.
int GameObject::MergeTransforms(bool preferTransform, bool fixPersistent, int& keptIndex)
{
    int found = 0;
    bool mergedDifferentClasses = false;
    keptIndex = -1;
    for (int index = 0; index < GetComponentCount();)
    {
        if (!IsTransformClass(m_Components[index].classID))
        {
            ++index;
            continue;
        }
        ++found;
        if (keptIndex < 0)
        {
            keptIndex = index++;
            continue;
        }
        if (!fixPersistent && IsPersistent())
        {
            keptIndex = -1; // stored prefabs are never merged here
            return found;
        }
        Component& kept = *m_Components[keptIndex].component;
        Component& extra = *m_Components[index].component;
        if (extra.GetClassID() == kept.GetClassID() || mergedDifferentClasses)
        {
            MoveLinks(extra, kept, false);
            RemoveAndDestroyComponentAt(index);
            continue;
        }
        mergedDifferentClasses = true;
        if (kept.GetClassID() == kClassIDRectTransform && !preferTransform)
        {
            MoveLinks(extra, kept, true);
            RemoveAndDestroyComponentAt(index);
        }
        else
        {
            MoveLinks(kept, extra, true);
            RemoveAndDestroyComponentAt(keptIndex);
            keptIndex = index - 1;
        }
    }
    return found;
}

bool GameObject::EnsureSingleTransform(bool preferTransform, bool fixPersistent)
{
    return EnsureSingleTransformCounting(preferTransform, fixPersistent) == 1;
}

int GameObject::EnsureSingleTransformCounting(bool preferTransform, bool fixPersistent)
{
    int keptIndex = -1;
    const int found = MergeTransforms(preferTransform, fixPersistent, keptIndex);
    if (found == 0)
    {
        ErrorStringObject("Transform component could not be found on game object. Adding one!", GetInstanceID());
        Component* added = s_ComponentAdder ? s_ComponentAdder(*this, kClassIDTransform) : nullptr;
        keptIndex = added ? GetComponentIndex(added) : -1;
    }
    if (keptIndex > 0)
    {
        const ComponentPair kept = m_Components[keptIndex];
        m_Components.erase(m_Components.begin() + keptIndex);
        m_Components.insert(m_Components.begin(), kept);
    }
    return found;
}

// Loading and destruction -------------------------------------------------------------------------

void GameObject::RemoveDuplicateEntries()
{
    for (size_t first = 0; first < m_Components.size(); ++first)
    {
        const InstanceID id = m_Components[first].component ? m_Components[first].component->GetInstanceID() : kInstanceIDNone;
        for (size_t later = first + 1; later < m_Components.size();)
        {
            const Component* other = m_Components[later].component;
            if ((other ? other->GetInstanceID() : kInstanceIDNone) != id)
            {
                ++later;
                continue;
            }
            ErrorStringObject(Format("Object %s (named '%s') has multiple entries of the same %s component. Removing it!",
                                     GetClassNameOf(this), GetName(), ClassRegistry::GetClassName(m_Components[first].classID)),
                              GetInstanceID());
            m_Components.erase(m_Components.begin() + later);
        }
    }
}

void GameObject::RemoveUnloadableEntries()
{
    for (size_t index = 0; index < m_Components.size();)
    {
        const ComponentPair pair = m_Components[index];
        const InstanceID id = pair.component ? pair.component->GetInstanceID() : kInstanceIDNone;
        if (IsInstanceIDLoadable(id))
        {
            ++index;
            continue;
        }
        if (pair.classID == 17)
            DestroyObjectByInstanceID(id);
        else
            ErrorStringObject(Format("Component %s could not be loaded when loading game object. Cleaning up!",
                                     ClassRegistry::GetClassName(pair.classID)),
                              GetInstanceID());
        m_Components.erase(m_Components.begin() + index);
    }
}

void GameObject::RepairBackReferences()
{
    for (size_t index = 0; index < m_Components.size();)
    {
        ComponentPair& pair = m_Components[index];
        Component* component = pair.component;
        if (component != nullptr && component->GetGameObjectPtr() == nullptr)
        {
            ErrorStringObject(Format("Component (%s) has a broken GameObject reference. Fixing!", GetClassNameOf(component)),
                              GetInstanceID());
            component->SetGameObjectInternal(this);
        }
        if (component != nullptr && component->GetGameObjectPtr() == this)
        {
            ++index;
            continue;
        }
        ErrorStringObject(Format("Failed to load component (%s)! Removing it!",
                                 component ? GetClassNameOf(component) : ClassRegistry::GetClassName(pair.classID)),
                          GetInstanceID());
        if (component != nullptr)
            component->SetHideFlags(kHideFlagsOfRejectedComponent);
        m_Components.erase(m_Components.begin() + index);
    }
}

void GameObject::CheckConsistency()
{
    RemoveDuplicateEntries();
    RemoveUnloadableEntries();
    for (ComponentPair& pair : m_Components)
    {
        if (pair.component != nullptr)
            pair.classID = pair.component->GetClassID();
    }
    RepairBackReferences();

    if (EnsureSingleTransformCounting(false, false) > 1)
    {
        ErrorStringObject(IsPersistent() ? "Prefab has multiple Transform components! Removing them automatically would not be safe."
                                         : "GameObject has multiple Transform components! Merged into single one.",
                          GetInstanceID());
    }
}

void GameObject::PrepareForDestroy()
{
    m_IsDestroying = true;
    for (size_t index = 0; index < m_Components.size(); ++index)
        m_Components[index].component->WillDestroyComponent();
}

void GameObject::CopyForClone(GameObject& target) const
{
    target.m_Layer = m_Layer;
    target.m_Tag = m_Tag;
    target.m_IsActive = m_IsActive;
    target.m_Name.AssignShared(m_Name);
    target.m_ActiveCache = kActiveStateUnknown;
}

GameObject::StoredComponentList GameObject::GetStoredComponentList() const
{
    StoredComponentList stored;
    stored.reserve(m_Components.size());
    for (const ComponentPair& pair : m_Components)
        stored.emplace_back(pair.classID, PPtr<Component>(pair.component ? pair.component->GetInstanceID() : kInstanceIDNone));
    return stored;
}

// Entries are resolved at once; one whose component cannot be found stays null for CheckConsistency.
void GameObject::SetComponentListFromStored(const StoredComponentList& stored)
{
    m_Components.clear();
    for (const auto& [classID, reference] : stored)
    {
        Object* object = InstanceIDToObjectThreadSafe(reference.GetInstanceID(), false);
        Component* component = object && object->IsDerivedFromClass(kClassIDComponent) ? static_cast<Component*>(object) : nullptr;
        m_Components.push_back({classID, component});
    }
}
