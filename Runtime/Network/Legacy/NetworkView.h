#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Network/Legacy/NetworkPlayer.h"
#include "Runtime/Network/Legacy/NetworkViewLink.h"
#include "Runtime/Objects/Behaviour/Behaviour.h"
#include "Runtime/Objects/PPtr.h"

// Makes a game object take part in the legacy multiplayer layer: carries its view ID, names the
// observed component whose state is kept in step with the other peers, and keeps per player slot
// whether the view is in that player's scope and whether the player has had its initial state.
struct PlayerRecord;

class NetworkView : public Behaviour, public NetworkViewLink
{
    QUORL_DECLARE_OBJECT_CLASS(NetworkView, Behaviour, 148)
    QUORL_DECLARE_TRANSFER()

public:
    enum StateSynchronization : int32_t
    {
        kSyncOff = 0,
        kReliableDeltaCompressed = 1,
        kUnreliable = 2,
    };
    static constexpr uint8_t kStateUpdateID = 127;
    static constexpr uint8_t kInitialStateID = 128;

    explicit NetworkView(MemoryLabel label);

    void CleanupBeforeDelete() override;
    void OnPostLoad(int mode) override;
    void ResetToDefaults() override;

    // NetworkViewLink.
    uint32_t GetGroup() const override { return m_Group; }
    NetKit::SystemAddress GetOwnerAddress() const override { return m_OwnerAddress; }
    NetworkViewID GetViewID() const override { return m_ViewID; }
    void ReceiveState(NetKit::BitStream& stream, const NetworkMessageInfo& info, uint8_t messageID) override;
    void ResetPlayerState() override { ClearInitialStateAndOwner(); }
    void StartPlayerSlot(int slot) override;
    GameObject* GetViewGameObject() const override { return GetGameObjectPtr(); }

    void SetGroup(uint32_t group) { m_Group = group; }
    void SetViewID(const NetworkViewID& viewID);
    int32_t GetStateSynchronization() const { return m_StateSynchronization; }
    void SetStateSynchronization(int32_t mode);
    Quorl::Component* GetObserved() const;
    void SetObserved(Quorl::Component* observed);

    bool IsInScope(int slot);
    void SetScope(int slot, bool inScope);
    bool IsInitialStateSent(int slot) const { return slot >= 0 && size_t(slot) < m_InitialStateSent.size() && m_InitialStateSent[slot]; }
    void SetInitialStateSent(int slot, bool sent);
    void ClearInitialStateAndOwner();
    size_t GetScopeSize() const { return m_Scope.size(); }
    bool HasReceivedInitialState() const { return m_HasReceivedInitialState; }
    const std::vector<uint8_t>& GetLastSentState() const { return m_LastSentState; }

    // To every qualifying player but `target` (broadcast) or to the player at `target` only.
    void SendState(const NetKit::SystemAddress& target, bool broadcast, NetKit::RakNetTime timestamp) override;
    void SendStateToAllButOwner() { SendState(m_OwnerAddress, true, NetKit::GetTime()); }
    // Writes a whole state message into the stream; false when nothing worth sending was packed.
    bool PackState(NetKit::BitStream& stream, std::vector<uint8_t>* nextState, const std::vector<uint8_t>* previousState, uint8_t messageID,
                   NetKit::RakNetTime timestamp);

protected:
    void AddToManager() override;
    void RemoveFromManager() override;

private:
    bool UsesDeltaCompression() const { return m_StateSynchronization == kReliableDeltaCompressed; }
    void SendToPlayers(const std::vector<const PlayerRecord*>& players, NetKit::BitStream& message, int reliability, bool initial);

    int32_t m_StateSynchronization = kReliableDeltaCompressed;
    PPtr<Quorl::Component> m_Observed;
    NetworkViewID m_ViewID;
    uint32_t m_Group = 0;
    NetKit::SystemAddress m_OwnerAddress;
    std::vector<uint8_t> m_LastSentState;
    std::vector<uint8_t> m_LastReceivedState;
    bool m_HasReceivedInitialState = false;
    std::vector<bool> m_InitialStateSent;
    std::vector<bool> m_Scope;
};
