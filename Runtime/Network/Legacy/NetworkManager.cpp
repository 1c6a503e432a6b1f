/*
 * Runs a multiplayer session on the kit's peer: starts and ends it, tracks players and views, and
 * hands out view-ID batches. Update polls the connection test, starts a queued ping, drains
 * received packets through HandlePacket into ProcessPacket, then sends view states if the peer is
 * active. Disconnect is the common reset, used by the constructor, by OnQuit and before a server
 * starts, so new per-session state has to be cleared there. Remote calls for ID batches arrive in
 * static handlers, which find their manager through ManagerOfCall.
 */
#include "Runtime/Network/Legacy/NetworkManager.h"

#include <algorithm>

#include "Platform/NetKit/RakNetTime.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Network/Legacy/ConnectionTester.h"
#include "Runtime/Network/Legacy/LocalAddresses.h"
#include "Runtime/Network/Legacy/MasterServerInterface.h"
#include "Runtime/Network/Legacy/NetworkLog.h"
#include "Runtime/Network/Legacy/NetworkRPCDispatch.h"
#include "Runtime/Network/Legacy/NetworkPing.h"
#include "Runtime/Network/Legacy/NetworkViewLink.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/Time/MonotonicClock.h"
#include "Runtime/Objects/Services/PlayerFrameServices.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(NetworkManager)

namespace
{
constexpr uint16_t kDefaultFacilitatorPort = 50005;
constexpr uint16_t kDefaultTesterPort = 10737;
constexpr uint16_t kDefaultProxyPort = 10746;
constexpr double kInternalNatConnectSeconds = 5.0;
constexpr int32_t kInternalNatConnectFailed = -5;
constexpr unsigned int kQuitBlockMilliseconds = 100;
// A server calls this name on its client, so both peers must register the handler under the same
// text.
const char* const kReceiveViewIDBatchRPC = "__RPCReceiveViewIDBatch";

// Compares pointers and erases each occurrence; a view that is not in the list leaves it
// unchanged. The view itself is not deleted.
void RemoveFrom(std::vector<NetworkViewLink*>& list, NetworkViewLink& view)
{
    list.erase(std::remove(list.begin(), list.end(), &view), list.end());
}
}

// Saves the project settings only; session state such as role and players is not transferred.
template<class TransferVisitor>
void NetworkManager::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Transfer(m_DebugLevel, "m_DebugLevel");
    transfer.Transfer(m_Sendrate, "m_Sendrate");
    // A read starts from an empty map, so entries from an earlier load cannot survive beside the
    // ones being read.
    if constexpr (kTransferReads<TransferVisitor>)
        m_AssetToPrefab.clear();
    transfer.Transfer(m_AssetToPrefab, "m_AssetToPrefab");
}

QUORL_IMPLEMENT_TRANSFER(NetworkManager)

NetworkManager::NetworkManager(MemoryLabel label)
    : GlobalGameManager(label)
    , m_KitPeer(NetKit::RakNetworkFactory::GetRakPeerInterface())
    , m_FacilitatorAddress(0, kDefaultFacilitatorPort)
    , m_TesterAddress(0, kDefaultTesterPort)
    , m_ProxyAddress(0, kDefaultProxyPort)
{
    m_PingThread.SetName("NetworkPing");
    // The kit calls plain functions without an object, so the handlers are static and look the
    // manager up themselves.
    m_KitPeer->RegisterAsRemoteProcedureCall(kReceiveViewIDBatchRPC, &ReceiveViewIDBatchRPC);
    m_KitPeer->RegisterAsRemoteProcedureCall(kRequestViewIDBatchRPC, &RequestViewIDBatchRPC);
    m_KitPeer->RegisterAsRemoteProcedureCall(kNetworkInstantiateRPC, &NetworkInstantiateRPC);
    m_KitPeer->RegisterAsRemoteProcedureCall(kNetworkDestroyRPC, &NetworkDestroyRPC);
    RegisterKnownRPCNames(*this);
    m_KitPeer->SetOccasionalPing(true);
    // Brings the session fields to their disconnected state through the same path as a later
    // disconnect. The role is still kDisconnected here, so no script event is sent.
    Disconnect(0, true);
}

