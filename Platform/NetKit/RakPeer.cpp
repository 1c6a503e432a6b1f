/*
 * Runs one ENet host on a network thread and turns its events into packets that the user collects
 * from a queue. Calls from user threads reach the host under m_HostLock, queue their ENet packets
 * and wake the thread, which services the host under the same lock. A connection must pass a small
 * handshake (GUID, password, seen address) before user data flows on it. m_QueueLock may be taken
 * while m_HostLock is held, not the other way round; Receive runs RPC handlers with neither held.
 * Shutdown stops the thread before it destroys the host.
 */
#include "Platform/NetKit/RakPeer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstring>
#include <poll.h>
#include <random>
#include <sys/eventfd.h>
#include <unistd.h>

#include "Platform/NetKit/PluginInterface2.h"
#include "Platform/NetKit/RakNetTime.h"
#include "Platform/NetKit/StringCompressor.h"

namespace NetKit
{
namespace
{
constexpr enet_uint8 kOrderedChannel = 0;
// ENet orders reliable packets within one channel, so plain reliable traffic gets its own and a
// packet lost there does not hold up the ordered channel.
constexpr enet_uint8 kReliableChannel = 1;
constexpr enet_uint8 kHandshakeChannel = 2;
constexpr size_t kChannelCount = 3;
// The pace of the occasional ping of connected systems.
constexpr uint32_t kOccasionalPingMs = 5000;
// Connections made beyond the incoming limit: outgoing attempts and refusals in progress.
constexpr size_t kSpareHostPeers = 8;
// The disconnect data of an orderly goodbye; a lost connection carries 0.
constexpr enet_uint32 kOrderlyGoodbye = 19;

enum HandshakeMessage : uint8_t
{
    kHandshakeRequest = 1,
    kHandshakeAccept = 2,
    kHandshakeRefuse = 3,
};

// Unconnected datagrams of the kit: the magic, then the sender's 8-byte time.
constexpr uint8_t kPingMagic[] = { 'N', 'K', 'P', 'I', 'N', 'G' };
constexpr uint8_t kPongMagic[] = { 'N', 'K', 'P', 'O', 'N', 'G' };
constexpr size_t kMagicLength = sizeof(kPingMagic);
// 6 magic bytes, 1 flag byte and the 8-byte time make 15; the intercept looks at datagrams of
// exactly this length.
constexpr size_t kPingLength = kMagicLength + 1 + sizeof(RakNetTime);

// The peer whose host is being serviced on this thread: the datagram intercept's owner.
thread_local RakPeer* t_ServicingPeer = nullptr;

class ServicingScope
{
public:
    explicit ServicingScope(RakPeer* peer) { t_ServicingPeer = peer; }
    ~ServicingScope() { t_ServicingPeer = nullptr; }
};

SystemAddress ToSystemAddress(const ENetAddress& address)
{
    return SystemAddress(address.host, address.port);
}

ENetAddress ToENetAddress(const SystemAddress& address)
{
    ENetAddress result {};
    result.host = address.binaryAddress;
    result.port = address.port;
    return result;
}

uint64_t RandomGuid()
{
    std::random_device source;
    uint64_t value = 0;
    do
        value = (uint64_t(source()) << 32) | source();
    while (value == UNASSIGNED_RAKNET_GUID.g);
    return value;
}

// Writes the id, the compressed name, a 32-bit bit count and the parameter bits, the order
// HandleRPCPacket reads. The count is needed because messages are sent as whole bytes, so 13
// parameter bits could not be told from the padding after them.
void WriteRPCBody(BitStream& out, const char* name, const BitStream* parameters)
{
    out.Write(uint8_t(ID_RPC));
    StringCompressor::Instance()->EncodeString(name, 256, &out);
    const uint32_t bitCount = parameters != nullptr ? parameters->GetNumberOfBitsUsed() : 0;
    out.Write(bitCount);
    if (parameters != nullptr)
        out.Write(*parameters);
}
}

RakPeer::RakPeer()
    : m_WakeFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
    , m_Guid(RandomGuid())
{
    static std::once_flag initialized;
    std::call_once(initialized, [] { enet_initialize(); });
}

RakPeer::~RakPeer()
{
    // Comes first: it ends the network thread, after which the queue can be emptied without its
    // lock and the eventfd closed with nobody polling it.
    Shutdown(0, 0, LOW_PRIORITY);
    for (Packet* packet : m_Incoming)
        DeallocatePacket(packet);
    if (m_WakeFd >= 0)
        close(m_WakeFd);
}

// Makes the eventfd readable, which ends the poll in WaitForTraffic. Without an eventfd, the
// thread notices new work when its sleep time runs out.
void RakPeer::WakeNetworkThread()
{
    if (m_WakeFd < 0)
        return;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(m_WakeFd, &one, sizeof(one));
}

// Wakes the network thread once per round: the first request sets m_FlushRequested, and later ones
// find it set until the thread clears it. During a burst the request is just noted for
// EndSendBurst.
void RakPeer::RequestFlush()
{
    if (m_SendBurstDepth.load(std::memory_order_acquire) > 0)
        m_BurstFlushPending.store(true, std::memory_order_release);
    else if (!m_FlushRequested.exchange(true, std::memory_order_acq_rel))
        WakeNetworkThread();
}

void RakPeer::BeginSendBurst() { m_SendBurstDepth.fetch_add(1, std::memory_order_acq_rel); }

void RakPeer::EndSendBurst()
{
    // fetch_sub returns the depth before the call, so 1 marks the end of the outermost burst; a
    // nested end sees 2 and leaves the flush to the outer one.
    if (m_SendBurstDepth.fetch_sub(1, std::memory_order_acq_rel) == 1 && m_BurstFlushPending.exchange(false, std::memory_order_acq_rel))
        RequestFlush();
}

// Waits without m_HostLock, so other threads can send meanwhile. The time limit keeps ENet's
// resends, pings and timeouts running on a silent socket. m_Host can be read unlocked because
// Shutdown waits for this thread before destroying it.
void RakPeer::WaitForTraffic()
{
    pollfd waits[2] = { { m_Host->socket, POLLIN, 0 }, { m_WakeFd, POLLIN, 0 } };
    if (poll(waits, m_WakeFd >= 0 ? 2 : 1, m_ThreadSleepMs) > 0 && (waits[1].revents & POLLIN) != 0)
    {
        uint64_t count = 0;
        // Reading sets the eventfd's counter back to zero; left unread, it would make every later
        // poll return at once.
        [[maybe_unused]] const ssize_t read = ::read(m_WakeFd, &count, sizeof(count));
    }
}

bool RakPeer::Startup(unsigned short maxConnections, int threadSleepTimer, unsigned short port, int /*threadPriority*/,
                      const char* hostAddress)
{
    std::lock_guard<std::mutex> lock(m_HostLock);
    if (m_Host != nullptr)
        return true;
    ENetAddress address {};
    address.host = ENET_HOST_ANY;
    address.port = port;
    if (hostAddress != nullptr && *hostAddress != '\0' && enet_address_set_host_ip(&address, hostAddress) != 0)
        return false;
    // For 32 connections this reserves 40 ENet peers, so a full peer can still take a system in
    // long enough to refuse it with a reason.
    m_Host = enet_host_create(&address, size_t(maxConnections) + kSpareHostPeers, kChannelCount, 0, 0);
    if (m_Host == nullptr)
        return false;
    m_Host->intercept = &RakPeer::InterceptDatagram;
    m_MaxConnections = maxConnections;
    m_MaxIncoming = maxConnections;
    // 0 would make poll return at once and spin, and a negative value would make it wait without
    // limit.
    m_ThreadSleepMs = std::max(1, threadSleepTimer);
    m_Quit.store(false);
    m_Active.store(true, std::memory_order_release);
    m_Thread.SetName("NetKitPeer");
    m_Thread.Run(&RakPeer::NetworkThreadMain, this);
    return true;
}

void* RakPeer::NetworkThreadMain(void* self)
{
    RakPeer& peer = *static_cast<RakPeer*>(self);
    while (!peer.m_Quit.load(std::memory_order_acquire))
    {
        // Cleared before the service, so a send queued after it wakes the thread again.
        peer.m_FlushRequested.store(false, std::memory_order_release);
        peer.ServiceHost();
        peer.WaitForTraffic();
    }
    return nullptr;
}

// Handles the waiting events with timeout 0, so the lock is not held while idle. HandleEvent and
// what it calls run with m_HostLock held and must not take it again, as std::mutex is not
// recursive.
void RakPeer::ServiceHost()
{
    std::lock_guard<std::mutex> lock(m_HostLock);
    ServicingScope servicing(this);
    ENetEvent event;
    while (enet_host_service(m_Host, &event, 0) > 0)
        HandleEvent(event);
    enet_host_flush(m_Host);
}

void RakPeer::HandleEvent(ENetEvent& event)
{
    switch (event.type)
    {
        case ENET_EVENT_TYPE_CONNECT:
            HandleConnect(event.peer);
            break;
        case ENET_EVENT_TYPE_RECEIVE:
        {
            Connection* connection = static_cast<Connection*>(event.peer->data);
            // The handshake channel is read in any state, since it is what leads to Connected; on
            // the other channels, packets from a system not yet Connected are dropped.
            if (connection != nullptr && event.channelID == kHandshakeChannel)
            {
                BitStream message(event.packet->data, event.packet->dataLength, false);
                HandleHandshake(*connection, message);
            }
            else if (connection != nullptr && connection->state == ConnectionState::Connected && event.packet->dataLength > 0)
            {
                QueuePacket(connection->address, connection->guid, event.packet->data, event.packet->dataLength);
            }
            // The handshake stream reads the packet's bytes in place and QueuePacket copies them,
            // so the packet can go here and not earlier.
            enet_packet_destroy(event.packet);
            break;
        }
        case ENET_EVENT_TYPE_DISCONNECT:
            HandleDisconnect(event.peer, event.data);
            break;
        case ENET_EVENT_TYPE_NONE:
            break;
    }
}

void RakPeer::HandleConnect(ENetPeer* peer)
{
    // Equal minimum and maximum make the time alone decide: with 10000, a reliable packet
    // unacknowledged for 10 seconds ends the connection. This also replaces the attempt time that
    // Connect had set.
    enet_peer_timeout(peer, 0, enet_uint32(m_TimeoutMs), enet_uint32(m_TimeoutMs));
    enet_peer_ping_interval(peer, m_PingIntervalMs);
    Connection* connection = static_cast<Connection*>(peer->data);
    // Connect stores its Connection in peer->data before this event can arrive, so null means that
    // the remote side opened the connection.
    if (connection == nullptr)
    {
        // A remote system connected to us: it is accepted once its handshake checks out.
        auto incoming = std::make_unique<Connection>();
        incoming->peer = peer;
        incoming->address = ToSystemAddress(peer->address);
        incoming->state = ConnectionState::AwaitingHandshake;
        peer->data = incoming.get();
        m_Connections.push_back(std::move(incoming));
        return;
    }
    BitStream request;
    request.Write(uint8_t(kHandshakeRequest));
    request.Write(m_Guid.g);
    request.Write(uint8_t(connection->password.size()));
    request.Write(connection->password.data(), connection->password.size());
    request.Write(connection->address);
    SendHandshake(*connection, request);
}

// The accepting side answers a request with accept or refuse, and the connecting side acts on that
// answer. A message that does not fit the state is ignored, so a repeated request brings no second
// notification.
void RakPeer::HandleHandshake(Connection& connection, BitStream& message)
{
    uint8_t kind = 0;
    if (!message.Read(kind))
        return;
    if (kind == kHandshakeRequest && connection.state == ConnectionState::AwaitingHandshake)
    {
        uint64_t guid = 0;
        uint8_t passwordLength = 0;
        char password[kMaxPasswordLength] = {};
        SystemAddress seenAs;
        if (!message.Read(guid) || !message.Read(passwordLength) || !message.Read(password, passwordLength) || !message.Read(seenAs))
            return;
        const bool passwordMatches = std::string(password, passwordLength) == m_Password;
        // This connection is still AwaitingHandshake and so not in the count: with a limit of 2,
        // the third system finds 2 and is refused.
        const bool full = CountAcceptedIncoming() >= m_MaxIncoming;
        BitStream answer;
        if (!passwordMatches || full)
        {
            answer.Write(uint8_t(kHandshakeRefuse));
            answer.Write(uint8_t(!passwordMatches ? ID_INVALID_PASSWORD : ID_NO_FREE_INCOMING_CONNECTIONS));
            SendHandshake(connection, answer);
            // Rejected keeps HandleDisconnect silent and blocks user data, while disconnect_later
            // lets the refusal go out before the goodbye.
            connection.state = ConnectionState::Rejected;
            enet_peer_disconnect_later(connection.peer, 0);
            return;
        }
        connection.guid = RakNetGUID(guid);
        connection.seenAs = seenAs;
        connection.state = ConnectionState::Connected;
        // The answer carries this side's GUID and the address the remote system is seen at, which
        // that system stores for GetExternalID.
        answer.Write(uint8_t(kHandshakeAccept));
        answer.Write(m_Guid.g);
        answer.Write(connection.address);
        SendHandshake(connection, answer);
        QueueMessage(connection, ID_NEW_INCOMING_CONNECTION);
        return;
    }
    if (connection.state != ConnectionState::Connecting)
        return;
    if (kind == kHandshakeAccept)
    {
        uint64_t guid = 0;
        SystemAddress seenAs;
        if (!message.Read(guid) || !message.Read(seenAs))
            return;
        connection.guid = RakNetGUID(guid);
        connection.seenAs = seenAs;
        connection.state = ConnectionState::Connected;
        QueueMessage(connection, ID_CONNECTION_REQUEST_ACCEPTED);
    }
    else if (kind == kHandshakeRefuse)
    {
        // Stands if the refusal carries no reason byte, because a failed Read leaves it alone.
        uint8_t reason = ID_CONNECTION_ATTEMPT_FAILED;
        message.Read(reason);
        connection.state = ConnectionState::Rejected;
        QueueMessage(connection, reason);
    }
}

// Reports the end by state: a failed attempt, or an established connection ended by a goodbye
// (data 19) or lost (other data). The other states end without a message, since the user was told
// of the refusal, asked for the close or never heard of the system.
void RakPeer::HandleDisconnect(ENetPeer* peer, uint32_t data)
{
    Connection* connection = static_cast<Connection*>(peer->data);
    if (connection == nullptr)
        return;
    if (connection->state == ConnectionState::Connecting)
        QueueMessage(*connection, ID_CONNECTION_ATTEMPT_FAILED);
    else if (connection->state == ConnectionState::Connected)
        QueueMessage(*connection, data == kOrderlyGoodbye ? ID_DISCONNECTION_NOTIFICATION : ID_CONNECTION_LOST);
    ForgetConnection(peer);
}

void RakPeer::ForgetConnection(ENetPeer* peer)
{
    Connection* connection = static_cast<Connection*>(peer->data);
    // ENet reuses peer slots, and HandleConnect takes non-null data for an outgoing attempt, so a
    // pointer left here would be followed after its Connection is gone.
    peer->data = nullptr;
    m_Connections.erase(std::remove_if(m_Connections.begin(), m_Connections.end(),
                                       [connection](const std::unique_ptr<Connection>& c) { return c.get() == connection; }),
                        m_Connections.end());
}

// ENet calls this for each datagram before its own parsing; 1 means consumed, 0 passes it on. The
// callback has no user pointer, so the peer comes from the thread-local that ServicingScope sets.
int RakPeer::InterceptDatagram(ENetHost* host, ENetEvent* /*event*/)
{
    RakPeer* self = t_ServicingPeer;
    if (self == nullptr || host->receivedDataLength != kPingLength)
        return 0;
    return self->AnswerUnconnectedPing(host->receivedData, host->receivedDataLength, host->receivedAddress) ? 1 : 0;
}

// Runs inside enet_host_service with m_HostLock held, so it can count connections and use the
// socket directly. The caller has checked that length is kPingLength, which keeps the fixed
// offsets in range.
bool RakPeer::AnswerUnconnectedPing(const uint8_t* data, size_t length, const ENetAddress& from)
{
    const bool isPing = std::memcmp(data, kPingMagic, kMagicLength) == 0;
    const bool isPong = std::memcmp(data, kPongMagic, kMagicLength) == 0;
    if (!isPing && !isPong)
        return false;
    if (isPing)
    {
        const bool onlyWhenAccepting = data[kMagicLength] != 0;
        // Swallows the ping unanswered; the sender learns of a full peer by silence.
        if (onlyWhenAccepting && CountAcceptedIncoming() >= m_MaxIncoming)
            return true;
        uint8_t answer[kPingLength];
        // Echoing the whole datagram returns the sender's own time, so the sender can work out the
        // round trip without keeping a list of pings.
        std::memcpy(answer, data, length);
        std::memcpy(answer, kPongMagic, kMagicLength);
        ENetBuffer buffer { answer, length };
        enet_socket_send(m_Host->socket, &from, &buffer, 1);
        return true;
    }
    // [28][the time the ping carried, big-endian]
    uint8_t message[1 + sizeof(RakNetTime)];
    message[0] = ID_PONG;
    std::memcpy(message + 1, data + kMagicLength + 1, sizeof(RakNetTime));
    QueuePacket(ToSystemAddress(from), UNASSIGNED_RAKNET_GUID, message, sizeof(message));
    return true;
}

bool RakPeer::Ping(const char* host, unsigned short remotePort, bool onlyReplyOnAcceptingConnections)
{
    SystemAddress target;
    if (!target.FromStringAndPort(host, remotePort))
        return false;
    BitStream ping;
    ping.Write(kPingMagic, kMagicLength);
    ping.Write(uint8_t(onlyReplyOnAcceptingConnections ? 1 : 0));
    ping.Write(GetTime());
    std::lock_guard<std::mutex> lock(m_HostLock);
    if (m_Host == nullptr)
        return false;
    const ENetAddress address = ToENetAddress(target);
    ENetBuffer buffer { const_cast<uint8_t*>(ping.GetData()), ping.GetNumberOfBytesUsed() };
    return enet_socket_send(m_Host->socket, &address, &buffer, 1) > 0;
}

bool RakPeer::Connect(const char* host, unsigned short remotePort, const char* passwordData, int passwordDataLength,
                      unsigned /*connectionSocketIndex*/, unsigned sendConnectionAttemptCount,
                      unsigned timeBetweenSendConnectionAttemptsMS, RakNetTime timeoutTime)
{
    SystemAddress target;
    if (!target.FromStringAndPort(host, remotePort) || passwordDataLength < 0 || passwordDataLength > kMaxPasswordLength)
        return false;
    std::lock_guard<std::mutex> lock(m_HostLock);
    if (m_Host == nullptr)
        return false;
    if (Connection* existing = FindConnection(target); existing != nullptr && existing->state == ConnectionState::Connected)
    {
        QueueMessage(*existing, ID_ALREADY_CONNECTED);
        return true;
    }
    const ENetAddress address = ToENetAddress(target);
    ENetPeer* peer = enet_host_connect(m_Host, &address, kChannelCount, 0);
    if (peer == nullptr)
        return false;
    auto connection = std::make_unique<Connection>();
    connection->peer = peer;
    connection->address = target;
    connection->password.assign(passwordData != nullptr ? passwordData : "", size_t(passwordDataLength));
    // The lock is held from enet_host_connect to here, so the network thread cannot handle the
    // connect event before data is set.
    peer->data = connection.get();
    m_Connections.push_back(std::move(connection));
    // Without a timeout, 12 attempts 500 ms apart give 6000 ms. ENet does its own resending, so
    // count and interval serve for this product alone.
    const RakNetTime attemptTime = timeoutTime != 0 ? timeoutTime
                                                    : RakNetTime(sendConnectionAttemptCount) * timeBetweenSendConnectionAttemptsMS;
    enet_peer_timeout(peer, 0, enet_uint32(attemptTime), enet_uint32(attemptTime));
    enet_host_flush(m_Host);
    return true;
}

void RakPeer::Shutdown(unsigned int blockDuration, unsigned char /*orderingChannel*/, PacketPriority /*priority*/)
{
    if (!m_Active.exchange(false))
        return;
    m_Quit.store(true, std::memory_order_release);
    WakeNetworkThread();
    // Has to finish before m_HostLock is taken: the thread needs that lock to complete its round
    // and reach the m_Quit test.
    m_Thread.WaitForExit(false);
    std::lock_guard<std::mutex> lock(m_HostLock);
    // The goodbye follows what was sent before it: ENet sends it once those are acknowledged,
    // since a peer drops whatever it has not yet handed out when the goodbye arrives.
    enet_host_flush(m_Host);
    for (const auto& connection : m_Connections)
    {
        // disconnect_later delivers what is queued first; disconnect_now sends the goodbye at
        // once, drops the queue and raises no event, so there is nothing to wait for.
        if (blockDuration > 0)
            enet_peer_disconnect_later(connection->peer, kOrderlyGoodbye);
        else
            enet_peer_disconnect_now(connection->peer, kOrderlyGoodbye);
    }
    // Waits for the goodbyes to be acknowledged, at most blockDuration.
    const RakNetTime end = GetTime() + blockDuration;
    // Servicing the host on this thread runs the datagram intercept here as well, so it needs its
    // owner set.
    ServicingScope servicing(this);
    while (blockDuration > 0 && !m_Connections.empty() && GetTime() < end)
    {
        ENetEvent event {};
        // Waits up to 10 ms a turn, so the end time is checked often. Events are consumed without
        // telling the user.
        if (enet_host_service(m_Host, &event, 10) <= 0)
            continue;
        if (event.type == ENET_EVENT_TYPE_DISCONNECT)
            ForgetConnection(event.peer);
        else if (event.type == ENET_EVENT_TYPE_RECEIVE)
            enet_packet_destroy(event.packet);
    }
    m_Connections.clear();
    enet_host_destroy(m_Host);
    m_Host = nullptr;
}

// The caller holds m_HostLock. Closing connections are skipped, so one still saying goodbye does
// not hide a new one to the same address. The result need not be Connected, so senders test for
// that.
RakPeer::Connection* RakPeer::FindConnection(const SystemAddress& address) const
{
    for (const auto& connection : m_Connections)
    {
        if (connection->address == address && connection->state != ConnectionState::Closing)
            return connection.get();
    }
    return nullptr;
}

RakPeer::Connection* RakPeer::FindConnection(const RakNetGUID& guid) const
{
    for (const auto& connection : m_Connections)
    {
        if (connection->guid == guid && connection->state == ConnectionState::Connected)
            return connection.get();
    }
    return nullptr;
}

// Picks the flags and, through channel, where the packet has to go. UNRELIABLE may arrive in any
// order; UNRELIABLE_SEQUENCED uses no flags, which makes ENet drop packets that arrive late.
ENetPacket* RakPeer::MakePacket(const uint8_t* data, size_t length, PacketReliability reliability, enet_uint8& channel)
{
    enet_uint32 flags = 0;
    channel = kOrderedChannel;
    switch (reliability)
    {
        case UNRELIABLE: flags = ENET_PACKET_FLAG_UNSEQUENCED; break;
        case UNRELIABLE_SEQUENCED: break;
        case RELIABLE: flags = ENET_PACKET_FLAG_RELIABLE; channel = kReliableChannel; break;
        case RELIABLE_ORDERED: flags = ENET_PACKET_FLAG_RELIABLE; break;
    }
    return enet_packet_create(data, length, flags);
}

bool RakPeer::SendOnConnection(Connection& connection, const uint8_t* data, size_t length, PacketReliability reliability)
{
    enet_uint8 channel = 0;
    ENetPacket* packet = MakePacket(data, length, reliability, channel);
    if (packet == nullptr)
        return false;
    // ENet takes the packet over when the send succeeds; after a failure it is still ours to free.
    if (enet_peer_send(connection.peer, channel, packet) != 0)
    {
        enet_packet_destroy(packet);
        return false;
    }
    return true;
}

void RakPeer::SendHandshake(Connection& connection, const BitStream& message)
{
    ENetPacket* packet = enet_packet_create(message.GetData(), message.GetNumberOfBytesUsed(), ENET_PACKET_FLAG_RELIABLE);
    if (packet != nullptr && enet_peer_send(connection.peer, kHandshakeChannel, packet) != 0)
        enet_packet_destroy(packet);
}

// Queues the bits, padded to whole bytes (13 bits go as 2 bytes). True means at least one
// connection took the packet, not that it arrived.
bool RakPeer::Send(const BitStream* bitStream, PacketPriority /*priority*/, PacketReliability reliability,
                   char /*orderingChannel*/, const SystemAddress& target, bool broadcast)
{
    if (bitStream == nullptr || bitStream->GetNumberOfBytesUsed() == 0)
        return false;
    std::lock_guard<std::mutex> lock(m_HostLock);
    if (m_Host == nullptr)
        return false;
    bool sent = false;
    for (const auto& connection : m_Connections)
    {
        // Without broadcast this skips each address other than target; with broadcast it skips
        // target itself, so an unassigned target reaches everyone connected.
        if (connection->state != ConnectionState::Connected || (connection->address == target) == broadcast)
            continue;
        sent |= SendOnConnection(*connection, bitStream->GetData(), bitStream->GetNumberOfBytesUsed(), reliability);
    }
    // The network thread puts everything queued meanwhile into as few datagrams as it can.
    RequestFlush();
    return sent;
}

// Shares one ENet packet among the targets, where Send makes one per connection. Targets unknown
// or not Connected are passed over and not counted.
size_t RakPeer::SendToEach(const BitStream* bitStream, PacketPriority /*priority*/, PacketReliability reliability,
                           char /*orderingChannel*/, const SystemAddress* targets, size_t targetCount)
{
    if (bitStream == nullptr || bitStream->GetNumberOfBytesUsed() == 0 || targetCount == 0)
        return 0;
    std::lock_guard<std::mutex> lock(m_HostLock);
    if (m_Host == nullptr)
        return 0;
    enet_uint8 channel = 0;
    ENetPacket* packet = MakePacket(bitStream->GetData(), bitStream->GetNumberOfBytesUsed(), reliability, channel);
    if (packet == nullptr)
        return 0;
    // ENet counts the peers holding the packet and frees it after the last has sent it.
    size_t sent = 0;
    for (size_t index = 0; index < targetCount; ++index)
    {
        Connection* connection = FindConnection(targets[index]);
        if (connection != nullptr && connection->state == ConnectionState::Connected && enet_peer_send(connection->peer, channel, packet) == 0)
            ++sent;
    }
    // If no peer took the packet, nothing else will free it; otherwise it is ENet's.
    if (packet->referenceCount == 0)
        enet_packet_destroy(packet);
    RequestFlush();
    return sent;
}

bool RakPeer::Send(const BitStream* bitStream, PacketPriority priority, PacketReliability reliability,
                   char orderingChannel, const RakNetGUID& target)
{
    SystemAddress address;
    {
        // The lock covers just the lookup: the other Send takes it again, which would deadlock
        // inside this block. The address is copied because the Connection may be gone once the
        // lock is released.
        std::lock_guard<std::mutex> lock(m_HostLock);
        Connection* connection = FindConnection(target);
        if (connection == nullptr)
            return false;
        address = connection->address;
    }
    return Send(bitStream, priority, reliability, orderingChannel, address, false);
}

// Copies the bytes, since callers pass ENet's buffer or a local array. It takes m_QueueLock and
// not m_HostLock, which its callers already hold.
void RakPeer::QueuePacket(const SystemAddress& from, const RakNetGUID& guid, const uint8_t* data, size_t length)
{
    Packet* packet = new Packet;
    packet->systemAddress = from;
    packet->guid = guid;
    packet->length = uint32_t(length);
    packet->bitSize = uint32_t(length * 8);
    packet->data = new uint8_t[length];
    std::memcpy(packet->data, data, length);
    {
        std::lock_guard<std::mutex> lock(m_QueueLock);
        m_Incoming.push_back(packet);
    }
    m_QueueSignal.notify_all();
}

void RakPeer::QueueMessage(const Connection& connection, uint8_t id)
{
    QueuePacket(connection.address, connection.guid, &id, 1);
}

bool RakPeer::IsRPCPacket(const Packet& packet) const
{
    if (packet.length == 0)
        return false;
    // A stamped packet holds 27, 8 bytes of time, then the real id at index 9, so at least 10
    // bytes are needed.
    if (packet.data[0] == ID_TIMESTAMP)
        return packet.length > 1 + sizeof(RakNetTime) && packet.data[1 + sizeof(RakNetTime)] == ID_RPC;
    return packet.data[0] == ID_RPC;
}

Packet* RakPeer::ReceiveIgnoreRPC()
{
    std::lock_guard<std::mutex> lock(m_QueueLock);
    if (m_Incoming.empty())
        return nullptr;
    Packet* packet = m_Incoming.front();
    m_Incoming.pop_front();
    return packet;
}

// Runs RPC handlers on the calling thread, in queue order with ordinary messages. No lock is held
// then, so a handler may call back into the peer. Error texts from HandleRPCPacket are dropped
// here.
Packet* RakPeer::Receive()
{
    while (Packet* packet = ReceiveIgnoreRPC())
    {
        if (!IsRPCPacket(*packet))
            return packet;
        HandleRPCPacket(packet->data, int(packet->length), packet->systemAddress);
        DeallocatePacket(packet);
    }
    return nullptr;
}

void RakPeer::DeallocatePacket(Packet* packet)
{
    if (packet == nullptr)
        return;
    delete[] packet->data;
    delete packet;
}

// The predicate covers packets queued before the call and spurious wake-ups. RPC packets count
// too, so Receive can return null after true.
bool RakPeer::WaitForPacket(unsigned int milliseconds)
{
    std::unique_lock<std::mutex> lock(m_QueueLock);
    return m_QueueSignal.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return !m_Incoming.empty(); });
}

