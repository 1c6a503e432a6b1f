#include "Platform/Net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

NetworkReachability ReachabilityOfInterfaces(const std::vector<InterfaceAddressState>& interfaces)
{
    for (const InterfaceAddressState& state : interfaces)
        if (state.up && !state.loopback && state.hasInternetAddress)
            return NetworkReachability::kViaLocalAreaNetwork;
    return NetworkReachability::kNotReachable;
}

NetworkReachability GetInternetReachability()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return NetworkReachability::kNotReachable;
    std::vector<InterfaceAddressState> interfaces;
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next)
    {
        const int family = entry->ifa_addr != nullptr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        interfaces.push_back({ (entry->ifa_flags & IFF_UP) != 0, (entry->ifa_flags & IFF_LOOPBACK) != 0,
                               family == AF_INET || family == AF_INET6 });
    }
    freeifaddrs(list);
    return ReachabilityOfInterfaces(interfaces);
}
