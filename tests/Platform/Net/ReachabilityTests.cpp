/*
 * Checks by table how a list of interface states maps to a reachability: an interface that is up,
 * is not loopback and has an address is enough, alone or beside loopback, and an empty list
 * reaches nothing.
 */
#include "Platform/Net/Reachability.h"

#include <gtest/gtest.h>

namespace
{
TEST(Reachability, OnlyAnUpInterfaceBeyondLoopbackWithAnAddressReachesTheInternet)
{
    using State = InterfaceAddressState;
    // The flags are up, loopback and has an address, in that order.
    constexpr State kLoopback { true, true, true };
    constexpr State kEthernet { true, false, true };
    constexpr State kDownEthernet { false, false, true };
    // An up interface's link-layer entry, which has no internet address.
    constexpr State kLinkLayer { true, false, false };
    const struct
    {
        std::vector<State> interfaces;
        NetworkReachability reachability;
    } cases[] = {
        { {}, NetworkReachability::kNotReachable },
        { { kLoopback }, NetworkReachability::kNotReachable },
        { { kLoopback, kDownEthernet, kLinkLayer }, NetworkReachability::kNotReachable },
        { { kLoopback, kEthernet }, NetworkReachability::kViaLocalAreaNetwork },
        { { kEthernet }, NetworkReachability::kViaLocalAreaNetwork },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReachabilityOfInterfaces(c.interfaces), c.reachability) << c.interfaces.size();
}
}
