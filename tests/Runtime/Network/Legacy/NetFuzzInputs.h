#pragma once
// The bodies of the two network fuzz targets, shared with their mutation tests: any bytes as a
// packet through the network manager's dispatch and the kit's RPC decoding, and any bytes through
// every read of the bit-stream packer.
#include <arpa/inet.h>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/StringCompressor.h"
#include "Platform/NetKit/LightweightDatabaseClient.h"
#include "Runtime/Network/Legacy/BitStreamPacker.h"
#include "Runtime/Network/Legacy/MasterServerInterface.h"
#include "Runtime/Network/Legacy/NetworkInstantiateCall.h"
#include "Runtime/Network/Legacy/NetworkManager.h"
#include "Runtime/Network/Legacy/NetworkRPCDispatch.h"
#include "Runtime/Network/Legacy/NetworkView.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Services/PlayerFrameServices.h"

namespace netfuzz
{
using FuzzInputs = std::vector<std::vector<uint8_t>>;

// Script events go nowhere: the fuzz inputs have no scene.
class DiscardedScriptEvents : public PlayerSceneMessageService
{
public:
    void SendMessageToEveryActiveGameObject(const ComponentMessage&, MessageData*) override {}
};

inline NetKit::SystemAddress KnownPlayerAddress() { return NetKit::SystemAddress(htonl(0x0A000002), 4000); }
inline NetKit::SystemAddress UnknownAddress() { return NetKit::SystemAddress(htonl(0x0A000003), 4001); }
// On the loopback interface: a lost connection makes the interface connect to it again.
inline NetKit::SystemAddress MasterServerAddress() { return NetKit::SystemAddress(htonl(0x7F000001), 23466); }
// The script RPC name the fuzz world knows; no script has it.
inline const char* FuzzRPCName() { return "FuzzCall"; }

template<class T>
T& ProduceForFuzz(ClassID classID)
{
    return *static_cast<T*>(Object::Produce(classID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
}

// A game object whose view (scene ID 1, reliable delta) observes its transform, and the master
// server interface in its slot.
inline MasterServerInterface& MakeFuzzWorld()
{
    GameObject& gameObject = ProduceForFuzz<GameObject>(GameObject::kClassID);
    gameObject.AddComponentInternal(&ProduceForFuzz<Transform>(Transform::kClassID));
    NetworkView& view = ProduceForFuzz<NetworkView>(NetworkView::kClassID);
    gameObject.AddComponentInternal(&view);
    view.ResetToDefaults();
    view.SetViewID(NetworkViewID::SceneID(1));
    view.OnPostLoad(0);
    gameObject.Activate();
    auto& masterServer = ProduceForFuzz<MasterServerInterface>(MasterServerInterface::kClassID);
    masterServer.SetMasterServerAddress(MasterServerAddress());
    GetManagerTable().Set(MasterServerInterface::kManagerTableSlot, &masterServer);
    RegisterRPCName(FuzzRPCName(), 0);
    return masterServer;
}

// A manager running as a server with one registered player, made once and put back in its slot
// on every call. Classes must be registered.
inline NetworkManager& FuzzManager()
{
    static DiscardedScriptEvents events;
    static NetworkManager* manager = [] {
        InstallPlayerSceneMessageService(&events);
        auto* made = static_cast<NetworkManager*>(Object::Produce(NetworkManager::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        made->InitializeServer(4, 0, false);
        uint8_t clientInit[] = { NetworkManager::kClientInitID, 0, 0, 0, 1 };
        NetKit::Packet packet;
        packet.systemAddress = KnownPlayerAddress();
        packet.data = clientInit;
        packet.length = sizeof(clientInit);
        made->HandlePacket(packet);
        GetManagerTable().Set(NetworkManager::kManagerTableSlot, made);
        return made;
    }();
    static MasterServerInterface& masterServer = MakeFuzzWorld();
    // Other tests of the same process put their own managers in these slots and empty them.
    GetManagerTable().Set(NetworkManager::kManagerTableSlot, manager);
    GetManagerTable().Set(MasterServerInterface::kManagerTableSlot, &masterServer);
    return *manager;
}

// Byte 0 picks the sender (0 the registered player, 1 a stranger, 2 the master server, by its
// remainder of 3); the rest is the packet.
inline void RunPacketInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return;
    NetworkManager& manager = FuzzManager();
    std::vector<uint8_t> bytes(data + 1, data + size);
    NetKit::Packet packet;
    const NetKit::SystemAddress senders[] = { KnownPlayerAddress(), UnknownAddress(), MasterServerAddress() };
    packet.systemAddress = senders[data[0] % 3];
    packet.data = bytes.data();
    packet.length = uint32_t(bytes.size());
    // A redirect makes the peers connect to the addresses it names, which a fuzz run must not do
    // beyond the loopback interface; its reading is tested on its own.
    if (data[0] % 3 == 2 && bytes[0] != MasterServerInterface::kRedirectID)
        return MasterServerInterface::Get()->HandleMessage(packet);
    if (data[0] % 3 == 2)
        return;
    manager.HandlePacket(packet);
    manager.GetPeer()->HandleRPCPacket(bytes.data(), int(bytes.size()), packet.systemAddress);
}

// Byte 0 picks plain (even) or delta reading (odd, byte 1 the previous record's length, then the
// record); the rest is the stream every value type is read from.
inline void RunBitStreamInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return;
    size_t offset = 1;
    const uint8_t* previous = nullptr;
    int32_t previousSize = 0;
    const bool delta = data[0] % 2 == 1;
    if (delta && size >= 2)
    {
        previousSize = int32_t(std::min<size_t>(data[1], size - 2));
        previous = data + 2;
        offset = 2 + size_t(previousSize);
    }
    NetKit::BitStream stream(data + offset, size - offset, false);
    std::vector<uint8_t> next;
    BitStreamPacker packer = delta ? BitStreamPacker(stream, &next, previous, previousSize, true) : BitStreamPacker(stream, true);
    bool flag = false;
    char letter = 0;
    int16_t shortValue = 0;
    int32_t whole = 0;
    float real = 0;
    Vector3f vector {};
    Quaternionf rotation {};
    NetworkViewID view;
    std::string text;
    uint8_t block[16];
    packer.Serialize(flag);
    packer.Serialize(letter);
    packer.Serialize(shortValue);
    packer.Serialize(whole);
    packer.Serialize(real, 0.01f);
    packer.Serialize(vector, 0.0f);
    packer.Serialize(rotation, 0.0f);
    packer.Serialize(view);
    packer.Serialize(text);
    if (!delta)
        packer.Serialize(block, int32_t(sizeof(block)));
}

inline std::vector<uint8_t> WithSelector(uint8_t selector, const NetKit::BitStream& stream)
{
    std::vector<uint8_t> input = { selector };
    input.insert(input.end(), stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
    return input;
}

inline FuzzInputs MakePacketSeeds()
{
    NetKit::BitStream serverInit;
    serverInit.Write(NetworkManager::kServerInitID);
    for (uint32_t word : { 1u, 0u, 3u, 50u, 2u, 4u, 5u })
        serverInit.Write(word);
    NetKit::BitStream relayed;
    relayed.Write(NetworkManager::kProxyRelayedID);
    relayed.Write(UnknownAddress());
    relayed.Write(NetworkManager::kClientInitID);
    relayed.Write(int32_t(2));
    relayed.Write(int32_t(1));
    NetKit::BitStream rpc;
    rpc.Write(uint8_t(NetKit::ID_TIMESTAMP));
    rpc.Write(uint64_t(1234));
    rpc.Write(uint8_t(NetKit::ID_RPC));
    NetKit::StringCompressor::Instance()->EncodeString("__RPCNetworkInstantiate", 256, &rpc);
    rpc.Write(uint32_t(40));
    rpc.Write(uint64_t(0x0102030405060708ull));
    NetKit::BitStream nat;
    nat.Write(uint8_t(NetKit::ID_NAT_TARGET_NOT_CONNECTED));
    nat.Write(uint64_t(99));
    NetKit::BitStream batch;
    batch.Write(uint8_t(NetKit::ID_RPC));
    NetKit::StringCompressor::Instance()->EncodeString("__RPCReceiveViewIDBatch", 256, &batch);
    batch.Write(uint32_t(32));
    batch.Write(uint32_t(3));
    NetKit::BitStream removeRPCs;
    removeRPCs.Write(NetworkManager::kRemoveRPCsID);
    removeRPCs.Write(int32_t(-1));
    NetworkViewID::SceneID(2).Write(removeRPCs);
    removeRPCs.Write(~0u);
    NetKit::BitStream proxyAnswer;
    proxyAnswer.Write(NetworkManager::kProxyServiceID);
    proxyAnswer.Write(int32_t(1));
    proxyAnswer.Write(uint16_t(4242));
    NetKit::BitStream state;
    state.Write(uint8_t(NetKit::ID_TIMESTAMP));
    state.Write(uint64_t(1234));
    state.Write(NetworkView::kInitialStateID);
    NetworkViewID::SceneID(1).Write(state);
    std::vector<uint8_t> record;
    BitStreamPacker statePacker(state, &record, nullptr, 0, false);
    Vector3f position(1, 2, 3), scale(1, 1, 1);
    Quaternionf rotation;
    statePacker.Serialize(position, 0.0f);
    statePacker.Serialize(rotation, 0.0f);
    statePacker.Serialize(scale, 0.0f);
    NetKit::BitStream scriptCall;
    scriptCall.Write(uint8_t(NetKit::ID_RPC));
    NetKit::StringCompressor::Instance()->EncodeString(FuzzRPCName(), 256, &scriptCall);
    NetKit::BitStream callParameters;
    NetworkViewID::SceneID(1).Write(callParameters);
    const uint8_t allMode = 2;
    callParameters.WriteBits(&allMode, 3);
    callParameters.Write(int32_t(7));
    scriptCall.Write(callParameters.GetNumberOfBitsUsed());
    scriptCall.Write(callParameters);
    NetKit::BitStream instantiate;
    instantiate.Write(uint8_t(NetKit::ID_RPC));
    NetKit::StringCompressor::Instance()->EncodeString(NetworkManager::kNetworkInstantiateRPC, 256, &instantiate);
    NetworkInstantiateCall call;
    call.viewIDs = { NetworkViewID { 0, 300, NetworkViewID::kAllocatedID } };
    NetKit::BitStream instantiateParameters;
    call.Write(instantiateParameters);
    instantiate.Write(instantiateParameters.GetNumberOfBitsUsed());
    instantiate.Write(instantiateParameters);
    NetKit::DatabaseTable hosts;
    hosts.columnNames.assign(13, "c");
    hosts.rows.resize(1);
    hosts.rows[0].cells.resize(13);
    NetKit::BitStream hostList;
    NetKit::LightweightDatabaseClient::WriteQueryReply(hosts, hostList);
    const std::vector<uint8_t> text = { 2, MasterServerInterface::kTextMessageID, 0, 0, 0, 3, 'h', 'e', 'y' };
    return { WithSelector(0, serverInit), WithSelector(1, relayed), WithSelector(0, rpc), WithSelector(1, nat),
             WithSelector(0, proxyAnswer), { 0, NetKit::ID_DISCONNECTION_NOTIFICATION }, { 1, NetworkManager::kClientInitID, 0, 0, 0, 1 },
             WithSelector(0, batch), WithSelector(0, removeRPCs), WithSelector(0, state), WithSelector(0, scriptCall),
             WithSelector(0, instantiate), WithSelector(2, hostList), text };
}

inline FuzzInputs MakeBitStreamSeeds()
{
    NetKit::BitStream plain;
    BitStreamPacker writer(plain, false);
    bool flag = true;
    char letter = 'n';
    int16_t shortValue = 12;
    int32_t whole = -5;
    float real = 3.0f;
    Vector3f vector { 1, 2, 3 };
    Quaternionf rotation { 0, 0, 0, 1 };
    NetworkViewID view { 1, 700, NetworkViewID::kSceneID };
    std::string text = "state text";
    uint8_t block[16] = { 1, 2, 3 };
    writer.Serialize(flag);
    writer.Serialize(letter);
    writer.Serialize(shortValue);
    writer.Serialize(whole);
    writer.Serialize(real, 0.0f);
    writer.Serialize(vector, 0.0f);
    writer.Serialize(rotation, 0.0f);
    writer.Serialize(view);
    writer.Serialize(text);
    writer.Serialize(block, int32_t(sizeof(block)));

    NetKit::BitStream changed;
    std::vector<uint8_t> record;
    BitStreamPacker deltaWriter(changed, &record, nullptr, 0, false);
    deltaWriter.Serialize(flag);
    deltaWriter.Serialize(letter);
    deltaWriter.Serialize(shortValue);
    deltaWriter.Serialize(whole);
    deltaWriter.Serialize(real, 0.0f);
    std::vector<uint8_t> deltaInput = { 1, uint8_t(record.size()) };
    deltaInput.insert(deltaInput.end(), record.begin(), record.end());
    deltaInput.insert(deltaInput.end(), changed.GetData(), changed.GetData() + changed.GetNumberOfBytesUsed());
    return { WithSelector(0, plain), deltaInput };
}
}
