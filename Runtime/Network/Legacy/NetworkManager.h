#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/NatPunchthroughClient.h"
#include "Platform/NetKit/RakPeerInterface.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Network/Legacy/BufferedRPC.h"
#include "Runtime/Network/Legacy/NetworkPlayerRecord.h"
#include "Runtime/Network/Legacy/NetworkPrefabGUID.h"
#include "Runtime/Network/Legacy/NetworkViewIDAllocator.h"
#include "Runtime/Objects/GlobalGameManager.h"
#include "Runtime/Objects/PPtr.h"

class ConnectionTester;
class GameObject;
class NetworkViewLink;
class PingTime;
struct ComponentMessage;

// The legacy multiplayer layer's project-wide manager: owns the networking kit's peer and the
// session's state (role, players, view-ID batches, service addresses). Each frame it pumps the
// kit's packets through its dispatcher and sends the synchronised views' state at the send rate.
// Without a started peer it only idles.
class NetworkManager : public GlobalGameManager
{
    QUORL_DECLARE_OBJECT_CLASS(NetworkManager, GlobalGameManager, 149)
    QUORL_DECLARE_TRANSFER()

public:
    static constexpr int kManagerTableSlot = 13;
    enum Role : int32_t
    {
        kDisconnected = 0,
        kServer = 1,
        kClient = 2,
    };
    // Players behind the relay proxy ask for the proxy's address, port and GUID with this index.
    static constexpr NetworkPlayer kProxyPlayer = -2;
    static constexpr uint8_t kServerInitID = 129;
    static constexpr uint8_t kClientInitID = 131;
    static constexpr uint8_t kProxyClientInitID = 132;
    static constexpr uint8_t kProxyRelayedID = 135;
    static constexpr uint8_t kProxyServiceID = 136;
    static constexpr int32_t kProtocolVersion = 1;

    explicit NetworkManager(MemoryLabel label);
    ~NetworkManager() override;

    static NetworkManager* Get();

    void CleanupBeforeDelete() override;
    void OnPostLoad(int mode) override;
    void ResetToDefaults() override;
    void OnQuit() override;
    void ManagerUpdate() override { Update(); }

    void Update();
    void Disconnect(unsigned int blockDuration, bool resetSecurity);

    // Native session starts: a server on the port for the players, a client connection to a host.
    // The server listens on the loopback interface only, unless every interface is asked for or
    // it uses NAT punch-through (whose facilitator and peers are on other machines).
    bool InitializeServer(int32_t connections, uint16_t port, bool useNat);
    bool GetListenOnAllInterfaces() const { return m_ListenOnAllInterfaces; }
    void SetListenOnAllInterfaces(bool all) { m_ListenOnAllInterfaces = all; }
    int32_t Connect(const char* host, uint16_t port, const char* password);
    // 0 started, -2 the proxy connect was refused, -3 the kit refused the connect.
    int32_t ConnectToHost(const char* host, uint16_t port, const char* password);

    // Dispatches one received packet (the update does this for each packet it takes).
    void HandlePacket(NetKit::Packet& packet);
    // Message dispatch of the current packet.
    void ProcessPacket(uint8_t messageID);
    void RegisterNewPlayer(const NetKit::SystemAddress& proxiedAddress);
    void ReceiveServerInit();
    void SetFacilitatorAddress(const NetKit::SystemAddress& address);

    // Players.
    int32_t AllocatePlayerSlot();
    void RemovePlayer(const NetKit::SystemAddress& address);
    void LostServer(int32_t code);
    NetworkPlayer GetPlayerIndex(const NetKit::SystemAddress& address) const;
    const PlayerRecord* GetPlayerRecord(const NetKit::SystemAddress& address) const;
    NetKit::SystemAddress GetPlayerAddress(NetworkPlayer player) const;
    int32_t GetPlayerCount() const { return int32_t(m_Players.size()); }
    bool MaySendToGroup(const NetKit::SystemAddress& address, uint32_t group) const;
    bool MayReceiveGroup(const NetKit::SystemAddress& address, uint32_t group) const;
    // Whether calls and states of the group go to the player (all groups when it joins); false
    // when no player has that index or the group is not one of the 32.
    bool SetReceivingEnabled(NetworkPlayer player, uint32_t group, bool enabled);
    std::vector<PlayerRecord> GetPlayers() const { return m_Players; }
    const std::vector<PlayerRecord>& GetPlayerRecords() const { return m_Players; }
    bool GetUseProxy() const { return m_UseProxy; }

