// The network manager's message dispatcher and connection protocol: the handshake between client
// and server (direct, through the relay proxy, or after a NAT punch-through), player registration
// and the server's initialisation message, disconnections, the proxy and NAT messages.
#include <cstring>

#include "Platform/NetKit/MessageIdentifiers.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Network/Legacy/ConnectionTester.h"
#include "Runtime/Network/Legacy/LocalAddresses.h"
#include "Runtime/Network/Legacy/NetworkLog.h"
#include "Runtime/Network/Legacy/NetworkManager.h"
#include "Runtime/Network/Legacy/NetworkServiceSettings.h"
#include "Runtime/Network/Legacy/NetworkViewLink.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/Time/MonotonicClock.h"

namespace
{
using namespace NetKit;

constexpr const char* kFailedToConnect =
    "Failed to connect. This is caused by an incorrect parameters, internal error or too many existing connections.";
// The relay header: the id and an address (4 bytes and a port).
constexpr uint32_t kRelayHeaderBytes = 7;
// A timestamp prefix is one id byte followed by the time, so the id of the message proper sits
// this many bytes after the ID_TIMESTAMP byte.
constexpr uint32_t kTimeStampBytes = 1 + sizeof(RakNetTime);
// State updates and initial states share one handler. The id is handed on to the view in
// ReceiveStateUpdate, so the view can tell them apart.
constexpr uint32_t kStateUpdateID = 127;
constexpr uint32_t kInitialStateID = 128;

// Turns the raw 64-bit number read from a NAT message into the same text form that the GUID type
// prints elsewhere in the log.
std::string GuidText(uint64_t value)
{
    return RakNetGUID(value).ToString();
}
}

// Sends whatever m_Scratch holds to one target, without broadcasting. Reliable ordered delivery on
// channel 0 keeps successive messages to the same target in the order they were sent. The buffer
// is shared by reading and writing code, so a caller must finish filling it before the call and
// read nothing from the old contents afterwards.
bool NetworkManager::SendScratch(const SystemAddress& target)
{
    return m_KitPeer->Send(&m_Scratch, HIGH_PRIORITY, RELIABLE_ORDERED, 0, target, false);
}

// A true result only means that the attempt has started. The outcome arrives later as a packet,
// which ProcessPacket hands to HandleConnectionAccepted or HandleFailedConnection. The address is
// passed as text without its port because the port is a separate argument.
bool NetworkManager::ConnectPeer(const SystemAddress& address, const std::string& password)
{
    return m_KitPeer->Connect(address.ToString(false).c_str(), address.port, password.c_str(), int(password.size()), 0, 12, 500, 0);
}

// Returns void like the handlers do, so they can log and leave in a single return statement. The
// connection to the sender stays open; only the packet is dropped.
void NetworkManager::ReportMalformedPacket(const Packet& packet, uint8_t id)
{
    NetworkReportError("Malformed message %d from %s dropped", id, packet.systemAddress.ToString().c_str());
}

// Starts a connection to a known host and port, either directly or by first connecting to the
// proxy. Returns 0 when the request was sent, -2 when the proxy request could not be started and
// -3 when the direct one could not. Zero does not mean connected: the client gets its player ID
// only in ReceiveServerInit.
int32_t NetworkManager::ConnectToHost(const char* host, uint16_t port, const char* password)
{
    // Connecting by host and port needs no punch-through. Clearing the flag also matters later,
    // since HandleConnectionAccepted tests it and writes it into the init message for the proxy.
    if (m_UseNat)
    {
        m_UseNat = false;
        m_KitPeer->DetachPlugin(&m_NatPunchthrough);
    }
    // The library call takes a pointer and a length, so a null password is turned into an empty
    // string first.
    const std::string givenPassword = password != nullptr ? password : "";
    if (m_UseProxy)
    {
        const NetworkServiceSettings& settings = GetNetworkServiceSettings();
        ResolveServiceAddress(m_ProxyAddress, settings.proxyHost.c_str(), settings.proxyFallbackHost.c_str(),
                              "Cannot resolve proxy address, make sure you are connected to the internet before connecting to a server.");
        if (!ConnectPeer(m_ProxyAddress, m_ProxyPassword))
        {
            ErrorString(FormatString("Failed to connect to proxy server at %s\n", m_ProxyAddress.ToString().c_str()));
            return -2;
        }
        NetworkLogInfo("Sent connect request to proxy at %s\n", m_ProxyAddress.ToString().c_str());
        // No connection is opened to this address. It is kept so that HandleConnectionAccepted can
        // name the wanted server to the proxy once the proxy has accepted us.
        m_ServerAddress.FromStringAndPort(host, port);
        if (!givenPassword.empty())
            m_ServerPassword = givenPassword;
    }
    else if (!m_KitPeer->Connect(host, port, givenPassword.c_str(), int(givenPassword.size()), 0, 12, 500, 0))
    {
        ErrorString(kFailedToConnect);
        return -3;
    }
    NetworkLogInfo("Running as client. No player ID set yet.");
    return 0;
}

