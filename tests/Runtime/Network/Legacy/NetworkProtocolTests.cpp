/*
 * Drives a manager over loopback against kit peers and checks the bytes it sends, the state it
 * takes on and the events and log lines it gives. The manager plays the client in some tests and
 * the server in others, with a peer acting as proxy or NAT facilitator where one is needed.
 * Messages move while the manager updates, so the tests wait with the fixture's UpdateUntil
 * helpers instead of checking at once. Received calls are kept in function-level statics, which
 * have to be cleared before they are counted.
 */
#include <gtest/gtest.h>

#include "NetworkManagerFixture.h"
#include "Runtime/Network/Legacy/NetworkViewLink.h"

using namespace nettest;

namespace
{
class NetworkProtocol : public NetworkManagerTest
{
};

// Builds message 129: its ID, the words 1, 0, own player, 50 and the batch count, then the batch
// numbers. The count is passed apart from the batches so that a test can claim more than the
// packet carries. Player 5 with batches 3 and 4 gives seven words after the ID.
std::vector<uint8_t> ServerInitBytes(uint32_t ownPlayer, std::vector<uint32_t> batches, uint32_t claimedCount)
{
    NetKit::BitStream stream;
    stream.Write(NetworkManager::kServerInitID);
    for (uint32_t word : { 1u, 0u, ownPlayer, 50u, claimedCount })
        stream.Write(word);
    for (uint32_t batch : batches)
        stream.Write(batch);
    return std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}
}

TEST_F(NetworkProtocol, AFreshManagerIdles)
{
    EXPECT_EQ(Manager().GetRole(), NetworkManager::kDisconnected);
    EXPECT_EQ(Manager().GetOwnPlayer(), -1);
    EXPECT_EQ(Manager().GetSendRate(), 15.0f);
    EXPECT_FALSE(Manager().GetPeer()->IsActive());
    Manager().Update();
    Manager().Disconnect(0, true);
    EXPECT_TRUE(m_Events.events.empty()) << "a disconnected manager announces no disconnection";
    EXPECT_TRUE(NetworkLogLines().empty());
    EXPECT_EQ(Manager().GetIPAddress(NetworkManager::kProxyPlayer), "");
    EXPECT_EQ(Manager().GetPlayerGUID(3), "0");
    EXPECT_EQ(Manager().GetLocalPort(), 0);
}

TEST_F(NetworkProtocol, AClientSends131AndBecomesAClientOn129)
{
    PeerHandle server = netkittest::StartPeer(4);
    ASSERT_EQ(Manager().Connect("127.0.0.1", server->GetInternalID().port, ""), 0);
    Received request;
    ASSERT_TRUE(UpdateUntilReceived(*server, NetworkManager::kClientInitID, &request));
    EXPECT_EQ(request.bytes, std::vector<uint8_t>({ 0x83, 0, 0, 0, 1 }));

    // The packet claims 2^31 batches and carries none. At 4 bytes a batch the size is 2^33, which
    // wraps to 0 in 32 bits, so a size check has to avoid that product.
    SendBytes(*server, ServerInitBytes(5, {}, 1u << 31), request.sender);
    const std::string malformed = "Malformed message 129 from 127.0.0.1:" + std::to_string(server->GetInternalID().port) + " dropped";
    ASSERT_TRUE(UpdateUntil([&] { return Logged(malformed); })) << "a count the packet cannot hold drops it";
    EXPECT_EQ(Manager().GetRole(), NetworkManager::kDisconnected);

    SendBytes(*server, ServerInitBytes(5, { 3, 4 }, 2), request.sender);
    ASSERT_TRUE(UpdateUntil([&] { return Manager().IsClient(); }));
    EXPECT_TRUE(HasEventWithoutValue("OnConnectedToServer"));
    EXPECT_EQ(Manager().GetOwnPlayer(), 5);
    // A batch holds 50 IDs, so batches 3 and 4 cover 150 to 249: 160 is the client's own, while
    // 260 lies in batch 5 and falls to the server, player 0.
    EXPECT_TRUE(Manager().IsViewIDMine(NetworkViewID { 0, 160, NetworkViewID::kAllocatedID }));
    EXPECT_EQ(Manager().GetViewIDOwner(NetworkViewID { 0, 260, NetworkViewID::kAllocatedID }), 0);
    ASSERT_EQ(Manager().GetPlayerCount(), 1);
    EXPECT_EQ(Manager().GetPlayers()[0].playerIndex, 0);

    server->CloseConnection(request.sender, true);
    ASSERT_TRUE(UpdateUntil([&] { return !Manager().IsClient(); }));
    EXPECT_TRUE(HasEvent("OnDisconnectedFromServer", 19));
    EXPECT_TRUE(Logged("The server has disconnected from the client. Most likely the server has shut down."));
}