void RakPeer::RegisterAsRemoteProcedureCall(const char* name, RPCFunction function)
{
    std::lock_guard<std::mutex> lock(m_RPCLock);
    m_RPCs[name] = function;
}

bool RakPeer::RPC(const char* name, const BitStream* parameters, PacketPriority priority, PacketReliability reliability,
                  char orderingChannel, const SystemAddress& target, bool broadcast, const RakNetTime* includedTimestamp,
                  const SystemAddress& relayTarget)
{
    BitStream message;
    // The relay prefix comes first, so the system at target sees a proxy message rather than an
    // RPC; what follows is a complete RPC message.
    if (relayTarget != UNASSIGNED_SYSTEM_ADDRESS)
    {
        message.Write(uint8_t(ID_PROXY_SERVER_MESSAGE));
        message.Write(relayTarget);
    }
    if (includedTimestamp != nullptr)
    {
        message.Write(uint8_t(ID_TIMESTAMP));
        message.Write(*includedTimestamp);
    }
    WriteRPCBody(message, name, parameters);
    return Send(&message, priority, reliability, orderingChannel, target, broadcast);
}

// Returns an empty string once the handler has run, otherwise the reason it has not.
std::string RakPeer::HandleRPCPacket(const uint8_t* data, int length, const SystemAddress& sender)
{
    if (data == nullptr || length <= 0)
        return "Empty RPC packet";
    BitStream message(data, size_t(length), false);
    uint8_t id = 0;
    message.Read(id);
    RakNetTime timestamp = 0;
    if (id == ID_TIMESTAMP && (!message.Read(timestamp) || !message.Read(id)))
        return "RPC packet cut short after its time stamp";
    if (id != ID_RPC)
        return "Not an RPC packet";
    char name[256];
    if (!StringCompressor::Instance()->DecodeString(name, sizeof(name), &message))
        return "Failed to decode RPC name";
    uint32_t bitCount = 0;
    // Rejects a count beyond the packet before it sizes the buffer, so the allocation stays within
    // what was received.
    if (!message.Read(bitCount) || bitCount > message.GetNumberOfUnreadBits())
        return std::string("RPC ") + name + " has fewer parameter bits than it announces";
    std::vector<uint8_t> bytes((bitCount + 7) / 8);
    // 13 bits fill 2 bytes; false keeps the last 5 at the top of the second byte, the layout a
    // BitStream has inside.
    message.ReadBits(bytes.data(), bitCount, false);
    RPCFunction function = nullptr;
    {
        // The function is copied out and m_RPCLock released before the call, so a handler can
        // register others without deadlock.
        std::lock_guard<std::mutex> lock(m_RPCLock);
        const auto found = m_RPCs.find(name);
        if (found != m_RPCs.end())
            function = found->second;
    }
    if (function == nullptr)
        return std::string("Unknown RPC ") + name;
    RPCParameters parameters;
    parameters.input = bytes.data();
    parameters.numberOfBitsOfData = bitCount;
    parameters.sender = sender;
    parameters.remoteTimestamp = timestamp;
    parameters.functionName = name;
    parameters.recipient = this;
    // The input and name point into this call's locals, so a handler that needs them later has to
    // copy them.
    function(&parameters);
    return std::string();
}

