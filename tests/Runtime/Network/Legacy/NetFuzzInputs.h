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
#include "Runtime/Network/Legacy/BitStreamPacker.h"
#include "Runtime/Network/Legacy/NetworkManager.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Player/PlayerFrameServices.h"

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

// A manager running as a server with one registered player, made once. Classes must be registered.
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
        return made;
    }();
    return *manager;
}

// Byte 0 picks the sender (even: the registered player, odd: a stranger); the rest is the packet.
inline void RunPacketInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return;
    NetworkManager& manager = FuzzManager();
    std::vector<uint8_t> bytes(data + 1, data + size);
    NetKit::Packet packet;
    packet.systemAddress = data[0] % 2 == 0 ? KnownPlayerAddress() : UnknownAddress();
    packet.data = bytes.data();
    packet.length = uint32_t(bytes.size());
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
    return { WithSelector(0, serverInit), WithSelector(1, relayed), WithSelector(0, rpc), WithSelector(1, nat),
             WithSelector(0, proxyAnswer), { 0, NetKit::ID_DISCONNECTION_NOTIFICATION }, { 1, NetworkManager::kClientInitID, 0, 0, 0, 1 },
             WithSelector(0, batch), WithSelector(0, removeRPCs) };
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