TEST_F(NetworkProtocol, TheServerGivesEachPlayerEnoughBatchesForItsMinimum)
{
    ASSERT_TRUE(Manager().InitializeServer(8, 0, false));
    struct Case
    {
        int32_t minimum;
        uint32_t batches;
    };
    // Minimums are rounded up to whole batches of 50: 100 takes 2, 50 takes 1 and 101 takes 3.
    const Case cases[] = { { 100, 2 }, { 50, 1 }, { 101, 3 } };
    std::vector<PeerHandle> clients;
    // Runs on across the cases because the server does not start over for a new player: the three
    // get batches 0 and 1, then 2, then 3 to 5.
    uint32_t nextBatch = 0;
    int32_t player = 0;
    for (const Case& item : cases)
    {
        // Has to come before the client registers, since the answer to the registration carries
        // the batches.
        Manager().SetMinViewIDsPerPlayer(item.minimum);
        Received init;
        clients.push_back(RegisterScriptedClient(&init));
        ++player;
        const std::vector<uint32_t> words = WordsAfterID(init.bytes);
        ASSERT_EQ(words.size(), 5 + item.batches) << item.minimum;
        EXPECT_EQ(words[0], 1u);
        EXPECT_EQ(words[1], 0u) << "the server's own index";
        EXPECT_EQ(words[2], uint32_t(player));
        EXPECT_EQ(words[3], 50u);
        EXPECT_EQ(words[4], item.batches);
        for (uint32_t index = 0; index < item.batches; ++index)
            EXPECT_EQ(words[5 + index], nextBatch++);
        EXPECT_TRUE(HasEvent("OnPlayerConnected", player));
        // Checks the first ID of the last batch given. After the first case nextBatch is 2, so ID
        // 50 must belong to player 1.
        EXPECT_EQ(Manager().GetViewIDOwner(NetworkViewID { 0, (nextBatch - 1) * 50, NetworkViewID::kAllocatedID }), player);
    }
    EXPECT_EQ(Manager().GetPlayerGUID(1), clients[0]->GetMyGUID().ToString());
}

// Player numbers and slots part here. The second player leaves slot 1 free, and the next joiner
// takes that slot but gets the new number 4, at the end of the list.
TEST_F(NetworkProtocol, PlayerSlotsAreReused)
{
    ASSERT_TRUE(Manager().InitializeServer(8, 0, false));
    std::vector<PeerHandle> clients;
    for (int index = 0; index < 3; ++index)
        clients.push_back(RegisterScriptedClient());
    std::vector<PlayerRecord> players = Manager().GetPlayers();
    ASSERT_EQ(players.size(), 3u);
    EXPECT_EQ(players[1].slotIndex, 1);
    clients[1]->CloseConnection(ManagerAddress(), true);
    ASSERT_TRUE(UpdateUntil([&] { return Manager().GetPlayerCount() == 2; }));
    EXPECT_TRUE(HasEvent("OnPlayerDisconnected", 2));
    clients.push_back(RegisterScriptedClient());
    players = Manager().GetPlayers();
    ASSERT_EQ(players.size(), 3u);
    EXPECT_EQ(players[2].playerIndex, 4);
    EXPECT_EQ(players[2].slotIndex, 1);
}