void RakPeer::CloseConnection(const SystemAddress& target, bool sendDisconnectionNotification,
                              unsigned char /*orderingChannel*/, PacketPriority /*priority*/)
{
    std::lock_guard<std::mutex> lock(m_HostLock);
    Connection* connection = m_Host != nullptr ? FindConnection(target) : nullptr;
    if (connection == nullptr)
        return;
    if (sendDisconnectionNotification)
    {
        // Closing stops further sends at once; the entry itself goes when ENet's disconnect event
        // arrives, after what was already queued.
        connection->state = ConnectionState::Closing;
        enet_peer_disconnect_later(connection->peer, kOrderlyGoodbye);
        RequestFlush();
        return;
    }
    // Gone without a word: the remote system finds the connection lost.
    ENetPeer* peer = connection->peer;
    // Frees the connection, so peer was copied out first. The reset raises no event, so this side
    // gets no message either.
    ForgetConnection(peer);
    enet_peer_reset(peer);
}

bool RakPeer::IsConnected(const SystemAddress& address, bool includeInProgress, bool includeDisconnecting)
{
    std::lock_guard<std::mutex> lock(m_HostLock);
    for (const auto& connection : m_Connections)
    {
        if (connection->address != address)
            continue;
        switch (connection->state)
        {
            case ConnectionState::Connected: return true;
            case ConnectionState::Connecting:
            case ConnectionState::AwaitingHandshake: return includeInProgress;
            case ConnectionState::Rejected:
            case ConnectionState::Closing: return includeDisconnecting;
        }
    }
    return false;
}

