/*
 * Times a server's send interval over real loopback sockets and, beside it, the bare packing of as
 * many states, then ties the two together as a budget. The scene's constructor does the slow
 * setup: it registers classes, starts a manager, connects the clients one by one and builds the
 * views. After that, an interval is a few moved transforms, a step of the clock and one manager
 * update. The packing side uses the same counts and positions, but keeps each state's previous
 * record itself.
 */
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <vector>

#include "BaselineRatio.h"
#include "Platform/NetKit/RakNetTime.h"
#include "Platform/NetKit/RakPeerInterface.h"
#include "Runtime/Network/Legacy/BitStreamPacker.h"
#include "Runtime/Network/Legacy/NetworkManager.h"
#include "Runtime/Network/Legacy/NetworkView.h"
#include "Runtime/Network/Legacy/RegisterNetworkClasses.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"
#include "Runtime/Objects/Time/MonotonicClock.h"
#include "Runtime/Objects/Transform/Transform.h"

// One send interval of 500 synchronised transforms (reliable delta compression, 1% moved) from a
// server to 4 connected players, against packing the same 500 states with the packer alone: a
// budget, the interval against its packing without the manager (the views' walk, the per-player
// records and the sends), which shows what the manager adds. What the interval makes goes out over
// the sockets to the players in messages of the manager's own framing, so there is no result of
// the packer's to compare it with.
namespace
{
constexpr int kViews = 500;
constexpr int kPlayers = 4;
constexpr int kMovedEvery = 100;

// Only NextInterval moves this time on, so the updates made while clients connect run at a
// standing clock. It is not reset between scenes and keeps rising when the benchmark function is
// run again.
double s_BenchClockSeconds = 1000.0;
double ReadBenchClock() { return s_BenchClockSeconds; }

template<class T>
T& Produce(ClassID classID)
{
    return *static_cast<T*>(Object::Produce(classID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
}

// A server manager with four registered players and 500 views observing their transforms.
struct SyncedScene
{
    SyncedScene()
    {
        // The benchmark library may call the function several times, each with a new scene; the
        // static makes registration happen once per process.
        static const bool registered = [] {
            RegisterObjectClasses();
            RegisterMonoClasses();
            RegisterNetworkClasses();
            ClassRegistry::InitializeAllClasses();
            return true;
        }();
        (void)registered;
        SetMonotonicClockSource(&ReadBenchClock);
        manager = &Produce<NetworkManager>(NetworkManager::kClassID);
        GetManagerTable().Set(NetworkManager::kManagerTableSlot, manager);
        manager->InitializeServer(kPlayers, 0, false);
        const uint16_t port = manager->GetPeer()->GetInternalID().port;
        // Loopback as a number in network byte order, the same address as the string given to
        // Connect, so that IsConnected asks about this connection.
        const NetKit::SystemAddress server(htonl(0x7F000001), port);
        for (int index = 0; index < kPlayers; ++index)
        {
            NetKit::RakPeerInterface* client = NetKit::RakNetworkFactory::GetRakPeerInterface();
            client->Startup(1, 1, 0, 0);
            client->Connect("127.0.0.1", port, "", 0);
            // Server and client share this thread, so the loop alternates the manager's update
            // with a short wait on the client.
            while (!client->IsConnected(server))
            {
                manager->Update();
                client->WaitForPacket(5);
            }
            const uint8_t init[] = { NetworkManager::kClientInitID, 0, 0, 0, 1 };
            NetKit::BitStream message(init, sizeof(init), true);
            client->Send(&message, NetKit::HIGH_PRIORITY, NetKit::RELIABLE_ORDERED, 0, server, false);
            // Players join one at a time: with index 2 the loop runs until the manager counts 3,
            // and only then does the next client start.
            while (manager->GetPlayerCount() < index + 1)
            {
                manager->Update();
                manager->GetPeer()->WaitForPacket(5);
            }
            clients.push_back(client);
        }
        for (int index = 0; index < kViews; ++index)
        {
            GameObject& gameObject = Produce<GameObject>(GameObject::kClassID);
            Transform& transform = Produce<Transform>(Transform::kClassID);
            gameObject.AddComponentInternal(&transform);
            NetworkView& view = Produce<NetworkView>(NetworkView::kClassID);
            gameObject.AddComponentInternal(&view);
            view.ResetToDefaults();
            view.SetViewID(NetworkViewID::SceneID(uint32_t(index + 1)));
            view.OnPostLoad(0);
            gameObject.Activate();
            transform.SetLocalPosition(Vector3f(float(index), 1.0f, 2.0f));
            transforms.push_back(&transform);
            objects.push_back(&gameObject);
        }
        // The initial states go out before the measured intervals.
        NextInterval();
    }

    // Objects go while the manager still exists and sits in its slot. The slot is cleared before
    // the manager is freed, so the table is not left pointing at freed memory.
    ~SyncedScene()
    {
        for (GameObject* gameObject : objects)
            Object::DestroyAndFree(gameObject);
        for (NetKit::RakPeerInterface* client : clients)
            NetKit::RakNetworkFactory::DestroyRakPeerInterface(client);
        GetManagerTable().Set(NetworkManager::kManagerTableSlot, nullptr);
        Object::DestroyAndFree(manager);
        SetMonotonicClockSource(nullptr);
    }

    void NextInterval()
    {
        s_BenchClockSeconds += 1.0;
        manager->Update();
    }

    void MoveOnePercent(float step)
    {
        // Indices 0, 100, 200, 300 and 400 move, five of 500. Only y changes, so step must differ
        // from the previous call's for a transform to move at all.
        for (size_t index = 0; index < transforms.size(); index += kMovedEvery)
            transforms[index]->SetLocalPosition(Vector3f(float(index), 1.0f + step, 2.0f));
    }

    NetworkManager* manager = nullptr;
    std::vector<NetKit::RakPeerInterface*> clients;
    std::vector<Transform*> transforms;
    std::vector<GameObject*> objects;
};

void BM_ManagerSendInterval(benchmark::State& state)
{
    SyncedScene scene;
    float step = 0.0f;
    for (auto _ : state)
    {
        scene.MoveOnePercent(step += 1.0f);
        scene.NextInterval();
    }
    state.SetItemsProcessed(state.iterations() * kViews);
}
BENCHMARK(BM_ManagerSendInterval)->Unit(benchmark::kMicrosecond);

struct PackedTransform
{
    Vector3f position;
    Quaternionf rotation;
    Vector3f scale { 1.0f, 1.0f, 1.0f };
    // What the last pass packed, the reference for the next one; empty before the first.
    std::vector<uint8_t> record;
};

void PackTransform(NetKit::BitStream& stream, PackedTransform& transform)
{
    // The packer is given the old record while it fills the new one, so they need separate
    // buffers, and the swap waits until the last field is serialized.
    std::vector<uint8_t> next;
    next.reserve(transform.record.size());
    BitStreamPacker packer(stream, &next, transform.record.data(), int32_t(transform.record.size()), false);
    packer.Serialize(transform.position, 0.00001f);
    packer.Serialize(transform.rotation, 0.0001f);
    packer.Serialize(transform.scale, 0.00001f);
    transform.record.swap(next);
}

void BM_PackerAlone(benchmark::State& state)
{
    std::vector<PackedTransform> transforms(kViews);
    NetKit::BitStream stream;
    for (int index = 0; index < kViews; ++index)
    {
        transforms[size_t(index)].position = Vector3f(float(index), 1.0f, 2.0f);
        // This untimed first pass fills the records, so the timed loop packs against existing
        // ones, as the scene does after its initial interval.
        PackTransform(stream, transforms[size_t(index)]);
    }
    float step = 0.0f;
    for (auto _ : state)
    {
        step += 1.0f;
        for (size_t index = 0; index < transforms.size(); index += kMovedEvery)
            transforms[index].position.y = 1.0f + step;
        for (PackedTransform& transform : transforms)
        {
            // Without the reset the stream would grow with every state packed.
            stream.Reset();
            PackTransform(stream, transform);
        }
        benchmark::DoNotOptimize(stream.GetNumberOfBitsUsed());
    }
    state.SetItemsProcessed(state.iterations() * kViews);
}
BENCHMARK(BM_PackerAlone)->Unit(benchmark::kMicrosecond);
}

QUORL_BUDGET_RATIO(BM_ManagerSendInterval, BM_PackerAlone);