    // The scripting API's player queries (addresses as text without port).
    std::string GetIPAddress(NetworkPlayer player) const;
    int32_t GetPort(NetworkPlayer player) const;
    std::string GetExternalIP() const;
    int32_t GetExternalPort() const;
    std::string GetLocalIPText() const;
    int32_t GetLocalPort() const;
    std::string GetPlayerGUID(NetworkPlayer player) const;
    std::string GetLocalGUID() const;

    // View IDs.
    bool IsViewIDMine(const NetworkViewID& viewID) const { return m_ViewIDAllocator.FindOwner(viewID) == m_OwnPlayer; }
    NetworkPlayer GetViewIDOwner(const NetworkViewID& viewID) const { return m_ViewIDAllocator.FindOwner(viewID); }
    const NetworkViewIDAllocator& GetViewIDAllocator() const { return m_ViewIDAllocator; }

    // Network views: each is in at most one of the synced and unsynced lists, and in all views.
    void AddSyncedView(NetworkViewLink& view);
    void AddUnsyncedView(NetworkViewLink& view);
    void AddToAllViews(NetworkViewLink& view);
    void RemoveView(NetworkViewLink& view);
    // The view with the ID among the synced and unsynced views, or null (logged).
    NetworkViewLink* FindView(const NetworkViewID& viewID) const;
    // The scene view ID when it is a scene ID of at least 1 that no other listed view has; else
    // (logged) a fresh one past the largest scene ID of all views.
    NetworkViewID ValidateSceneViewID(const NetworkViewLink& view, const NetworkViewID& sceneID) const;
    size_t GetUsedPlayerSlotCount() const { return m_UsedPlayerSlots.size(); }

    // RPC routing. A server passes calls of targets 1 and 2 on to every other player, keeps
    // buffered calls (mode bit 4) for players that join later and relays target-3 calls to one
    // player; proxied players are reached through the relay proxy.
    static constexpr uint8_t kRemoveRPCsID = 130;
    // A kit remote procedure of this peer (script RPC names are registered through here).
    void RegisterRPC(const char* name, NetKit::RPCFunction handler) { m_KitPeer->RegisterAsRemoteProcedureCall(name, handler); }
    void BroadcastRPC(const char* name, const NetKit::BitStream& parameters, NetKit::PacketPriority priority,
                      const NetKit::SystemAddress& except, const NetKit::RakNetTime* timestamp, uint32_t group);
    void RelayRPC(const char* name, int32_t mode, const NetworkViewID& viewID, const NetKit::SystemAddress& sender,
                  NetKit::RakNetTime timestamp, uint32_t group, const NetKit::BitStream& parameters);
    void RelayRPCToPlayer(const char* name, const NetKit::BitStream& parameters, NetworkPlayer player);
    void AddToRPCBuffer(const char* name, NetworkPlayer sender, const NetworkViewID& viewID, uint32_t group, const NetKit::BitStream& parameters);
    void SendBufferedRPCs(const PlayerRecord& record);
    // On a client asks the server (message 130); on a server edits the buffer. Player -1 and the
    // all-zero view ID match any.
    void RemoveRPCs(NetworkPlayer player, const NetworkViewID& viewID, uint32_t groupMask);
    const std::vector<BufferedRPC>& GetBufferedRPCs() const { return m_BufferedRPCs; }
    // A script's call of an RPC on one of this peer's views, with its packed arguments: sent to
    // the receivers the mode names (through the server on a client), buffered by a server when
    // asked, and run here too for targets 0 (on the server) and 2.
    void PerformRPC(NetworkViewLink& view, const char* name, int32_t mode, const NetKit::BitStream& arguments);
    // The same for one player: run here when it is this peer's own player, sent straight to it by
    // a server, and sent to the server by a client, which passes it on unless it is for the server.
    void PerformRPCToPlayer(NetworkViewLink& view, const char* name, NetworkPlayer player, const NetKit::BitStream& arguments);

    // Connection test and pings.
    void StartConnectionTest(int32_t state);
    int32_t GetTesterStatus() const { return m_TesterStatus; }
    bool HasConnectionTest() const { return m_Tester != nullptr; }
    // Queues a ping of the address; the caller keeps the returned reference.
    PingTime* QueuePing(const std::string& ipText);