void RakPeer::SetTimeoutTime(RakNetTime milliseconds, const SystemAddress& target)
{
    std::lock_guard<std::mutex> lock(m_HostLock);
    // An unassigned target also sets the default that HandleConnect applies to later connections.
    if (target == UNASSIGNED_SYSTEM_ADDRESS)
        m_TimeoutMs = milliseconds;
    for (const auto& connection : m_Connections)
    {
        if (target == UNASSIGNED_SYSTEM_ADDRESS || connection->address == target)
            enet_peer_timeout(connection->peer, 0, enet_uint32(milliseconds), enet_uint32(milliseconds));
    }
}

// False does not stop the pings: it returns to ENet's own interval.
void RakPeer::SetOccasionalPing(bool doPing)
{
    std::lock_guard<std::mutex> lock(m_HostLock);
    m_PingIntervalMs = doPing ? kOccasionalPingMs : static_cast<uint32_t>(ENET_PEER_PING_INTERVAL);
    for (const auto& connection : m_Connections)
        enet_peer_ping_interval(connection->peer, m_PingIntervalMs);
}

// Affects later handshakes and pings; systems already connected stay. Startup sets the limit to
// maxConnections, so a different one has to be set after it.
void RakPeer::SetMaximumIncomingConnections(unsigned short count)
{
    std::lock_guard<std::mutex> lock(m_HostLock);
    m_MaxIncoming = count;
}

