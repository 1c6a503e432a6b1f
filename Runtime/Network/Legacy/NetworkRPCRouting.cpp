#include "Platform/NetKit/RakNetTime.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Network/Legacy/NetworkLog.h"
#include "Runtime/Network/Legacy/NetworkManager.h"
#include "Runtime/Network/Legacy/NetworkRPCDispatch.h"
#include "Runtime/Network/Legacy/NetworkViewLink.h"

using NetKit::BitStream;
using NetKit::SystemAddress;

namespace
{
// The low two bits of an RPC mode name its receivers; the bit of value 4 buffers the call.
constexpr int32_t kRPCTargetMask = 3;
constexpr int32_t kRPCBufferedBit = 4;

constexpr uint32_t kRPCModeBits = 3;
constexpr int32_t kRPCTargetServer = 0;
constexpr int32_t kRPCTargetAll = 2;
constexpr int32_t kRPCTargetOnePlayer = 3;

bool GroupBitSet(uint32_t mask, uint32_t group) { return group < 32 && ((mask >> group) & 1) != 0; }
} // namespace

bool NetworkManager::SendRPCToPlayer(const char* name, const BitStream& parameters, const PlayerRecord& record,
                                     NetKit::PacketPriority priority, const NetKit::RakNetTime* timestamp)
{
    if (record.proxied)
        return m_KitPeer->RPC(name, &parameters, priority, NetKit::RELIABLE_ORDERED, 0, m_ProxyAddress, false, timestamp, record.address);
    return m_KitPeer->RPC(name, &parameters, priority, NetKit::RELIABLE_ORDERED, 0, record.address, false, timestamp);
}

void NetworkManager::BroadcastRPC(const char* name, const BitStream& parameters, NetKit::PacketPriority priority,
                                  const SystemAddress& except, const NetKit::RakNetTime* timestamp, uint32_t group)
{
    for (const PlayerRecord& record : m_Players)
    {
        if (record.address == except || record.disconnected || !GroupBitSet(record.receiveGroupMask, group))
            continue;
        if (!SendRPCToPlayer(name, parameters, record, priority, timestamp))
            NetworkReportError(record.proxied ? "Couldn't send RPC function '%s' through proxy\n" : "Couldn't send RPC function '%s'\n", name);
    }
}

void NetworkManager::RelayRPC(const char* name, int32_t mode, const NetworkViewID& viewID, const SystemAddress& sender,
                              NetKit::RakNetTime timestamp, uint32_t group, const BitStream& parameters)
{
    const int32_t target = mode & kRPCTargetMask;
    NetworkLogFull("Relay RPC - name: %s - mode %d - sender %s", name, target, sender.ToString().c_str());
    if (!IsServer())
        return;
    if (target == 1 || target == 2)
        BroadcastRPC(name, parameters, NetKit::HIGH_PRIORITY, sender, &timestamp, group);
    if (mode & kRPCBufferedBit)
        AddToRPCBuffer(name, GetPlayerIndex(sender), viewID, group, parameters);
}

void NetworkManager::RelayRPCToPlayer(const char* name, const BitStream& parameters, NetworkPlayer player)
{
    const PlayerRecord* found = nullptr;
    for (const PlayerRecord& record : m_Players)
        if (record.playerIndex == player)
            found = &record;
    if (found == nullptr)
    {
        NetworkReportError("Couldn't relay RPC call '%s' because the player %d is not connected", name, player);
        return;
    }
    if (found->proxied)
        NetworkLogFull("Server sending proxied relay specific target RPC '%s' to %s", name, found->address.ToString().c_str());
    const NetKit::RakNetTime now = NetKit::GetTime();
    if (!SendRPCToPlayer(name, parameters, *found, NetKit::HIGH_PRIORITY, &now))
        NetworkReportError("Couldn't relay RPC call '%s'", name);
}

void NetworkManager::AddToRPCBuffer(const char* name, NetworkPlayer sender, const NetworkViewID& viewID, uint32_t group, const BitStream& parameters)
{
    BufferedRPC entry;
    entry.name = name;
    entry.viewID = viewID;
    entry.sender = sender;
    entry.group = group;
    const size_t bytes = (parameters.GetNumberOfBitsUsed() + 7) / 8;
    entry.parameters.assign(parameters.GetData(), parameters.GetData() + bytes);
    m_BufferedRPCs.push_back(std::move(entry));
    NetworkLogInfo("Added RPC '%s' to buffer.", name);
}

void NetworkManager::SendBufferedRPCs(const PlayerRecord& record)
{
    const NetKit::RakNetTime now = NetKit::GetTime();
    for (const BufferedRPC& entry : m_BufferedRPCs)
    {
        const BitStream parameters(entry.parameters.data(), entry.parameters.size(), false);
        if (!SendRPCToPlayer(entry.name.c_str(), parameters, record, NetKit::HIGH_PRIORITY, &now))
            ErrorString(record.proxied ? "Couldn't send buffered RPCs to proxied client" : "Couldn't send buffered RPCs to client");
    }
}