TEST_F(NetworkProtocol, UnhandledMessagesNameTheirFirstByteAndSender)
{
    ASSERT_TRUE(Manager().InitializeServer(4, 0, false));
    PeerHandle client = RegisterScriptedClient();
    const std::string sender = "127.0.0.1:" + std::to_string(client->GetInternalID().port);
    SendBytes(*client, { 5 }, ManagerAddress());
    // A time-stamped packet is 27, eight bytes of time and then the real ID. The first of these
    // two ends where the ID would stand; the second carries 99 there, which no handler takes.
    SendBytes(*client, { 27, 0, 0, 0, 0, 0, 0, 0, 1 }, ManagerAddress());
    SendBytes(*client, { 27, 0, 0, 0, 0, 0, 0, 0, 1, 99 }, ManagerAddress());
    ASSERT_TRUE(UpdateUntil([&] { return Logged("Unhandled message 5 from " + sender); }));
    // Both packets give the same line, so the lines are counted; a check for presence would pass
    // after the first.
    ASSERT_TRUE(UpdateUntil([&] {
        return std::count(NetworkLogLines().begin(), NetworkLogLines().end(), "Unhandled message 27 from " + sender) == 2;
    })) << "a 9-byte time-stamped packet is dispatched as 27, and an unhandled real id still shows 27";
}

TEST_F(NetworkProtocol, AServerBehindTheProxyRegistersRelayedPlayers)
{
    PeerHandle proxy = netkittest::StartPeer(4);
    ASSERT_TRUE(Manager().InitializeServer(4, 0, false));
    Manager().SetUseProxy(true);
    Manager().SetProxyAddress(netkittest::LoopbackAddressOf(*proxy));
    ASSERT_TRUE(Manager().GetPeer()->Connect("127.0.0.1", proxy->GetInternalID().port, "", 0));
    Received init;
    ASSERT_TRUE(UpdateUntilReceived(*proxy, NetworkManager::kProxyServiceID, &init));
    EXPECT_EQ(init.bytes, std::vector<uint8_t>({ 136, 0, 0, 0, 1 }));

    // The answer holds the int 3 and a two-byte port: 0x10 * 256 + 0x92 is 4096 + 146 = 4242, the
    // port reported below for the proxy player.
    SendBytes(*proxy, { 136, 0, 0, 0, 3, 0x10, 0x92 }, init.sender);
    ASSERT_TRUE(UpdateUntil([&] { return HasEvent("OnServerInitialized", -2); }));
    EXPECT_EQ(Manager().GetPort(NetworkManager::kProxyPlayer), 4242);
    EXPECT_EQ(Manager().GetIPAddress(NetworkManager::kProxyPlayer), "127.0.0.1");

    NetKit::SystemAddress relayedClient;
    ASSERT_TRUE(relayedClient.FromString("10.0.0.9:5000"));
    NetKit::BitStream relayed;
    relayed.Write(NetworkManager::kProxyRelayedID);
    relayed.Write(relayedClient);
    relayed.Write(NetworkManager::kClientInitID);
    relayed.Write(int32_t(2));
    relayed.Write(int32_t(1));
    ASSERT_TRUE(proxy->Send(&relayed, NetKit::HIGH_PRIORITY, NetKit::RELIABLE_ORDERED, 0, init.sender, false));
    Received answer;
    ASSERT_TRUE(UpdateUntilReceived(*proxy, NetKit::ID_PROXY_SERVER_MESSAGE, &answer));
    NetKit::BitStream header(answer.bytes.data(), answer.bytes.size(), false);
    header.IgnoreBytes(1);
    NetKit::SystemAddress wrappedFor;
    ASSERT_TRUE(header.Read(wrappedFor));
    EXPECT_EQ(wrappedFor, relayedClient);
    // Byte 7 follows one ID byte, four bytes of IP address and two of port.
    EXPECT_EQ(answer.bytes[7], NetworkManager::kServerInitID);
    ASSERT_EQ(Manager().GetPlayerCount(), 1);
    EXPECT_TRUE(Manager().GetPlayers()[0].proxied);
    EXPECT_EQ(Manager().GetIPAddress(1), "10.0.0.9");

    // A relayed client has no connection of its own to close, so its leaving arrives as one more
    // relayed message and the link to the proxy stays up.
    NetKit::BitStream goodbye;
    goodbye.Write(NetworkManager::kProxyRelayedID);
    goodbye.Write(relayedClient);
    goodbye.Write(uint8_t(NetKit::ID_DISCONNECTION_NOTIFICATION));
    ASSERT_TRUE(proxy->Send(&goodbye, NetKit::HIGH_PRIORITY, NetKit::RELIABLE_ORDERED, 0, init.sender, false));
    ASSERT_TRUE(UpdateUntil([&] { return Manager().GetPlayerCount() == 0; }));
    EXPECT_TRUE(HasEvent("OnPlayerDisconnected", 1));
}