// Routes the current packet by messageID, which need not be its first byte: a state update may
// start with a timestamp, and ReceiveStateUpdate reads past that itself. The handlers share
// m_CurrentPacket and m_Scratch, and some expect the scratch stream to be already positioned
// behind the id.
void NetworkManager::ProcessPacket(uint8_t messageID)
{
    const Packet& packet = *m_CurrentPacket;
    const std::string sender = packet.systemAddress.ToString();
    switch (messageID)
    {
        case ID_PING:
            return;
        case ID_RPC:
        {
            // The handler returns an error text, and an empty one means that the call went
            // through.
            const std::string error = m_KitPeer->HandleRPCPacket(packet.data, int(packet.length), packet.systemAddress);
            if (!error.empty())
                NetworkReportError("%s", error.c_str());
            return;
        }
        case ID_CONNECTION_REQUEST_ACCEPTED:
            return HandleConnectionAccepted(packet);
        case ID_CONNECTION_ATTEMPT_FAILED:
        case ID_ALREADY_CONNECTED:
        case ID_NO_FREE_INCOMING_CONNECTIONS:
        case ID_RSA_PUBLIC_KEY_MISMATCH:
        case ID_CONNECTION_BANNED:
        case ID_INVALID_PASSWORD:
            return HandleFailedConnection(packet, messageID);
        case ID_NEW_INCOMING_CONNECTION:
            return HandleNewIncomingConnection(packet);
        case ID_DISCONNECTION_NOTIFICATION:
        case ID_CONNECTION_LOST:
            return HandleDisconnection(packet, messageID);
        case ID_MODIFIED_PACKET:
            ErrorString("A packet has been tampered with in transit.");
            return;
        case ID_PONG:
            return HandlePong(packet);
        case ID_NAT_TARGET_NOT_CONNECTED:
        case ID_NAT_CONNECTION_TO_TARGET_LOST:
        case ID_NAT_PUNCHTHROUGH_FAILED:
        case ID_NAT_PUNCHTHROUGH_SUCCEEDED:
            return HandleNatMessage(packet, messageID);
        case kStateUpdateID:
        case kInitialStateID:
            return ReceiveStateUpdate(packet);
        case kRemoveRPCsID:
            return ReceiveRemoveRPCs(packet);
        case kServerInitID:
            return ReceiveServerInit();
        case kClientInitID:
            // RegisterNewPlayer reads the client's version from m_Scratch, so the stream must
            // stand just behind the id byte. The unassigned address tells it that the client is
            // connected directly and not through the proxy.
            m_Scratch.SetData(packet.data, packet.length);
            m_Scratch.IgnoreBytes(1);
            return RegisterNewPlayer(UNASSIGNED_SYSTEM_ADDRESS);
        case kProxyRelayedID:
            return HandleRelayedMessage(packet);
        case kProxyServiceID:
            // HandleRelayServiceAnswer takes no packet argument and starts reading at the version,
            // so the id has to be skipped here.
            m_Scratch.SetData(packet.data, packet.length);
            m_Scratch.IgnoreBytes(1);
            return HandleRelayServiceAnswer();
        default:
            NetworkReportError("Unhandled message %d from %s", packet.data[0], sender.c_str());
            return;
    }
}

