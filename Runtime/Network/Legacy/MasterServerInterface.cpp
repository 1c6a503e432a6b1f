/*
 * Keeps a row about the running server in a database on the master server and fetches a game
 * type's rows as the host list. Both jobs are asynchronous: a call that finds no connection starts
 * one, sets a pending flag and returns, and HandleMessage repeats it from the stored texts once
 * the connection is accepted. Registration goes through the network manager's peer, queries
 * through m_QueryPeer, while the master server's address and m_GameType serve both. Update
 * refreshes the row, closes an idle query peer and feeds that peer's packets to HandleMessage.
 */
#include "Runtime/Network/Legacy/MasterServerInterface.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "Platform/NetKit/RakPeerInterface.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Network/Legacy/LocalAddresses.h"
#include "Runtime/Network/Legacy/NetworkLog.h"
#include "Runtime/Network/Legacy/NetworkManager.h"
#include "Runtime/Network/Legacy/NetworkServiceSettings.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/Time/MonotonicClock.h"
#include "Runtime/Objects/Services/PlayerFrameServices.h"

QUORL_IMPLEMENT_OBJECT_CLASS(MasterServerInterface)

using NetKit::BitStream;
using NetKit::DatabaseCell;
using NetKit::SystemAddress;

namespace
{
// Both database clients are given the same bytes in the constructor, so queries and registrations
// present one protocol.
const std::vector<uint8_t> kMasterServerProtocol = { 2, 0, 0 };
// Compared on whole seconds, so the real gap can be shorter: a row sent at 100.9 counts as 100,
// and the next registration passes from 102.0, 1.1 seconds later.
constexpr int64_t kRegistrationSpacingSeconds = 2;
// Counted from the last QueryHostList call, refused or not. The test in Update is strict, so the
// peer closes once the whole-second difference reaches 21.
constexpr int64_t kIdleQueryPeerSeconds = 20;
constexpr unsigned int kQueryPeerShutdownMs = 200;
constexpr unsigned int kIdleShutdownMs = 50;
constexpr unsigned int kQuitShutdownMs = 100;
// Long before any clock reading, so the first registration is never too soon.
constexpr int64_t kNeverSent = std::numeric_limits<int32_t>::min();
// Sent with registrations and updates alike; what tells the two apart is whether SendRow passes a
// row identifier.
constexpr uint8_t kNewRowMode = 1;

// Script event codes.
constexpr int32_t kQueryPeerStartFailed = -2;
// The failure codes are negative, which keeps them apart from the NetKit message IDs that
// HandleMessage sends through the same failure message.
constexpr int32_t kQueryConnectFailed = -3;
constexpr int32_t kRegistrationConnectFailed = -5;
// These travel as the integer of kOnMasterServerEvent, so scripts see the numbers themselves and a
// renumbering would change what they receive.
constexpr int32_t kEventEmptyGameType = 0;
constexpr int32_t kEventEmptyGameName = 1;
constexpr int32_t kEventNotRunning = 2;
constexpr int32_t kEventRegistrationAccepted = 3;
constexpr int32_t kEventHostListReceived = 4;

// Cells of a host-list reply row.
enum HostListCell
{
    // The first eight cells named here follow the order of the registration row, shifted by four:
    // the port is cell 6 of the row that is sent and cell 10 of the reply. Cells 0 to 3 are not
    // read here, and the extra text at 12 has no counterpart in the row sent.
    kHostCellNat = 4,
    kHostCellGameName = 5,
    kHostCellConnectedPlayers = 6,
    kHostCellPlayerLimit = 7,
    kHostCellPasswordProtected = 8,
    kHostCellAddresses = 9,
    kHostCellPort = 10,
    kHostCellComment = 11,
    kHostCellExtraText = 12,
    // One past the last index read, so a row needs at least 13 cells before ReadHostList indexes
    // into it.
    kHostCellCount = 13,
};

// Rounds down to whole seconds. The spacing, refresh and idle checks all compare values from this
// clock, so they must not be mixed with fractional or wall-clock times.
int64_t NowInWholeSeconds()
{
    return int64_t(std::floor(GetMonotonicSeconds()));
}

DatabaseCell NumericCell(double value)
{
    DatabaseCell cell;
    cell.type = DatabaseCell::kNumeric;
    cell.numeric = value;
    return cell;
}

DatabaseCell TextCell(const std::string& text)
{
    DatabaseCell cell;
    cell.type = DatabaseCell::kString;
    cell.text = text;
    return cell;
}

DatabaseCell BinaryCell(const char* bytes, size_t length)
{
    DatabaseCell cell;
    cell.type = DatabaseCell::kBinary;
    cell.bytes.assign(bytes, bytes + length);
    return cell;
}

// Compares the type and all three payloads. The helpers above fill just the payload of their type
// and leave the others at their defaults, so the unused ones do not make equal cells differ.
bool SameCell(const DatabaseCell& a, const DatabaseCell& b)
{
    return a.type == b.type && a.numeric == b.numeric && a.text == b.text && a.bytes == b.bytes;
}

// The order must match the type list in the constructor and the values in UpdateHostRow, since all
// three are joined by index alone.
const char* const kRowColumnNames[MasterServerInterface::kRowCellCount] = {
    "NAT", "Game name", "Connected players", "Player limit", "Password protected", "IP address", "Port", "Comment",
};

// The address text of each 16-byte slot up to the first empty one; false when the data is no
// whole number of slots.
bool ReadAddressSlots(const std::vector<uint8_t>& bytes, std::vector<std::string>& addresses)
{
    // With 16-byte slots, 48 bytes are three slots and pass, while 40 bytes leave a remainder of 8
    // and are refused before any address is added.
    if (bytes.size() % kInterfaceAddressLength != 0)
        return false;
    for (size_t offset = 0; offset < bytes.size(); offset += kInterfaceAddressLength)
    {
        const char* slot = reinterpret_cast<const char*>(bytes.data() + offset);
        // The length is capped at the slot, so a text that fills all 16 bytes without a terminator
        // does not run into the next slot.
        const std::string text(slot, strnlen(slot, kInterfaceAddressLength));
        if (text.empty())
            break;
        addresses.push_back(text);
    }
    return true;
}

bool HasText(const DatabaseCell& cell) { return cell.type == DatabaseCell::kString && !cell.text.empty(); }
// A cell of another type counts as 0, and a fraction is cut off. ReadHostList relies on this to
// treat a port that is no number as missing.
int32_t NumberOf(const DatabaseCell& cell) { return cell.type == DatabaseCell::kNumeric ? int32_t(cell.numeric) : 0; }

// An address as the master server sends it: IPv4 with every bit inverted in memory order, then
// a big-endian port.
bool ReadInvertedAddress(BitStream& message, SystemAddress& address)
{
    uint8_t inverted[4];
    uint16_t port = 0;
    // Either read failing leaves the caller's address untouched, as it is assigned only after both
    // have succeeded.
    if (!message.Read(inverted, sizeof(inverted)) || !message.Read(port))
        return false;
    uint32_t binary = 0;
    // Copying the bytes keeps their memory order, and the inversion works bit by bit, so no byte
    // swap is needed on any platform: a received byte 0x3F becomes 0xC0 in the same position.
    std::memcpy(&binary, inverted, sizeof(binary));
    address = SystemAddress(~binary, port);
    return true;
}
} // namespace