// Null data or a length of zero or less clears the password; a longer one is cut to
// kMaxPasswordLength. It is compared at the handshake, so existing connections are unaffected.
void RakPeer::SetIncomingPassword(const char* passwordData, int passwordDataLength)
{
    const int length = std::clamp(passwordDataLength, 0, kMaxPasswordLength);
    std::lock_guard<std::mutex> lock(m_HostLock);
    m_Password.assign(passwordData != nullptr ? passwordData : "", passwordData != nullptr ? size_t(length) : 0);
}

// passwordDataLength gives the buffer size and returns the full length: a buffer of 4 for a 6-byte
// password receives 4 bytes and reports 6. No terminator is added.
void RakPeer::GetIncomingPassword(char* passwordData, int* passwordDataLength)
{
    std::lock_guard<std::mutex> lock(m_HostLock);
    const int length = std::min(*passwordDataLength, int(m_Password.size()));
    std::memcpy(passwordData, m_Password.data(), size_t(std::max(length, 0)));
    *passwordDataLength = int(m_Password.size());
}

SystemAddress RakPeer::GetInternalID() const
{
    std::lock_guard<std::mutex> lock(m_HostLock);
    if (m_Host == nullptr)
        return UNASSIGNED_SYSTEM_ADDRESS;
    // Bound to every interface: the loopback address names this peer on this machine.
    const uint32_t host = m_Host->address.host == ENET_HOST_ANY ? htonl(INADDR_LOOPBACK) : m_Host->address.host;
    return SystemAddress(host, m_Host->address.port);
}