// Logs a message that fits the reason, then raises one script event for all of them with the id as
// its argument, so scripts can tell the cases apart. Failed NAT attempts raise the same event from
// HandleNatMessage.
void NetworkManager::HandleFailedConnection(const Packet& packet, uint8_t id)
{
    const std::string sender = packet.systemAddress.ToString();
    switch (id)
    {
        case ID_CONNECTION_ATTEMPT_FAILED:
            ErrorString(FormatString("The connection request to %s failed. Are you sure the server can be connected to?", sender.c_str()));
            break;
        case ID_ALREADY_CONNECTED:
            NetworkReportError("Failed to connect to %s because this system is already connected. This can occur when the network "
                               "connection is disconnected too quickly for the remote system to receive the disconnect "
                               "notification, for example when using Network.Disconnect(0).", sender.c_str());
            break;
        case ID_NO_FREE_INCOMING_CONNECTIONS:
            ErrorString("The system we attempted to connect to is not accepting new connections.");
            break;
        case ID_RSA_PUBLIC_KEY_MISMATCH:
            ErrorString("We preset an RSA public key which does not match what the system we connected to is using.");
            break;
        case ID_CONNECTION_BANNED:
            ErrorString("We are banned from the system we attempted to connect to.");
            break;
        case ID_INVALID_PASSWORD:
            // The same id can come from the proxy or from the game server, which have separate
            // passwords. The sender's address shows which one was refused.
            if (packet.systemAddress == m_ProxyAddress)
                ErrorString("The proxy server is using a password and has refused our connection because we did not set it correctly.");
            else
                ErrorString("The remote system is using a password and has refused our connection because we did not set the correct password.");
            break;
    }
    SendScriptEvent(kOnFailedToConnect, id);
}

// Takes the next handshake step, which depends on who accepted us. The facilitator and proxy cases
// come first because those peers are not the game server and must not get the direct client init.
// A client using NAT passes through here twice: first for the facilitator, which starts the
// punch-through, and again for the server after HandleNatMessage has connected to it.
void NetworkManager::HandleConnectionAccepted(const Packet& packet)
{
    const bool fromFacilitator = packet.systemAddress == m_FacilitatorAddress;
    const bool fromProxy = packet.systemAddress == m_ProxyAddress;
    if (m_UseNat && fromFacilitator && !IsServer())
    {
        NetworkLogInfo("Connected to facilitator at %s\n", packet.systemAddress.ToString().c_str());
        NetworkLogInfo("Doing NAT punch through to %s using %s\n", m_NatTargetGuid.ToString().c_str(),
                       m_FacilitatorAddress.ToString().substr(0, 32).c_str());
        // The result comes back as a NAT packet. The client init is sent only after the
        // punch-through has succeeded and the server has accepted the connection that follows.
        m_NatPunchthrough.OpenNAT(m_NatTargetGuid, m_FacilitatorAddress);
        return;
    }
    if (fromFacilitator && IsServer())
    {
        NetworkLogInfo("Connected to facilitator at %s\n", packet.systemAddress.ToString().c_str());
        return;
    }
    if (fromProxy && IsServer())
    {
        if (!m_UseProxy)
        {
            ErrorString("Connected to proxy server but proxy support not enabled.");
            return;
        }
        // Asks the proxy to relay for this server. The answer carries the same id and ends up in
        // HandleRelayServiceAnswer, which learns the port from it.
        m_Scratch.Reset();
        m_Scratch.Write(kProxyServiceID);
        m_Scratch.Write(kProtocolVersion);
        if (!SendScratch(m_ProxyAddress))
            ErrorString("Failed to send server init to proxy server.");
        else
            NetworkLogInfo("Sending init req. to proxy server at %s", m_ProxyAddress.ToString().c_str());
        return;
    }
    m_Scratch.Reset();
    SystemAddress target = packet.systemAddress;
    // Through the proxy, the init also carries the server's address, a password flag with an
    // optional length and text, and the NAT flag. The field order is part of the protocol and must
    // change on both ends together.
    if (m_UseProxy)
    {
        m_Scratch.Write(kProxyClientInitID);
        m_Scratch.Write(kProtocolVersion);
        m_Scratch.Write(m_ServerAddress);
        m_Scratch.WriteBit(!m_ServerPassword.empty());
        if (!m_ServerPassword.empty())
        {
            // The length is written as 64 bits whatever the size of size_t, so 32-bit and 64-bit
            // builds produce the same layout.
            m_Scratch.Write(uint64_t(m_ServerPassword.size()));
            m_Scratch.Write(m_ServerPassword.data(), m_ServerPassword.size());
        }
        m_Scratch.WriteBit(m_UseNat);
        // The version is written a second time because two readers need one: on the server,
        // HandleRelayedMessage reads a proxy version and RegisterNewPlayer then reads the
        // client's.
        m_Scratch.Write(kProtocolVersion);
        target = m_ProxyAddress;
        NetworkLogInfo("Sending init req. to %s, relayed through proxy", m_ServerAddress.ToString().c_str());
    }
    else
    {
        m_Scratch.Write(kClientInitID);
        m_Scratch.Write(kProtocolVersion);
        // A direct client takes the address that actually accepted it as the server's.
        // ReceiveStateUpdate later compares senders with it.
        m_ServerAddress = packet.systemAddress;
    }
    if (!SendScratch(target))
        ErrorString("Failed to send client init to server.");
    NetworkLogInfo("Connected to %s\n", packet.systemAddress.ToString().c_str());
}