// The query peer is created here but not started; QueryHostList starts it on demand. The last
// query time begins at the present, so the idle period counts from construction and not from zero.
MasterServerInterface::MasterServerInterface(MemoryLabel label)
    : GlobalGameManager(label)
    , m_QueryPeer(NetKit::RakNetworkFactory::GetRakPeerInterface())
    , m_MasterServerAddress(0, kDefaultPort)
    , m_LastUpdateTime(kNeverSent)
    , m_LastQueryTime(NowInWholeSeconds())
{
    m_QueryClient.SetProtocolBytes(kMasterServerProtocol);
    m_RegistrationClient.SetProtocolBytes(kMasterServerProtocol);
    // Gives each cell its wire type before any value is known. UpdateHostRow later replaces the
    // cell inside each entry and leaves the column name set here alone.
    const DatabaseCell::Type types[kRowCellCount] = { DatabaseCell::kNumeric, DatabaseCell::kString, DatabaseCell::kNumeric,
                                                      DatabaseCell::kNumeric, DatabaseCell::kNumeric, DatabaseCell::kBinary,
                                                      DatabaseCell::kNumeric, DatabaseCell::kString };
    m_RowCells.resize(kRowCellCount);
    for (int cell = 0; cell < kRowCellCount; ++cell)
    {
        m_RowCells[cell].columnName = kRowColumnNames[cell];
        m_RowCells[cell].cell.type = types[cell];
    }
}

