#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <enet/enet.h>

#include "Platform/NetKit/RakPeerInterface.h"
#include "Runtime/Core/Threads/Thread.h"

namespace NetKit
{
// The peer over one ENet host. ENet channel 0 carries ordered and sequenced messages, channel 1
// reliable unordered ones, channel 2 the kit's own handshake (password and GUIDs). The host is
// touched only under m_HostLock; the network thread services it and queues what arrives.
class RakPeer final : public RakPeerInterface
{
public:
    RakPeer();
    ~RakPeer() override;

    bool Startup(unsigned short maxConnections, int threadSleepTimer, unsigned short port, int threadPriority,
                 const char* hostAddress = nullptr) override;
    bool Connect(const char* host, unsigned short remotePort, const char* passwordData, int passwordDataLength,
                 unsigned connectionSocketIndex, unsigned sendConnectionAttemptCount,
                 unsigned timeBetweenSendConnectionAttemptsMS, RakNetTime timeoutTime) override;
    void Shutdown(unsigned int blockDuration, unsigned char orderingChannel, PacketPriority priority) override;
    bool IsActive() const override { return m_Active.load(std::memory_order_acquire); }

    bool Send(const BitStream* bitStream, PacketPriority priority, PacketReliability reliability,
              char orderingChannel, const SystemAddress& target, bool broadcast) override;
    void BeginSendBurst() override;
    void EndSendBurst() override;
    bool Send(const BitStream* bitStream, PacketPriority priority, PacketReliability reliability,
              char orderingChannel, const RakNetGUID& target) override;
    size_t SendToEach(const BitStream* bitStream, PacketPriority priority, PacketReliability reliability,
                      char orderingChannel, const SystemAddress* targets, size_t targetCount) override;
    Packet* Receive() override;
    Packet* ReceiveIgnoreRPC() override;
    void DeallocatePacket(Packet* packet) override;
    bool WaitForPacket(unsigned int milliseconds) override;

    void RegisterAsRemoteProcedureCall(const char* name, RPCFunction function) override;
    bool RPC(const char* name, const BitStream* parameters, PacketPriority priority, PacketReliability reliability,
             char orderingChannel, const SystemAddress& target, bool broadcast, const RakNetTime* includedTimestamp,
             const SystemAddress& relayTarget) override;
    std::string HandleRPCPacket(const uint8_t* data, int length, const SystemAddress& sender) override;

    void CloseConnection(const SystemAddress& target, bool sendDisconnectionNotification,
                         unsigned char orderingChannel, PacketPriority priority) override;
    bool IsConnected(const SystemAddress& address, bool includeInProgress, bool includeDisconnecting) override;
    void SetTimeoutTime(RakNetTime milliseconds, const SystemAddress& target) override;
    void SetMaximumIncomingConnections(unsigned short count) override;

    void SetIncomingPassword(const char* passwordData, int passwordDataLength) override;
    void GetIncomingPassword(char* passwordData, int* passwordDataLength) override;
    void DisableSecurity() override {}
    // On: every connected system that has been silent for 5 s is pinged (ENet's own ping, whose
    // answer also keeps the round trip measured). Off: ENet's keep-alive pace of 500 ms, which
    // finds lost systems sooner. Applies to the connections there are and to later ones.
    void SetOccasionalPing(bool doPing) override;
    bool Ping(const char* host, unsigned short remotePort, bool onlyReplyOnAcceptingConnections) override;

    SystemAddress GetInternalID() const override;
    SystemAddress GetExternalID(const SystemAddress& target) const override;
    RakNetGUID GetMyGUID() const override { return m_Guid; }
    RakNetGUID GetGuidFromSystemAddress(const SystemAddress& address) const override;
    unsigned short NumberOfConnections() const override;
    unsigned short GetMaximumNumberOfPeers() const override { return m_MaxConnections; }

    void AttachPlugin(PluginInterface2* plugin) override;
    void DetachPlugin(PluginInterface2* plugin) override;

private:
    enum class ConnectionState { Connecting, AwaitingHandshake, Connected, Rejected, Closing };
    struct Connection
    {
        ENetPeer* peer = nullptr;
        SystemAddress address;
        RakNetGUID guid;
        ConnectionState state = ConnectionState::Connecting;
        std::string password;
        SystemAddress seenAs = UNASSIGNED_SYSTEM_ADDRESS;
    };

    static void* NetworkThreadMain(void* self);
    // Sends queued by the user's thread go out when the network thread next services the host:
    // it is woken once per burst of sends.
    void RequestFlush();
    void WakeNetworkThread();
    // Until a datagram arrives, the thread is woken or the thread sleep time has passed.
    void WaitForTraffic();
    static int InterceptDatagram(ENetHost* host, ENetEvent* event);
    void ServiceHost();
    void HandleEvent(ENetEvent& event);
    void HandleConnect(ENetPeer* peer);
    void HandleHandshake(Connection& connection, BitStream& message);
    void HandleDisconnect(ENetPeer* peer, uint32_t data);
    bool AnswerUnconnectedPing(const uint8_t* data, size_t length, const ENetAddress& from);

    Connection* FindConnection(const SystemAddress& address) const;
    Connection* FindConnection(const RakNetGUID& guid) const;
    bool SendOnConnection(Connection& connection, const uint8_t* data, size_t length, PacketReliability reliability);
    // An ENet packet of the bytes and the channel the reliability travels on.
    static ENetPacket* MakePacket(const uint8_t* data, size_t length, PacketReliability reliability, enet_uint8& channel);
    void SendHandshake(Connection& connection, const BitStream& message);
    void QueuePacket(const SystemAddress& from, const RakNetGUID& guid, const uint8_t* data, size_t length);
    void QueueMessage(const Connection& connection, uint8_t id);
    void ForgetConnection(ENetPeer* peer);
    size_t CountAcceptedIncoming() const;
    bool IsRPCPacket(const Packet& packet) const;

    mutable std::mutex m_HostLock;
    ENetHost* m_Host = nullptr;
    std::vector<std::unique_ptr<Connection>> m_Connections;
    Thread m_Thread;
    std::atomic<bool> m_Active { false };
    std::atomic<bool> m_Quit { false };
    std::atomic<bool> m_FlushRequested { false };
    std::atomic<int> m_SendBurstDepth { 0 };
    std::atomic<bool> m_BurstFlushPending { false };
    int m_WakeFd = -1;
    int m_ThreadSleepMs = 30;
    unsigned short m_MaxConnections = 0;
    unsigned short m_MaxIncoming = 0;
    RakNetTime m_TimeoutMs = 10000;
    uint32_t m_PingIntervalMs = ENET_PEER_PING_INTERVAL;
    RakNetGUID m_Guid;
    std::string m_Password;

    std::mutex m_QueueLock;
    std::condition_variable m_QueueSignal;
    std::deque<Packet*> m_Incoming;

    std::mutex m_RPCLock;
    std::map<std::string, RPCFunction> m_RPCs;
    std::vector<PluginInterface2*> m_Plugins;
};
}