// Only the transport link exists at this point. No player is created here: that happens in
// RegisterNewPlayer, when the client's init message arrives.
void NetworkManager::HandleNewIncomingConnection(const Packet& packet)
{
    // A connection from the tester shows that this machine can be reached, so it finishes the test
    // and never counts as a player. This check precedes the server check because it applies in any
    // role.
    if (packet.systemAddress == m_TesterAddress)
    {
        if (m_Tester != nullptr)
        {
            m_TesterStatus = ConnectionTester::kStatusAcceptsConnections;
            m_Tester->FinishAcceptingConnections();
        }
        return;
    }
    if (!IsServer())
    {
        m_KitPeer->CloseConnection(packet.systemAddress, true, 0, LOW_PRIORITY);
        NetworkReportError("New incoming connection but not a server.");
        return;
    }
    NetworkLogInfo("New connection established (%s)", packet.systemAddress.ToString().c_str());
}

// Creates the server's record of a client and answers with the server init. On entry m_Scratch
// must stand at the client's version. proxiedAddress is the client's address behind the proxy, or
// the unassigned address for a direct client.
void NetworkManager::RegisterNewPlayer(const SystemAddress& proxiedAddress)
{
    const Packet& packet = *m_CurrentPacket;
    int32_t version = 0;
    // The version is read before anything changes, so a truncated message uses up no player index,
    // slot or view ID batch. It must also happen before the Reset below, which reuses the same
    // buffer for the answer.
    if (!m_Scratch.Read(version))
        return ReportMalformedPacket(packet, kClientInitID);
    m_LastPlayerIndex += 1;
    const NetworkPlayer player = m_LastPlayerIndex;
    NetworkLogFull("Network protocol version %d connected", version);
    m_Scratch.Reset();
    PlayerRecord record;
    record.playerIndex = player;
    record.slotIndex = AllocatePlayerSlot();
    record.guidText = packet.guid.ToString();
    if (proxiedAddress != UNASSIGNED_SYSTEM_ADDRESS)
    {
        // The record holds the client's own address rather than the proxy's, since relayed
        // messages, including the disconnection, identify the player by it.
        record.address = proxiedAddress;
        record.proxied = true;
        NetworkLogInfo("Registering new proxied client %s", proxiedAddress.ToString().c_str());
        // The answer to a proxied client goes to the proxy, as that is who sent the packet. This
        // prefix tells the proxy which client the rest is for.
        m_Scratch.Write(uint8_t(ID_PROXY_SERVER_MESSAGE));
        m_Scratch.Write(proxiedAddress);
    }
    else
    {
        record.address = packet.systemAddress;
    }
    m_Players.push_back(record);

    const uint32_t batchSize = m_ViewIDAllocator.GetBatchSize();
    // Rounds up to whole batches. With a batch size of 50, a minimum of 100 gives 99 / 50 + 1 = 2
    // batches and 101 gives 100 / 50 + 1 = 3. A batch size of zero yields one batch and avoids the
    // division.
    const uint32_t batchCount = batchSize == 0 ? 1 : (uint32_t(m_MinViewIDsPerPlayer) - 1) / batchSize + 1;
    // ReceiveServerInit reads these fields in exactly this order: version, server's player,
    // client's player, batch size, batch count, then the batch numbers.
    m_Scratch.Write(kServerInitID);
    m_Scratch.Write(kProtocolVersion);
    m_Scratch.Write(int32_t(m_OwnPlayer));
    m_Scratch.Write(int32_t(player));
    m_Scratch.Write(batchSize);
    m_Scratch.Write(batchCount);
    for (uint32_t batch = 0; batch < batchCount; ++batch)
        m_Scratch.Write(m_ViewIDAllocator.AddBatchOwner(player));
    NetworkLogFull("Allocated %d batches of size %d for player %d", int(batchCount), int(batchSize), player);
    if (SendScratch(packet.systemAddress))
        NetworkLogInfo("Sent initalization to player %d", player);
    else
        ErrorString("Failed to send initialization message to new client");
    // The back of the list is the record pushed above. The init is sent before the buffered RPCs,
    // and the script event comes last, when the player is already registered.
    SendBufferedRPCs(m_Players.back());
    SendScriptEvent(kOnPlayerConnected, player);
}

