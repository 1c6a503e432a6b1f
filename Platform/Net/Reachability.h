#pragma once
#include <vector>

// How the internet can be reached, as the phone's reachability flags answer it: not at all, over
// the carrier's data network, or over a local network. A desktop has no carrier network.
enum class NetworkReachability : int
{
    kNotReachable = 0,
    kViaCarrierDataNetwork = 1,
    kViaLocalAreaNetwork = 2,
};

// What reachability reads of one network interface address.
struct InterfaceAddressState
{
    bool up;
    bool loopback;
    bool hasInternetAddress;   // an IPv4 or IPv6 address
};

// Reachable over the local network when some interface beyond loopback is up with an address.
NetworkReachability ReachabilityOfInterfaces(const std::vector<InterfaceAddressState>& interfaces);
// The machine's interfaces (getifaddrs); not reachable when they cannot be listed.
NetworkReachability GetInternetReachability();