MasterServerInterface::~MasterServerInterface()
{
    // The peer is still there only if CleanupBeforeDelete has not run, because that method
    // destroys it and clears the pointer.
    if (m_QueryPeer != nullptr)
        NetKit::RakNetworkFactory::DestroyRakPeerInterface(m_QueryPeer);
}

MasterServerInterface* MasterServerInterface::Get()
{
    return static_cast<MasterServerInterface*>(GetManagerTable().Get(kManagerTableSlot));
}

// The registration plugin is a member of this object, so it must leave the network manager's peer
// before the object goes. Clearing m_QueryPeer keeps the destructor from destroying the peer twice
// and makes a later Update return at once.
void MasterServerInterface::CleanupBeforeDelete()
{
    DetachFromNetworkPeer();
    NetKit::RakNetworkFactory::DestroyRakPeerInterface(m_QueryPeer);
    m_QueryPeer = nullptr;
    GlobalGameManager::CleanupBeforeDelete();
}

// Asks the plugin which peer holds it and not the network manager, so it works without looking
// that manager up. It must run while the peer still exists; when the plugin is attached nowhere,
// it does nothing.
void MasterServerInterface::DetachFromNetworkPeer()
{
    if (NetKit::RakPeerInterface* peer = m_RegistrationClient.GetAttachedPeer())
        peer->DetachPlugin(&m_RegistrationClient);
}

// The value is one of the event or failure codes above or a NetKit message ID; which family
// applies depends on the message it is sent with.
void MasterServerInterface::SendEvent(const ComponentMessage& message, int32_t value)
{
    MessageData data = MessageData::ForInt(value);
    GetPlayerSceneMessageService().SendMessageToEveryActiveGameObject(message, &data);
}

// Returns the session to its starting state but keeps the query peer object, merely shut down, so
// a later QueryHostList can start it again. It needs m_QueryPeer, so it must come before
// CleanupBeforeDelete.
void MasterServerInterface::OnQuit()
{
    m_QueryPeer->Shutdown(kQuitShutdownMs, 0, NetKit::LOW_PRIORITY);
    m_HostList.clear();
    m_MasterServerAddress = SystemAddress(0, kDefaultPort);
    ResetSession();
    m_PendingRegistration = m_PendingQuery = m_PendingUpdate = false;
    m_UpdateRate = 10;
    m_DedicatedServer = false;
}

// Clearing m_Registered stops the periodic refresh in Update. An identifier of -1 means the master
// server has assigned none, and SendRow then leaves it out.
void MasterServerInterface::ResetSession()
{
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_Registered = false;
    m_HostIdentifier = -1;
}

void MasterServerInterface::ResolveAddress()
{
    const NetworkServiceSettings& settings = GetNetworkServiceSettings();
    ResolveServiceAddress(m_MasterServerAddress, settings.masterServerHost.c_str(), settings.masterServerFallbackHost.c_str(),
                          "Cannot resolve master server address, you must be connected to the internet before using it or set the "
                          "address to something accessible to you.");
}

// True means just that the attempt has begun. Its outcome arrives later as a packet, which
// HandleMessage turns into a retry or a failure event.
bool MasterServerInterface::ConnectPeerToMasterServer(NetKit::RakPeerInterface& peer)
{
    return peer.Connect(m_MasterServerAddress.ToString(false).c_str(), m_MasterServerAddress.port, "", 0, 0, 12, 500, 0);
}