    int32_t GetDebugLevel() const { return m_DebugLevel; }
    void SetDebugLevel(int32_t level) { m_DebugLevel = level; }
    float GetSendRate() const { return m_Sendrate; }
    void SetSendRate(float rate) { m_Sendrate = rate; }
    int32_t GetRole() const { return m_Role; }
    bool IsServer() const { return m_Role == kServer; }
    bool IsClient() const { return m_Role == kClient; }
    NetworkPlayer GetOwnPlayer() const { return m_OwnPlayer; }
    int32_t GetMinViewIDsPerPlayer() const { return m_MinViewIDsPerPlayer; }
    void SetMinViewIDsPerPlayer(int32_t count) { m_MinViewIDsPerPlayer = count; }
    int32_t GetMaxConnections() const { return m_MaxConnections; }
    bool GetUseNat() const { return m_UseNat; }
    bool IsPasswordProtected() const;
    NetKit::RakPeerInterface* GetPeer() const { return m_KitPeer; }
    NetKit::SystemAddress GetOwnAddress() const { return m_KitPeer->GetInternalID(); }
    uint32_t GetSceneLevelPrefix() const { return m_SceneLevelPrefix; }
    // The level prefix that scene view IDs of the next loaded scene get.
    void SetSceneLevelPrefix(uint32_t prefix) { m_SceneLevelPrefix = prefix; }
    uint64_t GetTimeMilliseconds() const;
    uint16_t GetRelayPort() const { return m_RelayPort; }

    // Service addresses and the proxy.
    void SetUseProxy(bool useProxy) { m_UseProxy = useProxy; }
    void SetProxyAddress(const NetKit::SystemAddress& address) { m_ProxyAddress = address; }
    NetKit::SystemAddress GetProxyAddress() const { return m_ProxyAddress; }
    void SetProxyPassword(const std::string& password) { m_ProxyPassword = password; }
    void SetTesterAddress(const NetKit::SystemAddress& address) { m_TesterAddress = address; }
    NetKit::SystemAddress GetTesterAddress() const { return m_TesterAddress; }
    NetKit::SystemAddress GetFacilitatorAddress() const { return m_FacilitatorAddress; }
    // The master server used until the master-server interface was redirected: its
    // disconnection notices are ignored.
    void SetMasterServerAddress(const NetKit::SystemAddress& previous) { m_PreviousMasterServer = previous; }
    NetKit::SystemAddress GetServerAddress() const { return m_ServerAddress; }
    // Connects to the facilitator, which opens a path to the NAT target once connected.
    bool ConnectToNatTarget(const NetKit::RakNetGUID& target, const NetKit::SystemAddress& facilitator, const std::string& password);
    // Connects to the first NAT target internal address that answers an unconnected ping.
    void ConnectToInternalNatTargets(const std::vector<NetKit::SystemAddress>& addresses, const std::string& password);

    const std::map<NetworkPrefabGUID, PPtr<GameObject>>& GetAssetToPrefab() const { return m_AssetToPrefab; }
    // Makes the prefab instantiable by peers under the asset GUID.
    void RegisterNetworkPrefab(const NetworkPrefabGUID& guid, GameObject& prefab);
    // Network.AllocateViewID: the next view ID of this peer (unassigned, logged, when none is
    // free); a client running low asks its server for another batch.
    NetworkViewID AllocateViewID();
    // Network.Instantiate: clones a registered prefab (or one of its components) at the pose here,
    // its network views taking fresh view IDs of this peer, and has every peer of the group clone
    // it too, players that join later included. Null (logged) when not connected, for a prefab the
    // manager does not know, or without free view IDs.
    Object* Instantiate(Object& prefab, const Vector3f& position, const Quaternionf& rotation, int32_t group);
    // Network.Destroy: the view's game object goes here and on every peer ("__RPCNetworkDestroy",
    // sent by a server to everyone in the view's group, by a client to its server, which passes it
    // on). An unknown view ID is reported and nothing happens.
    void DestroyNetworkView(const NetworkViewID& viewID);

    // Remote instantiation and destruction, the manager's own RPCs.
    static constexpr const char* kNetworkInstantiateRPC = "__RPCNetworkInstantiate";
    static constexpr const char* kNetworkDestroyRPC = "__RPCNetworkDestroy";
    // A client's request for another view-ID batch.
    static constexpr const char* kRequestViewIDBatchRPC = "__RPCRequestViewIDBatch";
    // Clones the prefab the parameters name at their place, its network views taking their view
    // IDs, and sends the clone's scripts "OnNetworkInstantiate"; null (logged) when it cannot.
    Object* InstantiateReceived(NetKit::BitStream& parameters, const NetKit::SystemAddress& sender, NetKit::RakNetTime timestamp);

private:
    void SendScriptEvent(const ComponentMessage& message, int32_t value);
    void SendScriptEventNoArgument(const ComponentMessage& message);
    void PumpPackets();
    void SendViewStates();
    void StartQueuedPing();
    bool SendScratch(const NetKit::SystemAddress& target);
    void ReportFailedConnect();
    bool ConnectPeer(const NetKit::SystemAddress& address, const std::string& password);

