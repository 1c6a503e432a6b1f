#pragma once
// Peers on the loopback interface and bounded waits for what they receive.
#include <arpa/inet.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/NetKit/RakNetTime.h"
#include "Platform/NetKit/RakPeerInterface.h"

namespace netkittest
{
// Every wait gives up after this long; on loopback each event comes within milliseconds.
constexpr NetKit::RakNetTime kWaitLimitMs = 10000;

struct PeerDeleter
{
    void operator()(NetKit::RakPeerInterface* peer) const { NetKit::RakNetworkFactory::DestroyRakPeerInterface(peer); }
};
using PeerHandle = std::unique_ptr<NetKit::RakPeerInterface, PeerDeleter>;

inline PeerHandle StartPeer(unsigned short maxConnections, const char* password = "")
{
    PeerHandle peer(NetKit::RakNetworkFactory::GetRakPeerInterface());
    EXPECT_TRUE(peer->Startup(maxConnections, 30, 0, 0));
    peer->SetIncomingPassword(password, int(std::char_traits<char>::length(password)));
    return peer;
}

inline NetKit::SystemAddress LoopbackAddressOf(const NetKit::RakPeerInterface& peer)
{
    return NetKit::SystemAddress(htonl(0x7F000001), peer.GetInternalID().port);
}

inline bool ConnectTo(NetKit::RakPeerInterface& client, const NetKit::RakPeerInterface& server, const char* password = "")
{
    return client.Connect("127.0.0.1", server.GetInternalID().port, password, int(std::char_traits<char>::length(password)));
}

// A received message's bytes and sender.
struct Received
{
    std::vector<uint8_t> bytes;
    NetKit::SystemAddress sender;
    NetKit::RakNetGUID guid;
    uint8_t Id() const { return bytes.empty() ? 0 : bytes[0]; }
};

// Takes messages (remote procedure calls run by the peer itself unless ignoreRPC) until one has
// the id; the others are dropped. False when none came within the limit.
inline bool WaitForMessage(NetKit::RakPeerInterface& peer, uint8_t id, Received* out = nullptr, bool ignoreRPC = true)
{
    const NetKit::RakNetTime end = NetKit::GetTime() + kWaitLimitMs;
    while (NetKit::GetTime() < end)
    {
        NetKit::Packet* packet = ignoreRPC ? peer.ReceiveIgnoreRPC() : peer.Receive();
        if (packet == nullptr)
        {
            peer.WaitForPacket(unsigned(end - NetKit::GetTime()));
            continue;
        }
        const bool matches = packet->length > 0 && packet->data[0] == id;
        if (matches && out != nullptr)
            *out = Received { std::vector<uint8_t>(packet->data, packet->data + packet->length), packet->systemAddress, packet->guid };
        peer.DeallocatePacket(packet);
        if (matches)
            return true;
    }
    return false;
}

// Runs the peer's receive (which runs RPCs) until the condition holds or the limit passes.
inline bool ReceiveUntil(NetKit::RakPeerInterface& peer, const std::function<bool()>& condition)
{
    const NetKit::RakNetTime end = NetKit::GetTime() + kWaitLimitMs;
    while (!condition() && NetKit::GetTime() < end)
    {
        if (NetKit::Packet* packet = peer.Receive())
            peer.DeallocatePacket(packet);
        else if (!condition())
            peer.WaitForPacket(unsigned(end - NetKit::GetTime()));
    }
    return condition();
}

// A connected pair: the client's 14 and the server's 17 have both arrived.
struct ConnectedPair
{
    PeerHandle server = StartPeer(4);
    PeerHandle client = StartPeer(1);

    ConnectedPair()
    {
        EXPECT_TRUE(ConnectTo(*client, *server));
        EXPECT_TRUE(WaitForMessage(*client, NetKit::ID_CONNECTION_REQUEST_ACCEPTED));
        EXPECT_TRUE(WaitForMessage(*server, NetKit::ID_NEW_INCOMING_CONNECTION));
    }
};
}