TEST_F(NetworkProtocol, FacilitatorAnswersEndPunchThroughsWithTheirEvents)
{
    PeerHandle facilitator = netkittest::StartPeer(4);
    const NetKit::RakNetGUID target(0x1122334455667788ull);
    ASSERT_TRUE(Manager().ConnectToNatTarget(target, netkittest::LoopbackAddressOf(*facilitator), ""));
    Received request;
    ASSERT_TRUE(UpdateUntilReceived(*facilitator, NetKit::ID_NAT_PUNCHTHROUGH_REQUEST, &request));
    EXPECT_EQ(request.bytes, std::vector<uint8_t>({ 109, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88 }));

    const std::string facilitatorText = "127.0.0.1:" + std::to_string(facilitator->GetInternalID().port);
    SendBytes(*facilitator, { 69, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88 }, request.sender);
    ASSERT_TRUE(UpdateUntil([&] { return HasEvent("OnFailedToConnect", 69); }));
    EXPECT_TRUE(Logged("NAT target " + target.ToString() + " not connected to NAT facilitator " + facilitatorText + "\n"));
    SendBytes(*facilitator, { 71, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88 }, request.sender);
    ASSERT_TRUE(UpdateUntil([&] { return HasEvent("OnFailedToConnect", 71); }));
    // The two packets differ in the top bit of the second byte, which is the first bit a stream
    // reads. Between them they must bring both the failure event and the log line about a
    // receiving attempt.
    SendBytes(*facilitator, { 73, 0x00 }, request.sender);
    SendBytes(*facilitator, { 73, 0x80 }, request.sender);
    ASSERT_TRUE(UpdateUntil([&] { return HasEvent("OnFailedToConnect", 73); }));
    EXPECT_TRUE(Logged("Receiving NAT punchthrough attempt from target " + facilitator->GetMyGUID().ToString() + " failed\n"));
    SendBytes(*facilitator, { 74, 0 }, request.sender);
    ASSERT_TRUE(UpdateUntil([&] { return Logged("Successfully accepted NAT punchthrough connection from " + facilitatorText + "\n"); }));
}

namespace
{
// Stands in for a view and notes what the manager asks of it: how often state is sent and which
// player slots are started, in order. The other methods give neutral answers, so the view is in
// group 0, has no owner address and has a default ID.
class CountingViewLink : public NetworkViewLink
{
public:
    uint32_t GetGroup() const override { return 0; }
    NetKit::SystemAddress GetOwnerAddress() const override { return NetKit::UNASSIGNED_SYSTEM_ADDRESS; }
    NetworkViewID GetViewID() const override { return NetworkViewID(); }
    void SendState(const NetKit::SystemAddress&, bool, NetKit::RakNetTime) override { ++sends; }
    void ReceiveState(NetKit::BitStream&, const NetworkMessageInfo&, uint8_t) override {}
    void ResetPlayerState() override {}
    void StartPlayerSlot(int slot) override { startedSlots.push_back(slot); }