NetworkManager::~NetworkManager()
{
    delete m_Tester;
    m_PingThread.WaitForExit(false);
    // CleanupBeforeDelete leaves the peer null and the ping queue empty, so after it this step and
    // the loop below do nothing. They matter when the object is destroyed without that call.
    if (m_KitPeer != nullptr)
        NetKit::RakNetworkFactory::DestroyRakPeerInterface(m_KitPeer);
    for (PingTime* ping : m_PingQueue)
        ping->Release();
}

// Null when the manager table's slot is empty; callers have to check.
NetworkManager* NetworkManager::Get()
{
    return static_cast<NetworkManager*>(GetManagerTable().Get(kManagerTableSlot));
}

// Detaches the master server interface from the peer before the peer is destroyed. The view lists
// hold borrowed pointers, so they are cleared without deleting the views.
void NetworkManager::CleanupBeforeDelete()
{
    if (MasterServerInterface* masterServer = MasterServerInterface::Get())
        masterServer->DetachFromNetworkPeer();
    // Joins the ping worker, running or finished.
    m_PingThread.WaitForExit(false);
    NetKit::RakNetworkFactory::DestroyRakPeerInterface(m_KitPeer);
    m_KitPeer = nullptr;
    for (PingTime* ping : m_PingQueue)
        ping->Release();
    m_PingQueue.clear();
    m_SyncedViews.clear();
    m_UnsyncedViews.clear();
    m_AllViews.clear();
    GlobalGameManager::CleanupBeforeDelete();
}

// Builds the reverse lookup, from a prefab's instance ID to its GUID, out of the loaded map. If
// two GUIDs name the same prefab, the one later in the map's key order wins.
void NetworkManager::OnPostLoad(int /*mode*/)
{
    m_PrefabToAsset.clear();
    for (const auto& [guid, prefab] : m_AssetToPrefab)
        m_PrefabToAsset[prefab.GetInstanceID()] = guid;
}

void NetworkManager::ResetToDefaults()
{
    m_DebugLevel = 0;
    m_Sendrate = 15.0f;
    m_AssetToPrefab.clear();
}

void NetworkManager::SendScriptEvent(const ComponentMessage& message, int32_t value)
{
    MessageData data = MessageData::ForInt(value);
    GetPlayerSceneMessageService().SendMessageToEveryActiveGameObject(message, &data);
}

void NetworkManager::SendScriptEventNoArgument(const ComponentMessage& message)
{
    MessageData none;
    GetPlayerSceneMessageService().SendMessageToEveryActiveGameObject(message, &none);
}

// Ends whatever session is running and resets its state; it may also be called without one. The
// master server is told first, then the peer is shut down, then scripts hear of it, and last the
// fields are cleared.
void NetworkManager::Disconnect(unsigned int blockDuration, bool resetSecurity)
{
    if (MasterServerInterface* masterServer = MasterServerInterface::Get())
    {
        masterServer->UnregisterHost();
        masterServer->ShutdownQueryPeer();
    }
    m_KitPeer->Shutdown(blockDuration, 0, NetKit::LOW_PRIORITY);
    // The role, player list and own index still hold the ended session's values here, so script
    // handlers can query them. Without a session no event goes out.
    if (m_Role == kServer || m_Role == kClient)
        SendScriptEvent(kOnDisconnectedFromServer, NetKit::ID_DISCONNECTION_NOTIFICATION);
    // InitializeServer passes false, which keeps the security and incoming password set up
    // beforehand for the server about to start.
    if (resetSecurity)
    {
        m_KitPeer->DisableSecurity();
        m_KitPeer->SetIncomingPassword("", 0);
    }
    m_Players.clear();
    m_BufferedRPCs.clear();
    m_Role = kDisconnected;
    m_PumpPackets = true;
    // With no group bit set, SendViewStates skips the views until a session start fills the mask
    // again.
    m_SendGroups = 0;
    m_SceneLevelPrefix = 0;
    m_ServerAddress = NetKit::UNASSIGNED_SYSTEM_ADDRESS;
    m_ServerPassword.clear();
    m_OwnPlayer = kNoNetworkPlayer;
    m_LastPlayerIndex = 0;
    // Lies before any clock reading, so at the default rate the next session's first send need not
    // wait for an interval.
    m_LastStateSend = -1.0f;
    // Cancels the timeout too; otherwise Update would later report a failed connect for an attempt
    // that was abandoned.
    m_InternalNatConnectPending = false;
    m_UsedPlayerSlots.clear();
    // Slot numbers start from 0 again, so what a view remembers per slot would otherwise be
    // applied to a different player.
    for (NetworkViewLink* view : m_AllViews)
        view->ResetPlayerState();
}

