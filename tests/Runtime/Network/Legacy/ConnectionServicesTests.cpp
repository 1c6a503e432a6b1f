/*
 * Checks the connection tester, pings, and the lookup of local and service addresses. The tester
 * cases talk to a scripted peer on loopback: the manager sends its request, the peer answers the
 * request's sender, and updates run until the status changes. The address cases swap the system's
 * interface list for fixed ones, so their results don't depend on the machine.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstring>

#include "NetworkManagerFixture.h"
#include "Runtime/Network/Legacy/ConnectionTester.h"
#include "Runtime/Network/Legacy/LocalAddresses.h"
#include "Runtime/Network/Legacy/NetworkPing.h"
#include "Runtime/Network/Legacy/NetworkServiceSettings.h"

using namespace nettest;

namespace
{
class ConnectionServices : public NetworkManagerTest
{
protected:
    // Starts a test against the scripted tester and waits for its request.
    Received StartTestAgainst(NetKit::RakPeerInterface& tester, int32_t state, uint8_t requestID)
    {
        // The address is set before the test starts, because the request goes to it. The returned
        // request carries the sender address that the scripted answer needs.
        Manager().SetTesterAddress(netkittest::LoopbackAddressOf(tester));
        Manager().StartConnectionTest(state);
        Received request;
        EXPECT_TRUE(UpdateUntilReceived(tester, requestID, &request));
        return request;
    }
};

bool OnlyLoopback(std::vector<NetworkInterfaceEntry>& interfaces)
{
    NetworkInterfaceEntry loopback;
    loopback.name = "lo";
    loopback.up = true;
    loopback.hasIPv4 = true;
    // Interface entries hold addresses in network byte order, hence htonl here and below.
    loopback.networkOrderAddress = htonl(INADDR_LOOPBACK);
    interfaces.push_back(loopback);
    return true;
}

bool LoopbackThenTwoCards(std::vector<NetworkInterfaceEntry>& interfaces)
{
    OnlyLoopback(interfaces);
    // One card is down and one has no IPv4 address, so of these three only eth0 qualifies:
    // 0xC0A80105 is 192.168.1.5.
    NetworkInterfaceEntry down { "eth9", false, true, htonl(0x0A000001) };
    NetworkInterfaceEntry card { "eth0", true, true, htonl(0xC0A80105) };
    NetworkInterfaceEntry noAddress { "eth1", true, false, 0 };
    interfaces.insert(interfaces.end(), { down, card, noAddress });
    return true;
}

// Restores the system's interface list and the probe address after a test.
class InterfaceListScope
{
public:
    explicit InterfaceListScope(InterfaceListSource source, const char* probe)
        : m_Probe(GetNetworkServiceSettings().localAddressProbe)
    {
        // The old probe is already saved by the initializer above; overwriting the setting first
        // would lose it.
        SetInterfaceListSource(source);
        GetNetworkServiceSettings().localAddressProbe = probe;
    }
    ~InterfaceListScope()
    {
        SetInterfaceListSource(nullptr);
        GetNetworkServiceSettings().localAddressProbe = m_Probe;
    }

private:
    // A copy of its own, since the setting it came from is overwritten.
    std::string m_Probe;
};
}

TEST_F(ConnectionServices, NatTypeCodesBecomeTesterStatuses)
{
    // Codes 0 to 4 each have their own status. Code 5 is outside the known range and ends as -2,
    // with the log line checked after the loop.
    const std::pair<uint8_t, int32_t> cases[] = { { 0, 2 }, { 1, 7 }, { 2, 8 }, { 3, 5 }, { 4, 6 }, { 5, -2 } };
    for (auto [code, status] : cases)
    {
        // Each code gets a new peer, so no case can pick up a message meant for an earlier one.
        PeerHandle tester = netkittest::StartPeer(2);
        const Received request = StartTestAgainst(*tester, ConnectionTester::kNatTypeDetection, NetKit::ID_NAT_TYPE_DETECTION_REQUEST);
        SendBytes(*tester, { NetKit::ID_NAT_TYPE_DETECTION_RESULT, code }, request.sender);
        ASSERT_TRUE(UpdateUntil([&] { return Manager().GetTesterStatus() == status; })) << int(code);
    }
    EXPECT_TRUE(Logged("Connection Tester returned invalid NAT type."));
}

TEST_F(ConnectionServices, ThePublicAddressTestSendsThePortAndEndsOn254)
{
    // The server starts first because the request carries its port. It is started with port 0, so
    // the real port is read back from the peer.
    ASSERT_TRUE(Manager().InitializeServer(2, 0, false));
    PeerHandle tester = netkittest::StartPeer(2);
    const Received request = StartTestAgainst(*tester, ConnectionTester::kPublicAddressTest, ConnectionTester::kTestRequestID);
    const uint16_t port = Manager().GetPeer()->GetInternalID().port;
    // After the message ID the port follows as four bytes, high byte first: 25000 would be 0, 0,
    // 97, 168.
    EXPECT_EQ(request.bytes, std::vector<uint8_t>({ 253, 0, 0, uint8_t(port >> 8), uint8_t(port) }));
    SendBytes(*tester, { ConnectionTester::kTestAnswerID }, request.sender);
    EXPECT_TRUE(UpdateUntil([&] { return Manager().GetTesterStatus() == ConnectionTester::kStatusTesterAnswered; }));
}

TEST_F(ConnectionServices, ATesterThatStaysSilentTimesOutAndStaysFailed)
{
    SetMonotonicClockSource(&ReadTestClock);
    PeerHandle tester = netkittest::StartPeer(2);
    StartTestAgainst(*tester, ConnectionTester::kNatTypeDetection, NetKit::ID_NAT_TYPE_DETECTION_REQUEST);
    // -1 stands while the result is open.
    EXPECT_EQ(Manager().GetTesterStatus(), -1);
    // Moves the test clock past the time limit, so the timeout comes without a real wait.
    TestClockSeconds() += 61.0;
    Manager().Update();
    EXPECT_EQ(Manager().GetTesterStatus(), -2);
    EXPECT_TRUE(Logged("Timeout during connection test"));
    // A further update must neither restart the test nor replace the failure.
    TestClockSeconds() += 1.0;
    Manager().Update();
    EXPECT_EQ(Manager().GetTesterStatus(), -2);
}

TEST(NetworkPing, TheEchoRequestChecksumsToZero)
{
    uint8_t request[64];
    BuildEchoRequest(request);
    EXPECT_EQ(request[0], 8);
    EXPECT_EQ(request[1], 0);
    EXPECT_EQ(request[63], 'X');
    // Summing a message that already contains its own checksum gives 0, so this shows the field
    // was filled in. Type 8 with code 0 is an ICMP echo request.
    EXPECT_EQ(InternetChecksum(request, sizeof(request)), 0);
    const uint8_t odd[3] = { 0x01, 0x02, 0x03 };
    uint16_t firstWord = 0;
    std::memcpy(&firstWord, odd, 2);
    // The odd last byte is added as a plain value. On a little-endian machine the sum is 0x0201 +
    // 0x03 = 0x0204, and its complement is 0xFDFB.
    EXPECT_EQ(InternetChecksum(odd, 3), uint16_t(~(firstWord + 0x03)));
}

TEST_F(ConnectionServices, APingOfLoopbackEndsDoneWithATimeOrTheSocketError)
{
    PingTime* ping = Manager().QueuePing("127.0.0.1");
    ASSERT_TRUE(UpdateUntil([&] { return ping->IsDone(); }));
    // ICMP sockets may need rights the test process lacks, so a refused socket is accepted too;
    // the ping must then still end, with time -1.
    if (Logged("Ping: Error creating socket: Permission denied") || Logged("Ping: Error creating socket: Operation not permitted"))
        EXPECT_EQ(ping->GetTime(), -1);
    else
        EXPECT_GE(ping->GetTime(), 0);
    // The test gives up its reference last, after the final read of the time.
    ping->Release();

    // An empty address must also end as done, or a caller polling IsDone would wait forever.
    PingTime* empty = Manager().QueuePing("");
    ASSERT_TRUE(UpdateUntil([&] { return empty->IsDone(); }));
    EXPECT_EQ(empty->GetTime(), -1);
    EXPECT_TRUE(Logged("No IP present in PingTime structure."));
    empty->Release();
}

TEST(NetworkLocalAddresses, OnlyLoopbackGivesNoAddress)
{
    InterfaceListScope scope(&OnlyLoopback, "");
    char buffer[kInterfaceAddressBufferSize];
    EXPECT_EQ(GetInterfaceAddresses(buffer), 0);
    EXPECT_EQ(GetLocalIP(), "0.0.0.0");
}

TEST(NetworkLocalAddresses, InterfacesThatAreUpWithAnAddressAreListedWithoutLoopback)
{
    InterfaceListScope scope(&LoopbackThenTwoCards, "");
    char buffer[kInterfaceAddressBufferSize];
    // Asserted, because the next line reads the buffer that a zero count might leave unfilled.
    ASSERT_EQ(GetInterfaceAddresses(buffer), 1);
    EXPECT_STREQ(buffer, "192.168.1.5");
    EXPECT_EQ(GetLocalIP(), "192.168.1.5");
}

TEST(NetworkLocalAddresses, AResolvedServiceAddressKeepsItsPort)
{
    NetKit::SystemAddress address(0, 10746);
    ResolveServiceAddress(address, "first.invalid", "127.0.0.1", "unused");
    EXPECT_EQ(address.ToString(), "127.0.0.1:10746");
    NetKit::SystemAddress set(htonl(0x0A000001), 1);
    ResolveServiceAddress(set, "first.invalid", "127.0.0.1", "unused");
    EXPECT_EQ(set.ToString(), "10.0.0.1:1") << "an address already set stays";
}