    int sends = 0;
    std::vector<int> startedSlots;
};
}

TEST_F(NetworkProtocol, StateGoesOutAtTheSendRateAndNeverAtRateZero)
{
    SetMonotonicClockSource(&ReadTestClock);
    ASSERT_TRUE(Manager().InitializeServer(4, 0, false));
    CountingViewLink view;
    Manager().AddToAllViews(view);
    Manager().AddSyncedView(view);
    Manager().Update();
    EXPECT_EQ(view.sends, 0) << "never while no player is connected";
    Manager().SetSendRate(0.0f);
    PeerHandle client = RegisterScriptedClient();
    EXPECT_EQ(view.startedSlots, std::vector<int>({ 0 }));
    for (int frame = 0; frame < 5; ++frame)
    {
        TestClockSeconds() += 1.0;
        Manager().Update();
    }
    EXPECT_EQ(view.sends, 0);

    Manager().SetSendRate(15.0f);
    TestClockSeconds() += 1.0;
    Manager().Update();
    EXPECT_EQ(view.sends, 1);
    // At 15 a second, sends lie at least 1/15 s, about 0.067 s, apart. A step of 0.01 s is too
    // short; with the next 0.07 s the gap is 0.08 s and a send is due.
    TestClockSeconds() += 0.01;
    Manager().Update();
    EXPECT_EQ(view.sends, 1) << "at most 15 times a second";
    TestClockSeconds() += 0.07;
    Manager().Update();
    EXPECT_EQ(view.sends, 2);
    // The view is a local, so the manager must let go of it before the test returns.
    Manager().RemoveView(view);
}

TEST_F(NetworkProtocol, AClientAsksTheServerToRemoveBufferedCallsAndTakesBatchesOnlyFromIt)
{
    PeerHandle server = netkittest::StartPeer(4);
    ASSERT_EQ(Manager().Connect("127.0.0.1", server->GetInternalID().port, ""), 0);
    Received request;
    ASSERT_TRUE(UpdateUntilReceived(*server, NetworkManager::kClientInitID, &request));
    SendBytes(*server, ServerInitBytes(5, { 3, 4 }, 2), request.sender);
    ASSERT_TRUE(UpdateUntil([&] { return Manager().IsClient(); }));

    Manager().RemoveRPCs(5, NetworkViewID::SceneID(2), 0x10);
    Received removal;
    ASSERT_TRUE(UpdateUntilReceived(*server, NetworkManager::kRemoveRPCsID, &removal));
    NetKit::BitStream expected;
    expected.Write(NetworkManager::kRemoveRPCsID);
    expected.Write(int32_t(5));
    ASSERT_TRUE(NetworkViewID::SceneID(2).Write(expected));
    expected.Write(uint32_t(0x10));
    EXPECT_EQ(removal.bytes, std::vector<uint8_t>(expected.GetData(), expected.GetData() + expected.GetNumberOfBytesUsed()));
    EXPECT_TRUE(Logged("Sent remove RPCs player command to server"));

    // Batch 7 arrives as a call after the two from message 129, so it is third in the list. Its
    // IDs run from 350 to 399, which makes 360 the client's.
    NetKit::BitStream batch;
    batch.Write(uint32_t(7));
    ASSERT_TRUE(server->RPC("__RPCReceiveViewIDBatch", &batch, NetKit::HIGH_PRIORITY, NetKit::RELIABLE_ORDERED, 0, request.sender, false, nullptr));
    ASSERT_TRUE(UpdateUntil([&] { return Manager().GetViewIDAllocator().GetOwnBatches().size() == 3; }));
    EXPECT_EQ(Manager().GetViewIDAllocator().GetOwnBatches().back(), 7u);
    EXPECT_TRUE(Manager().IsViewIDMine(NetworkViewID { 0, 360, NetworkViewID::kAllocatedID }));
}

