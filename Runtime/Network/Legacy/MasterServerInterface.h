#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/NetKit/LightweightDatabaseClient.h"
#include "Platform/NetKit/Packet.h"
#include "Platform/NetKit/SystemAddress.h"
#include "Runtime/Network/Legacy/HostData.h"
#include "Runtime/Objects/GlobalGameManager.h"

namespace NetKit
{
class RakPeerInterface;
}
struct ComponentMessage;

// Registers a running server on the master server (a database server: one row per host in the
// table of its game type) and fetches the host list of a game type for clients. Registration rows
// travel over the network manager's peer, host-list queries over a peer of this manager's own.
// Outcomes reach scripts as messages to every active game object.
class MasterServerInterface : public GlobalGameManager
{
    QUORL_DECLARE_OBJECT_CLASS(MasterServerInterface, GlobalGameManager, 155)

public:
    static constexpr int kManagerTableSlot = 14;
    static constexpr uint16_t kDefaultPort = 23466;
    // Messages of the master server beside the database's own.
    static constexpr uint8_t kRowIdentifierID = 200;
    static constexpr uint8_t kRedirectID = 201;
    static constexpr uint8_t kTextMessageID = 202;
    // The registration row's cells, in order.
    static constexpr int kRowCellCount = 8;

    explicit MasterServerInterface(MemoryLabel label);
    ~MasterServerInterface() override;

    static MasterServerInterface* Get();

    void CleanupBeforeDelete() override;
    void OnQuit() override;
    void ManagerUpdate() override { Update(); }

    void Update();
    void RegisterHost(const std::string& gameType, const std::string& gameName, const std::string& comment);
    void SendHostUpdate();
    void UnregisterHost();
    void QueryHostList(const std::string& gameType);
    void ShutdownQueryPeer();
    // A packet of the query peer, or one of the network manager's peer that came from the master
    // server.
    void HandleMessage(const NetKit::Packet& packet);

    NetKit::SystemAddress GetMasterServerAddress() const { return m_MasterServerAddress; }
    void SetMasterServerAddress(const NetKit::SystemAddress& address) { m_MasterServerAddress = address; }
    const std::vector<HostData>& GetHostList() const { return m_HostList; }
    void ClearHostList() { m_HostList.clear(); }
    int32_t GetHostIdentifier() const { return m_HostIdentifier; }
    int32_t GetUpdateRate() const { return m_UpdateRate; }
    void SetUpdateRate(int32_t seconds) { m_UpdateRate = seconds; }
    bool GetDedicatedServer() const { return m_DedicatedServer; }
    void SetDedicatedServer(bool dedicated) { m_DedicatedServer = dedicated; }
    bool IsRegistered() const { return m_Registered; }
    NetKit::RakPeerInterface* GetQueryPeer() const { return m_QueryPeer; }
    // Forgets the network manager's peer before that manager goes.
    void DetachFromNetworkPeer();

private:
    void ResolveAddress();
    bool ConnectForRegistration();
    bool ConnectPeerToMasterServer(NetKit::RakPeerInterface& peer);
    bool UpdateHostRow();
    void SendRow(bool asUpdate);
    void ReadHostList(NetKit::BitStream& reply);
    void ReadRedirect(NetKit::BitStream& message, const NetKit::Packet& packet);
    void ReadTextMessage(NetKit::BitStream& message);
    void HandleLostConnection();
    void ResetSession();
    static void SendEvent(const ComponentMessage& message, int32_t value);

    NetKit::RakPeerInterface* m_QueryPeer = nullptr;
    NetKit::LightweightDatabaseClient m_QueryClient;
    NetKit::LightweightDatabaseClient m_RegistrationClient;
    NetKit::SystemAddress m_MasterServerAddress;
    std::string m_GameType;
    std::string m_GameName;
    std::string m_Comment;
    bool m_PendingRegistration = false;
    bool m_PendingQuery = false;
    bool m_PendingUpdate = false;
    bool m_Registered = false;
    int32_t m_HostIdentifier = -1;
    int64_t m_LastUpdateTime = 0;
    int64_t m_LastQueryTime = 0;
    int32_t m_UpdateRate = 10;
    bool m_DedicatedServer = false;
    std::vector<NetKit::DatabaseCellUpdate> m_RowCells;
    bool m_RowWritten = false;
    std::vector<HostData> m_HostList;
};
