// Scripts in a running network session: the engine serves a view observing a script's own state
// to a kit peer on the loopback interface, and a script calls an RPC that runs on its own peer.
#include <gtest/gtest.h>

#include <string>

#include "Platform/NetKit/NetKitSessions.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Network/Legacy/BitStreamPacker.h"
#include "Runtime/Network/Legacy/NetworkManager.h"
#include "Runtime/Network/Legacy/NetworkView.h"
#include "Runtime/Network/Legacy/RegisterNetworkClasses.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "ScriptingAPI/MarkerAttributes.h"
#include "ScriptingAPI/NetworkTypes.h"
#include "ScriptingTestWorld.h"

namespace scriptingtests
{
namespace
{
constexpr const char* kSessionImage = "NetworkSessionTests.dll";

// Packs a vector, a rotation and a text as its view's state.
struct StatePacker : MonoBehaviour
{
    QuorlEngine::Vector3 position;
    QuorlEngine::Quaternion rotation;
    VString* label;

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
    static int32_t& LastNumber() { static int32_t number = 0; return number; }
    static int32_t& LastSender() { static int32_t sender = -2; return sender; }
    void Greet(int32_t number, NetworkMessageInfo info)
    {
        LastNumber() = number;
        LastSender() = info.m_Sender.index;
    }
};

ManagedClassPtr SessionClass(const char* name)
{
    static const bool registered = [] {
        Vaxo::Class<StatePacker, MonoBehaviour>(kSessionImage, "", "StatePacker")
            .Field<&StatePacker::position>("position").Field<&StatePacker::rotation>("rotation").Field<&StatePacker::label>("label")
            .Method<&StatePacker::OnSerializeNetworkView>("OnSerializeNetworkView");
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

    void TearDown() override
    {
        if (m_GameObject != nullptr)
            Object::DestroyAndFree(m_GameObject);
        GetManagerTable().Set(NetworkManager::kManagerTableSlot, nullptr);
        Object::DestroyAndFree(m_Manager);
    }

    ManagedObjectPtr MakeScriptedView(const char* className, int32_t synchronization)
    {
        m_GameObject = static_cast<GameObject*>(Object::Produce(kClassIDGameObject, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        m_GameObject->AddComponentInternal(
            static_cast<::Transform*>(Object::Produce(::Transform::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault)));
        auto* script = static_cast<::MonoBehaviour*>(Object::AssignNewInstanceID(ProduceObjectOfClass<::MonoBehaviour>(kMemBaseObject, kCreateObjectDefault)));
        m_GameObject->AddComponentInternal(script);
        script->SetScriptClass(SessionClass(className));
        m_View = static_cast<NetworkView*>(Object::Produce(NetworkView::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        m_GameObject->AddComponentInternal(m_View);
        m_View->SetObserved(script);
        m_View->SetStateSynchronization(synchronization);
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
    EXPECT_TRUE(m_Manager->GetListenOnAllInterfaces());
    EXPECT_TRUE(QuorlEngine::Network::get_listenOnAllInterfaces());
    QuorlEngine::Network::set_listenOnAllInterfaces(false);
    EXPECT_FALSE(m_Manager->GetListenOnAllInterfaces());
}

TEST_F(ScriptNetworkSession, APeerReceivesAScriptsVectorRotationAndText)
{
    auto* packer = reinterpret_cast<StatePacker*>(MakeScriptedView("StatePacker", NetworkView::kUnreliable));
    packer->position = { 1.0f, 2.0f, 3.0f };
    packer->rotation = { 0.0f, 0.6f, 0.0f, 0.8f };
    packer->label = Vaxo::NewStringUtf8("over the wire");

    netkittest::PeerHandle client = netkittest::StartPeer(1);
    ASSERT_TRUE(netkittest::ConnectTo(*client, *m_Manager->GetPeer()));
    const NetKit::SystemAddress server = netkittest::LoopbackAddressOf(*m_Manager->GetPeer());
    const NetKit::RakNetTime end = NetKit::GetTime() + netkittest::kWaitLimitMs;
    std::vector<uint8_t> state;
    bool sentInit = false;
    while (state.empty() && NetKit::GetTime() < end)
    {
        m_Manager->Update();
        NetKit::Packet* packet = client->ReceiveIgnoreRPC();
        if (packet == nullptr)
        {
            client->WaitForPacket(10);
            continue;
        }
        if (packet->data[0] == NetKit::ID_CONNECTION_REQUEST_ACCEPTED && !sentInit)
        {
            const uint8_t init[] = { NetworkManager::kClientInitID, 0, 0, 0, 1 };
            NetKit::BitStream message(init, sizeof(init), true);
            sentInit = client->Send(&message, NetKit::HIGH_PRIORITY, NetKit::RELIABLE_ORDERED, 0, server, false);
        }
        if (packet->data[0] == NetKit::ID_TIMESTAMP && packet->length > 9 && packet->data[9] == NetworkView::kInitialStateID)
            state.assign(packet->data, packet->data + packet->length);
        client->DeallocatePacket(packet);
    }
    ASSERT_FALSE(state.empty());

    NetKit::BitStream stream(state.data(), state.size(), false);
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
    EXPECT_EQ(rotation.y, 0.6f);
    EXPECT_EQ(rotation.w, 0.8f);
    EXPECT_EQ(label, "over the wire");
}

TEST_F(ScriptNetworkSession, ACallForEveryPeerRunsOnItsOwnPeerAndABufferedOneIsKept)
{
    MakeScriptedView("Greeted", NetworkView::kSyncOff);
    NetKit::BitStream arguments;
    arguments.Write(int32_t(7));
    m_Manager->PerformRPC(*m_View, "Greet", 2, arguments);
    EXPECT_EQ(Greeted::LastNumber(), 7);
    EXPECT_EQ(Greeted::LastSender(), 0) << "the server's own player";
    EXPECT_TRUE(m_Manager->GetBufferedRPCs().empty());

    NetKit::BitStream buffered;
    buffered.Write(int32_t(9));
    m_Manager->PerformRPC(*m_View, "Greet", 5, buffered);
    EXPECT_EQ(Greeted::LastNumber(), 7) << "others only: not run here";
    ASSERT_EQ(m_Manager->GetBufferedRPCs().size(), 1u);
    EXPECT_EQ(m_Manager->GetBufferedRPCs()[0].viewID, NetworkViewID::SceneID(3));
}
}