// Completes the client's side of the handshake: takes over the player ID and view ID batches
// chosen by the server, records the server as a player and switches to the client role. Nothing is
// changed until the whole header has been read and the batch count checked.
void NetworkManager::ReceiveServerInit()
{
    const Packet& packet = *m_CurrentPacket;
    m_Scratch.SetData(packet.data, packet.length);
    m_Scratch.IgnoreBytes(1);
    uint32_t version = 0, serverPlayer = 0, ownPlayer = 0, batchSize = 0, batchCount = 0;
    // The reads stop at the first failure. In the check below, the count is widened to 64 bits
    // because 134217728 * 32 is 4294967296, which would wrap to 0 in 32 bits and pass for an empty
    // list.
    const bool headerRead = m_Scratch.Read(version) && m_Scratch.Read(serverPlayer) && m_Scratch.Read(ownPlayer) &&
                            m_Scratch.Read(batchSize) && m_Scratch.Read(batchCount);
    // Every batch number takes 32 bits: a count the packet cannot hold is never looped over.
    if (!headerRead || uint64_t(batchCount) * 32 > m_Scratch.GetNumberOfUnreadBits())
        return ReportMalformedPacket(packet, kServerInitID);
    m_OwnPlayer = NetworkPlayer(ownPlayer);
    // Clearing comes first so that no batches from an earlier session remain when the new ones are
    // added.
    m_ViewIDAllocator.Clear(batchSize, m_MinViewIDsPerPlayer, NetworkPlayer(serverPlayer), m_OwnPlayer);
    for (uint32_t index = 0; index < batchCount; ++index)
    {
        uint32_t batch = 0;
        m_Scratch.Read(batch);
        m_ViewIDAllocator.AddBatch(batch);
    }
    PlayerRecord server;
    server.playerIndex = NetworkPlayer(serverPlayer);
    server.slotIndex = 0;
    server.address = packet.systemAddress;
    m_Players.push_back(server);
    m_Role = kClient;
    // Sets all 32 bits, so sending starts out enabled for every group.
    m_SendGroups = ~0u;
    if (m_UseProxy)
        m_ServerAddress = m_ProxyAddress;
    SendScriptEventNoArgument(kOnConnectedToServer);
    NetworkLogInfo("Set player ID to %d\n", m_OwnPlayer);
}