// True only when the manager's peer is already connected, so the caller may send at once.
// Otherwise the caller must stop: the pending flag set here makes HandleMessage call RegisterHost
// when the connection is accepted, even if the caller was SendHostUpdate. Callers check beforehand
// that a network manager exists.
bool MasterServerInterface::ConnectForRegistration()
{
    ResolveAddress();
    NetKit::RakPeerInterface& peer = *NetworkManager::Get()->GetPeer();
    if (peer.IsConnected(m_MasterServerAddress) && peer.IsActive())
        return true;
    if (!ConnectPeerToMasterServer(peer))
    {
        ErrorString("Internal error while attempting to connect to master server\n");
        SendEvent(kOnFailedToConnectToMasterServer, kRegistrationConnectFailed);
    }
    NetworkLogInfo("Attempting to connect to master server at %s:%d", m_MasterServerAddress.ToString(false).c_str(), m_MasterServerAddress.port);
    m_PendingRegistration = true;
    return false;
}

// Runs twice for a first registration: once from the script, which stores the texts and starts
// connecting, and again from HandleMessage with the stored texts, which sends the row.
void MasterServerInterface::RegisterHost(const std::string& gameType, const std::string& gameName, const std::string& comment)
{
    NetworkManager* manager = NetworkManager::Get();
    // These calls are dropped without an event. A second registration while one is connecting
    // therefore does not replace the texts that the retry will use.
    if (manager == nullptr || m_PendingRegistration || NowInWholeSeconds() - m_LastUpdateTime < kRegistrationSpacingSeconds)
        return;
    const auto refuse = [](const char* error, int32_t event) {
        ErrorString(error);
        SendEvent(kOnMasterServerEvent, event);
    };
    if (gameType.empty())
        return refuse("Empty game type given during host registration, aborting", kEventEmptyGameType);
    if (gameName.empty())
        return refuse("Empty game name given during host registration, aborting", kEventEmptyGameName);
    // A local port of 0 is taken as no running server, and there would be no port to put in the
    // row.
    if (manager->GetLocalPort() == 0)
        return refuse("It's not possible to register a host until it is running.", kEventNotRunning);
    // Stored before connecting, because the retry after the connection is accepted has no other
    // source for them.
    m_GameType = gameType;
    m_GameName = gameName;
    m_Comment = comment;
    // The plugin has to sit on the manager's peer, since that is the connection the row travels
    // over.
    manager->GetPeer()->AttachPlugin(&m_RegistrationClient);
    if (!ConnectForRegistration())
        return;
    // The result is ignored on purpose: a registration sends its row even when no cell has
    // changed, unlike SendHostUpdate.
    UpdateHostRow();
    m_LastUpdateTime = NowInWholeSeconds();
    SendRow(false);
    const std::vector<NetKit::DatabaseCellUpdate>& row = m_RowCells;
    NetworkLogFull("Sent host registration to master server, registering a %sNAT assisted game as\n \"%s\", %d, %d, %s, \"%s\"",
                   manager->GetUseNat() ? "" : "non-", m_GameName.c_str(), int(row[2].cell.numeric), int(row[3].cell.numeric),
                   row[4].cell.numeric != 0 ? "password protected" : "not password protected", m_Comment.c_str());
    m_Registered = true;
}

// The table is named by the game type. With identifier 57 an update passes true and 57, so the
// existing row is addressed; a registration, or an update before an identifier has arrived, passes
// false and 0.
void MasterServerInterface::SendRow(bool asUpdate)
{
    const bool withIdentifier = asUpdate && m_HostIdentifier != -1;
    m_RegistrationClient.UpdateRow(m_GameType, "", kNewRowMode, withIdentifier, withIdentifier ? uint32_t(m_HostIdentifier) : 0, m_RowCells,
                                   m_MasterServerAddress, false);
}

