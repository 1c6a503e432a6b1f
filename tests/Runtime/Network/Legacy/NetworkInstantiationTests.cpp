// Remote instantiation and destruction with the engine as server: a scripted client sends the
// manager's internal RPCs for a registered prefab with two network views.
#include "NetworkViewFixture.h"
#include "Platform/NetKit/RakNetTime.h"
#include "Runtime/Network/Legacy/NetworkInstantiateCall.h"
#include "Runtime/Network/Legacy/NetworkViewLink.h"

using namespace nettest;

namespace
{
// An ID of the allocated type, which the prefab's own views never have: a view found under it must
// have been given it by an instantiation.
NetworkViewID Allocated(uint32_t id) { return NetworkViewID { 0, id, NetworkViewID::kAllocatedID }; }

// The instantiation calls the scripted client received.
std::vector<std::vector<uint8_t>>& InstantiationsReceived()
{
    // Lives as long as the process, so a test that waits for a call must clear it first or it sees
    // one from an earlier test.
    static std::vector<std::vector<uint8_t>> calls;
    return calls;
}

void RecordInstantiation(NetKit::RPCParameters* call)
{
    // Copies the input, since the test reads it after the handler has returned. The bit count is
    // rounded up to whole bytes: 33 bits give (33 + 7) / 8 = 5 bytes.
    InstantiationsReceived().emplace_back(call->input, call->input + (call->numberOfBitsOfData + 7) / 8);
}

const NetworkPrefabGUID kPrefabGUID { { 1, 2, 3, 4 } };

// Holds both ends of the connection. Calls sent by m_Client are handled when the manager is
// updated, while calls to the client are handled only when a test pumps its packets.
class NetworkInstantiation : public NetworkViewTest
{
protected:
    void SetUp() override
    {
        NetworkViewTest::SetUp();
        // The server has to be running before the client at the end of this method can connect to
        // it.
        ASSERT_TRUE(Manager().InitializeServer(4, 0, false));
        GameObject& prefab = Make<GameObject>(GameObject::kClassID);
        prefab.AddComponentInternal(&Make<Transform>(Transform::kClassID));
        // The order of the two views matters: a call's view IDs are handed out in component order,
        // so the first ID replaces 7 and a view left without one keeps 8.
        for (uint32_t id : { 7u, 8u })
        {
            NetworkView& view = Make<NetworkView>(NetworkView::kClassID);
            prefab.AddComponentInternal(&view);
            view.ResetToDefaults();
            view.SetViewID(NetworkViewID::SceneID(id));
            view.OnPostLoad(0);
        }
        prefab.Activate();
        Manager().RegisterNetworkPrefab(kPrefabGUID, prefab);
        m_Prefab = &prefab;
        // Updates the manager until the handshake is done, so each test starts with one registered
        // player.
        m_Client = RegisterScriptedClient();
    }

    void TearDown() override
    {
        // Clones go before the base class destroys the manager. One that a remote destroy already
        // removed must no longer be listed here, or it would be freed twice.
        for (GameObject* clone : m_Clones)
            Object::DestroyAndFree(clone);
        m_Client.reset();
        NetworkViewTest::TearDown();
    }

    // Sends reliably and in order, so two calls in a row are handled in the order they were sent.
    // A failed assertion leaves only this helper; the test itself goes on.
    void SendCall(const char* name, const NetKit::BitStream& parameters)
    {
        const NetKit::RakNetTime timestamp = NetKit::GetTime();
        ASSERT_TRUE(m_Client->RPC(name, &parameters, NetKit::HIGH_PRIORITY, NetKit::RELIABLE_ORDERED, 0, ManagerAddress(), false, &timestamp));
    }

    void SendInstantiation(std::vector<NetworkViewID> viewIDs, NetworkPrefabGUID guid = kPrefabGUID)
    {
        NetKit::BitStream parameters;
        WriteInstantiation(parameters, std::move(viewIDs), guid);
        SendCall(NetworkManager::kNetworkInstantiateRPC, parameters);
    }

    // Kept apart from the sending so that a test can alter the written bits first. The fixed
    // position (1, 2, 3) is what tests compare a clone's transform with.
    static void WriteInstantiation(NetKit::BitStream& parameters, std::vector<NetworkViewID> viewIDs, NetworkPrefabGUID guid = kPrefabGUID)
    {
        NetworkInstantiateCall call;
        call.guid = guid;
        call.position = Vector3f(1, 2, 3);
        call.viewIDs = std::move(viewIDs);
        EXPECT_TRUE(call.Write(parameters));
    }

    // The game object of the view with the ID, once the manager has it.
    GameObject* WaitForViewObject(const NetworkViewID& viewID)
    {
        NetworkViewLink* view = nullptr;
        // The condition also stores the view it finds, so no second lookup is needed. When the
        // time limit passes first, the caller gets null.
        if (!UpdateUntil([&] { return (view = Manager().FindView(viewID)) != nullptr; }))
            return nullptr;
        // Hands the clone to TearDown. Call this once per clone, as a second entry for the same
        // object would be destroyed again.
        m_Clones.push_back(view->GetViewGameObject());
        return view->GetViewGameObject();
    }