// The address comes from the other side's half of the handshake; with an unassigned target, the
// first connection that has one answers.
SystemAddress RakPeer::GetExternalID(const SystemAddress& target) const
{
    std::lock_guard<std::mutex> lock(m_HostLock);
    for (const auto& connection : m_Connections)
    {
        const bool matches = target == UNASSIGNED_SYSTEM_ADDRESS || connection->address == target;
        if (matches && connection->seenAs != UNASSIGNED_SYSTEM_ADDRESS)
            return connection->seenAs;
    }
    return UNASSIGNED_SYSTEM_ADDRESS;
}

RakNetGUID RakPeer::GetGuidFromSystemAddress(const SystemAddress& address) const
{
    std::lock_guard<std::mutex> lock(m_HostLock);
    if (address == UNASSIGNED_SYSTEM_ADDRESS)
        return m_Guid;
    Connection* connection = FindConnection(address);
    return connection != nullptr ? connection->guid : UNASSIGNED_RAKNET_GUID;
}

unsigned short RakPeer::NumberOfConnections() const
{
    std::lock_guard<std::mutex> lock(m_HostLock);
    return static_cast<unsigned short>(std::count_if(m_Connections.begin(), m_Connections.end(),
        [](const std::unique_ptr<Connection>& c) { return c->state == ConnectionState::Connected; }));
}