void MasterServerInterface::SendHostUpdate()
{
    if (m_PendingUpdate)
    {
        NetworkLogInfo("Still waiting for a master server reponse to another host update, ignoring this update.");
        return;
    }
    // The order matters. UpdateHostRow stores the new values as written, so running it before the
    // connection is ready would make the next call see no change and send nothing. An unchanged
    // row also ends here.
    if (NetworkManager::Get() == nullptr || !ConnectForRegistration() || !UpdateHostRow())
        return;
    // Reached only when a row is sent. After an unchanged row the time stays old, so Update tries
    // again on its next call and a change goes out as soon as it appears.
    m_LastUpdateTime = NowInWholeSeconds();
    SendRow(true);
    if (m_HostIdentifier != -1)
        NetworkLogInfo("Sent host update to master server with identifier %d", m_HostIdentifier);
    else
        NetworkLogInfo("Sent new host update to master server");
    m_Registered = true;
}

// Builds the row from the manager's present state, compares it with the stored one and returns
// whether anything differs. The stored row is touched only in that case.
bool MasterServerInterface::UpdateHostRow()
{
    const NetworkManager& manager = *NetworkManager::Get();
    char addresses[kInterfaceAddressBufferSize] = {};
    const int addressCount = GetInterfaceAddresses(addresses);
    if (addressCount == 0)
        ErrorString("Could not retrieve internal IP address. Host registration failed.");
    // A server that is not dedicated counts itself as a player in both numbers: 3 players with a
    // maximum of 8 connections are listed as 4 of 9, and on a dedicated server as 3 of 8.
    const int32_t host = m_DedicatedServer ? 0 : 1;
    // Addresses are sent as whole slots, so two addresses make a binary cell of 32 bytes, the
    // layout that ReadAddressSlots takes apart on the receiving side.
    const DatabaseCell current[kRowCellCount] = {
        NumericCell(manager.GetUseNat() ? 1 : 0),
        TextCell(m_GameName),
        NumericCell(manager.GetPlayerCount() + host),
        NumericCell(manager.GetMaxConnections() + host),
        NumericCell(manager.IsPasswordProtected() ? 1 : 0),
        BinaryCell(addresses, size_t(addressCount) * kInterfaceAddressLength),
        NumericCell(manager.GetLocalPort()),
        TextCell(m_Comment),
    };
    // The very first row counts as changed whatever its values, since the stored cells hold just
    // defaults until then.
    bool changed = !m_RowWritten;
    for (int cell = 0; cell < kRowCellCount; ++cell)
    {
        changed = changed || !SameCell(current[cell], m_RowCells[cell].cell);
    }
    if (!changed)
        return false;
    for (int cell = 0; cell < kRowCellCount; ++cell)
        m_RowCells[cell].cell = current[cell];
    m_RowWritten = true;
    return true;
}

// Returns nothing to the caller: the reply replaces the host list in ReadHostList and is announced
// by an event. Without a connection it starts the peer, begins connecting and lets HandleMessage
// repeat the query.
void MasterServerInterface::QueryHostList(const std::string& gameType)
{
    // Stamped before any check, so even a repeated or refused call postpones the idle shutdown in
    // Update.
    m_LastQueryTime = NowInWholeSeconds();
    // Comes before m_GameType is set, so a query for another type during connecting is dropped and
    // the first one is what gets repeated.
    if (m_PendingQuery)
        return;
    if (gameType.empty())
    {
        ErrorString("Empty game type given in QueryHostList(), aborting query.");
        return;
    }
    m_GameType = gameType;
    ResolveAddress();
    if (m_QueryPeer->IsActive() && m_QueryPeer->IsConnected(m_MasterServerAddress))
    {
        m_QueryClient.QueryTable(m_GameType, "", {}, m_MasterServerAddress, false);
        return;
    }
    if (!m_QueryPeer->IsActive() && !m_QueryPeer->Startup(1, 30, 0, 0))
    {
        SendEvent(kOnFailedToConnectToMasterServer, kQueryPeerStartFailed);
        return;
    }
    // Attached after the peer is running and before it connects, so the client is in place when
    // replies arrive. ShutdownQueryPeer takes it off again.
    m_QueryPeer->AttachPlugin(&m_QueryClient);
    if (!ConnectPeerToMasterServer(*m_QueryPeer))
    {
        // A peer with no free connection slot is logged but raises no event; other connect
        // failures raise both.
        if (m_QueryPeer->NumberOfConnections() < m_QueryPeer->GetMaximumNumberOfPeers())
        {
            ErrorString("Internal error while attempting to connect to master server.");
            SendEvent(kOnFailedToConnectToMasterServer, kQueryConnectFailed);
        }
        else
            ErrorString("Internal error while connecting to master server. Too many connected peers.");
    }
    m_PendingQuery = true;
}