namespace
{
// The recorder is a plain function and cannot carry state, so the count lives here. It outlasts a
// test and has to be set to 0 before use.
int& BatchRequestsReceived()
{
    static int requests = 0;
    return requests;
}

void RecordBatchRequest(NetKit::RPCParameters*) { ++BatchRequestsReceived(); }
}

// A client hands out its own batches' IDs; the first one that leaves fewer free than its minimum
// asks the server for another batch, once until that batch comes.
TEST_F(NetworkProtocol, AClientAllocatesFromItsBatchesAndAsksForAnotherWhenItRunsLow)
{
    PeerHandle server = netkittest::StartPeer(4);
    server->RegisterAsRemoteProcedureCall(NetworkManager::kRequestViewIDBatchRPC, &RecordBatchRequest);
    BatchRequestsReceived() = 0;
    ASSERT_EQ(Manager().Connect("127.0.0.1", server->GetInternalID().port, ""), 0);
    Received request;
    ASSERT_TRUE(UpdateUntilReceived(*server, NetworkManager::kClientInitID, &request));
    SendBytes(*server, ServerInitBytes(5, { 3, 4 }, 2), request.sender);
    ASSERT_TRUE(UpdateUntil([&] { return Manager().IsClient(); }));

    EXPECT_EQ(Manager().AllocateViewID(), (NetworkViewID { 0, 150, NetworkViewID::kAllocatedID })) << "the first ID of batch 3";
    // Batches 3 and 4 hold 100 IDs. The first allocation leaves 99, below the minimum, and sends
    // the request; this one leaves 98 while that request is open and sends none.
    EXPECT_EQ(Manager().AllocateViewID(), (NetworkViewID { 0, 151, NetworkViewID::kAllocatedID }));
    EXPECT_EQ(Manager().GetViewIDAllocator().GetRequestedBatches(), 1) << "99 free of the 100 asked for: one request";
    ASSERT_TRUE(UpdateUntil([&] {
        // ReceiveIgnoreRPC hands calls out as packets instead of running them, so the loop passes
        // them to HandleRPCPacket itself. Each packet goes back to the peer afterwards.
        while (NetKit::Packet* packet = server->ReceiveIgnoreRPC())
        {
            if (packet->length > 0 && (packet->data[0] == NetKit::ID_RPC || packet->data[0] == NetKit::ID_TIMESTAMP))
                server->HandleRPCPacket(packet->data, int(packet->length), packet->systemAddress);
            server->DeallocatePacket(packet);
        }
        return BatchRequestsReceived() > 0;
    }));
    EXPECT_EQ(BatchRequestsReceived(), 1);
}

namespace
{
std::vector<std::vector<uint8_t>>& ProtocolTargetedCalls()
{
    static std::vector<std::vector<uint8_t>> calls;
    return calls;
}

void RecordProtocolTargetedCall(NetKit::RPCParameters* call)
{
    // Rounds bits up to whole bytes, since mode and flag bits can leave the last byte part-filled:
    // 68 bits give 75 / 8 = 9 bytes.
    ProtocolTargetedCalls().emplace_back(call->input, call->input + (call->numberOfBitsOfData + 7) / 8);
}

// Builds the bytes of a call for one player: view ID, three mode bits holding 3, the relay bit,
// the target when relayed, and the argument. Without relay the target is not written, so its value
// does not matter then. The fields follow bit by bit without padding.
std::vector<uint8_t> TargetedCallBytes(const NetworkViewID& viewID, bool relay, int32_t target, int32_t argument)
{
    NetKit::BitStream call;
    viewID.Write(call);
    const uint8_t mode = 3;
    call.WriteBits(&mode, 3);
    call.WriteBit(relay);
    if (relay)
        call.Write(target);
    call.Write(argument);
    return std::vector<uint8_t>(call.GetData(), call.GetData() + call.GetNumberOfBytesUsed());
}
}