// Does its work only when a quit was really requested; in other cases the session stays up. Beyond
// Disconnect, it also resets settings that outlast a session, such as service addresses, NAT and
// proxy use.
void NetworkManager::OnQuit()
{
    if (!GetPlayerInputService().IsQuitRequested())
        return;
    Disconnect(kQuitBlockMilliseconds, true);
    m_MinViewIDsPerPlayer = 100;
    // m_UseNat doubles as the record that the punch-through plugin is attached. The flag and the
    // attachment must change together, or the plugin would be attached or detached twice.
    if (m_UseNat)
    {
        m_UseNat = false;
        m_KitPeer->DetachPlugin(&m_NatPunchthrough);
    }
    m_FacilitatorAddress = NetKit::SystemAddress(0, kDefaultFacilitatorPort);
    m_TesterAddress = NetKit::SystemAddress(0, kDefaultTesterPort);
    delete m_Tester;
    m_Tester = nullptr;
    m_TesterStatus = -1;
    m_MaxConnections = 0;
    m_PingThread.WaitForExit(true);
    m_ProxyAddress = NetKit::SystemAddress(0, kDefaultProxyPort);
    m_UseProxy = false;
    m_ProxyPassword.clear();
}

void NetworkManager::Update()
{
    // An attempt started at 10.0 s fails on the first update after 15.0 s.
    if (m_InternalNatConnectPending && GetMonotonicSeconds() - m_InternalNatConnectStart > kInternalNatConnectSeconds)
    {
        // Cleared before the event, so the failure is reported once and a handler that starts a
        // new attempt keeps its own pending flag.
        m_InternalNatConnectPending = false;
        NetworkReportError("Unable to connect internally to NAT target(s), no response.");
        SendScriptEvent(kOnFailedToConnect, kInternalNatConnectFailed);
    }
    if (m_Tester != nullptr)
        m_TesterStatus = m_Tester->Update();
    StartQueuedPing();
    PumpPackets();
    // Tested after pumping, because handling a packet can run script code that ends the session.
    if (!m_KitPeer->IsActive())
        return;
    SendViewStates();
    NetKit::RakSleep(0);
}

void NetworkManager::PumpPackets()
{
    // The flag is read again before each receive, so a handler that turns it off stops the loop
    // after the current packet.
    NetKit::Packet* packet = m_PumpPackets ? m_KitPeer->ReceiveIgnoreRPC() : nullptr;
    MasterServerInterface* masterServer = MasterServerInterface::Get();
    while (packet != nullptr)
    {
        // Master server traffic arrives on the same peer as game traffic; the sender's address
        // tells them apart.
        if (masterServer != nullptr && packet->systemAddress == masterServer->GetMasterServerAddress())
            masterServer->HandleMessage(*packet);
        else
            HandlePacket(*packet);
        // The packet's memory goes back to the kit here, so a handler must copy whatever it wants
        // to keep.
        m_KitPeer->DeallocatePacket(packet);
        packet = m_PumpPackets ? m_KitPeer->ReceiveIgnoreRPC() : nullptr;
    }
}

