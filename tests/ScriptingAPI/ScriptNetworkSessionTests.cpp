// Scripts in a running network session: the engine serves a view observing a script's own state
// to a kit peer on the loopback interface, and a script calls an RPC that runs on its own peer.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Platform/NetKit/LightweightDatabaseClient.h"
#include "Platform/NetKit/NetKitSessions.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Network/Legacy/BitStreamPacker.h"
#include "Runtime/Network/Legacy/MasterServerInterface.h"
#include "Runtime/Network/Legacy/NetworkManager.h"
#include "Runtime/Network/Legacy/NetworkView.h"
#include "Runtime/Network/Legacy/RegisterNetworkClasses.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "ScriptingAPI/MarkerAttributes.h"
#include "ScriptingAPI/MasterServer.h"
#include "ScriptingAPI/NetworkTypes.h"
#include "ScriptingTestWorld.h"

namespace scriptingtests
{
namespace
{
// The test classes get an image name of their own, used for both registration and lookup, which
// keeps them apart from QuorlEngine.dll.
constexpr const char* kSessionImage = "NetworkSessionTests.dll";

// Packs a vector, a rotation and a text as its view's state.
struct StatePacker : MonoBehaviour
{
    QuorlEngine::Vector3 position;
    QuorlEngine::Quaternion rotation;
    VString* label;

