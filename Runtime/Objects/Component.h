#pragma once
#include <cstdint>

#include "Runtime/Objects/EditorExtension.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"

class GameObject;
struct ComponentMessage;
struct MessageData;

// Transfer option: the links between game objects and components (both directions) are left out.
inline constexpr uint32_t kTransferOptionIgnoreGameObjectOfComponent = 1u << 6;
// Meta flags of the strong back reference to the game object.
inline constexpr uint32_t kGameObjectReferenceMetaFlags = 0x10041;

namespace Quorl
{
// An engine object that belongs to one game object and adds one kind of behaviour to it.
class Component : public EditorExtension
{
    QUORL_DECLARE_OBJECT_CLASS(Component, EditorExtension, 2)
    QUORL_DECLARE_TRANSFER()

    explicit Component(MemoryLabel label) : EditorExtension(label) {}

    // The component's interest in engine events; the game object keeps the OR of all of them.
    virtual uint32_t GetEventMask() const { return 0; }
    virtual void OnEventMaskChanged(uint32_t /*combinedMask*/) {}
    virtual void WillDestroyComponent() {}
    virtual void Deactivate(int /*mode*/) {}

    // The game object's name when attached, else the class name.
    const char* GetName() const override;
    void SetName(const char* name) override;
    void CheckConsistency() override;

    GameObject* GetGameObjectPtr() const { return m_GameObject; }
    GameObject& GetGameObject() const { return *m_GameObject; }
    void SetGameObjectInternal(GameObject* gameObject) { m_GameObject = gameObject; }
    bool IsActiveInHierarchy() const;

    // Forwards to the game object; nothing when detached.
    void SendMessage(const ComponentMessage& message, MessageData* data);


private:
    GameObject* m_GameObject = nullptr;
};
}

using Component = Quorl::Component;

InstanceID GetInstanceIDOfGameObject(const GameObject* gameObject);
GameObject* ResolveGameObject(InstanceID id);

template<class TransferVisitor>
void Quorl::Component::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    if (transfer.GetOptions() & kTransferOptionIgnoreGameObjectOfComponent)
        return;
    // The back reference is held as a pointer and stored as a reference.
    PPtr<GameObject> reference(GetInstanceIDOfGameObject(m_GameObject));
    transfer.Transfer(reference, "m_GameObject", kGameObjectReferenceMetaFlags);
    if (kTransferReads<TransferVisitor> || kTransferVisitsReferencesOnly<TransferVisitor>)
        m_GameObject = ResolveGameObject(reference.GetInstanceID());
}
