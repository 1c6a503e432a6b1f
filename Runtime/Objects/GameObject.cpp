/*
 * Keeps a game object's component list and what follows from it: the combined event mask, the back
 * references and message delivery. Adding a component appends its pair, sets the back reference
 * and refreshes the mask before the component's post-load call. Class lookups and delivery go by
 * the ClassID cached in each pair, not by asking the component, so that ID must match the object.
 * Cloning copies the object's own fields without its components, while loading rebuilds the list
 * from stored references.
 */
#include "Runtime/Objects/GameObject.h"

#include <algorithm>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(GameObject)
QUORL_IMPLEMENT_TRANSFER(GameObject)

bool GameObject::IsTransformClass(ClassID classID)
{
    // The direct comparisons settle the two named classes; the derivation test then catches
    // further subclasses of Transform.
    return classID == kClassIDTransform || classID == kClassIDRectTransform || IsDerivedFrom(classID, kClassIDTransform);
}

GameObject::GameObject(MemoryLabel label) : EditorExtension(label), m_Components(label), m_ActiveNode(this) {}

GameObject::~GameObject()
{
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

void GameObject::RefreshEventMask()
{
    // The old mask is kept so that components hear only of a real change: masks 1 and 4 combine to
    // 5, and a second refresh that gives 5 again tells nobody.
    const uint32_t old = m_EventMask;
    m_EventMask = 0;
    // An object being destroyed is left with mask 0, and its components are not told.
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
    // Comes last, once owner, hide flags and event mask are set. The mode is 8 if the object is
    // active in its hierarchy, otherwise 0.
    component->OnPostLoad(IsActiveInHierarchy() ? 8 : 0);
}

void GameObject::RemoveComponentAtIndex(int index)
{
    // The index must be in range. The pointer is read before the erase shifts the list; the
    // component is detached here but not destroyed.
    Component* component = m_Components[index].component;
    m_Components.erase(m_Components.begin() + index);
    component->SetGameObjectInternal(nullptr);
    MessageData data = MessageData::ForObject(component, kClassIDComponent);
    // The removed component has already left the list, so only the remaining ones can receive
    // this. The refresh below then drops event bits that it alone contributed.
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
    // Component order decides which match is returned; the order of the conflict set does not
    // matter.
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
    // Layer 31 passes and 32 is refused. The parameter is unsigned, so -1 converted to it is a
    // huge number and is refused as well. The old layer stays and no message goes out.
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
    // Must follow the assignment, because the tag selects the list: going from 0 to 5 moves an
    // active object from the untagged list to the tagged one.
    UpdateActiveListMembership();
    MessageData none;
    SendMessage(kOnLayersChanged, &none);
}

void GameObject::SendMessage(const ComponentMessage& message, MessageData* data)
{
    const MessageDispatchTable* table = GetMessageDispatchTable();
    // Without a table or a delivery row for this message, it is dropped silently.
    const MessageHandler* row = table != nullptr ? table->DeliveryRow(message) : nullptr;
    if (row == nullptr)
        return;
    const int32_t classSlots = table->GetClassSlotCount();
    // A handler may add or remove components, so the size is read again every time.
    for (size_t index = 0; index < m_Components.size(); ++index)
    {
        if (MessageHandler handler = MessageDispatchTable::HandlerInRow(row, m_Components[index].classID, classSlots))
            handler(m_Components[index].component, message.index, data);
    }
}

bool GameObject::WillHandleMessage(const ComponentMessage& message) const
{
    const MessageDispatchTable* table = GetMessageDispatchTable();
    if (table == nullptr)
        return false;
    for (const ComponentPair& pair : m_Components)
    {
        // Two tests in order: the class must handle the message, then this particular component
        // must accept it. One such component is enough.
        if (table->HandlesMessage(pair.classID, message) && table->WillHandle(pair.component, message))
            return true;
    }
    return false;
}

namespace
{
GameObject::DestroyHook s_GlobalDestroyHook = nullptr;
}

void GameObject::SetGlobalDestroyHook(DestroyHook hook)
{
    s_GlobalDestroyHook = hook;
}

void GameObject::PrepareForDestroy()
{
    // The hook still sees IsDestroying() as false; the components, told afterwards, see it as
    // true.
    if (s_GlobalDestroyHook != nullptr)
        s_GlobalDestroyHook(*this);
    // Set before the components are told, so that a mask refresh they cause ends early with mask
    // 0.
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
    // The source's cached state may not hold for the clone, which has its own parent and
    // persistence; unknown makes the next query work it out.
    target.m_ActiveCache = kActiveStateUnknown;
}

GameObject::StoredComponentList GameObject::GetStoredComponentList() const
{
    StoredComponentList stored;
    stored.reserve(m_Components.size());
    // A null entry is stored with its ClassID and kInstanceIDNone, so it keeps its place in the
    // list.
    for (const ComponentPair& pair : m_Components)
        stored.emplace_back(pair.classID, PPtr<Component>(pair.component ? pair.component->GetInstanceID() : kInstanceIDNone));
    return stored;
}

// Entries are resolved at once; one whose component cannot be found stays null for CheckConsistency.
void GameObject::SetComponentListFromStored(const StoredComponentList& stored)
{
    // Back references are not set here; the consistency pass fills in missing ones and refreshes
    // the cached ClassIDs taken from the stored data.
    m_Components.clear();
    for (const auto& [classID, reference] : stored)
    {
        // On the loading thread a pending component is taken as it is, never integrated there.
        Object* object = InstanceIDToObjectThreadSafe(reference.GetInstanceID(), !CurrentThread::IsMainThread());
        // An object that is not a Component counts as not found, which keeps the cast valid.
        Component* component = object && object->IsDerivedFromClass(kClassIDComponent) ? static_cast<Component*>(object) : nullptr;
        m_Components.push_back({classID, component});
    }
}