    void HandleConnectionAccepted(const NetKit::Packet& packet);
    void HandleNewIncomingConnection(const NetKit::Packet& packet);
    void HandleDisconnection(const NetKit::Packet& packet, uint8_t id);
    void HandleRelayedMessage(const NetKit::Packet& packet);
    void HandleRelayServiceAnswer();
    void HandleNatMessage(const NetKit::Packet& packet, uint8_t id);
    void HandlePong(const NetKit::Packet& packet);
    void ReceiveStateUpdate(const NetKit::Packet& packet);
    void HandleFailedConnection(const NetKit::Packet& packet, uint8_t id);
    void ReportMalformedPacket(const NetKit::Packet& packet, uint8_t id);
    void ReceiveRemoveRPCs(const NetKit::Packet& packet);
    // The internal RPCs that hand out view-ID batches.
    static void RequestViewIDBatchRPC(NetKit::RPCParameters* call);
    static void ReceiveViewIDBatchRPC(NetKit::RPCParameters* call);
    static NetworkManager* ManagerOfCall(const NetKit::RPCParameters& call);
    static void NetworkInstantiateRPC(NetKit::RPCParameters* call);
    static void NetworkDestroyRPC(NetKit::RPCParameters* call);
    void ReceiveNetworkInstantiate(const NetKit::RPCParameters& call);
    void ReceiveNetworkDestroy(const NetKit::RPCParameters& call);
    void SendViewIDBatch(const NetKit::SystemAddress& requester);
    void AddReceivedViewIDBatch(const NetKit::RPCParameters& call);
    // One call to one player: relayed through the proxy for a proxied player, else direct.
    bool SendRPCToPlayer(const char* name, const NetKit::BitStream& parameters, const PlayerRecord& record,
                         NetKit::PacketPriority priority, const NetKit::RakNetTime* timestamp);
    bool SendRPCToServer(const char* name, const NetKit::BitStream& call, NetKit::RakNetTime timestamp);
    // Runs a call of this peer's own on its view's scripts, reading the arguments from their start.
    void InvokeOwnRPC(NetworkViewLink& view, const char* name, NetKit::BitStream& call, uint32_t argumentsStart, NetKit::RakNetTime timestamp);

    bool m_PumpPackets = true;
    float m_Sendrate = 15.0f;
    float m_LastStateSend = -1.0f;
    int32_t m_Role = kDisconnected;
    NetworkPlayer m_OwnPlayer = kNoNetworkPlayer;
    int32_t m_LastPlayerIndex = 0;
    int32_t m_MinViewIDsPerPlayer = 100;
    NetKit::RakPeerInterface* m_KitPeer = nullptr;
    NetKit::Packet* m_CurrentPacket = nullptr;
    uint32_t m_SceneLevelPrefix = 0;
    NetKit::BitStream m_Scratch;
    NetKit::SystemAddress m_ServerAddress;
    std::string m_ServerPassword;
    NetKit::RakNetGUID m_NatTargetGuid;
    std::vector<NetworkViewLink*> m_SyncedViews;
    std::vector<NetworkViewLink*> m_UnsyncedViews;
    std::vector<NetworkViewLink*> m_AllViews;
    std::vector<PlayerRecord> m_Players;
    std::vector<BufferedRPC> m_BufferedRPCs;
    int32_t m_DebugLevel = 0;
    NetworkViewIDAllocator m_ViewIDAllocator;
    uint32_t m_SendGroups = 0;
    bool m_UseNat = false;
    bool m_ListenOnAllInterfaces = false; // for the next server start
    NetKit::NatPunchthroughClient m_NatPunchthrough;
    NetKit::SystemAddress m_FacilitatorAddress;
    bool m_InternalNatConnectPending = false;
    double m_InternalNatConnectStart = 0.0;
    NetKit::SystemAddress m_PreviousFacilitator;
    NetKit::SystemAddress m_PreviousMasterServer;
    std::vector<bool> m_UsedPlayerSlots;
    ConnectionTester* m_Tester = nullptr;
    int32_t m_TesterStatus = -1;
    NetKit::SystemAddress m_TesterAddress;
    int32_t m_MaxConnections = 0;
    Thread m_PingThread;
    std::deque<PingTime*> m_PingQueue;
    NetKit::SystemAddress m_ProxyAddress;
    bool m_UseProxy = false;
    std::string m_ProxyPassword;
    uint16_t m_RelayPort = 0;
    std::map<NetworkPrefabGUID, PPtr<GameObject>> m_AssetToPrefab;
    std::map<int32_t, NetworkPrefabGUID> m_PrefabToAsset;
};
