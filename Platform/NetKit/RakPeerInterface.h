#pragma once
#include <cstdint>
#include <string>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/MessageIdentifiers.h"
#include "Platform/NetKit/Packet.h"
#include "Platform/NetKit/SystemAddress.h"

namespace NetKit
{
class PluginInterface2;
class RakPeerInterface;

// What a registered remote procedure receives.
struct RPCParameters
{
    const uint8_t* input = nullptr;
    uint32_t numberOfBitsOfData = 0;
    SystemAddress sender;
    RakNetTime remoteTimestamp = 0;
    const char* functionName = "";
    RakPeerInterface* recipient = nullptr;
};

using RPCFunction = void (*)(RPCParameters* parameters);

inline constexpr int kMaxPasswordLength = 255;

// A networking peer: one UDP host with its own network thread. Every call may be made from the
// user's thread while the network thread runs.
class RakPeerInterface
{
public:
    virtual ~RakPeerInterface() = default;

    // Binds the port (0: any) on the interface of hostAddress (dotted IPv4; null or empty: every
    // interface) and starts the network thread; threadSleepTimer bounds the thread's idle wait in
    // milliseconds. False when the address does not parse or the socket cannot be bound.
    virtual bool Startup(unsigned short maxConnections, int threadSleepTimer, unsigned short port, int threadPriority,
                         const char* hostAddress = nullptr) = 0;
    // Starts a connection attempt; its outcome arrives as a message (14, 15, 16, 18, 23).
    virtual bool Connect(const char* host, unsigned short remotePort, const char* passwordData, int passwordDataLength,
                         unsigned connectionSocketIndex = 0, unsigned sendConnectionAttemptCount = 12,
                         unsigned timeBetweenSendConnectionAttemptsMS = 500, RakNetTime timeoutTime = 0) = 0;
    // Tells every connected system (waiting up to blockDuration ms for the goodbyes) and stops.
    virtual void Shutdown(unsigned int blockDuration, unsigned char orderingChannel = 0,
                          PacketPriority disconnectionNotificationPriority = LOW_PRIORITY) = 0;
    virtual bool IsActive() const = 0;

    // Queues the stream's bytes for the connected target (or, broadcasting, for all others).
    virtual bool Send(const BitStream* bitStream, PacketPriority priority, PacketReliability reliability,
                      char orderingChannel, const SystemAddress& target, bool broadcast) = 0;
    // Between these calls sends are only queued; the end hands them to the network thread at once,
    // so a burst of sends costs one wake-up of that thread. Bursts nest.
    virtual void BeginSendBurst() = 0;
    virtual void EndSendBurst() = 0;
    virtual bool Send(const BitStream* bitStream, PacketPriority priority, PacketReliability reliability,
                      char orderingChannel, const RakNetGUID& target) = 0;
    // The same bytes to each connected target, queued once for all of them; the number of
    // targets they were queued for.
    virtual size_t SendToEach(const BitStream* bitStream, PacketPriority priority, PacketReliability reliability,
                              char orderingChannel, const SystemAddress* targets, size_t targetCount) = 0;
    // The next message; remote procedure calls are run here and not returned.
    virtual Packet* Receive() = 0;
    // The next message, remote procedure calls included (the caller runs them with HandleRPCPacket).
    virtual Packet* ReceiveIgnoreRPC() = 0;
    virtual void DeallocatePacket(Packet* packet) = 0;
    // Blocks until a message is waiting or the milliseconds have passed; true when one is waiting.
    virtual bool WaitForPacket(unsigned int milliseconds) = 0;

    virtual void RegisterAsRemoteProcedureCall(const char* name, RPCFunction function) = 0;
    // Sends [27][time][11][name][bit count][bits] (no time part without a time stamp); with a
    // relay target the message is wrapped as [134][relay target][...] for the proxy at target.
    virtual bool RPC(const char* name, const BitStream* parameters, PacketPriority priority, PacketReliability reliability,
                     char orderingChannel, const SystemAddress& target, bool broadcast, const RakNetTime* includedTimestamp,
                     const SystemAddress& relayTarget = UNASSIGNED_SYSTEM_ADDRESS) = 0;
    // Runs one received RPC message; returns the error text, empty when it ran.
    virtual std::string HandleRPCPacket(const uint8_t* data, int length, const SystemAddress& sender) = 0;

    virtual void CloseConnection(const SystemAddress& target, bool sendDisconnectionNotification,
                                 unsigned char orderingChannel = 0, PacketPriority priority = LOW_PRIORITY) = 0;
    virtual bool IsConnected(const SystemAddress& address, bool includeInProgress = false, bool includeDisconnecting = false) = 0;
    // Systems that wait more than this for an acknowledgement are lost (message 20).
    virtual void SetTimeoutTime(RakNetTime milliseconds, const SystemAddress& target) = 0;
    virtual void SetMaximumIncomingConnections(unsigned short count) = 0;

    // At most 255 bytes; a non-empty password protects the peer.
    virtual void SetIncomingPassword(const char* passwordData, int passwordDataLength) = 0;
    virtual void GetIncomingPassword(char* passwordData, int* passwordDataLength) = 0;
    virtual void DisableSecurity() = 0;
    virtual void SetOccasionalPing(bool doPing) = 0;
    // Sends an unconnected ping; the answer arrives as message 28 with the 8-byte time it carried.
    virtual bool Ping(const char* host, unsigned short remotePort, bool onlyReplyOnAcceptingConnections) = 0;

    virtual SystemAddress GetInternalID() const = 0;
    // This peer's address as the target (or any connected system) sees it.
    virtual SystemAddress GetExternalID(const SystemAddress& target) const = 0;
    virtual RakNetGUID GetMyGUID() const = 0;
    virtual RakNetGUID GetGuidFromSystemAddress(const SystemAddress& address) const = 0;
    virtual unsigned short NumberOfConnections() const = 0;
    virtual unsigned short GetMaximumNumberOfPeers() const = 0;

    virtual void AttachPlugin(PluginInterface2* plugin) = 0;
    virtual void DetachPlugin(PluginInterface2* plugin) = 0;
};

// A burst of sends for the lifetime of the scope.
class ScopedSendBurst
{
public:
    explicit ScopedSendBurst(RakPeerInterface& peer) : m_Peer(peer) { m_Peer.BeginSendBurst(); }
    ~ScopedSendBurst() { m_Peer.EndSendBurst(); }
    ScopedSendBurst(const ScopedSendBurst&) = delete;
    ScopedSendBurst& operator=(const ScopedSendBurst&) = delete;

private:
    RakPeerInterface& m_Peer;
};

// Makes and destroys peers.
class RakNetworkFactory
{
public:
    static RakPeerInterface* GetRakPeerInterface();
    static void DestroyRakPeerInterface(RakPeerInterface* peer);
};
}