void NetworkManager::RemoveRPCs(NetworkPlayer player, const NetworkViewID& viewID, uint32_t groupMask)
{
    if (m_Role == kClient)
    {
        m_Scratch.Reset();
        m_Scratch.Write(kRemoveRPCsID);
        m_Scratch.Write(int32_t(player));
        const bool written = viewID.Write(m_Scratch);
        m_Scratch.Write(groupMask);
        if (written && SendScratch(m_ServerAddress))
            NetworkLogInfo("Sent remove RPCs player command to server");
        else
            NetworkReportError("Failed to send remove RPCs command to network");
        return;
    }
    const NetworkViewID any = NetworkViewID::GetUnassigned();
    int32_t removed = 0;
    for (auto it = m_BufferedRPCs.begin(); it != m_BufferedRPCs.end();)
    {
        const bool matches = GroupBitSet(groupMask, it->group) && (viewID == any || it->viewID == viewID) &&
                             (player == kNoNetworkPlayer || player == it->sender);
        if (!matches)
        {
            ++it;
            continue;
        }
        NetworkLogInfo("RPC %s with %s, player ID %d and group %d, removed from RPC buffer.", it->name.c_str(),
                       it->viewID.ToString().c_str(), it->sender, int(it->group));
        it = m_BufferedRPCs.erase(it);
        ++removed;
    }
    NetworkLogInfo("%d RPC function were removed with RemoveRPC", removed);
}

void NetworkManager::ReceiveRemoveRPCs(const NetKit::Packet& packet)
{
    m_Scratch.SetData(packet.data, packet.length);
    m_Scratch.IgnoreBytes(1);
    int32_t player = kNoNetworkPlayer;
    NetworkViewID viewID;
    uint32_t groupMask = 0;
    if (!m_Scratch.Read(player) || !viewID.Read(m_Scratch) || !m_Scratch.Read(groupMask))
        return ReportMalformedPacket(packet, kRemoveRPCsID);
    RemoveRPCs(player, viewID, groupMask);
}

void NetworkManager::PerformRPC(NetworkViewLink& view, const char* name, int32_t mode, const BitStream& arguments)
{
    const NetworkViewID viewID = view.GetViewID();
    BitStream call;
    if (!viewID.Write(call))
        return;
    const uint8_t modeBits = uint8_t(mode & 7);
    const int32_t target = mode & kRPCTargetMask;
    if (target == kRPCTargetOnePlayer)
    {
        NetworkReportError("RPC '%s' names no player to send it to", name);
        return;
    }
    call.WriteBits(&modeBits, kRPCModeBits);
    const uint32_t argumentsStart = call.GetNumberOfBitsUsed();
    call.Write(arguments);
    const NetKit::RakNetTime now = NetKit::GetTime();
    if (IsServer())
    {
        if (target == 1 || target == 2)
            BroadcastRPC(name, call, NetKit::HIGH_PRIORITY, NetKit::UNASSIGNED_SYSTEM_ADDRESS, &now, view.GetGroup());
        if (mode & kRPCBufferedBit)
            AddToRPCBuffer(name, m_OwnPlayer, viewID, view.GetGroup(), call);
    }
    else if (IsClient())
        SendRPCToServer(name, call, now);
    else
    {
        NetworkReportError("Can't send RPC function '%s' since no connection was started.", name);
        return;
    }
    if (target == kRPCTargetAll || (target == kRPCTargetServer && IsServer()))
        InvokeOwnRPC(view, name, call, argumentsStart, now);
}

void NetworkManager::PerformRPCToPlayer(NetworkViewLink& view, const char* name, NetworkPlayer player, const BitStream& arguments)
{
    const NetworkViewID viewID = view.GetViewID();
    BitStream call;
    if (!viewID.Write(call))
        return;
    const uint8_t modeBits = uint8_t(kRPCTargetOnePlayer);
    call.WriteBits(&modeBits, kRPCModeBits);
    // A client asks the server to pass a call on unless the server is the one it is meant for.
    const bool throughServer = IsClient() && player != m_OwnPlayer && player != GetPlayerIndex(m_ServerAddress);
    call.WriteBit(throughServer);
    if (throughServer)
        call.Write(int32_t(player));
    const uint32_t argumentsStart = call.GetNumberOfBitsUsed();
    call.Write(arguments);
    const NetKit::RakNetTime now = NetKit::GetTime();
    if (!IsServer() && !IsClient())
        NetworkReportError("Can't send RPC function '%s' since no connection was started.", name);
    else if (player == m_OwnPlayer)
        InvokeOwnRPC(view, name, call, argumentsStart, now);
    else if (IsServer())
        RelayRPCToPlayer(name, call, player);
    else
        SendRPCToServer(name, call, now);
}

bool NetworkManager::SendRPCToServer(const char* name, const BitStream& call, NetKit::RakNetTime timestamp)
{
    // Behind the relay proxy the server's address is the proxy's, which passes the call on.
    if (m_KitPeer->RPC(name, &call, NetKit::HIGH_PRIORITY, NetKit::RELIABLE_ORDERED, 0, m_ServerAddress, false, &timestamp))
        return true;
    NetworkReportError("Couldn't send RPC function '%s'\n", name);
    return false;
}

void NetworkManager::InvokeOwnRPC(NetworkViewLink& view, const char* name, BitStream& call, uint32_t argumentsStart, NetKit::RakNetTime timestamp)
{
    GameObject* owner = view.GetViewGameObject();
    if (owner == nullptr)
        return;
    call.SetReadOffset(argumentsStart);
    InvokeRPCOnScripts(*owner, name, call, RPCCallOrigin { GetOwnAddress(), view.GetViewID(), timestamp });
}