// Sorts out the service peers before treating the sender as a player or as the server. The order
// matters: whatever gets past the checks ends in LostServer on a client and in RemovePlayer on a
// server.
void NetworkManager::HandleDisconnection(const Packet& packet, uint8_t id)
{
    const SystemAddress& from = packet.systemAddress;
    // SetFacilitatorAddress closes the old facilitator on purpose and remembers its address, so
    // the late notice from it must not trigger a reconnect or remove a player.
    if ((IsServer() && (from == m_PreviousFacilitator || from == m_PreviousMasterServer)) || from == m_TesterAddress)
        return;
    if (from == m_FacilitatorAddress && IsServer())
    {
        if (!ConnectPeer(m_FacilitatorAddress, std::string()))
            ErrorString(FormatString("Failed to reconnect to NAT facilitator at %s\n", m_FacilitatorAddress.ToString().c_str()));
        else
            LogString("Connection lost to NAT facilitator, reconnecting.\n");
        return;
    }
    if (from == m_ProxyAddress)
    {
        NetworkLogFull("Lost connection to proxy server at %s", from.ToString().c_str());
        // For a proxied client, losing the proxy means losing the server, so scripts are told. A
        // server only logs it.
        if (IsClient())
            SendScriptEvent(kOnDisconnectedFromServer, id);
        return;
    }
    if (!IsServer())
    {
        LogString("The server has disconnected from the client. Most likely the server has shut down.");
        return LostServer(id);
    }
    // The player index is looked up by address, so this has to be logged before RemovePlayer.
    NetworkLogInfo("A client has disconnected from this server. Player ID %d, IP %s", GetPlayerIndex(from), from.ToString().c_str());
    RemovePlayer(from);
}

// Unwraps a message that the proxy forwards for a client. Byte 0 is the relay id, bytes 1 to 6 the
// client's address and port, and byte 7 the id of the wrapped message. At least 8 bytes are
// therefore needed before that id may be read.
void NetworkManager::HandleRelayedMessage(const Packet& packet)
{
    m_Scratch.SetData(packet.data, packet.length);
    m_Scratch.IgnoreBytes(1);
    SystemAddress relayedSender;
    if (packet.length < kRelayHeaderBytes + 1 || !m_Scratch.Read(relayedSender))
        return ReportMalformedPacket(packet, kProxyRelayedID);
    m_ProxyAddress = packet.systemAddress;
    uint8_t wrappedID = packet.data[kRelayHeaderBytes];
    if (wrappedID == ID_TIMESTAMP)
    {
        // A timestamp pushes the real id further back. If RakNetTime takes 8 bytes, the prefix is
        // 9 bytes and the id is at index 7 + 9 = 16, so a packet of 16 bytes is still too short.
        if (packet.length <= kRelayHeaderBytes + kTimeStampBytes)
            return ReportMalformedPacket(packet, kProxyRelayedID);
        wrappedID = packet.data[kRelayHeaderBytes + kTimeStampBytes];
    }
    switch (wrappedID)
    {
        case kStateUpdateID:
        case kInitialStateID:
            NetworkLogFull("State update from client %s, through proxy", relayedSender.ToString().c_str());
            return;
        case kClientInitID:
        {
            int32_t proxyVersion = 0;
            // The stream stands behind the address, at the wrapped id. Skipping that byte and
            // reading the proxy's version leaves it at the client's version, where
            // RegisterNewPlayer expects it.
            m_Scratch.IgnoreBytes(1);
            if (!m_Scratch.Read(proxyVersion))
                return ReportMalformedPacket(packet, kProxyRelayedID);
            NetworkLogFull("Proxy version %d", proxyVersion);
            return RegisterNewPlayer(relayedSender);
        }
        case ID_RPC:
        {
            // Passing the data from behind the relay header, with the length reduced to match,
            // lets the RPC code see an ordinary RPC packet that comes from the client itself.
            const std::string error = m_KitPeer->HandleRPCPacket(packet.data + kRelayHeaderBytes,
                                                                 int(packet.length - kRelayHeaderBytes), relayedSender);
            if (!error.empty())
                NetworkReportError("Error receiving proxy RPC: %s", error.c_str());
            return;
        }
        case ID_DISCONNECTION_NOTIFICATION:
            NetworkLogInfo("A proxied client has disconnected from this server. Player ID %d, IP %s",
                           GetPlayerIndex(relayedSender), relayedSender.ToString().c_str());
            return RemovePlayer(relayedSender);
        default:
            NetworkReportError("Unhandled relayed message %d from %s", wrappedID, m_ProxyAddress.ToString().c_str());
            return;
    }
}

