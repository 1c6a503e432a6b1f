/*
 * Files a view with the network manager and tracks, per player slot, who is in scope and who has
 * had an initial state. Loading puts the view on the manager's list of all views, and AddToManager
 * adds it to the synced or unsynced list by its mode. The two bit sets grow on demand and read a
 * missing slot differently: as in scope, but as not yet sent an initial state. Without a manager,
 * registration is skipped.
 */
#include "Runtime/Network/Legacy/NetworkView.h"

#include "Runtime/Network/Legacy/NetworkLog.h"
#include "Runtime/Network/Legacy/NetworkManager.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(NetworkView)

namespace
{
// Marks the view ID's fields as kept apart from what the editor lists.
constexpr TransferMetaFlags kViewIDMetaFlags = TransferMetaFlags(1u << 4);
// Bit tested in OnPostLoad's mode; without it a scene view ID keeps the level prefix it has.
constexpr int kLoadModeSetsLevelPrefix = 1;

NetKit::SystemAddress ClearedAddress() { return NetKit::SystemAddress(0, 0); }

// Grows the bit set to hold `slot`, the added bits clear.
void GrowToHold(std::vector<bool>& bits, int slot)
{
    // Callers turn negative slots away first: -1 would become the largest size_t, and adding 1
    // would wrap to 0 and empty the set.
    if (size_t(slot) >= bits.size())
        bits.resize(size_t(slot) + 1, false);
}
}

template<class TransferVisitor>
void NetworkView::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Transfer(m_StateSynchronization, "m_StateSynchronization", kTransferAlignAfter);
    transfer.Transfer(m_Observed, "m_Observed");
    transfer.Transfer(m_ViewID, "m_ViewID", kViewIDMetaFlags);
}

QUORL_IMPLEMENT_TRANSFER(NetworkView)

NetworkView::NetworkView(MemoryLabel label) : Behaviour(label), m_OwnerAddress(ClearedAddress()) {}

void NetworkView::CleanupBeforeDelete()
{
    // Calls RemoveView directly, because RemoveFromManager would put the dying view back on the
    // list of all views.
    if (NetworkManager* manager = NetworkManager::Get())
        manager->RemoveView(*this);
    Behaviour::CleanupBeforeDelete();
}

void NetworkView::OnPostLoad(int mode)
{
    Behaviour::OnPostLoad(mode);
    NetworkManager* manager = NetworkManager::Get();
    if (manager == nullptr)
        return;
    manager->AddToAllViews(*this);
    if ((mode & kLoadModeSetsLevelPrefix) != 0 && m_ViewID.m_Type == NetworkViewID::kSceneID)
        m_ViewID.m_LevelPrefix = manager->GetSceneLevelPrefix();
}

void NetworkView::ResetToDefaults()
{
    Behaviour::ResetToDefaults();
    // Tests the stored ID, not the resolved object, so a reference whose object is missing still
    // counts as chosen and is kept.
    if (m_Observed.GetInstanceID() != kInstanceIDNone)
        return;
    if (const GameObject* owner = GetGameObjectPtr(); owner != nullptr && owner->FindTransformComponent() != nullptr)
        SetObserved(owner->FindTransformComponent());
}

void NetworkView::AddToManager()
{
    NetworkManager* manager = NetworkManager::Get();
    if (manager == nullptr)
        return;
    if (m_StateSynchronization != kSyncOff)
        manager->AddSyncedView(*this);
    else
        manager->AddUnsyncedView(*this);
}

void NetworkView::RemoveFromManager()
{
    NetworkManager* manager = NetworkManager::Get();
    if (manager == nullptr)
        return;
    manager->RemoveView(*this);
    // RemoveView also takes the view off the list of all views, where a disabled view must stay.
    manager->AddToAllViews(*this);
}

void NetworkView::SetStateSynchronization(int32_t mode)
{
    // Set before AddToManager, which reads the mode to choose the list.
    m_StateSynchronization = mode;
    if (IsAddedToManager())
        AddToManager();
}

Quorl::Component* NetworkView::GetObserved() const { return m_Observed.Get(); }

void NetworkView::SetObserved(Quorl::Component* observed)
{
    m_Observed = PPtr<Quorl::Component>(observed != nullptr ? observed->GetInstanceID() : kInstanceIDNone);
}

void NetworkView::SetViewID(const NetworkViewID& viewID)
{
    NetworkLogFull("Assigning a view ID: old view ID '%s', new view ID '%s'\n", m_ViewID.ToString().c_str(), viewID.ToString().c_str());
    const NetworkManager* manager = NetworkManager::Get();
    if (manager != nullptr)
    {
        // The server can look up any owner's address; a client knows only its own, so views of
        // other players get the cleared address.
        const NetworkPlayer owner = manager->GetViewIDOwner(viewID);
        if (owner == manager->GetOwnPlayer())
            m_OwnerAddress = manager->GetOwnAddress();
        else if (manager->IsServer())
            m_OwnerAddress = manager->GetPlayerAddress(owner);
        else
            m_OwnerAddress = ClearedAddress();
        // Slots added here start in scope; those already present keep their setting.
        m_Scope.resize(manager->GetUsedPlayerSlotCount(), true);
    }
    m_ViewID = viewID;
}

bool NetworkView::IsInScope(int slot)
{
    if (slot < 0)
        return false;
    // Asking about an unknown slot also records it: with two slots stored, a query for slot 2 adds
    // it as in scope.
    if (size_t(slot) >= m_Scope.size())
    {
        SetScope(slot, true);
        return true;
    }
    return m_Scope[slot];
}

void NetworkView::SetScope(int slot, bool inScope)
{
    if (slot < 0)
        return;
    const char* format = "Scope index %d is now %s scope for %s";
    if (size_t(slot) >= m_Scope.size())
    {
        GrowToHold(m_Scope, slot);
        format = "New scope index %d is now %s scope for %s";
    }
    m_Scope[slot] = inScope;
    NetworkLogInfo(format, slot, inScope ? "in" : "out of", m_ViewID.ToString().c_str());
}

// Clearing a slot that is not stored needs no growth, since IsInitialStateSent already reads it as
// false.
void NetworkView::SetInitialStateSent(int slot, bool sent)
{
    if (slot < 0)
        return;
    if (size_t(slot) < m_InitialStateSent.size())
    {
        m_InitialStateSent[slot] = sent;
        NetworkLogInfo("Initial state being sent to index %d", slot);
    }
    else if (sent)
    {
        GrowToHold(m_InitialStateSent, slot);
        m_InitialStateSent[slot] = true;
    }
}

// A slot can be reused, so the previous player's bits must go: with the sent bit left set, the
// newcomer would get delta updates that ReceiveState refuses for want of an initial state.
void NetworkView::StartPlayerSlot(int slot)
{
    SetInitialStateSent(slot, false);
    SetScope(slot, true);
}

void NetworkView::ClearInitialStateAndOwner()
{
    m_InitialStateSent.clear();
    m_OwnerAddress = ClearedAddress();
}
