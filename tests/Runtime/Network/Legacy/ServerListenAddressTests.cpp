#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "NetworkManagerFixture.h"

using namespace nettest;

namespace
{
// The local address (hex, as /proc/net/udp writes it) of the UDP socket bound to the port; empty
// when no socket has that port.
std::string BoundUdpAddress(uint16_t port)
{
    char portText[8];
    std::snprintf(portText, sizeof(portText), ":%04X", port);
    std::ifstream table("/proc/net/udp");
    std::string line;
    std::getline(table, line); // the column names
    while (std::getline(table, line))
    {
        const size_t address = line.find(": ") + 2;
        const size_t colon = line.find(':', address);
        if (line.compare(colon, 5, portText) == 0)
            return line.substr(address, colon - address);
    }
    return std::string();
}

using ServerListenAddress = NetworkManagerTest;
}

// A server started by a script is reachable from this machine only, unless the script asks for
// every interface or for NAT punch-through, whose peers are elsewhere.
TEST_F(ServerListenAddress, AServerListensOnLoopbackUnlessAskedForEveryInterface)
{
    const struct
    {
        const char* name;
        bool allInterfaces;
        bool useNat;
        const char* boundAddress;
    } cases[] = {
        {"default", false, false, "0100007F"},
        {"every interface asked for", true, false, "00000000"},
        {"NAT punch-through", false, true, "00000000"},
    };
    for (const auto& c : cases)
    {
        Manager().SetListenOnAllInterfaces(c.allInterfaces);
        ASSERT_TRUE(Manager().InitializeServer(2, 0, c.useNat)) << c.name;
        EXPECT_EQ(BoundUdpAddress(Manager().GetPeer()->GetInternalID().port), c.boundAddress) << c.name;
        Manager().Disconnect(0, true);
    }
}