// Handles the proxy's reply to the server's relay request. A port other than 0 means the relay is
// running, and scripts get the initialised event with -2. Port 0 means none was available, and the
// same event carries -1.
void NetworkManager::HandleRelayServiceAnswer()
{
    int32_t proxyVersion = 0;
    uint16_t relayPort = 0;
    if (!m_Scratch.Read(proxyVersion) || !m_Scratch.Read(relayPort))
        return ReportMalformedPacket(*m_CurrentPacket, kProxyServiceID);
    NetworkLogFull("Proxy version %d", proxyVersion);
    if (relayPort != 0)
    {
        m_RelayPort = relayPort;
        NetworkLogFull("Successfully initialized relay service from proxy server. Using port %u.", relayPort);
        SendScriptEvent(kOnServerInitialized, -2);
    }
    else
    {
        NetworkLogFull("Failed to initialize relay service from proxy server. No available ports reported.");
        SendScriptEvent(kOnServerInitialized, -1);
    }
}

// Handles the outcome of a punch-through on both sides. Only the side that started it reports a
// failure to scripts or goes on to connect; the other side just logs the result.
void NetworkManager::HandleNatMessage(const Packet& packet, uint8_t id)
{
    m_Scratch.SetData(packet.data, packet.length);
    m_Scratch.IgnoreBytes(1);
    const std::string sender = packet.systemAddress.ToString();
    switch (id)
    {
        case ID_NAT_TARGET_NOT_CONNECTED:
        case ID_NAT_CONNECTION_TO_TARGET_LOST:
        {
            uint64_t target = 0;
            if (!m_Scratch.Read(target))
                return ReportMalformedPacket(packet, id);
            if (id == ID_NAT_TARGET_NOT_CONNECTED)
                ErrorString(FormatString("NAT target %s not connected to NAT facilitator %s\n", GuidText(target).c_str(), sender.c_str()));
            else
                ErrorString(FormatString("Connection to target %s lost\n", GuidText(target).c_str()));
            SendScriptEvent(kOnFailedToConnect, id);
            return;
        }
        case ID_NAT_PUNCHTHROUGH_FAILED:
        {
            bool weStarted = false;
            m_Scratch.ReadBit(weStarted);
            if (weStarted)
            {
                ErrorString(FormatString("Initiating NAT punchthrough attempt to target %s failed\n", packet.guid.ToString().c_str()));
                SendScriptEvent(kOnFailedToConnect, id);
            }
            else
                ErrorString(FormatString("Receiving NAT punchthrough attempt from target %s failed\n", packet.guid.ToString().c_str()));
            return;
        }
        case ID_NAT_PUNCHTHROUGH_SUCCEEDED:
        {
            uint8_t weStarted = 0;
            if (!m_Scratch.Read(weStarted))
                return ReportMalformedPacket(packet, id);
            if (weStarted == 0)
            {
                NetworkLogInfo("Successfully accepted NAT punchthrough connection from %s\n", sender.c_str());
                return;
            }
            NetworkLogInfo("Successfully performed NAT punchthrough to %s\n", sender.c_str());
            m_ServerAddress = packet.systemAddress;
            // Punching through only opens the path. This starts the real connection, and its
            // acceptance brings the client back to HandleConnectionAccepted to send its init.
            if (!ConnectPeer(packet.systemAddress, m_ServerPassword))
                ErrorString(kFailedToConnect);
            return;
        }
    }
}