// Takes no lock, unlike NumberOfConnections, because its callers run while the host is serviced
// and already hold m_HostLock.
size_t RakPeer::CountAcceptedIncoming() const
{
    // Outgoing connections count too: the limit is on every system this peer talks to.
    return size_t(std::count_if(m_Connections.begin(), m_Connections.end(),
        [](const std::unique_ptr<Connection>& c) { return c->state == ConnectionState::Connected; }));
}

// The peer keeps a plain pointer and does not delete the plug-in; attaching it again has no
// further effect.
void RakPeer::AttachPlugin(PluginInterface2* plugin)
{
    if (plugin == nullptr || std::find(m_Plugins.begin(), m_Plugins.end(), plugin) != m_Plugins.end())
        return;
    plugin->SetAttachedPeer(this);
    m_Plugins.push_back(plugin);
}

void RakPeer::DetachPlugin(PluginInterface2* plugin)
{
    const auto found = std::find(m_Plugins.begin(), m_Plugins.end(), plugin);
    if (found == m_Plugins.end())
        return;
    plugin->SetAttachedPeer(nullptr);
    m_Plugins.erase(found);
}

// The caller owns the new peer and gives it back through DestroyRakPeerInterface.
RakPeerInterface* RakNetworkFactory::GetRakPeerInterface()
{
    return new RakPeer;
}

void RakNetworkFactory::DestroyRakPeerInterface(RakPeerInterface* peer)
{
    delete peer;
}
}