void NetworkManager::HandlePacket(NetKit::Packet& packet)
{
    // An empty packet has no ID byte to read.
    if (packet.length == 0)
        return;
    // Handlers reach the packet through this member, which is valid only during ProcessPacket. It
    // is nulled before the caller frees the packet.
    m_CurrentPacket = &packet;
    uint8_t id = packet.data[0];
    // A timestamped packet has the marker in byte 0 and the time in bytes 1 to 8, so the real
    // message ID is byte 9 and needs a length of at least 10. A shorter one keeps ID_TIMESTAMP as
    // its ID.
    if (id == NetKit::ID_TIMESTAMP)
        id = packet.length >= 10 ? packet.data[9] : uint8_t(NetKit::ID_TIMESTAMP);
    ProcessPacket(id);
    m_CurrentPacket = nullptr;
}

void NetworkManager::SendViewStates()
{
    const float now = float(GetMonotonicSeconds());
    // At a rate of 15 the interval is about 0.067 s. A rate of zero or less turns sending off, and
    // testing it first also keeps it out of the division.
    if (m_Sendrate <= 0.0f || now <= m_LastStateSend + 1.0f / m_Sendrate || m_Players.empty())
        return;
    const NetKit::SystemAddress own = GetOwnAddress();
    const NetKit::ScopedSendBurst burst(*m_KitPeer);
    const NetKit::RakNetTime timestamp = NetKit::GetTime();
    for (NetworkViewLink* view : m_SyncedViews)
    {
        const uint32_t group = view->GetGroup();
        // Bit n of the mask stands for group n: group 3 is sent when bit 3 is set. Groups from 32
        // up have no bit and must be rejected before the shift.
        if (group >= 32 || ((m_SendGroups >> group) & 1) == 0)
            continue;
        // A delta-compressed update is packed against the state last sent, so all players must
        // get it from one packing: a second packing would find nothing changed.
        if (m_Role == kClient && view->GetOwnerAddress() == own)
            view->SendState(m_ServerAddress, false, timestamp);
        else if (m_Role == kServer)
            view->SendState(view->GetOwnerAddress(), true, timestamp);
    }
    // Set to the current time, not advanced by one interval, so a long frame is followed by one
    // send and not by a burst of catch-up sends.
    m_LastStateSend = now;
}

// Runs one ping at a time; later ones wait in the queue for a following update.
void NetworkManager::StartQueuedPing()
{
    if (m_PingQueue.empty() || m_PingThread.IsRunning())
        return;
    PingTime* ping = m_PingQueue.front();
    // Once popped, the ping is no longer covered by the releases in the destructor and
    // CleanupBeforeDelete; the pointer passes to PingThreadMain.
    m_PingQueue.pop_front();
    // A finished worker is joined before the thread runs the next ping.
    m_PingThread.WaitForExit(false);
    m_PingThread.Run(&PingThreadMain, ping);
}

PingTime* NetworkManager::QueuePing(const std::string& ipText)
{
    PingTime* ping = new PingTime(ipText);
    // This extra reference belongs to the queue, which the cleanup code releases for pings that
    // never started. The caller's own reference is separate.
    ping->Retain();
    m_PingQueue.push_back(ping);
    return ping;
}

// Replaces a test that is still running. The status reads -1 until the next Update polls the new
// tester.
void NetworkManager::StartConnectionTest(int32_t state)
{
    delete m_Tester;
    m_TesterStatus = -1;
    m_Tester = new ConnectionTester(m_TesterAddress, ConnectionTester::State(state), m_KitPeer);
}