// The row is removed only while the connection stands; without one just the local session is
// forgotten. The removal must come first, because ResetSession clears the game type and identifier
// it needs.
void MasterServerInterface::UnregisterHost()
{
    NetworkManager* manager = NetworkManager::Get();
    if (manager != nullptr && manager->GetPeer() != nullptr && manager->GetPeer()->IsConnected(m_MasterServerAddress))
    {
        m_RegistrationClient.RemoveRow(m_GameType, "", uint32_t(m_HostIdentifier), m_MasterServerAddress, false);
        if (manager->IsServer())
            manager->GetPeer()->DetachPlugin(&m_RegistrationClient);
    }
    ResetSession();
}

void MasterServerInterface::ShutdownQueryPeer()
{
    m_QueryPeer->Shutdown(kQueryPeerShutdownMs, 0, NetKit::LOW_PRIORITY);
    m_QueryPeer->DetachPlugin(&m_QueryClient);
}

// Called through ManagerUpdate. The row refresh uses the network manager's peer and so comes
// before the check that the query peer is active: a server that never queried still refreshes its
// row.
void MasterServerInterface::Update()
{
    if (m_QueryPeer == nullptr)
        return;
    const int64_t now = NowInWholeSeconds();
    // A rate of 0 or less turns the refresh off, and a game name shorter than two bytes is never
    // refreshed. With a rate of 10, a row sent in second 100 is due from second 111.
    if (m_UpdateRate > 0 && m_Registered && now - m_LastUpdateTime > m_UpdateRate && m_GameName.size() >= 2 && !m_PendingRegistration)
        SendHostUpdate();
    if (!m_QueryPeer->IsActive())
        return;
    // A registered server, or one still connecting to register, keeps the query peer open however
    // long no query is made.
    if (!m_Registered && !m_PendingRegistration && now - m_LastQueryTime > kIdleQueryPeerSeconds)
    {
        m_QueryPeer->Shutdown(kIdleShutdownMs, 0, NetKit::LOW_PRIORITY);
        return;
    }
    while (NetKit::Packet* packet = m_QueryPeer->ReceiveIgnoreRPC())
    {
        HandleMessage(*packet);
        // Every received packet is handed back after it is handled; otherwise the peer's packets
        // would pile up.
        m_QueryPeer->DeallocatePacket(packet);
    }
}