    // The order of these calls is the order on the wire. The receiving test has to read position,
    // rotation and label in the same sequence.
    void OnSerializeNetworkView(BitStream* stream, NetworkMessageInfo)
    {
        stream->Serialize(position);
        stream->Serialize(rotation);
        stream->Serialize(label);
    }
};

// Remembers the last "Greet" it was called with.
struct Greeted : MonoBehaviour
{
    // Function-local statics let a test read what the script received without holding the
    // instance. They outlive a single test, and the sender starts at -2 so that neither the
    // server's index 0 nor the unassigned -1 can be mistaken for it.
    static int32_t& LastNumber() { static int32_t number = 0; return number; }
    static int32_t& LastSender() { static int32_t sender = -2; return sender; }
    void Greet(int32_t number, NetworkMessageInfo info)
    {
        LastNumber() = number;
        LastSender() = info.m_Sender.index;
    }
};

// The first call registers both classes and finishes the image; the static initialiser keeps later
// calls from registering them twice. A new test class has to be added before FinishImage, and
// afterwards it is found by its name.
ManagedClassPtr SessionClass(const char* name)
{
    static const bool registered = [] {
        Vaxo::Class<StatePacker, MonoBehaviour>(kSessionImage, "", "StatePacker")
            .Field<&StatePacker::position>("position").Field<&StatePacker::rotation>("rotation").Field<&StatePacker::label>("label")
            .Method<&StatePacker::OnSerializeNetworkView>("OnSerializeNetworkView");
        // Greet carries the RPC attribute, attached to the method named just before it in the
        // chain.
        Vaxo::Class<Greeted, MonoBehaviour>(kSessionImage, "", "Greeted")
            .Method<&Greeted::Greet>("Greet").MethodAttribute(VClassOf<QuorlEngine::RPC>::Get());
        Vaxo::FinishImage(kSessionImage);
        return true;
    }();
    (void)registered;
    return Vaxo::FindClass(Vaxo::FindImage(kSessionImage), "", name);
}
}

// A network manager running as server and a game object with a transform, a script of the named
// class and a network view observing that script.
class ScriptNetworkSession : public ::testing::Test
{
protected:
    // Class registration runs once per process, while the manager is made anew for each test. It
    // goes into the manager table because the static Network calls of the script API take no
    // manager and have to find it there.
    void SetUp() override
    {
        static const bool classes = [] {
            RegisterNetworkClasses();
            ClassRegistry::InitializeAllClasses();
            return true;
        }();
        (void)classes;
        m_Manager = static_cast<NetworkManager*>(Object::Produce(NetworkManager::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        GetManagerTable().Set(NetworkManager::kManagerTableSlot, m_Manager);
        ASSERT_TRUE(m_Manager->InitializeServer(2, 0, false));
    }

    // The game object goes first, while its view can still reach the manager through the table.
    // The slot is cleared before the manager is freed, so the table does not keep a dangling
    // pointer. A null m_GameObject means that the test made none or has already destroyed it.
    void TearDown() override
    {
        if (m_GameObject != nullptr)
            Object::DestroyAndFree(m_GameObject);
        GetManagerTable().Set(NetworkManager::kManagerTableSlot, nullptr);
        Object::DestroyAndFree(m_Manager);
    }

    // Builds the object from the bottom up: transform, script, then the view that observes the
    // script. The view gets its observed script, synchronization mode and ID before OnPostLoad,
    // and the object is activated once everything is in place. Call it at most once per test,
    // since TearDown destroys just the object that m_GameObject points to.
    ManagedObjectPtr MakeScriptedView(const char* className, int32_t synchronization)
    {
        m_GameObject = static_cast<GameObject*>(Object::Produce(kClassIDGameObject, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        m_GameObject->AddComponentInternal(
            static_cast<::Transform*>(Object::Produce(::Transform::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault)));
        // The script is produced by its C++ type and gets its instance ID in a separate step,
        // unlike the other objects here, which come from Object::Produce.
        auto* script = static_cast<::MonoBehaviour*>(Object::AssignNewInstanceID(ProduceObjectOfClass<::MonoBehaviour>(kMemBaseObject, kCreateObjectDefault)));
        m_GameObject->AddComponentInternal(script);
        // The script class must be set before GetInstance below can hand out an object of that
        // class.
        script->SetScriptClass(SessionClass(className));
        m_View = static_cast<NetworkView*>(Object::Produce(NetworkView::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        m_GameObject->AddComponentInternal(m_View);
        m_View->SetObserved(script);
        m_View->SetStateSynchronization(synchronization);
        // Scene ID 3 is what the tests look for again in received messages and buffered calls.
        m_View->SetViewID(NetworkViewID::SceneID(3));
        m_View->OnPostLoad(0);
        m_GameObject->Activate();
        return script->GetInstance();
    }

    NetworkManager* m_Manager = nullptr;
    GameObject* m_GameObject = nullptr;
    NetworkView* m_View = nullptr;
};

// The script's switch reaches the manager, which then starts its next server on every interface.
TEST_F(ScriptNetworkSession, AScriptAsksForAServerOnEveryInterface)
{
    EXPECT_FALSE(QuorlEngine::Network::get_listenOnAllInterfaces());
    QuorlEngine::Network::set_listenOnAllInterfaces(true);
    // The switch is read both from the manager and through the script API, so a value kept on one
    // side alone would fail.
    EXPECT_TRUE(m_Manager->GetListenOnAllInterfaces());
    EXPECT_TRUE(QuorlEngine::Network::get_listenOnAllInterfaces());
    QuorlEngine::Network::set_listenOnAllInterfaces(false);
    EXPECT_FALSE(m_Manager->GetListenOnAllInterfaces());
}

TEST_F(ScriptNetworkSession, APeerReceivesAScriptsVectorRotationAndText)
{
    // The managed instance is viewed as its native struct, so the name passed here must match the
    // type in the cast.
    auto* packer = reinterpret_cast<StatePacker*>(MakeScriptedView("StatePacker", NetworkView::kUnreliable));
    packer->position = { 1.0f, 2.0f, 3.0f };
    // 0.6 squared plus 0.8 squared is 1, so the rotation is already unit length and can be
    // compared without rounding by a normalisation.
    packer->rotation = { 0.0f, 0.6f, 0.0f, 0.8f };
    packer->label = Vaxo::NewStringUtf8("over the wire");

    netkittest::PeerHandle client = netkittest::StartPeer(1);
    ASSERT_TRUE(netkittest::ConnectTo(*client, *m_Manager->GetPeer()));
    const NetKit::SystemAddress server = netkittest::LoopbackAddressOf(*m_Manager->GetPeer());
    const NetKit::RakNetTime end = NetKit::GetTime() + netkittest::kWaitLimitMs;
    std::vector<uint8_t> state;
    bool sentInit = false;
    // Server and client run on this one thread, so each pass has to update the manager and then
    // poll the client. The loop ends with the state or at the deadline, and the assertion after it
    // tells the two apart.
    while (state.empty() && NetKit::GetTime() < end)
    {
        m_Manager->Update();
        NetKit::Packet* packet = client->ReceiveIgnoreRPC();
        if (packet == nullptr)
        {
            client->WaitForPacket(10);
            continue;
        }
        // The client announces itself once its connection is accepted; sentInit keeps a repeated
        // acceptance from sending the message again.
        if (packet->data[0] == NetKit::ID_CONNECTION_REQUEST_ACCEPTED && !sentInit)
        {
            const uint8_t init[] = { NetworkManager::kClientInitID, 0, 0, 0, 1 };
            NetKit::BitStream message(init, sizeof(init), true);
            sentInit = client->Send(&message, NetKit::HIGH_PRIORITY, NetKit::RELIABLE_ORDERED, 0, server, false);
        }
        // A timestamped message starts with ID_TIMESTAMP and eight bytes of time, so its real ID
        // is at index 9. The length is tested first because shorter packets have no such byte.
        if (packet->data[0] == NetKit::ID_TIMESTAMP && packet->length > 9 && packet->data[9] == NetworkView::kInitialStateID)
            state.assign(packet->data, packet->data + packet->length);
        // The packet goes back to the peer here, so the bytes wanted later were copied out above.
        client->DeallocatePacket(packet);
    }
    ASSERT_FALSE(state.empty());

    NetKit::BitStream stream(state.data(), state.size(), false);
    // Skips 1 byte of timestamp ID, 8 of time and 1 of message ID; the view ID follows.
    stream.IgnoreBytes(10);
    NetworkViewID viewID;
    ASSERT_TRUE(viewID.Read(stream));
    EXPECT_EQ(viewID, NetworkViewID::SceneID(3));
    BitStreamPacker reader(stream, true);
    Vector3f position;
    Quaternionf rotation;
    std::string label;
    reader.Serialize(position, 0.0f);
    reader.Serialize(rotation, 0.0f);
    reader.Serialize(label);
    EXPECT_TRUE(reader.HasNoErrors());
    EXPECT_EQ(position, Vector3f(1.0f, 2.0f, 3.0f));
    // Exact comparison works because the floats arrive unchanged.
    EXPECT_EQ(rotation.y, 0.6f);
    EXPECT_EQ(rotation.w, 0.8f);
    EXPECT_EQ(label, "over the wire");
}

TEST_F(ScriptNetworkSession, ACallForEveryPeerRunsOnItsOwnPeerAndABufferedOneIsKept)
{
    MakeScriptedView("Greeted", NetworkView::kSyncOff);
    NetKit::BitStream arguments;
    // Just the number is packed; the NetworkMessageInfo parameter of Greet is filled in on the
    // receiving side.
    arguments.Write(int32_t(7));
    // Mode 2 runs the call on this peer too and keeps no copy for later players.
    m_Manager->PerformRPC(*m_View, "Greet", 2, arguments);
    EXPECT_EQ(Greeted::LastNumber(), 7);
    EXPECT_EQ(Greeted::LastSender(), 0) << "the server's own player";
    EXPECT_TRUE(m_Manager->GetBufferedRPCs().empty());

    NetKit::BitStream buffered;
    buffered.Write(int32_t(9));
    // Mode 5 leaves this peer out and buffers the call. The different argument makes a local run
    // visible: LastNumber would become 9.
    m_Manager->PerformRPC(*m_View, "Greet", 5, buffered);
    EXPECT_EQ(Greeted::LastNumber(), 7) << "others only: not run here";
    ASSERT_EQ(m_Manager->GetBufferedRPCs().size(), 1u);
    EXPECT_EQ(m_Manager->GetBufferedRPCs()[0].viewID, NetworkViewID::SceneID(3));
}
}

namespace scriptingtests
{
namespace
{
// Updates the managers until the peer receives a message with the id; its bytes.
std::vector<uint8_t> UpdateUntilPeerReceives(NetKit::RakPeerInterface& peer, uint8_t id, const std::function<void()>& update)
{
    // Updating comes before each receive, so the peer can get an answer that this very pass
    // produced. Messages with another ID are dropped, so callers must wait for messages in the
    // order in which they arrive. When the time runs out the result is empty, which callers check.
    const NetKit::RakNetTime end = NetKit::GetTime() + netkittest::kWaitLimitMs;
    while (NetKit::GetTime() < end)
    {
        update();
        NetKit::Packet* packet = peer.ReceiveIgnoreRPC();
        if (packet == nullptr)
        {
            // Waiting up to 10 ms keeps the loop from spinning while nothing has arrived.
            peer.WaitForPacket(10);
            continue;
        }
        std::vector<uint8_t> bytes(packet->data, packet->data + packet->length);
        peer.DeallocatePacket(packet);
        if (!bytes.empty() && bytes[0] == id)
            return bytes;
    }
    return {};
}
}

// What a script sees of its session: a server at first, the client that joined, then nobody once
// it disconnected.
TEST_F(ScriptNetworkSession, AScriptSeesItsPeerTypeAndTheConnectedPlayers)
{
    using QuorlEngine::Network;
    EXPECT_EQ(Network::get_peerType(), QuorlEngine::NetworkPeerType::Server);
    EXPECT_TRUE(Network::get_isServer());
    EXPECT_FALSE(Network::get_isClient());
    EXPECT_EQ(Network::get_player().index, 0);
    EXPECT_EQ(Vaxo::ArrayLengthOrZero(Network::get_connections()), 0);

    netkittest::PeerHandle client = netkittest::StartPeer(1);
    ASSERT_TRUE(netkittest::ConnectTo(*client, *m_Manager->GetPeer()));
    // The join takes two steps: the acceptance of the connection, then the client's init message
    // answered by the server's. The player list is read after that answer, when the server has
    // dealt with the client.
    ASSERT_FALSE(UpdateUntilPeerReceives(*client, NetKit::ID_CONNECTION_REQUEST_ACCEPTED, [this] { m_Manager->Update(); }).empty());
    const uint8_t init[] = { NetworkManager::kClientInitID, 0, 0, 0, 1 };
    NetKit::BitStream message(init, sizeof(init), true);
    ASSERT_TRUE(client->Send(&message, NetKit::HIGH_PRIORITY, NetKit::RELIABLE_ORDERED, 0, netkittest::LoopbackAddressOf(*m_Manager->GetPeer()), false));
    ASSERT_FALSE(UpdateUntilPeerReceives(*client, NetworkManager::kServerInitID, [this] { m_Manager->Update(); }).empty());
    VArrayOf<QuorlEngine::NetworkPlayer>* players = Network::get_connections();
    ASSERT_EQ(Vaxo::ArrayLengthOrZero(players), 1);
    // Index 0 is the server's own player, so the first client gets 1.
    EXPECT_EQ(VArrayElements<QuorlEngine::NetworkPlayer>(players)[0].index, 1);

    Network::Disconnect(0);
    EXPECT_EQ(Network::get_peerType(), QuorlEngine::NetworkPeerType::Disconnected);
    EXPECT_EQ(Vaxo::ArrayLengthOrZero(Network::get_connections()), 0);
    // 70000 does not fit a 16-bit port and would wrap to 4464, so it has to be refused before any
    // narrowing.
    EXPECT_EQ(Network::Connect(Vaxo::NewStringUtf8("127.0.0.1"), 70000), -3) << "no such port";
}

// A running server registers its row with the master server a script points at.
TEST_F(ScriptNetworkSession, AScriptRegistersItsServerWithTheMasterServerItNames)
{
    // The master server interface belongs to this test alone, so the test registers it in the
    // table and removes it at the end; TearDown knows nothing of it.
    auto* master = static_cast<MasterServerInterface*>(Object::Produce(MasterServerInterface::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    GetManagerTable().Set(MasterServerInterface::kManagerTableSlot, master);
    netkittest::PeerHandle fakeMaster = netkittest::StartPeer(4);
    QuorlEngine::MasterServer::set_ipAddress(Vaxo::NewStringUtf8("127.0.0.1"));
    // The port is read from the fake master's peer, so no fixed port has to be free on the
    // machine.
    QuorlEngine::MasterServer::set_port(netkittest::LoopbackAddressOf(*fakeMaster).port);
    QuorlEngine::MasterServer::set_ipAddress(Vaxo::NewStringUtf8("not an address")); // keeps the address
    EXPECT_EQ(Vaxo::StringToUtf8(QuorlEngine::MasterServer::get_ipAddress()), "127.0.0.1");
    EXPECT_EQ(QuorlEngine::MasterServer::get_port(), netkittest::LoopbackAddressOf(*fakeMaster).port);

    QuorlEngine::MasterServer::RegisterHost(Vaxo::NewStringUtf8("Quorl Demo"), Vaxo::NewStringUtf8("My game"), Vaxo::NewStringUtf8("come in"));
    // Both objects are updated in each pass: the manager keeps the server running and the
    // interface sends the row.
    const std::vector<uint8_t> row = UpdateUntilPeerReceives(*fakeMaster, NetKit::ID_DATABASE_UPDATE_ROW, [&] {
        m_Manager->Update();
        master->Update();
    });
    ASSERT_FALSE(row.empty());
    NetKit::BitStream request(row.data(), row.size(), false);
    // Skips the message ID, which the helper has already matched.
    request.IgnoreBytes(1);
    std::string table, password;
    uint8_t mode = 0, count = 0;
    bool hasRowId = false;
    uint32_t rowId = 0;
    // The fields carry no tags, so they must be read in exactly this order; && stops at the first
    // failed read.
    ASSERT_TRUE(NetKit::ReadCompressedString(request, table) && NetKit::ReadCompressedString(request, password));
    ASSERT_TRUE(request.Read(mode) && request.ReadBit(hasRowId) && request.Read(rowId) && request.Read(count));
    EXPECT_EQ(table, "Quorl Demo");
    std::map<std::string, std::string> texts;
    // Every cell is read in full, even the columns not checked below, because the next one starts
    // where it ends. The map makes the order of the columns irrelevant.
    for (uint8_t cell = 0; cell < count; ++cell)
    {
        NetKit::DatabaseCellUpdate update;
        ASSERT_TRUE(NetKit::ReadCompressedString(request, update.columnName) && NetKit::LightweightDatabaseClient::ReadCell(request, update.cell));
        texts[update.columnName] = update.cell.text;
    }
    // A missing column reads as an empty text and fails the comparison.
    EXPECT_EQ(texts["Game name"], "My game");
    EXPECT_EQ(texts["Comment"], "come in");
    EXPECT_EQ(Vaxo::ArrayLengthOrZero(QuorlEngine::MasterServer::PollHostList()), 0) << "no list was asked for";

    GetManagerTable().Set(MasterServerInterface::kManagerTableSlot, nullptr);
    Object::DestroyAndFree(master);
}

namespace
{
// The receiving callback is a plain function pointer and cannot capture anything, so its results
// go into this static list.
std::vector<NetworkViewID>& DestroyCallsReceived()
{
    static std::vector<NetworkViewID> calls;
    return calls;
}

void RecordDestroyCall(NetKit::RPCParameters* call)
{
    // The length comes in bits and is rounded up to whole bytes: 33 bits give (33 + 7) / 8 = 5.
    NetKit::BitStream parameters(call->input, (call->numberOfBitsOfData + 7) / 8, false);
    NetworkViewID viewID;
    if (viewID.Read(parameters))
        DestroyCallsReceived().push_back(viewID);
}
}

// A script's Network.Destroy removes the view's game object here and tells the connected players;
// a game object without a network view stays, with an error.
TEST_F(ScriptNetworkSession, AScriptsNetworkDestroyRemovesTheObjectHereAndOnThePlayers)
{
    MakeScriptedView("Greeted", NetworkView::kSyncOff);
    netkittest::PeerHandle client = netkittest::StartPeer(1);
    // The handler is registered before connecting so that it is in place whenever the call
    // arrives.
    client->RegisterAsRemoteProcedureCall(NetworkManager::kNetworkDestroyRPC, &RecordDestroyCall);
    // The list is static and may hold calls from an earlier run.
    DestroyCallsReceived().clear();
    ASSERT_TRUE(netkittest::ConnectTo(*client, *m_Manager->GetPeer()));
    ASSERT_FALSE(UpdateUntilPeerReceives(*client, NetKit::ID_CONNECTION_REQUEST_ACCEPTED, [this] { m_Manager->Update(); }).empty());
    const uint8_t init[] = { NetworkManager::kClientInitID, 0, 0, 0, 1 };
    NetKit::BitStream message(init, sizeof(init), true);
    ASSERT_TRUE(client->Send(&message, NetKit::HIGH_PRIORITY, NetKit::RELIABLE_ORDERED, 0, netkittest::LoopbackAddressOf(*m_Manager->GetPeer()), false));
    // The server's init message shows that the client has joined; the destroy call is meant for
    // joined players.
    ASSERT_FALSE(UpdateUntilPeerReceives(*client, NetworkManager::kServerInitID, [this] { m_Manager->Update(); }).empty());

    auto* bare = static_cast<GameObject*>(Object::Produce(kClassIDGameObject, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    QuorlEngine::Network::Destroy(reinterpret_cast<QuorlEngine::GameObject*>(GetOrCreateManagedWrapper(bare)));
    // The lookup goes by instance ID, which tells whether the object still exists.
    EXPECT_NE(GetInstanceIDMap().Find(bare->GetInstanceID()), nullptr) << "no network view: nothing is destroyed";
    Object::DestroyAndFree(bare);

    // The ID is taken now because m_GameObject dangles once the view's object is destroyed.
    const InstanceID destroyed = m_GameObject->GetInstanceID();
    const NetworkViewID sceneView = NetworkViewID::SceneID(3);
    QuorlEngine::NetworkViewID scriptView {};
    static_assert(sizeof(scriptView) == sizeof(sceneView));
    // The script's and the engine's view ID are separate types, so the value crosses as raw bytes,
    // with the size check above guarding the copy.
    std::memcpy(&scriptView, &sceneView, sizeof(scriptView));
    QuorlEngine::Network::Destroy(scriptView);
    // Cleared so that TearDown does not destroy the object a second time.
    m_GameObject = nullptr;
    EXPECT_EQ(GetInstanceIDMap().Find(destroyed), nullptr);
    EXPECT_TRUE(netkittest::ReceiveUntil(*client, [] {
        return !DestroyCallsReceived().empty();
    }));
    // Exactly one call may arrive, which also shows that the bare object sent none.
    ASSERT_EQ(DestroyCallsReceived().size(), 1u);
    EXPECT_EQ(DestroyCallsReceived()[0], NetworkViewID::SceneID(3));
}
}