// Any running session is ended first, even if the start then fails. On failure the role stays
// kDisconnected, since it is set only after the peer has started.
bool NetworkManager::InitializeServer(int32_t connections, uint16_t port, bool useNat)
{
    Disconnect(0, false);
    // The || binds tighter than the ?:, so either condition selects null, which binds no
    // particular interface.
    const char* listenAddress = m_ListenOnAllInterfaces || useNat ? nullptr : "127.0.0.1";
    // The sign is tested before the cast, because -1 would turn into 65535 connections.
    if (connections < 0 || !m_KitPeer->Startup(uint16_t(connections), 30, port, 0, listenAddress))
    {
        ErrorString("Failed to initialize network interface. Is the listen port already in use?");
        return false;
    }
    m_KitPeer->SetMaximumIncomingConnections(uint16_t(connections));
    m_MaxConnections = connections;
    m_Role = kServer;
    // The server is always player 0, and the allocator below is restarted with that same index as
    // its owner.
    m_OwnPlayer = 0;
    m_SendGroups = ~0u;
    m_ViewIDAllocator.Clear(m_ViewIDAllocator.GetBatchSize(), m_MinViewIDsPerPlayer, 0, 0);
    if (useNat && !m_UseNat)
    {
        m_UseNat = true;
        m_KitPeer->AttachPlugin(&m_NatPunchthrough);
    }
    NetworkLogInfo("Running as server. Player ID is 0.");
    return true;
}

// Reuses a peer that is already active and otherwise starts one on a port the system picks. A
// failed start gives -3, the same code as a connect the kit refuses.
int32_t NetworkManager::Connect(const char* host, uint16_t port, const char* password)
{
    if (!m_KitPeer->IsActive() && !m_KitPeer->Startup(2, 30, 0, 0))
    {
        ErrorString("Failed to initialize network connection before connecting.");
        return -3;
    }
    return ConnectToHost(host, port, password);
}

// The first of two steps: this call only connects to the facilitator. The target's GUID and
// password are stored because they are needed later, when the path to the target is opened.
bool NetworkManager::ConnectToNatTarget(const NetKit::RakNetGUID& target, const NetKit::SystemAddress& facilitator, const std::string& password)
{
    if (!m_KitPeer->IsActive() && !m_KitPeer->Startup(2, 30, 0, 0))
        return false;
    m_FacilitatorAddress = facilitator;
    m_NatTargetGuid = target;
    m_ServerPassword = password;
    if (!m_UseNat)
    {
        m_UseNat = true;
        m_KitPeer->AttachPlugin(&m_NatPunchthrough);
    }
    return ConnectPeer(facilitator, std::string());
}

// Only sends the pings and starts the clock that Update checks. With an empty address list nothing
// can answer, so the attempt ends in the timeout event.
void NetworkManager::ConnectToInternalNatTargets(const std::vector<NetKit::SystemAddress>& addresses, const std::string& password)
{
    m_ServerPassword = password;
    m_InternalNatConnectPending = true;
    m_InternalNatConnectStart = GetMonotonicSeconds();
    for (const NetKit::SystemAddress& address : addresses)
        m_KitPeer->Ping(address.ToString(false).c_str(), address.port, false);
}

// Takes the lowest free slot, or adds one at the end. With slots used, free, used it returns 1;
// with two used slots it returns 2.
int32_t NetworkManager::AllocatePlayerSlot()
{
    const auto free = std::find(m_UsedPlayerSlots.begin(), m_UsedPlayerSlots.end(), false);
    // Computed before push_back, which may invalidate the iterator. With no free slot it equals
    // the old size, the index of the new element.
    const int32_t slot = int32_t(free - m_UsedPlayerSlots.begin());
    if (free == m_UsedPlayerSlots.end())
        m_UsedPlayerSlots.push_back(true);
    else
        *free = true;
    // The slot may have belonged to a player who left, so the views begin it afresh.
    for (NetworkViewLink* view : m_AllViews)
        view->StartPlayerSlot(slot);
    return slot;
}