void MasterServerInterface::HandleMessage(const NetKit::Packet& packet)
{
    if (packet.length == 0)
        return;
    BitStream message(packet.data, packet.length, false);
    // The first byte is the message ID, which the switch reads from the packet itself, so the
    // stream starts at the payload.
    message.IgnoreBytes(1);
    const std::string sender = packet.systemAddress.ToString();
    switch (packet.data[0])
    {
        case NetKit::ID_CONNECTION_REQUEST_ACCEPTED:
            NetworkLogInfo("Connected to master server at %s", sender.c_str());
            if (m_PendingRegistration)
            {
                // Each flag is cleared before its call, because the called method returns at once
                // while its own flag is set.
                m_PendingRegistration = false;
                RegisterHost(m_GameType, m_GameName, m_Comment);
            }
            if (m_PendingQuery)
            {
                m_PendingQuery = false;
                QueryHostList(m_GameType);
            }
            if (m_PendingUpdate)
            {
                m_PendingUpdate = false;
                SendHostUpdate();
            }
            return;
        case NetKit::ID_CONNECTION_ATTEMPT_FAILED:
            ErrorString(FormatString("Failed to connect to master server at %s", sender.c_str()));
            SendEvent(kOnFailedToConnectToMasterServer, NetKit::ID_CONNECTION_ATTEMPT_FAILED);
            m_PendingRegistration = m_PendingUpdate = false;
            return;
        case NetKit::ID_ALREADY_CONNECTED:
            NetworkReportError("Already connected to the master server, the server probably hasn't cleaned up because of an abrupt disconnection.");
            SendEvent(kOnFailedToConnectToMasterServer, NetKit::ID_ALREADY_CONNECTED);
            m_PendingQuery = false;
            return;
        case NetKit::ID_DISCONNECTION_NOTIFICATION:
            NetworkLogInfo("Disconnected from master server");
            SendEvent(kOnDisconnectedFromMasterServer, NetKit::ID_DISCONNECTION_NOTIFICATION);
            m_PendingQuery = false;
            return;
        case NetKit::ID_CONNECTION_LOST:
            return HandleLostConnection();
        case NetKit::ID_CONNECTION_BANNED:
            ErrorString("Temporarily banned from the master server");
            SendEvent(kOnFailedToConnectToMasterServer, NetKit::ID_CONNECTION_BANNED);
            return;
        case NetKit::ID_DATABASE_QUERY_REPLY:
            return ReadHostList(message);
        case NetKit::ID_DATABASE_UNKNOWN_TABLE:
            ErrorString("Unkown game type");
            return;
        case NetKit::ID_DATABASE_INCORRECT_PASSWORD:
            ErrorString("Incorrect master server password");
            return;
        case kRowIdentifierID:
        {
            uint32_t identifier = 0;
            if (!message.Read(identifier))
                return NetworkReportError("Malformed message %d from %s dropped", kRowIdentifierID, sender.c_str());
            NetworkLogInfo("Received identifier %u from master server", identifier);
            SendEvent(kOnMasterServerEvent, kEventRegistrationAccepted);
            // Kept signed so that -1 can mean none. Later updates send it to address this row, and
            // UnregisterHost uses it to remove the row.
            m_HostIdentifier = int32_t(identifier);
            return;
        }
        case kRedirectID:
            return ReadRedirect(message, packet);
        case kTextMessageID:
            return ReadTextMessage(message);
        default:
            NetworkReportError("Unknown message from master server (%s) %d", sender.c_str(), packet.data[0]);
            return;
    }
}

// A server recovers without telling scripts: the flags are cleared so that SendHostUpdate is not
// turned away, and that call starts a new connection. Anyone else gets the error and the
// disconnect event.
void MasterServerInterface::HandleLostConnection()
{
    const NetworkManager* manager = NetworkManager::Get();
    if (manager != nullptr && manager->IsServer())
    {
        NetworkLogInfo("Lost connection to master server, reconnecting and resending host info");
        m_PendingRegistration = m_PendingUpdate = false;
        SendHostUpdate();
        return;
    }
    ErrorString("Connection with master server lost");
    SendEvent(kOnDisconnectedFromMasterServer, NetKit::ID_CONNECTION_LOST);
    m_PendingQuery = false;
}

