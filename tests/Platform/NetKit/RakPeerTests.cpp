/*
 * Runs real peers against each other over loopback and checks the messages and state each side
 * ends up with. Calls such as Connect only start the work: the outcome, refusals included, comes
 * later as a message that WaitForMessage takes from the peer's queue. That helper drops the
 * messages it passes over, so waits on one peer must follow the order of arrival. The RPC tests
 * share one global record, filled by Greet, and reset its call count before use.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <string>

#include "NetKitSessions.h"
#include "Platform/NetKit/StringCompressor.h"

using namespace netkittest;
using NetKit::Packet;

TEST(NetKitPeer, ConnectingGivesAcceptedAndIncomingWithEachOthersGuid)
{
    PeerHandle server = StartPeer(4);
    PeerHandle client = StartPeer(1);
    ASSERT_TRUE(ConnectTo(*client, *server));
    Received accepted, incoming;
    ASSERT_TRUE(WaitForMessage(*client, NetKit::ID_CONNECTION_REQUEST_ACCEPTED, &accepted));
    ASSERT_TRUE(WaitForMessage(*server, NetKit::ID_NEW_INCOMING_CONNECTION, &incoming));
    EXPECT_EQ(accepted.guid, server->GetMyGUID());
    EXPECT_EQ(incoming.guid, client->GetMyGUID());
    EXPECT_EQ(accepted.sender.port, server->GetInternalID().port);
    EXPECT_EQ(client->NumberOfConnections(), 1);
    EXPECT_TRUE(client->IsConnected(accepted.sender));
    EXPECT_EQ(client->GetExternalID(accepted.sender), incoming.sender) << "the server tells the client how it sees it";
}

TEST(NetKitPeer, StartupBindsTheInterfaceItIsGiven)
{
    // Started by hand because StartPeer gives no address to bind. The bound address is compared in
    // network byte order.
    PeerHandle loopback(NetKit::RakNetworkFactory::GetRakPeerInterface());
    ASSERT_TRUE(loopback->Startup(2, 30, 0, 0, "127.0.0.1"));
    EXPECT_EQ(loopback->GetInternalID().binaryAddress, htonl(INADDR_LOOPBACK));
    PeerHandle client = StartPeer(1);
    ASSERT_TRUE(ConnectTo(*client, *loopback));
    EXPECT_TRUE(WaitForMessage(*client, NetKit::ID_CONNECTION_REQUEST_ACCEPTED));

    PeerHandle misnamed(NetKit::RakNetworkFactory::GetRakPeerInterface());
    EXPECT_FALSE(misnamed->Startup(2, 30, 0, 0, "not an address"));
    EXPECT_FALSE(misnamed->IsActive());
}

TEST(NetKitPeer, WrongPasswordIsRefusedWith23AndNoIncomingConnection)
{
    PeerHandle server = StartPeer(4, "secret");
    PeerHandle client = StartPeer(1);
    ASSERT_TRUE(ConnectTo(*client, *server, "guess"));
    ASSERT_TRUE(WaitForMessage(*client, NetKit::ID_INVALID_PASSWORD));
    EXPECT_EQ(server->NumberOfConnections(), 0);

    PeerHandle rightClient = StartPeer(1);
    ASSERT_TRUE(ConnectTo(*rightClient, *server, "secret"));
    EXPECT_TRUE(WaitForMessage(*rightClient, NetKit::ID_CONNECTION_REQUEST_ACCEPTED));
    Received incoming;
    // This takes the first incoming-connection message in the server's queue. Had the refused
    // client caused one, it would come first and its guid would fail the check below.
    ASSERT_TRUE(WaitForMessage(*server, NetKit::ID_NEW_INCOMING_CONNECTION, &incoming));
    EXPECT_EQ(incoming.guid, rightClient->GetMyGUID()) << "only the client with the password got in";
}

TEST(NetKitPeer, AFullServerRefusesWith18)
{
    PeerHandle server = StartPeer(1);
    PeerHandle first = StartPeer(1);
    ASSERT_TRUE(ConnectTo(*first, *server));
    // The only slot must be taken before the second client asks, or either of them could get it.
    ASSERT_TRUE(WaitForMessage(*first, NetKit::ID_CONNECTION_REQUEST_ACCEPTED));
    PeerHandle second = StartPeer(1);
    ASSERT_TRUE(ConnectTo(*second, *server));
    EXPECT_TRUE(WaitForMessage(*second, NetKit::ID_NO_FREE_INCOMING_CONNECTIONS));
}

TEST(NetKitPeer, ClosingTellsTheOtherSide19AndVanishingGives20)
{
    ConnectedPair orderly;
    orderly.client->CloseConnection(LoopbackAddressOf(*orderly.server), true);
    EXPECT_TRUE(WaitForMessage(*orderly.server, NetKit::ID_DISCONNECTION_NOTIFICATION));

    ConnectedPair lost;
    // Closing with false sends no notification, so the server learns of the loss only by this
    // timeout. It is set before the close and kept far below the 10000 ms of kWaitLimitMs, so the
    // wait does not end first.
    lost.server->SetTimeoutTime(300, NetKit::UNASSIGNED_SYSTEM_ADDRESS);
    lost.client->CloseConnection(LoopbackAddressOf(*lost.server), false);
    EXPECT_TRUE(WaitForMessage(*lost.server, NetKit::ID_CONNECTION_LOST));
}

TEST(NetKitPeer, MessagesKeepTheirBytesForEveryReliability)
{
    ConnectedPair pair;
    const NetKit::PacketReliability reliabilities[] = { NetKit::UNRELIABLE_SEQUENCED, NetKit::RELIABLE, NetKit::RELIABLE_ORDERED };
    uint8_t id = NetKit::ID_USER_PACKET_ENUM;
    for (NetKit::PacketReliability reliability : reliabilities)
    {
        NetKit::BitStream message;
        message.Write(id);
        message.Write(uint32_t(0xDEADBEEF));
        ASSERT_TRUE(pair.client->Send(&message, NetKit::HIGH_PRIORITY, reliability, 0, LoopbackAddressOf(*pair.server), false));
        Received received;
        ASSERT_TRUE(WaitForMessage(*pair.server, id, &received)) << reliability;
        EXPECT_EQ(received.bytes, std::vector<uint8_t>({ id, 0xDE, 0xAD, 0xBE, 0xEF }));
        // Each round has its own id, so a message from an earlier round cannot satisfy a later
        // wait.
        ++id;
    }
}

TEST(NetKitPeer, OneMessageQueuedForEachConnectedTargetReachesEveryOne)
{
    PeerHandle server = StartPeer(4);
    PeerHandle first = StartPeer(1);
    PeerHandle second = StartPeer(1);
    std::vector<NetKit::SystemAddress> targets;
    // Clients connect one at a time, so the sender of each incoming message is the client that has
    // just connected.
    for (NetKit::RakPeerInterface* client : { first.get(), second.get() })
    {
        ASSERT_TRUE(ConnectTo(*client, *server));
        ASSERT_TRUE(WaitForMessage(*client, NetKit::ID_CONNECTION_REQUEST_ACCEPTED));
        Received incoming;
        ASSERT_TRUE(WaitForMessage(*server, NetKit::ID_NEW_INCOMING_CONNECTION, &incoming));
        targets.push_back(incoming.sender);
    }
    // No client is connected from this address, so SendToEach counts two of the three targets.
    targets.push_back(NetKit::SystemAddress(htonl(0x7F000001), 9));
    NetKit::BitStream message;
    message.Write(uint8_t(NetKit::ID_USER_PACKET_ENUM));
    message.Write(uint16_t(0xBEEF));
    EXPECT_EQ(server->SendToEach(&message, NetKit::HIGH_PRIORITY, NetKit::RELIABLE_ORDERED, 0, targets.data(), targets.size()), 2u)
        << "the unconnected address is left out";
    for (NetKit::RakPeerInterface* client : { first.get(), second.get() })
    {
        Received received;
        ASSERT_TRUE(WaitForMessage(*client, NetKit::ID_USER_PACKET_ENUM, &received));
        EXPECT_EQ(received.bytes, std::vector<uint8_t>({ NetKit::ID_USER_PACKET_ENUM, 0xBE, 0xEF }));
    }
}

namespace
{
// What the latest Greet call was given. It is global because a plain function used as a handler
// cannot capture a test's locals.
struct GreetingCall
{
    std::atomic<int> calls { 0 };
    std::string name;
    std::vector<uint8_t> parameters;
    uint32_t bitCount = 0;
    NetKit::RakNetTime timestamp = 0;
    NetKit::SystemAddress sender;
};
GreetingCall s_Greeting;

void Greet(NetKit::RPCParameters* parameters)
{
    s_Greeting.name = parameters->functionName;
    s_Greeting.bitCount = parameters->numberOfBitsOfData;
    // Bits are rounded up to whole bytes: 33 bits give (33 + 7) / 8 = 5. The bytes are copied
    // because the test looks at them after the call has returned.
    s_Greeting.parameters.assign(parameters->input, parameters->input + (parameters->numberOfBitsOfData + 7) / 8);
    s_Greeting.timestamp = parameters->remoteTimestamp;
    s_Greeting.sender = parameters->sender;
    // Raised last, so a test that sees the new count finds the other fields already filled.
    s_Greeting.calls.fetch_add(1);
}
}

TEST(NetKitPeer, AnRPCRunsByNameWithItsBitsAndTimeStamp)
{
    ConnectedPair pair;
    pair.server->RegisterAsRemoteProcedureCall("Greet", &Greet);
    s_Greeting.calls = 0;
    NetKit::BitStream parameters;
    parameters.Write(int32_t(42));
    // One bit after 32 makes 33, so the length must travel in bits, not bytes. It arrives as the
    // top bit of a fifth byte, 0x80.
    parameters.Write1();
    // Larger than 2^32, so a time stamp cut to 32 bits would not compare equal.
    const NetKit::RakNetTime stamp = 123456789012ull;
    ASSERT_TRUE(pair.client->RPC("Greet", &parameters, NetKit::HIGH_PRIORITY, NetKit::RELIABLE_ORDERED, 0,
                                 LoopbackAddressOf(*pair.server), false, &stamp));
    // Receive is what runs the call, so the server has to keep receiving until the count rises.
    ASSERT_TRUE(ReceiveUntil(*pair.server, [] { return s_Greeting.calls.load() == 1; }));
    EXPECT_EQ(s_Greeting.name, "Greet");
    EXPECT_EQ(s_Greeting.bitCount, 33u);
    EXPECT_EQ(s_Greeting.parameters, std::vector<uint8_t>({ 0, 0, 0, 42, 0x80 }));
    EXPECT_EQ(s_Greeting.timestamp, stamp);
    EXPECT_EQ(s_Greeting.sender.port, pair.client->GetInternalID().port);

    // HandleRPCPacket returns an empty string on success and the reason otherwise, so packets can
    // be handed in without a network.
    EXPECT_EQ(pair.server->HandleRPCPacket(nullptr, 0, s_Greeting.sender), "Empty RPC packet");
    NetKit::BitStream unknown;
    unknown.Write(uint8_t(NetKit::ID_RPC));
    NetKit::StringCompressor::Instance()->EncodeString("Missing", 256, &unknown);
    unknown.Write(uint32_t(0));
    EXPECT_EQ(pair.server->HandleRPCPacket(unknown.GetData(), int(unknown.GetNumberOfBytesUsed()), s_Greeting.sender),
              "Unknown RPC Missing");
    NetKit::BitStream overlong;
    overlong.Write(uint8_t(NetKit::ID_RPC));
    NetKit::StringCompressor::Instance()->EncodeString("Greet", 256, &overlong);
    overlong.Write(uint32_t(1u << 31));
    EXPECT_NE(pair.server->HandleRPCPacket(overlong.GetData(), int(overlong.GetNumberOfBytesUsed()), s_Greeting.sender), "")
        << "a bit count past the packet's end is refused";
    // None of the three refused packets reached Greet.
    EXPECT_EQ(s_Greeting.calls.load(), 1);
}

TEST(NetKitPeer, ARelayedRPCIsWrappedFor134WithItsFinalReceiver)
{
    ConnectedPair pair;
    NetKit::SystemAddress finalReceiver;
    ASSERT_TRUE(finalReceiver.FromString("10.1.2.3:4567"));
    NetKit::BitStream parameters;
    parameters.Write(uint8_t(7));
    ASSERT_TRUE(pair.client->RPC("Greet", &parameters, NetKit::HIGH_PRIORITY, NetKit::RELIABLE_ORDERED, 0,
                                 LoopbackAddressOf(*pair.server), false, nullptr, finalReceiver));
    Received relayed;
    ASSERT_TRUE(WaitForMessage(*pair.server, NetKit::ID_PROXY_SERVER_MESSAGE, &relayed));
    NetKit::BitStream header(relayed.bytes.data(), relayed.bytes.size(), false);
    header.IgnoreBytes(1);
    NetKit::SystemAddress wrappedFor;
    ASSERT_TRUE(header.Read(wrappedFor));
    EXPECT_EQ(wrappedFor, finalReceiver);
    // One id byte and six address bytes come first, so the wrapped RPC starts at byte 7.
    EXPECT_EQ(relayed.bytes[7], NetKit::ID_RPC);

    // Registered only now: the server delivered the wrapper as a message without knowing the name.
    pair.server->RegisterAsRemoteProcedureCall("Greet", &Greet);
    s_Greeting.calls = 0;
    // The bytes from 7 on are a whole RPC packet. The address passed in is what Greet sees as the
    // sender, even though no peer is connected from it.
    EXPECT_EQ(pair.server->HandleRPCPacket(relayed.bytes.data() + 7, int(relayed.bytes.size() - 7), finalReceiver), "");
    EXPECT_EQ(s_Greeting.calls.load(), 1);
    EXPECT_EQ(s_Greeting.sender, finalReceiver);
}

TEST(NetKitPeer, AnUnconnectedPingIsAnsweredWith28)
{
    PeerHandle answering = StartPeer(2);
    PeerHandle asking = StartPeer(1);
    // Neither side calls Connect; a ping needs only the address and port.
    ASSERT_TRUE(asking->Ping("127.0.0.1", answering->GetInternalID().port, false));
    Received pong;
    ASSERT_TRUE(WaitForMessage(*asking, NetKit::ID_PONG, &pong));
    EXPECT_EQ(pong.sender.port, answering->GetInternalID().port);
    EXPECT_EQ(pong.bytes.size(), 9u);
}

TEST(NetKitPeer, ConnectingTwiceReports16AndShutdownEndsTheSession)
{
    ConnectedPair pair;
    // A repeated Connect still returns true; a message then tells that the link already exists.
    ASSERT_TRUE(ConnectTo(*pair.client, *pair.server));
    EXPECT_TRUE(WaitForMessage(*pair.client, NetKit::ID_ALREADY_CONNECTED));
    // The server gets a notification, as after an orderly close, rather than finding the loss by
    // timeout.
    pair.client->Shutdown(200);
    EXPECT_FALSE(pair.client->IsActive());
    EXPECT_TRUE(WaitForMessage(*pair.server, NetKit::ID_DISCONNECTION_NOTIFICATION));
    EXPECT_FALSE(pair.client->Connect("127.0.0.1", 1, "", 0)) << "a stopped peer connects nowhere";
}