// Marks the record, tells scripts, then frees the slot and erases the record. Scripts can
// therefore still query the leaving player's address and GUID during the event.
void NetworkManager::RemovePlayer(const NetKit::SystemAddress& address)
{
    const NetworkPlayer player = GetPlayerIndex(address);
    if (player == kNoNetworkPlayer)
    {
        ErrorString("A client which was not in the connected player list disconnected. ???");
        return;
    }
    for (PlayerRecord& record : m_Players)
    {
        if (record.address == address)
        {
            record.disconnected = true;
            break;
        }
    }
    SendScriptEvent(kOnPlayerDisconnected, player);
    // Searched again because a script handler may have changed the list, for example by calling
    // Disconnect, which empties it.
    const auto found = std::find_if(m_Players.begin(), m_Players.end(),
                                    [&address](const PlayerRecord& record) { return record.address == address; });
    if (found == m_Players.end())
        return;
    // Guards against a record without a slot and against a slot list that has been reset since.
    if (found->slotIndex >= 0 && size_t(found->slotIndex) < m_UsedPlayerSlots.size())
        m_UsedPlayerSlots[size_t(found->slotIndex)] = false;
    m_Players.erase(found);
}

// Scripts are told while the role and player list are still in place. Unlike Disconnect, this
// leaves the peer running and the other session fields untouched.
void NetworkManager::LostServer(int32_t code)
{
    SendScriptEvent(kOnDisconnectedFromServer, code);
    m_Role = kDisconnected;
    m_Players.clear();
}

NetworkPlayer NetworkManager::GetPlayerIndex(const NetKit::SystemAddress& address) const
{
    const PlayerRecord* record = GetPlayerRecord(address);
    return record != nullptr ? record->playerIndex : kNoNetworkPlayer;
}

// The pointer leads into m_Players, so it must not be kept across anything that adds or removes
// players.
const PlayerRecord* NetworkManager::GetPlayerRecord(const NetKit::SystemAddress& address) const
{
    for (const PlayerRecord& record : m_Players)
    {
        if (record.address == address)
            return &record;
    }
    return nullptr;
}

NetKit::SystemAddress NetworkManager::GetPlayerAddress(NetworkPlayer player) const
{
    for (const PlayerRecord& record : m_Players)
    {
        if (record.playerIndex == player)
            return record.address;
    }
    return NetKit::UNASSIGNED_SYSTEM_ADDRESS;
}

bool NetworkManager::MaySendToGroup(const NetKit::SystemAddress& address, uint32_t group) const
{
    const PlayerRecord* record = GetPlayerRecord(address);
    // The range test comes before the shift, as shifting a 32-bit mask by 32 or more is undefined.
    // An unknown address may not be sent to.
    return record != nullptr && group < 32 && ((record->sendGroupMask >> group) & 1) != 0;
}

bool NetworkManager::SetReceivingEnabled(NetworkPlayer player, uint32_t group, bool enabled)
{
    for (PlayerRecord& record : m_Players)
    {
        if (record.playerIndex != player || group >= 32)
            continue;
        // For group 3 the bit is 8, so disabling it turns a mask of 0xFFFFFFFF into 0xFFFFFFF7 and
        // enabling it restores the bit.
        record.receiveGroupMask = enabled ? record.receiveGroupMask | (1u << group) : record.receiveGroupMask & ~(1u << group);
        return true;
    }
    NetworkReportError("Couldn't set receiving for player %d and group %u: no such player or group", int(player), group);
    return false;
}

// Same bit test as MaySendToGroup, but on the receive mask, which SetReceivingEnabled edits.
bool NetworkManager::MayReceiveGroup(const NetKit::SystemAddress& address, uint32_t group) const
{
    const PlayerRecord* record = GetPlayerRecord(address);
    if (record == nullptr)
    {
        NetworkLogInfo("NetworkPlayer instance not found for address %s, probably not connected", address.ToString().c_str());
        return false;
    }
    return group < 32 && ((record->receiveGroupMask >> group) & 1) != 0;
}