// Plays the far end of a client's connection. A test starts the recording peer, lets the manager
// connect, answers its request with BecomeClientAsPlayer5 and then makes calls, which run on the
// peer while UpdateUntilPeerRanCalls pumps it. The manager has to be a client first, because its
// route for a call depends on its role.
class NetworkProtocolCalls : public NetworkProtocol
{
protected:
    // A kit peer that records the "Hit" calls it runs.
    static PeerHandle StartRecordingPeer()
    {
        PeerHandle peer = netkittest::StartPeer(4);
        peer->RegisterAsRemoteProcedureCall("Hit", &RecordProtocolTargetedCall);
        ProtocolTargetedCalls().clear();
        return peer;
    }

    // The connecting manager's request (`requestID`) reaches the peer, whose 129 makes it a client
    // as player 5.
    bool BecomeClientAsPlayer5(NetKit::RakPeerInterface& peer, uint8_t requestID)
    {
        Received request;
        if (!UpdateUntilReceived(peer, requestID, &request))
            return false;
        SendBytes(peer, ServerInitBytes(5, { 3, 4 }, 2), request.sender);
        return UpdateUntil([&] { return Manager().IsClient(); });
    }

    // Updates the manager and runs the calls reaching the kit peer until it has recorded `count`.
    bool UpdateUntilPeerRanCalls(NetKit::RakPeerInterface& peer, size_t count)
    {
        return UpdateUntil([&] {
            while (NetKit::Packet* packet = peer.ReceiveIgnoreRPC())
            {
                if (packet->length > 0 && (packet->data[0] == NetKit::ID_RPC || packet->data[0] == NetKit::ID_TIMESTAMP))
                {
                    EXPECT_EQ(peer.HandleRPCPacket(packet->data, int(packet->length), packet->systemAddress), "");
                }
                peer.DeallocatePacket(packet);
            }
            return ProtocolTargetedCalls().size() >= count;
        });
    }
};

TEST_F(NetworkProtocolCalls, AClientsCallForOnePlayerAsksTheServerToPassItOnUnlessItIsForTheServer)
{
    PeerHandle server = StartRecordingPeer();
    ASSERT_EQ(Manager().Connect("127.0.0.1", server->GetInternalID().port, ""), 0);
    ASSERT_TRUE(BecomeClientAsPlayer5(*server, NetworkManager::kClientInitID));

    CountingViewLink view;
    const Parameters argument(42);
    // Player 7 is not in the client's list, so the call goes out with the relay flag and the
    // number for the server to resolve. Player 0 is the server, so the next call has neither.
    Manager().PerformRPCToPlayer(view, "Hit", 7, argument);
    Manager().PerformRPCToPlayer(view, "Hit", 0, argument);
    ASSERT_TRUE(UpdateUntilPeerRanCalls(*server, 2));
    EXPECT_EQ(ProtocolTargetedCalls()[0], TargetedCallBytes(view.GetViewID(), true, 7, 42)) << "passed on by the server";
    EXPECT_EQ(ProtocolTargetedCalls()[1], TargetedCallBytes(view.GetViewID(), false, 0, 42)) << "meant for the server itself";
}

TEST_F(NetworkProtocolCalls, AClientBehindTheProxySendsItsCallsToTheProxy)
{
    PeerHandle proxy = StartRecordingPeer();
    Manager().SetUseProxy(true);
    Manager().SetProxyAddress(netkittest::LoopbackAddressOf(*proxy));
    // No peer of this test has this address. The request arriving at the proxy shows that Connect
    // went there instead.
    ASSERT_EQ(Manager().Connect("10.0.0.9", 7777, ""), 0);
    ASSERT_TRUE(BecomeClientAsPlayer5(*proxy, NetworkManager::kProxyClientInitID));

    CountingViewLink view;
    Manager().PerformRPC(view, "Hit", 0, Parameters(42));
    ASSERT_TRUE(UpdateUntilPeerRanCalls(*proxy, 1)) << "the proxy passes the client's calls on to the server";
}
