/*
 * Drives a manager by hand: the wait helpers call Update in a loop, and a scripted peer on the
 * loopback address plays the other side. What the manager does comes back through the recorded
 * events, the log lines and the packets that peer receives, which tests then query. SetUp installs
 * both recorders before it makes the manager, and TearDown removes them only after destroying it,
 * so they cover its whole life. The log lines are shared by the whole process and cleared at each
 * SetUp, while the events belong to one fixture.
 */
#pragma once
// A network manager in its manager-table slot, with the script events it sends recorded, the log
// collected, and bounded waits that keep updating it while a scripted peer waits for its messages.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/NetKit/NatTypeDetectionClient.h"
#include "Platform/NetKit/NetKitSessions.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Network/Legacy/NetworkManager.h"
#include "Runtime/Objects/ComponentMessage.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/Time/MonotonicClock.h"
#include "Runtime/Objects/Services/PlayerFrameServices.h"

namespace nettest
{
using netkittest::PeerHandle;
using netkittest::Received;

struct ScriptEvent
{
    std::string name;
    int32_t value = 0;
    // Tells an event sent without an int from one sent with the int 0, as value is 0 in both.
    bool hasValue = false;
};

class RecordedScriptEvents : public PlayerSceneMessageService
{
public:
    void SendMessageToEveryActiveGameObject(const ComponentMessage& message, MessageData* data) override
    {
        // Data of another type than int is recorded as having no value.
        const bool hasValue = data != nullptr && data->type == kMessageParameterInt;
        events.push_back({ message.name, hasValue ? int32_t(data->scalar) : 0, hasValue });
    }
    std::vector<ScriptEvent> events;
};

inline std::vector<std::string>& NetworkLogLines()
{
    static std::vector<std::string> lines;
    return lines;
}

inline void CollectNetworkLogLine(const char* message, const char*, LogType, bool)
{
    NetworkLogLines().push_back(message);
}

// Seconds of the test clock the manager and the tester read.
inline double& TestClockSeconds()
{
    // Keeps its value from test to test, as neither SetUp nor TearDown sets it back.
    static double seconds = 1000.0;
    return seconds;
}

// SetUp does not install this clock, so it counts only in a test that does so; TearDown clears the
// source again.
inline double ReadTestClock()
{
    return TestClockSeconds();
}

class NetworkManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        NetworkLogLines().clear();
        GlobalCallbacks::Get().logMessage.Register(&CollectNetworkLogLine);
        InstallPlayerSceneMessageService(&m_Events);
        m_Manager = static_cast<NetworkManager*>(Object::Produce(NetworkManager::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        GetManagerTable().Set(NetworkManager::kManagerTableSlot, m_Manager);
        m_Manager->SetDebugLevel(2);
    }

    void TearDown() override
    {
        // The slot is emptied before the manager is freed, so no lookup can return a dangling
        // pointer.
        GetManagerTable().Set(NetworkManager::kManagerTableSlot, nullptr);
        Object::DestroyAndFree(m_Manager);
        InstallPlayerSceneMessageService(nullptr);
        GlobalCallbacks::Get().logMessage.Unregister(&CollectNetworkLogLine);
        SetMonotonicClockSource(nullptr);
    }

    NetworkManager& Manager() { return *m_Manager; }

    // Updates the manager until the condition holds, waking on its peer's packets.
    bool UpdateUntil(const std::function<bool()>& condition)
    {
        const NetKit::RakNetTime end = NetKit::GetTime() + netkittest::kWaitLimitMs;
        while (NetKit::GetTime() < end)
        {
            m_Manager->Update();
            if (condition())
                return true;
            // The wait is short because the condition may depend on something other than the
            // manager's packets, such as another peer's queue, and has to be tested again soon.
            m_Manager->GetPeer()->WaitForPacket(20);
        }
        return false;
    }

    // Updates the manager until the scripted peer receives a message with the id.
    bool UpdateUntilReceived(NetKit::RakPeerInterface& peer, uint8_t id, Received* out = nullptr)
    {
        const NetKit::RakNetTime end = NetKit::GetTime() + netkittest::kWaitLimitMs;
        while (NetKit::GetTime() < end)
        {
            m_Manager->Update();
            // Takes one packet per round and drops those with another ID. Waits must therefore
            // follow the order in which messages arrive: one skipped here cannot be waited for
            // later.
            if (NetKit::Packet* packet = peer.ReceiveIgnoreRPC())
            {
                const bool matches = packet->length > 0 && packet->data[0] == id;
                // Copies the bytes, because the packet goes back to the peer on the next line.
                if (matches && out != nullptr)
                    *out = Received { std::vector<uint8_t>(packet->data, packet->data + packet->length), packet->systemAddress, packet->guid };
                peer.DeallocatePacket(packet);
                if (matches)
                    return true;
                // More packets may be queued already, so the wait is skipped.
                continue;
            }
            peer.WaitForPacket(20);
        }
        return false;
    }

    bool HasEvent(const std::string& name, int32_t value) const
    {
        for (const ScriptEvent& event : m_Events.events)
        {
            // The flag keeps a search for the value 0 from matching an event that was sent without
            // one.
            if (event.name == name && event.hasValue && event.value == value)
                return true;
        }
        return false;
    }

    bool HasEventWithoutValue(const std::string& name) const
    {
        for (const ScriptEvent& event : m_Events.events)
        {
            if (event.name == name && !event.hasValue)
                return true;
        }
        return false;
    }

    static bool Logged(const std::string& text)
    {
        for (const std::string& line : NetworkLogLines())
        {
            // Compares the whole line, so a test has to give the full text and not a part of it.
            if (line == text)
                return true;
        }
        return false;
    }

    // Sends raw bytes from a scripted peer.
    static void SendBytes(NetKit::RakPeerInterface& from, const std::vector<uint8_t>& bytes, const NetKit::SystemAddress& to)
    {
        NetKit::BitStream stream(bytes.data(), bytes.size(), true);
        ASSERT_TRUE(from.Send(&stream, NetKit::HIGH_PRIORITY, NetKit::RELIABLE_ORDERED, 0, to, false));
    }

    NetKit::SystemAddress ManagerAddress() const { return netkittest::LoopbackAddressOf(*m_Manager->GetPeer()); }

    // A scripted client connected to the manager running as server and registered with its 131;
    // the 129 it got back.
    PeerHandle RegisterScriptedClient(Received* serverInit = nullptr)
    {
        PeerHandle client = netkittest::StartPeer(1);
        // Checks with EXPECT, as a fatal assertion cannot be used in a function that returns a
        // value; a failed step still returns the peer.
        EXPECT_TRUE(netkittest::ConnectTo(*client, *m_Manager->GetPeer()));
        EXPECT_TRUE(UpdateUntilReceived(*client, NetKit::ID_CONNECTION_REQUEST_ACCEPTED));
        // The client must be accepted before it sends this. After the ID byte comes the 32-bit
        // word 1, high byte first.
        SendBytes(*client, { NetworkManager::kClientInitID, 0, 0, 0, 1 }, ManagerAddress());
        Received init;
        EXPECT_TRUE(UpdateUntilReceived(*client, NetworkManager::kServerInitID, &init));
        if (serverInit != nullptr)
            *serverInit = init;
        return client;
    }

    RecordedScriptEvents m_Events;
    NetworkManager* m_Manager = nullptr;
};

// A call's parameters: one int.
struct Parameters : NetKit::BitStream
{
    explicit Parameters(int32_t value) { Write(value); }
};

// Big-endian 32-bit words of a message, after its id byte.
inline std::vector<uint32_t> WordsAfterID(const std::vector<uint8_t>& bytes)
{
    std::vector<uint32_t> words;
    // Leftover bytes that do not fill a word are ignored: in a 10-byte message words start at 1
    // and 5, and the last byte is dropped.
    for (size_t offset = 1; offset + 4 <= bytes.size(); offset += 4)
        words.push_back(uint32_t(bytes[offset]) << 24 | uint32_t(bytes[offset + 1]) << 16 | uint32_t(bytes[offset + 2]) << 8 | bytes[offset + 3]);
    return words;
}
}