std::string NetworkManager::GetIPAddress(NetworkPlayer player) const
{
    // The proxy index has its special meaning only on a server that uses the proxy; elsewhere it
    // is looked up like any other player. GetPort and GetPlayerGUID follow the same rule.
    if (player == kProxyPlayer && IsServer() && m_UseProxy)
        return m_ProxyAddress.ToString(false);
    const NetKit::SystemAddress address = GetPlayerAddress(player);
    return address == NetKit::UNASSIGNED_SYSTEM_ADDRESS ? std::string() : address.ToString(false);
}

int32_t NetworkManager::GetPort(NetworkPlayer player) const
{
    if (player == kProxyPlayer && IsServer() && m_UseProxy)
        return m_RelayPort;
    const NetKit::SystemAddress address = GetPlayerAddress(player);
    return address == NetKit::UNASSIGNED_SYSTEM_ADDRESS ? 0 : address.port;
}

std::string NetworkManager::GetExternalIP() const
{
    return m_KitPeer->GetExternalID(NetKit::UNASSIGNED_SYSTEM_ADDRESS).ToString(false);
}

int32_t NetworkManager::GetExternalPort() const
{
    return m_KitPeer->GetExternalID(NetKit::UNASSIGNED_SYSTEM_ADDRESS).port;
}

std::string NetworkManager::GetLocalIPText() const
{
    return GetLocalIP();
}

int32_t NetworkManager::GetLocalPort() const
{
    return m_KitPeer->IsActive() ? m_KitPeer->GetInternalID().port : 0;
}

std::string NetworkManager::GetPlayerGUID(NetworkPlayer player) const
{
    if (player == kProxyPlayer && IsServer() && m_UseProxy)
        return m_KitPeer->GetGuidFromSystemAddress(m_ProxyAddress).ToString();
    for (const PlayerRecord& record : m_Players)
    {
        if (record.playerIndex == player)
            return record.guidText;
    }
    // An unknown player gives the text "0", whereas GetIPAddress gives an empty string.
    return "0";
}

std::string NetworkManager::GetLocalGUID() const
{
    return m_KitPeer->GetMyGUID().ToString();
}

bool NetworkManager::IsPasswordProtected() const
{
    char password[NetKit::kMaxPasswordLength];
    // Goes in as the buffer's size and comes back as the password's length.
    int length = int(sizeof(password));
    m_KitPeer->GetIncomingPassword(password, &length);
    return length != 0;
}

uint64_t NetworkManager::GetTimeMilliseconds() const
{
    return NetKit::GetTime();
}

// Leaves both lists before joining one, so a view is never in both and adding it again makes no
// duplicate. A duplicate would have its state sent twice per round.
void NetworkManager::AddSyncedView(NetworkViewLink& view)
{
    RemoveFrom(m_UnsyncedViews, view);
    RemoveFrom(m_SyncedViews, view);
    m_SyncedViews.push_back(&view);
}

void NetworkManager::AddUnsyncedView(NetworkViewLink& view)
{
    RemoveFrom(m_SyncedViews, view);
    RemoveFrom(m_UnsyncedViews, view);
    m_UnsyncedViews.push_back(&view);
}

void NetworkManager::AddToAllViews(NetworkViewLink& view)
{
    RemoveFrom(m_AllViews, view);
    m_AllViews.push_back(&view);
}

// The lists hold raw pointers, so a view has to be removed here before it is destroyed.
void NetworkManager::RemoveView(NetworkViewLink& view)
{
    RemoveFrom(m_SyncedViews, view);
    RemoveFrom(m_UnsyncedViews, view);
    RemoveFrom(m_AllViews, view);
}

// Accepts a call only if it came in on this manager's own peer. Otherwise the result is null and
// the handlers ignore the call.
NetworkManager* NetworkManager::ManagerOfCall(const NetKit::RPCParameters& call)
{
    NetworkManager* manager = Get();
    return manager != nullptr && manager->m_KitPeer == call.recipient ? manager : nullptr;
}