    NetworkManager& Manager() { return *m_Manager; }

    // Runs the client's received calls until an instantiation came.
    bool UpdateUntilClientInstantiates()
    {
        return UpdateUntil([&] {
            // UpdateUntil updates only the manager, so the client's queue is emptied here, inside
            // the condition. ReceiveIgnoreRPC returns calls as plain packets, and HandleRPCPacket
            // then runs the registered handler.
            while (NetKit::Packet* packet = m_Client->ReceiveIgnoreRPC())
            {
                // A call sent with a timestamp starts with the timestamp's ID instead of the
                // RPC's, so either first byte counts. The length is tested first because an empty
                // packet has no first byte.
                if (packet->length > 0 && (packet->data[0] == NetKit::ID_RPC || packet->data[0] == NetKit::ID_TIMESTAMP))
                    m_Client->HandleRPCPacket(packet->data, int(packet->length), packet->systemAddress);
                // Given back only after the handler ran, since the handler reads from the packet's
                // data.
                m_Client->DeallocatePacket(packet);
            }
            return !InstantiationsReceived().empty();
        });
    }

    // Collects the IDs in component order, so the result can be compared element by element with
    // the list in a sent call.
    static std::vector<NetworkViewID> ViewIDsOf(GameObject& gameObject)
    {
        std::vector<NetworkViewID> viewIDs;
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
            if (gameObject.GetComponentClassIDAtIndex(i) == NetworkView::kClassID)
                viewIDs.push_back(static_cast<NetworkView&>(gameObject.GetComponentAtIndex(i)).GetViewID());
        return viewIDs;
    }

    GameObject* m_Prefab = nullptr;
    PeerHandle m_Client;
    // Objects that TearDown destroys; a test takes out those the manager destroys itself.
    std::vector<GameObject*> m_Clones;
};
}

// The engine's own Network.Instantiate: the clone here takes fresh view IDs the server owns, and
// the same call (those IDs, the prefab's GUID, the pose) goes to the players and into the buffer.
TEST_F(NetworkInstantiation, AServersInstantiateClonesHereWithItsOwnViewIDsAndSendsTheCallToItsPlayers)
{
    // The handler has to be in place before the client's packets are pumped further down.
    m_Client->RegisterAsRemoteProcedureCall(NetworkManager::kNetworkInstantiateRPC, &RecordInstantiation);
    InstantiationsReceived().clear();
    Object* clone = Manager().Instantiate(*m_Prefab, Vector3f(4, 5, 6), Quaternionf::Identity(), 0);
    ASSERT_NE(clone, nullptr);
    GameObject& made = static_cast<GameObject&>(*clone);
    // Listed before the remaining assertions, so TearDown destroys the clone even when one of them
    // ends the test early.
    m_Clones.push_back(&made);
    EXPECT_NE(&made, m_Prefab);
    EXPECT_EQ(static_cast<Transform*>(made.FindTransformComponent())->GetWorldPosition(), Vector3f(4, 5, 6));
    const std::vector<NetworkViewID> viewIDs = ViewIDsOf(made);
    ASSERT_EQ(viewIDs.size(), 2u);
    EXPECT_NE(viewIDs[0], viewIDs[1]);
    for (const NetworkViewID& viewID : viewIDs)
    {
        EXPECT_EQ(viewID.m_Type, uint32_t(NetworkViewID::kAllocatedID));
        EXPECT_NE(viewID, NetworkViewID::GetUnassigned());
        EXPECT_EQ(Manager().GetViewIDOwner(viewID), Manager().GetOwnPlayer()) << viewID.ToString();
        EXPECT_EQ(Manager().FindView(viewID)->GetViewGameObject(), &made);
    }
    ASSERT_EQ(Manager().GetBufferedRPCs().size(), 1u) << "for players that join later";
    EXPECT_EQ(Manager().GetBufferedRPCs()[0].name, NetworkManager::kNetworkInstantiateRPC);

    ASSERT_TRUE(UpdateUntilClientInstantiates());
    NetKit::BitStream received(InstantiationsReceived()[0].data(), InstantiationsReceived()[0].size(), false);
    NetworkInstantiateCall call;
    ASSERT_TRUE(call.Read(received));
    EXPECT_EQ(call.guid, kPrefabGUID);
    EXPECT_EQ(call.componentIndex, NetworkInstantiateCall::kWholePrefab);
    EXPECT_EQ(call.position, Vector3f(4, 5, 6));
    // Order counts here as well as content: the receiver pairs the IDs with the views of its own
    // clone by position.
    EXPECT_EQ(call.viewIDs, viewIDs);
}

