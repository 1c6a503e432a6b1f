/*
 * Times two kinds of network work, each against a plainer way of doing it. For messages, a client
 * and a server in this process connect first, untimed; each iteration then sends a whole batch and
 * lasts until the server has taken it in. The kit's side counts what failed to arrive before a
 * deadline, while the ENet side loops until everything is there. For transforms, a shared fixture
 * keeps the current states beside records of their earlier values, and no socket is involved: both
 * sides only fill a bit stream, made anew in every iteration.
 */
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include <enet/enet.h>

#include "BaselineRatio.h"
#include "Platform/NetKit/RakNetTime.h"
#include "Platform/NetKit/RakPeerInterface.h"
#include "Runtime/Network/Legacy/BitStreamPacker.h"

// 10k reliable 100-byte messages over loopback through the kit's peers, against the same through
// two raw ENet hosts serviced by one loop (both must deliver every message); and delta-packing 10k transform states of which 1%
// changed, against writing every value big-endian without delta.
namespace
{
constexpr int kMessages = 10000;
constexpr size_t kMessageBytes = 100;
constexpr int kStates = 10000;
// Travels as the first byte of the payload, where WaitFor also looks for the kit's own ids, so it
// must differ from the ones waited for here.
constexpr uint8_t kBenchMessageID = 200;

// A connected client and server. The constructor waits for both ends to report the connection, so
// the benchmark's sends do not race the handshake.
struct KitPair
{
    KitPair()
    {
        server = NetKit::RakNetworkFactory::GetRakPeerInterface();
        client = NetKit::RakNetworkFactory::GetRakPeerInterface();
        server->Startup(2, 1, 0, 0);
        client->Startup(1, 1, 0, 0);
        // The client takes the port from the running server, so the server has to be started
        // first.
        client->Connect("127.0.0.1", server->GetInternalID().port, "", 0);
        // Each peer hands out its own packets, so waiting on the client does not consume the
        // server's notice.
        WaitFor(*client, NetKit::ID_CONNECTION_REQUEST_ACCEPTED, 1);
        WaitFor(*server, NetKit::ID_NEW_INCOMING_CONNECTION, 1);
        serverAddress = NetKit::SystemAddress(server->GetInternalID());
    }
    ~KitPair()
    {
        NetKit::RakNetworkFactory::DestroyRakPeerInterface(client);
        NetKit::RakNetworkFactory::DestroyRakPeerInterface(server);
    }
    // Answers how many of the packets did not come within 30 s.
    static int WaitFor(NetKit::RakPeerInterface& peer, uint8_t id, int count)
    {
        // One deadline for the whole count, not one for each packet.
        const NetKit::RakNetTime end = NetKit::GetTime() + 30000;
        while (count > 0 && NetKit::GetTime() < end)
        {
            NetKit::Packet* packet = peer.ReceiveIgnoreRPC();
            if (packet == nullptr)
            {
                // Waits for a limited time when nothing is there, so the loop neither spins nor
                // misses its deadline for long.
                peer.WaitForPacket(100);
                continue;
            }
            // Packets with another id are dropped without being counted: waiting for two of id 200
            // and getting 200, 5, 200 ends at 0. Every packet received is given back, whatever its
            // id.
            count -= packet->data[0] == id ? 1 : 0;
            peer.DeallocatePacket(packet);
        }
        return count;
    }

