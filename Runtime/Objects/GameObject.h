#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Strings/SharedConstString.h"
#include "Runtime/Objects/ActiveGameObjectLists.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/ComponentMessage.h"
#include "Runtime/Objects/EditorExtension.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"

class PostLoadQueue;

// One entry of a game object's component list; the ClassID is a cached copy of the component's.
struct ComponentPair
{
    ClassID classID;
    Component* component;
};

// The entity of a scene: a named object with a layer, a tag, an active flag and an ordered list
// of components. Main thread only.
class GameObject : public EditorExtension
{
    QUORL_DECLARE_OBJECT_CLASS(GameObject, EditorExtension, 1)
    QUORL_DECLARE_TRANSFER()

    static constexpr uint32_t kLayerCount = 32;
    static constexpr uint8_t kActiveStateUnknown = 255;

    // Adds a component of a class by ClassID with the engine's requirement rules; installed by
    // the component utility. Used to restore a missing transform.
    using ComponentAdder = Component* (*)(GameObject& gameObject, ClassID classID);
    static void SetComponentAdder(ComponentAdder adder);
    // Transform or RectTransform.
    static bool IsTransformClass(ClassID classID);
    // Called with every GameObject of a hierarchy about to be destroyed, before its components
    // hear of it; one engine-wide hook, null when none is installed.
    using DestroyHook = void (*)(GameObject& gameObject);
    static void SetGlobalDestroyHook(DestroyHook hook);

    explicit GameObject(MemoryLabel label);
    ~GameObject() override;

    // Class callbacks: the active-object lists live from static initialisation to cleanup, which
    // also frees the message dispatch table.
    static void StaticInitialize();
    static void StaticCleanup();

    void OnPostLoad(int mode) override;
    void CheckConsistency() override;
    void ResetToDefaults() override;
    const char* GetName() const override { return m_Name.c_str(); }
    void SetName(const char* name) override;
    void SetHideFlags(int flags) override;

    // Activation.
    bool IsActive() const { return m_IsActive; }
    bool IsActiveInHierarchy() const;
    void Activate();
    void Deactivate(int mode);
    void SetActive(bool active);
    void RefreshActivation();
    bool IsActivating() const { return m_IsActivating; }
    bool IsDestroying() const { return m_IsDestroying; }

    // The component list.
    int GetComponentCount() const { return static_cast<int>(m_Components.size()); }
    Component& GetComponentAtIndex(int index) const { return *m_Components[index].component; }
    ClassID GetComponentClassIDAtIndex(int index) const { return m_Components[index].classID; }
    void AddComponentInternal(Component* component);
    void AppendComponent(Component* component);
    void RemoveComponentAtIndex(int index);
    Component* FindComponentByExactClassID(ClassID classID) const;
    Component* FindComponentDerivedFrom(ClassID classID) const;
    Component* FindTransformComponent() const;
    int GetComponentIndex(const Component* component) const;
    int CountComponentsDerivedFrom(ClassID classID) const;
    // The first component whose class derives from any class of the (sorted) conflict set.
    Component* FindConflictingComponent(const std::vector<int32_t>& conflicts) const;

    uint32_t GetLayer() const { return m_Layer; }
    void SetLayer(uint32_t layer);
    uint16_t GetTag() const { return m_Tag; }
    void SetTag(uint16_t tag);
    uint32_t GetEventMask() const { return m_EventMask; }
    // Recombines the components' masks and tells them when the result changed (a script
    // component's mask follows its script).
    void RefreshEventMask();

    // Delivers to every component whose class handles the message; the count is read again after
    // every delivery, so components added by a receiver get it too.
    void SendMessage(const ComponentMessage& message, MessageData* data);
    bool WillHandleMessage(const ComponentMessage& message) const;

    // Keeps one Transform or RectTransform, first in the list; true when exactly one was found.
    bool EnsureSingleTransform(bool preferTransform, bool fixPersistent);
    // The global destroy hook, then marks the object being destroyed and tells every component.
    void PrepareForDestroy();
    void CopyForClone(GameObject& target) const;


private:
    using StoredComponentList = std::vector<std::pair<int32_t, PPtr<Component>>>;

    static void ActivateHierarchy(GameObject& gameObject, int mode, PostLoadQueue& queue);
    bool RecomputeActiveState(bool& now);
    void ApplyActiveState(bool now, int mode, PostLoadQueue& queue);
    void RunActivationPass(int mode);
    void UpdateActiveListMembership();
    int EnsureSingleTransformCounting(bool preferTransform, bool fixPersistent);
    int MergeTransforms(bool preferTransform, bool fixPersistent, int& keptIndex);
    void RemoveAndDestroyComponentAt(int index);
    void RemoveDuplicateEntries();
    void RemoveUnloadableEntries();
    void RepairBackReferences();

    StoredComponentList GetStoredComponentList() const;
    void SetComponentListFromStored(const StoredComponentList& stored);

    dynamic_array<ComponentPair> m_Components;
    uint32_t m_Layer = 0;
    uint16_t m_Tag = 0;
    bool m_IsActive = false;
    mutable uint8_t m_ActiveCache = kActiveStateUnknown;
    bool m_IsDestroying = false;
    bool m_IsActivating = false;
    uint32_t m_EventMask = 0;
    SharedConstString m_Name;
    ActiveGameObjectNode m_ActiveNode;
};

template<class TransferVisitor>
void GameObject::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.SetVersion(4);
    if (!(transfer.GetOptions() & kTransferOptionIgnoreGameObjectOfComponent))
    {
        StoredComponentList stored = GetStoredComponentList();
        transfer.Transfer(stored, "m_Component", kGameObjectReferenceMetaFlags);
        if (kTransferReads<TransferVisitor> || kTransferVisitsReferencesOnly<TransferVisitor>)
            SetComponentListFromStored(stored);
    }
    if constexpr (kTransferVisitsReferencesOnly<TransferVisitor>)
        return;
    transfer.Transfer(m_Layer, "m_Layer");
    transfer.Transfer(m_Name, "m_Name");
    transfer.Transfer(m_Tag, "m_Tag");
    transfer.Transfer(m_IsActive, "m_IsActive");
    // Objects stored in assets before version 4 kept their active flag elsewhere.
    if (kTransferReads<TransferVisitor> && transfer.IsVersionAtMost(3) && IsPersistent())
        m_IsActive = true;
}