// Finds the view a state update is meant for and passes the rest of the packet to it. Unlike most
// handlers, it reads the id from the stream itself because a timestamp may come first.
void NetworkManager::ReceiveStateUpdate(const Packet& packet)
{
    m_Scratch.SetData(packet.data, packet.length);
    NetworkMessageInfo info;
    uint8_t id = 0;
    if (!m_Scratch.Read(id))
        return ReportMalformedPacket(packet, id);
    if (id == ID_TIMESTAMP)
    {
        uint64_t milliseconds = 0;
        // Converts milliseconds to seconds, so 2500 becomes 2.5. If the time is cut short, the id
        // read that follows reports the packet.
        if (m_Scratch.Read(milliseconds))
            info.timestamp = double(milliseconds) / 1000.0;
        if (!m_Scratch.Read(id))
            return ReportMalformedPacket(packet, ID_TIMESTAMP);
    }
    if (!info.viewID.Read(m_Scratch))
        return ReportMalformedPacket(packet, id);
    info.sender = GetPlayerIndex(packet.systemAddress);
    NetworkViewLink* view = FindView(info.viewID);
    if (view == nullptr)
    {
        NetworkReportWarning("Received state update for view id' %s' but the NetworkView doesn't exist", info.viewID.ToString().c_str());
        return;
    }
    if (!MaySendToGroup(packet.systemAddress, view->GetGroup()))
    {
        NetworkLogInfo("Received state update for view '%s' and ignored it because the channel %d is disabled.\n",
                       info.viewID.ToString().c_str(), int(view->GetGroup()));
        return;
    }
    // A client accepts state only from its server, and never for an object it owns, since its own
    // copy is the one that counts there. With a proxy in use, the packets arrive from the proxy's
    // address.
    if (m_Role == kClient)
    {
        if (view->GetOwnerAddress() == GetOwnAddress())
        {
            NetworkReportError("State update for an object this players owns has been received. Packet was ignored.");
            return;
        }
        if (packet.systemAddress != (m_UseProxy ? m_ProxyAddress : m_ServerAddress))
        {
            NetworkReportError("State update was received from someone else than the server. Packet was ignored. Sender was %s",
                               packet.systemAddress.ToString().c_str());
            return;
        }
    }
    // The stream now stands just behind the view ID, so the view reads its state from there.
    view->ReceiveState(m_Scratch, info, id);
}

// Every pong is logged, but only the first one after a pending internal connect starts a
// connection, to whichever address answered.
void NetworkManager::HandlePong(const Packet& packet)
{
    LogString(FormatString("Received pong from %s", packet.systemAddress.ToString().c_str()));
    if (!m_InternalNatConnectPending)
        return;
    // Cleared before connecting so that pongs from other addresses cannot start a second attempt.
    m_InternalNatConnectPending = false;
    ConnectToHost(packet.systemAddress.ToString(false).c_str(), packet.systemAddress.port, m_ServerPassword.c_str());
}

// Switches to another facilitator and reconnects only if the old one was connected; otherwise the
// new address is just stored.
void NetworkManager::SetFacilitatorAddress(const SystemAddress& address)
{
    // The close takes effect later: the facilitator counts as connected until it has.
    const bool wasConnected = m_KitPeer->IsConnected(m_FacilitatorAddress, false, false);
    m_KitPeer->CloseConnection(m_FacilitatorAddress, true, 0, LOW_PRIORITY);
    // Must be saved before the address is overwritten. HandleDisconnection uses it to ignore the
    // notice that the old facilitator's closing connection may still cause.
    m_PreviousFacilitator = m_FacilitatorAddress;
    m_FacilitatorAddress = address;
    if (wasConnected && !ConnectPeer(m_FacilitatorAddress, std::string()))
        ErrorString("Internal problem connecting to new facilitator address");
}