void NetworkManager::RequestViewIDBatchRPC(NetKit::RPCParameters* call)
{
    if (NetworkManager* manager = ManagerOfCall(*call))
        manager->SendViewIDBatch(call->sender);
}

void NetworkManager::ReceiveViewIDBatchRPC(NetKit::RPCParameters* call)
{
    if (NetworkManager* manager = ManagerOfCall(*call))
        manager->AddReceivedViewIDBatch(*call);
}

void NetworkManager::SendViewIDBatch(const NetKit::SystemAddress& requester)
{
    const NetworkPlayer player = GetPlayerIndex(requester);
    if (player == kNoNetworkPlayer)
    {
        NetworkReportError("Failed to send RPC batch to because he is not in the player list!");
        return;
    }
    // Ownership is recorded before the number goes out, so the IDs of the batch can already be
    // traced to the player when they come into use.
    const uint32_t batch = m_ViewIDAllocator.AddBatchOwner(player);
    NetKit::BitStream parameters;
    parameters.Write(batch);
    if (m_KitPeer->RPC(kReceiveViewIDBatchRPC, &parameters, NetKit::HIGH_PRIORITY, NetKit::RELIABLE_ORDERED, 0, requester, false, nullptr))
        NetworkLogFull("Sent batch %d of size %d to %d\n", int(batch), int(m_ViewIDAllocator.GetBatchSize()), player);
    else
        NetworkReportError("Failed to send RPC batch to client!");
}

void NetworkManager::AddReceivedViewIDBatch(const NetKit::RPCParameters& call)
{
    // Rounds bits up to whole bytes: 32 bits give 4 bytes, 33 give 5. The stream reads the call's
    // own buffer, so it must not outlive the call.
    NetKit::BitStream parameters(call.input, (call.numberOfBitsOfData + 7) / 8, false);
    uint32_t batch = 0;
    // A batch counts only when it comes from the server this peer is connected to; one from
    // another sender is refused with the same message as a short read.
    if (!parameters.Read(batch) || call.sender != m_ServerAddress)
    {
        NetworkReportError("Failed receiving RPC batch index");
        return;
    }
    m_ViewIDAllocator.AddBatch(batch);
}

// Only returns the ID to use; the caller has to assign it to the view.
NetworkViewID NetworkManager::ValidateSceneViewID(const NetworkViewLink& view, const NetworkViewID& sceneID) const
{
    bool valid = sceneID.m_Type == NetworkViewID::kSceneID && sceneID.m_ID >= 1;
    for (const std::vector<NetworkViewLink*>* list : { &m_SyncedViews, &m_UnsyncedViews })
        for (const NetworkViewLink* other : *list)
            valid = valid && (other == &view || other->GetViewID() != sceneID);
    if (valid)
        return sceneID;
    LogString(FormatString("Fixing invalid scene view ID %s", sceneID.ToString().c_str()));
    // With scene IDs 1, 2 and 7 in use, a second view asking for 2 gets 8. If no view has a scene
    // ID, the result is 1.
    uint32_t largest = 0;
    for (const NetworkViewLink* other : m_AllViews)
    {
        const NetworkViewID id = other->GetViewID();
        if (id.m_Type == NetworkViewID::kSceneID)
            largest = std::max(largest, id.m_ID);
    }
    return NetworkViewID::SceneID(largest + 1);
}

// Searches the synced list, then the unsynced one; a view known only to m_AllViews is not found. A
// miss logs an error, so this is not suited to testing whether an ID exists.
NetworkViewLink* NetworkManager::FindView(const NetworkViewID& viewID) const
{
    for (const std::vector<NetworkViewLink*>* list : { &m_SyncedViews, &m_UnsyncedViews })
    {
        for (NetworkViewLink* view : *list)
        {
            if (view->GetViewID() == viewID)
                return view;
        }
    }
    NetworkReportError("View ID %s not found during lookup. Strange behaviour may occur", viewID.ToString().c_str());
    return nullptr;
}