    NetKit::RakPeerInterface* server = nullptr;
    NetKit::RakPeerInterface* client = nullptr;
    NetKit::SystemAddress serverAddress;
};

void BM_NetKitReliableMessages(benchmark::State& state)
{
    KitPair pair;
    std::vector<uint8_t> payload(kMessageBytes, 0x5A);
    // The id replaces the first filler byte, so the message stays 100 bytes long.
    payload[0] = kBenchMessageID;
    NetKit::BitStream message(payload.data(), payload.size(), true);
    uint64_t missed = 0;
    for (auto _ : state)
    {
        for (int index = 0; index < kMessages; ++index)
            pair.client->Send(&message, NetKit::HIGH_PRIORITY, NetKit::RELIABLE_ORDERED, 0, pair.serverAddress, false);
        // Added up over all iterations, so a message missing from any of them leaves the result
        // above the 0 that the ENet side reports.
        missed += uint64_t(KitPair::WaitFor(*pair.server, kBenchMessageID, kMessages));
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
    QUORL_CHECK_RESULT(state, missed);
}
// Wall-clock time, because WaitFor may sleep and CPU time would leave those waits out.
BENCHMARK(BM_NetKitReliableMessages)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RawENetReliableMessages(benchmark::State& state)
{
    enet_initialize();
    ENetAddress bind {};
    bind.host = ENET_HOST_ANY;
    // Port 0 lets the system pick a free one, which is read back from the server for the client's
    // target.
    bind.port = 0;
    ENetHost* server = enet_host_create(&bind, 2, 1, 0, 0);
    ENetHost* client = enet_host_create(nullptr, 1, 1, 0, 0);
    ENetAddress target {};
    enet_address_set_host_ip(&target, "127.0.0.1");
    target.port = server->address.port;
    ENetPeer* peer = enet_host_connect(client, &target, 1, 0);
    ENetEvent event;
    bool connected = false;
    // One thread runs both hosts, so they are serviced in turn for the handshake to advance. The
    // client's connect event ends the loop; the server's own comes later and may turn up in the
    // timed loop, where the type test passes over it.
    while (!connected)
    {
        enet_host_service(server, &event, 1);
        connected = enet_host_service(client, &event, 1) > 0 && event.type == ENET_EVENT_TYPE_CONNECT;
    }
    std::vector<uint8_t> payload(kMessageBytes, 0x5A);
    for (auto _ : state)
    {
        // Queued, then sent in one flush: ENet packs the queued messages into as few datagrams as
        // they fit, as the kit batches its sends.
        for (int index = 0; index < kMessages; ++index)
            enet_peer_send(peer, 0, enet_packet_create(payload.data(), payload.size(), ENET_PACKET_FLAG_RELIABLE));
        enet_host_flush(client);
        int received = 0;
        while (received < kMessages)
        {
            // The client needs servicing too: it takes in acknowledgements and sends what the
            // flush could not, as ENet limits how much reliable data may be unacknowledged at
            // once.
            enet_host_service(client, &event, 0);
            if (enet_host_service(server, &event, 0) > 0 && event.type == ENET_EVENT_TYPE_RECEIVE)
            {
                ++received;
                // A received packet belongs to the receiver, whereas ENet frees the sent ones
                // itself.
                enet_packet_destroy(event.packet);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
    // The loop above ends only once every message came.
    QUORL_CHECK_RESULT(state, uint64_t(0));
    enet_host_destroy(client);
    enet_host_destroy(server);
}
BENCHMARK(BM_RawENetReliableMessages)->Unit(benchmark::kMillisecond)->UseRealTime();

struct TransformState
{
    Vector3f position;
    Quaternionf rotation;
};

// The states to send and, at the same index, the record each one is compared with.
struct TransformStates
{
    TransformStates()
    {
        for (int index = 0; index < kStates; ++index)
        {
            const float value = float(index);
            states.push_back({ { value, value * 0.5f, -value }, { 0, 0, 0, 1 } });
        }
        // The records of the last send, then 1% of the states move.
        for (TransformState& transform : states)
        {
            std::vector<uint8_t> record;
            NetKit::BitStream unused;
            // With no previous record to compare against, this pass is run for the record alone;
            // what goes into the stream is discarded.
            BitStreamPacker packer(unused, &record, nullptr, 0, false);
            packer.Serialize(transform.position, 0.001f);
            packer.Serialize(transform.rotation, 0.001f);
            records.push_back(std::move(record));
        }
        // Must follow the recording, or no state would differ from its record. It moves 100
        // states: number 100 was recorded with x = 100 and now has 101, a change far above the
        // 0.001 passed to Serialize.
        for (int index = 0; index < kStates; index += 100)
            states[size_t(index)].position.x += 1.0f;
    }
    std::vector<TransformState> states;
    std::vector<std::vector<uint8_t>> records;
};

void BM_PackerDeltaTransforms(benchmark::State& state)
{
    TransformStates transforms;
    std::vector<uint8_t> next;
    for (auto _ : state)
    {
        NetKit::BitStream stream;
        for (size_t index = 0; index < transforms.states.size(); ++index)
        {
            // Emptied for each state but keeps its capacity, which spares an allocation per state.
            // It never replaces the old record, so every iteration finds the same 100 states
            // changed and does the same work.
            next.clear();
            const std::vector<uint8_t>& previous = transforms.records[index];
            BitStreamPacker packer(stream, &next, previous.data(), int32_t(previous.size()), false);
            // Position, then rotation, with the same precision as when the record was made, so
            // that each value meets its own earlier one.
            packer.Serialize(transforms.states[index].position, 0.001f);
            packer.Serialize(transforms.states[index].rotation, 0.001f);
        }
        benchmark::DoNotOptimize(stream.GetNumberOfBitsUsed());
    }
    state.SetItemsProcessed(state.iterations() * kStates);
}
BENCHMARK(BM_PackerDeltaTransforms)->Unit(benchmark::kMillisecond);

void BM_BigEndianTransforms(benchmark::State& state)
{
    TransformStates transforms;
    for (auto _ : state)
    {
        NetKit::BitStream stream;
        for (const TransformState& transform : transforms.states)
        {
            // Seven values a state, changed or not, which makes 70000 writes an iteration.
            for (float value : { transform.position.x, transform.position.y, transform.position.z, transform.rotation.x,
                                 transform.rotation.y, transform.rotation.z, transform.rotation.w })
                stream.Write(value);
        }
        benchmark::DoNotOptimize(stream.GetNumberOfBitsUsed());
    }
    state.SetItemsProcessed(state.iterations() * kStates);
}
BENCHMARK(BM_BigEndianTransforms)->Unit(benchmark::kMillisecond);
}

QUORL_BASELINE_RATIO(BM_NetKitReliableMessages, BM_RawENetReliableMessages);
// A budget: the delta packing against the same transforms written whole, without the deltas (the
// packed bits and the plain words differ by design, so no result is shared).
QUORL_BUDGET_RATIO(BM_PackerDeltaTransforms, BM_BigEndianTransforms);