// Replaces the host list with the reply. An incomplete row is logged and skipped while the others
// are kept, and the event is sent even if no row survives.
void MasterServerInterface::ReadHostList(BitStream& reply)
{
    NetworkLogInfo("Incoming host list query response from master server.");
    m_HostList.clear();
    NetKit::DatabaseTable table;
    // A table cut short keeps the rows read before the fault; the rest is dropped.
    NetKit::LightweightDatabaseClient::ReadQueryReply(reply, table);
    for (const NetKit::DatabaseRow& row : table.rows)
    {
        const std::vector<DatabaseCell>& cells = row.cells;
        // The size test comes first, as the later ones index up to cell 12. A usable host needs a
        // name, address bytes, a port other than 0 and extra text; its comment may be empty.
        const bool complete = cells.size() >= kHostCellCount && HasText(cells[kHostCellGameName]) &&
                              cells[kHostCellAddresses].type == DatabaseCell::kBinary && !cells[kHostCellAddresses].bytes.empty() &&
                              NumberOf(cells[kHostCellPort]) != 0 && HasText(cells[kHostCellExtraText]);
        if (!complete)
        {
            ErrorString("Received malformed data in the host list from the master server\n");
            continue;
        }
        HostData host;
        host.useNat = NumberOf(cells[kHostCellNat]);
        // Taken from the stored game type and not from a cell of the row.
        host.gameType = m_GameType;
        host.gameName = cells[kHostCellGameName].text;
        host.connectedPlayers = NumberOf(cells[kHostCellConnectedPlayers]);
        host.playerLimit = NumberOf(cells[kHostCellPlayerLimit]);
        host.passwordProtected = NumberOf(cells[kHostCellPasswordProtected]) != 0;
        host.port = NumberOf(cells[kHostCellPort]);
        host.comment = cells[kHostCellComment].text;
        host.extraText = cells[kHostCellExtraText].text;
        const std::vector<uint8_t>& addressBytes = cells[kHostCellAddresses].bytes;
        if (!ReadAddressSlots(addressBytes, host.IP))
        {
            // The size is a whole number; the message's form wants it as a double.
            ErrorString(FormatString("Malformed data inside IP information packet. Size was %f", double(addressBytes.size())));
            host.IP.clear();
        }
        // A host whose address bytes do not divide into slots is still listed, with no addresses.
        m_HostList.push_back(std::move(host));
    }
    SendEvent(kOnMasterServerEvent, kEventHostListReceived);
}

// Moves this object to another master server. Both addresses must be readable before anything
// changes, so a truncated message leaves the old ones in force.
void MasterServerInterface::ReadRedirect(BitStream& message, const NetKit::Packet& packet)
{
    SystemAddress masterServer, facilitator;
    if (!ReadInvertedAddress(message, masterServer) || !ReadInvertedAddress(message, facilitator))
        return NetworkReportError("Malformed message %d from %s dropped", kRedirectID, packet.systemAddress.ToString().c_str());
    NetworkManager* manager = NetworkManager::Get();
    if (manager != nullptr)
    {
        manager->SetFacilitatorAddress(facilitator);
        manager->SetMasterServerAddress(m_MasterServerAddress);
    }
    // Saved because the server branch has to close the old connection after the member already
    // holds the new address.
    const SystemAddress previous = m_MasterServerAddress;
    m_MasterServerAddress = masterServer;
    m_PendingRegistration = m_PendingUpdate = false;
    if (manager != nullptr && manager->IsServer())
    {
        manager->GetPeer()->CloseConnection(previous, true, 0, NetKit::LOW_PRIORITY);
        NetworkLogInfo("Redirecting master server host updates to %s", masterServer.ToString().c_str());
        NetworkLogInfo("Changing facilitator location to %s", facilitator.ToString().c_str());
        // The peer is not connected to the new address, so this starts connecting, and the full
        // registration follows once it is accepted.
        SendHostUpdate();
        return;
    }
    NetworkLogInfo("Redirecting master server host list queries to %s", masterServer.ToString().c_str());
    NetworkLogInfo("Changing facilitator location to %s", facilitator.ToString().c_str());
    // Drops the connection to the old master server, so that the query below starts the peer
    // afresh and connects to the new one.
    ShutdownQueryPeer();
    QueryHostList(m_GameType);
}

void MasterServerInterface::ReadTextMessage(BitStream& message)
{
    uint32_t length = 0;
    // Read as signed, a length of 0 or one above 0x7FFFFFFF counts as no message and is dropped
    // quietly.
    if (!message.Read(length) || int32_t(length) <= 0)
        return;
    // Checked before the buffer is allocated, so a false length cannot claim memory. The product
    // needs 64 bits: 0x20000000 times 8 would wrap to 0 in 32 bits and pass.
    if (uint64_t(length) * 8 > message.GetNumberOfUnreadBits())
    {
        NetworkReportError("Malformed message %d from the master server dropped", kTextMessageID);
        return;
    }
    std::string text(length, '\0');
    message.Read(text.data(), length);
    LogString("Message from master server: " + text);
}
