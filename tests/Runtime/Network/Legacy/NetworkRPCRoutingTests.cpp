/*
 * Runs the manager as a server and checks which of its clients a call reaches. Calls enter through
 * RelayRPC and PerformRPCToPlayer on the manager, or from a client through its peer, and end in
 * one recorder, shared by the clients, that notes recipient, name and parameters. A call's mode
 * holds the target in its low two bits and, as 4, a flag that keeps it for later joiners. To show
 * that a call was not sent, tests send a marker after it and wait for that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NetworkManagerFixture.h"
#include "Platform/NetKit/MessageIdentifiers.h"
#include "Runtime/Network/Legacy/NetworkRPCDispatch.h"
#include "Runtime/Network/Legacy/NetworkViewLink.h"

namespace nettest
{
namespace
{
// One call run by a client. The clients share a recorder, so recipient tells them apart; it is
// compared as an address and not followed. The parameters are copied because the packet is given
// back right after the call.
struct RoutedCall
{
    const NetKit::RakPeerInterface* recipient;
    std::string name;
    std::vector<uint8_t> parameters;
};

std::vector<RoutedCall>& RoutedCalls()
{
    static std::vector<RoutedCall> calls;
    return calls;
}

void RecordRoutedCall(NetKit::RPCParameters* call)
{
    RoutedCalls().push_back({ call->recipient, call->functionName,
                              std::vector<uint8_t>(call->input, call->input + (call->numberOfBitsOfData + 7) / 8) });
}

const char* const kRoutedNames[] = { "Hit", "Marker", "__RPCReceiveViewIDBatch" };

// The engine is the server; scripted clients record the calls it routes to them.
class NetworkRPCRouting : public NetworkManagerTest
{
protected:
    void SetUp() override
    {
        NetworkManagerTest::SetUp();
        RoutedCalls().clear();
        ASSERT_TRUE(Manager().InitializeServer(4, 0, false));
    }

    // Names are registered after the client has joined. A buffered call sent on joining still
    // finds them, since the client runs its calls when UpdateUntilCalls drains it.
    PeerHandle Join()
    {
        PeerHandle client = RegisterScriptedClient();
        for (const char* name : kRoutedNames)
            client->RegisterAsRemoteProcedureCall(name, &RecordRoutedCall);
        return client;
    }

    // Updates the manager and runs the clients' calls until `count` calls named `name` arrived.
    bool UpdateUntilCalls(const std::vector<NetKit::RakPeerInterface*>& clients, const std::string& name, size_t count)
    {
        // Counts over the clients together, so a call going to two of them is awaited with 2. A
        // client left out of the list is not drained and its calls stay unrun.
        return UpdateUntil([&] {
            for (NetKit::RakPeerInterface* client : clients)
            {
                while (NetKit::Packet* packet = client->ReceiveIgnoreRPC())
                {
                    const bool isCall = packet->length > 0 && (packet->data[0] == NetKit::ID_RPC || packet->data[0] == NetKit::ID_TIMESTAMP);
                    if (isCall)
                    {
                        EXPECT_EQ(client->HandleRPCPacket(packet->data, int(packet->length), packet->systemAddress), "");
                    }
                    client->DeallocatePacket(packet);
                }
            }
            return CallsNamed(name) >= count;
        });
    }

    static size_t CallsNamed(const std::string& name)
    {
        size_t count = 0;
        for (const RoutedCall& call : RoutedCalls())
            count += call.name == name ? 1 : 0;
        return count;
    }

    static std::vector<std::string> NamesReceivedBy(const NetKit::RakPeerInterface& client)
    {
        std::vector<std::string> names;
        for (const RoutedCall& call : RoutedCalls())
            if (call.recipient == &client)
                names.push_back(call.name);
        return names;
    }

    // The index is a place in the player list, not a player number; at() throws if it is past the
    // end.
    NetKit::SystemAddress PlayerAddress(size_t index) const { return Manager().GetPlayers().at(index).address; }

    NetworkManager& Manager() const { return *m_Manager; }
};

TEST_F(NetworkRPCRouting, ABufferedCallToOthersSkipsItsSenderAndReachesALaterJoiner)
{
    PeerHandle sender = Join();
    PeerHandle other = Join();
    const NetworkViewID view = NetworkViewID::SceneID(4);
    // Mode 6 is 2 + 4: send to others than the given sender and keep the call. The sender is named
    // by address, which the buffer turns into its player number.
    Manager().RelayRPC("Hit", 6, view, PlayerAddress(0), 5000, 0, Parameters(42));
    ASSERT_EQ(Manager().GetBufferedRPCs().size(), 1u);
    EXPECT_EQ(Manager().GetBufferedRPCs()[0].sender, Manager().GetPlayers()[0].playerIndex);
    EXPECT_EQ(Manager().GetBufferedRPCs()[0].viewID, view);

    // A marker in mode 1 goes to both, after the call on the same ordered channel.
    Manager().RelayRPC("Marker", 1, view, NetKit::UNASSIGNED_SYSTEM_ADDRESS, 5000, 0, Parameters(0));
    ASSERT_TRUE(UpdateUntilCalls({ sender.get(), other.get() }, "Marker", 2));
    EXPECT_EQ(NamesReceivedBy(*sender), std::vector<std::string>({ "Marker" }));
    EXPECT_EQ(NamesReceivedBy(*other), std::vector<std::string>({ "Hit", "Marker" }));
    for (const RoutedCall& call : RoutedCalls())
        if (call.name == "Hit")
        {
            EXPECT_EQ(call.parameters, std::vector<uint8_t>({ 0, 0, 0, 42 }));
        }

    PeerHandle late = Join();
    // The other client's call is already recorded, so the late one makes two. The marker had mode
    // 1 without the 4, so it is not replayed.
    ASSERT_TRUE(UpdateUntilCalls({ late.get() }, "Hit", 2));
    EXPECT_EQ(NamesReceivedBy(*late), std::vector<std::string>({ "Hit" }));
    EXPECT_TRUE(HasEvent("OnPlayerConnected", Manager().GetPlayers()[2].playerIndex));
}

TEST_F(NetworkRPCRouting, OnlyTargetsOneAndTwoAreForwardedAndOnlyTheBufferedBitKeepsACall)
{
    PeerHandle sender = Join();
    PeerHandle other = Join();
    // The buffer is not emptied between cases, so the last column is a running total: mode 4 makes
    // it 1, mode 2 leaves it there and mode 5, which is 1 + 4, makes it 2. Mode 4 has target 0 and
    // is kept without being sent.
    const struct
    {
        int32_t mode;
        bool forwarded;
        size_t buffered;
    } cases[] = { { 0, false, 0 }, { 3, false, 0 }, { 4, false, 1 }, { 2, true, 1 }, { 5, true, 2 } };
    for (const auto& routed : cases)
    {
        // Markers of the case before would end the next wait at once.
        RoutedCalls().clear();
        Manager().RelayRPC("Hit", routed.mode, NetworkViewID::SceneID(1), PlayerAddress(0), 0, 0, Parameters(routed.mode));
        EXPECT_EQ(Manager().GetBufferedRPCs().size(), routed.buffered) << routed.mode;
        // The marker names the sender's address too, so it skips the sender and one arrival is
        // enough to wait for.
        Manager().RelayRPC("Marker", 1, NetworkViewID::SceneID(1), PlayerAddress(0), 0, 0, Parameters(0));
        ASSERT_TRUE(UpdateUntilCalls({ sender.get(), other.get() }, "Marker", 1)) << routed.mode;
        EXPECT_EQ(CallsNamed("Hit"), routed.forwarded ? 1u : 0u) << routed.mode;
    }
    EXPECT_TRUE(NamesReceivedBy(*sender).empty());
}

TEST_F(NetworkRPCRouting, ACallForOnePlayerGoesToItAloneAndAnUnknownPlayerIsReported)
{
    PeerHandle first = Join();
    PeerHandle second = Join();
    Manager().RelayRPCToPlayer("Hit", Parameters(7), Manager().GetPlayers()[1].playerIndex);
    Manager().RelayRPC("Marker", 1, NetworkViewID::SceneID(1), NetKit::UNASSIGNED_SYSTEM_ADDRESS, 0, 0, Parameters(0));
    ASSERT_TRUE(UpdateUntilCalls({ first.get(), second.get() }, "Marker", 2));
    EXPECT_EQ(NamesReceivedBy(*first), std::vector<std::string>({ "Marker" }));
    EXPECT_EQ(NamesReceivedBy(*second), std::vector<std::string>({ "Hit", "Marker" }));

    Manager().RelayRPCToPlayer("Hit", Parameters(7), 77);
    EXPECT_TRUE(Logged("Couldn't relay RPC call 'Hit' because the player 77 is not connected"));
}

TEST_F(NetworkRPCRouting, APlayerNotReceivingTheGroupIsSkipped)
{
    PeerHandle first = Join();
    PeerHandle second = Join();
    const NetworkPlayer deaf = Manager().GetPlayers()[0].playerIndex;
    // Group 3 is switched off for the first player and carries the call; the marker goes in group
    // 0, which stays on, and so reaches both.
    ASSERT_TRUE(Manager().SetReceivingEnabled(deaf, 3, false));
    Manager().RelayRPC("Hit", 1, NetworkViewID::SceneID(1), NetKit::UNASSIGNED_SYSTEM_ADDRESS, 0, 3, Parameters(5));
    Manager().RelayRPC("Marker", 1, NetworkViewID::SceneID(1), NetKit::UNASSIGNED_SYSTEM_ADDRESS, 0, 0, Parameters(0));
    ASSERT_TRUE(UpdateUntilCalls({ first.get(), second.get() }, "Marker", 2));
    EXPECT_EQ(NamesReceivedBy(*first), std::vector<std::string>({ "Marker" })) << "group 3 is off for this player";
    EXPECT_EQ(NamesReceivedBy(*second), std::vector<std::string>({ "Hit", "Marker" }));

    // An unknown player is refused, and so is group 32, since groups are the bits 0 to 31 of a
    // 32-bit mask.
    EXPECT_FALSE(Manager().SetReceivingEnabled(77, 3, true));
    EXPECT_FALSE(Manager().SetReceivingEnabled(deaf, 32, true));
}

TEST_F(NetworkRPCRouting, RemovingBufferedCallsMatchesGroupViewAndSender)
{
    PeerHandle first = Join();
    const NetworkPlayer player = Manager().GetPlayers()[0].playerIndex;
    // Mode 4 puts the call in the buffer and sends it to nobody, so no client has to be drained
    // here.
    const auto buffer = [&](uint32_t id, uint32_t group, const NetKit::SystemAddress& from) {
        Manager().RelayRPC("Hit", 4, NetworkViewID::SceneID(id), from, 0, group, Parameters(int32_t(id)));
    };
    buffer(1, 0, PlayerAddress(0));
    buffer(2, 0, PlayerAddress(0));
    buffer(2, 5, NetKit::UNASSIGNED_SYSTEM_ADDRESS);
    ASSERT_EQ(Manager().GetBufferedRPCs().size(), 3u);

    // A group mask of 0 matches no group, so nothing goes even though player and view are left
    // open.
    Manager().RemoveRPCs(kNoNetworkPlayer, NetworkViewID(), 0);
    EXPECT_EQ(Manager().GetBufferedRPCs().size(), 3u);
    EXPECT_TRUE(Logged("0 RPC function were removed with RemoveRPC"));

    // Player, view and group must fit together. The first call has view 1; the third has view 2
    // but no player as its sender; so just the second goes and the others keep their order.
    Manager().RemoveRPCs(player, NetworkViewID::SceneID(2), ~0u);
    ASSERT_EQ(Manager().GetBufferedRPCs().size(), 2u);
    EXPECT_EQ(Manager().GetBufferedRPCs()[0].viewID, NetworkViewID::SceneID(1));
    EXPECT_EQ(Manager().GetBufferedRPCs()[1].group, 5u);

    // A client asks with message 130: any player, any view, every group.
    NetKit::BitStream request;
    request.Write(NetworkManager::kRemoveRPCsID);
    request.Write(int32_t(kNoNetworkPlayer));
    ASSERT_TRUE(NetworkViewID().Write(request));
    request.Write(~0u);
    // kNoNetworkPlayer matches whichever sender, so the client's request also removes the call
    // that did not come from a player.
    SendBytes(*first, std::vector<uint8_t>(request.GetData(), request.GetData() + request.GetNumberOfBytesUsed()), ManagerAddress());
    ASSERT_TRUE(UpdateUntil([&] { return Manager().GetBufferedRPCs().empty(); }));
    EXPECT_TRUE(Logged("2 RPC function were removed with RemoveRPC"));
}

TEST_F(NetworkRPCRouting, AShortRemoveMessageIsDroppedAsMalformed)
{
    PeerHandle first = Join();
    Manager().RelayRPC("Hit", 4, NetworkViewID::SceneID(1), PlayerAddress(0), 0, 0, Parameters(1));
    // Two bytes follow the ID where the player number alone needs four, so the message is dropped
    // before it can remove the buffered call.
    SendBytes(*first, { NetworkManager::kRemoveRPCsID, 0xFF, 0xFF }, ManagerAddress());
    const std::string expected = "Malformed message 130 from " + PlayerAddress(0).ToString() + " dropped";
    ASSERT_TRUE(UpdateUntil([&] { return Logged(expected); }));
    EXPECT_EQ(Manager().GetBufferedRPCs().size(), 1u);
}

// A script RPC call: view ID, the three mode bits, for target 3 the relay flag and player, one int.
void WriteScriptCall(NetKit::BitStream& call, const NetworkViewID& view, uint8_t mode, bool relay, int32_t target)
{
    view.Write(call);
    call.WriteBits(&mode, 3);
    // Masking leaves the target without the 4, so modes 3 and 7 carry a relay flag and mode 5,
    // with target 1, does not.
    if ((mode & 3) == 3)
        call.WriteBit(relay);
    // Pass relay as true with target 3 alone; with another mode a player number would follow with
    // no flag to announce it.
    if (relay)
        call.Write(target);
    call.Write(int32_t(99));
}

TEST_F(NetworkRPCRouting, AScriptCallForOnePlayerIsPassedOnByTheServerWithItsRelayFlagCleared)
{
    RegisterRPCName("Hit", 0);
    PeerHandle first = Join();
    PeerHandle second = Join();
    const NetworkViewID view = NetworkViewID::SceneID(4);
    NetKit::BitStream call;
    WriteScriptCall(call, view, 3, true, Manager().GetPlayers()[1].playerIndex);
    ASSERT_TRUE(first->RPC("Hit", &call, NetKit::HIGH_PRIORITY, NetKit::RELIABLE_ORDERED, 0, ManagerAddress(), false, nullptr));
    ASSERT_TRUE(UpdateUntilCalls({ first.get(), second.get() }, "Hit", 1));
    EXPECT_TRUE(NamesReceivedBy(*first).empty());
    ASSERT_EQ(NamesReceivedBy(*second), std::vector<std::string>({ "Hit" }));
    // The relay flag becomes 0 and the 32-bit player number goes, so nothing in the call asks its
    // receiver to pass it on again.
    NetKit::BitStream passedOn;
    WriteScriptCall(passedOn, view, 3, false, 0);
    EXPECT_EQ(RoutedCalls()[0].parameters, std::vector<uint8_t>(passedOn.GetData(), passedOn.GetData() + passedOn.GetNumberOfBytesUsed()));
    // Not run here: no view of that ID was looked for.
    EXPECT_FALSE(Logged("Could't invoke RPC function 'Hit' because the networkView '" + view.ToString() + "' doesn't exist"));
}

// A view of the server's own that only names its ID.
class RoutedViewLink : public NetworkViewLink
{
public:
    explicit RoutedViewLink(const NetworkViewID& viewID) : m_ViewID(viewID) {}
    uint32_t GetGroup() const override { return 0; }
    NetKit::SystemAddress GetOwnerAddress() const override { return NetKit::UNASSIGNED_SYSTEM_ADDRESS; }
    NetworkViewID GetViewID() const override { return m_ViewID; }
    void SendState(const NetKit::SystemAddress&, bool, NetKit::RakNetTime) override {}
    void ReceiveState(NetKit::BitStream&, const NetworkMessageInfo&, uint8_t) override {}
    void ResetPlayerState() override {}
    void StartPlayerSlot(int) override {}

private:
    NetworkViewID m_ViewID;
};

TEST_F(NetworkRPCRouting, TheServersOwnCallForOnePlayerGoesStraightToItWithoutTheRelayFlag)
{
    PeerHandle first = Join();
    PeerHandle second = Join();
    RoutedViewLink view(NetworkViewID::SceneID(4));
    // The server knows the player's address, so it needs no relay and sends the form that ends a
    // relayed call: flag 0, no player number.
    Manager().PerformRPCToPlayer(view, "Hit", Manager().GetPlayers()[1].playerIndex, Parameters(99));
    Manager().RelayRPC("Marker", 1, view.GetViewID(), NetKit::UNASSIGNED_SYSTEM_ADDRESS, 0, 0, Parameters(0));
    ASSERT_TRUE(UpdateUntilCalls({ first.get(), second.get() }, "Marker", 2));
    EXPECT_EQ(NamesReceivedBy(*first), std::vector<std::string>({ "Marker" }));
    ASSERT_EQ(NamesReceivedBy(*second), std::vector<std::string>({ "Hit", "Marker" }));
    NetKit::BitStream expected;
    WriteScriptCall(expected, view.GetViewID(), 3, false, 0);
    for (const RoutedCall& call : RoutedCalls())
        if (call.name == "Hit")
        {
            EXPECT_EQ(call.parameters, std::vector<uint8_t>(expected.GetData(), expected.GetData() + expected.GetNumberOfBytesUsed()));
        }
    EXPECT_TRUE(Manager().GetBufferedRPCs().empty());

    Manager().PerformRPCToPlayer(view, "Hit", 77, Parameters(99));
    EXPECT_TRUE(Logged("Couldn't relay RPC call 'Hit' because the player 77 is not connected"));
}

TEST_F(NetworkRPCRouting, AScriptCallForAnUnknownViewIsReportedAndNeitherForwardedNorBuffered)
{
    RegisterRPCName("Hit", 0);
    PeerHandle first = Join();
    PeerHandle other = Join();
    const NetworkViewID view = NetworkViewID::SceneID(9);
    NetKit::BitStream call;
    // Mode 5 is target 1 with the 4, so with a known view it would be both sent on and kept. The
    // view lookup has to come before either step.
    WriteScriptCall(call, view, 5, false, 0);
    ASSERT_TRUE(first->RPC("Hit", &call, NetKit::HIGH_PRIORITY, NetKit::RELIABLE_ORDERED, 0, ManagerAddress(), false, nullptr));
    // The spelling is part of the logged text. The relay test looks for the same words to show
    // they are absent, so the copies have to change together.
    const std::string expected = "Could't invoke RPC function 'Hit' because the networkView '" + view.ToString() + "' doesn't exist";
    ASSERT_TRUE(UpdateUntil([&] { return Logged(expected); }));
    EXPECT_TRUE(Manager().GetBufferedRPCs().empty());
    Manager().RelayRPC("Marker", 1, view, NetKit::UNASSIGNED_SYSTEM_ADDRESS, 0, 0, Parameters(0));
    ASSERT_TRUE(UpdateUntilCalls({ first.get(), other.get() }, "Marker", 2));
    EXPECT_EQ(CallsNamed("Hit"), 0u);
}

TEST_F(NetworkRPCRouting, AViewIDBatchGoesToThePlayerWhoAskedAndOnlyTheServerMayGiveOne)
{
    PeerHandle client = Join();
    const NetworkPlayer player = Manager().GetPlayers()[0].playerIndex;
    const NetKit::BitStream none;
    ASSERT_TRUE(client->RPC("__RPCRequestViewIDBatch", &none, NetKit::HIGH_PRIORITY, NetKit::RELIABLE_ORDERED, 0, ManagerAddress(), false, nullptr));
    ASSERT_TRUE(UpdateUntilCalls({ client.get() }, "__RPCReceiveViewIDBatch", 1));
    const std::vector<uint8_t> batchBytes = RoutedCalls().back().parameters;
    ASSERT_EQ(batchBytes.size(), 4u);
    // Puts the bytes together with the high one first. They are widened before shifting because a
    // uint8_t becomes an int, which cannot hold 128 or more shifted by 24.
    const uint32_t batch = uint32_t(batchBytes[0]) << 24 | uint32_t(batchBytes[1]) << 16 | uint32_t(batchBytes[2]) << 8 | batchBytes[3];
    const uint32_t size = Manager().GetViewIDAllocator().GetBatchSize();
    // The first ID of a batch is its number times the batch size, for example 3 * 50 = 150.
    EXPECT_EQ(Manager().GetViewIDOwner(NetworkViewID { 0, batch * size, NetworkViewID::kAllocatedID }), player);

    // A batch offered by someone other than the server is refused.
    const Parameters offered(int32_t(batch + 1));
    const size_t ownBatches = Manager().GetViewIDAllocator().GetOwnBatches().size();
    ASSERT_TRUE(client->RPC("__RPCReceiveViewIDBatch", &offered, NetKit::HIGH_PRIORITY, NetKit::RELIABLE_ORDERED, 0, ManagerAddress(), false, nullptr));
    ASSERT_TRUE(UpdateUntil([] { return Logged("Failed receiving RPC batch index"); }));
    EXPECT_EQ(Manager().GetViewIDAllocator().GetOwnBatches().size(), ownBatches);
}

TEST_F(NetworkRPCRouting, DisconnectingEmptiesTheBuffer)
{
    PeerHandle first = Join();
    Manager().RelayRPC("Hit", 4, NetworkViewID::SceneID(1), PlayerAddress(0), 0, 0, Parameters(1));
    ASSERT_EQ(Manager().GetBufferedRPCs().size(), 1u);
    Manager().Disconnect(0, false);
    EXPECT_TRUE(Manager().GetBufferedRPCs().empty());
}
} // namespace
} // namespace nettest