TEST_F(NetworkInstantiation, AnInstantiateOfAPrefabTheManagerDoesNotKnowMakesNothing)
{
    GameObject& stranger = Make<GameObject>(GameObject::kClassID);
    stranger.SetName("Stranger");
    EXPECT_EQ(Manager().Instantiate(stranger, Vector3f(), Quaternionf::Identity(), 0), nullptr);
    EXPECT_TRUE(Logged("Network.Instantiate failed because 'Stranger' is not one of the network manager's prefabs."));
    // A failure on the calling side leaves nothing for later players, unlike a received call for
    // an unknown asset, which is buffered all the same.
    EXPECT_TRUE(Manager().GetBufferedRPCs().empty());
}

TEST_F(NetworkInstantiation, ThreeViewIDsForTwoViewsAssignTwoReportTheMismatchAndAreBuffered)
{
    // 300 and 301 go to the prefab's two views and 302 is left over. The mismatch is logged, but
    // the clone is kept.
    SendInstantiation({ Allocated(300), Allocated(301), Allocated(302) });
    GameObject* clone = WaitForViewObject(Allocated(300));
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(Manager().FindView(Allocated(301)), nullptr);
    EXPECT_EQ(Manager().FindView(Allocated(301))->GetViewGameObject(), clone);
    EXPECT_TRUE(Logged("Network.Instantiate received non-matching number of view id's as contained in prefab"));
    const Vector3f position = TransformOf(static_cast<NetworkView&>(*Manager().FindView(Allocated(300)))).GetWorldPosition();
    EXPECT_EQ(position.x, 1.0f);
    EXPECT_EQ(position.z, 3.0f);
    ASSERT_EQ(Manager().GetBufferedRPCs().size(), 1u);
    EXPECT_EQ(Manager().GetBufferedRPCs()[0].name, NetworkManager::kNetworkInstantiateRPC);
}

TEST_F(NetworkInstantiation, OneViewIDForTwoViewsLeavesTheSecondItsOwnAndDestroyRemovesTheClone)
{
    SendInstantiation({ Allocated(310) });
    GameObject* clone = WaitForViewObject(Allocated(310));
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(Logged("Network.Instantiate received non-matching number of view id's as contained in prefab"));
    int views = 0;
    for (int i = 0; i < clone->GetComponentCount(); ++i)
        if (clone->GetComponentClassIDAtIndex(i) == NetworkView::kClassID)
        {
            // The counter goes up with each view found, so the first is expected to have 310 from
            // the call and the second still 8 from the prefab.
            EXPECT_EQ(static_cast<NetworkView&>(clone->GetComponentAtIndex(i)).GetViewID(),
                      views++ == 0 ? Allocated(310) : NetworkViewID::SceneID(8));
        }

    // The call below makes the manager destroy the clone, so it must leave the list now.
    m_Clones.clear();
    NetKit::BitStream destroy;
    ASSERT_TRUE(Allocated(310).Write(destroy));
    SendCall(NetworkManager::kNetworkDestroyRPC, destroy);
    EXPECT_TRUE(UpdateUntil([&] { return Manager().FindView(Allocated(310)) == nullptr; }));
    EXPECT_TRUE(Logged("Network destroying view ID 'AllocatedID: 310'"));

    // The same ID again, now without a view. Nothing changes in the manager this time, so the log
    // line is the only sign that the call was handled.
    SendCall(NetworkManager::kNetworkDestroyRPC, destroy);
    EXPECT_TRUE(UpdateUntil([] {
        return Logged("Couldn't perform remote Network.Destroy because the network view 'AllocatedID: 310' could not be located.");
    }));
}

TEST_F(NetworkInstantiation, AnUnknownAssetOrAnOversizedCountCreatesNothing)
{
    SendInstantiation({ Allocated(320) }, NetworkPrefabGUID { { 9, 9, 9, 9 } });
    // Waiting for the log line comes first: before the call is handled, the view would be missing
    // anyway and the check below would prove nothing.
    ASSERT_TRUE(UpdateUntil([] {
        return Logged("Network.Instantiate on the receiving client failed because the asset couldn't be found in the project");
    }));
    EXPECT_EQ(Manager().FindView(Allocated(320)), nullptr);
    EXPECT_EQ(Manager().GetBufferedRPCs().size(), 1u) << "a failed instantiation is still buffered for later players";

    NetKit::BitStream boastful;
    // With no view IDs nothing follows the count, so it takes up exactly the last 32 bits.
    WriteInstantiation(boastful, {});
    // The count is the last field before the view IDs: claim 2^30 of them.
    const uint32_t countOffset = boastful.GetNumberOfBitsUsed() - 32;
    NetKit::BitStream forged;
    // Keeps all bits before the count, so the claimed number of IDs is the only thing wrong with
    // the call.
    forged.WriteBits(boastful.GetData(), countOffset, false);
    forged.Write(int32_t(1 << 30));
    SendCall(NetworkManager::kNetworkInstantiateRPC, forged);
    EXPECT_TRUE(UpdateUntil([this] {
        return Logged("Malformed RPC '__RPCNetworkInstantiate' from " + Manager().GetPlayers()[0].address.ToString() + " dropped");
    }));
}
