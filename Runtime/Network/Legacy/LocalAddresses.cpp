/*
 * Finds this device's IPv4 addresses and offers two small network helpers. GetLocalIP first asks
 * the system which local address it would use towards a configured probe address, and falls back
 * to the first entry from GetInterfaceAddresses. That function reads its interfaces through a
 * replaceable source, so an installed list also affects the fallback. The checksum and the service
 * lookup stand on their own.
 */
#include "Runtime/Network/Legacy/LocalAddresses.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Network/Legacy/NetworkServiceSettings.h"
#include "Runtime/Network/Legacy/SocketErrors.h"

namespace
{
constexpr const char* kNoAddress = "0.0.0.0";

bool ListSystemInterfaces(std::vector<NetworkInterfaceEntry>& interfaces)
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    for (ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next)
    {
        NetworkInterfaceEntry item;
        item.name = entry->ifa_name != nullptr ? entry->ifa_name : "";
        item.up = (entry->ifa_flags & IFF_UP) != 0;
        // An entry may have no address at all, so the pointer is tested before the family. An
        // interface with several addresses appears as several entries.
        item.hasIPv4 = entry->ifa_addr != nullptr && entry->ifa_addr->sa_family == AF_INET;
        if (item.hasIPv4)
            item.networkOrderAddress = reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr;
        interfaces.push_back(item);
    }
    // The names and addresses have been copied by now, so nothing refers to the system's list any
    // more.
    freeifaddrs(list);
    return true;
}

InterfaceListSource s_InterfaceListSource = nullptr;
}

void SetInterfaceListSource(InterfaceListSource source)
{
    s_InterfaceListSource = source;
}

// The buffer must hold all 160 bytes, as it is cleared in full before anything else. Unused slots
// therefore read as empty strings, also when listing fails and 0 is returned.
int GetInterfaceAddresses(char* buffer)
{
    std::memset(buffer, 0, kInterfaceAddressBufferSize);
    std::vector<NetworkInterfaceEntry> interfaces;
    const InterfaceListSource source = s_InterfaceListSource != nullptr ? s_InterfaceListSource : &ListSystemInterfaces;
    if (!source(interfaces))
    {
        PrintSystemError("Error getting interface addresses");
        return 0;
    }
    int count = 0;
    for (const NetworkInterfaceEntry& entry : interfaces)
    {
        if (count >= kMaxInterfaceAddresses)
            break;
        if (!entry.up || !entry.hasIPv4)
            continue;
        // The slot index is the count of accepted addresses, not the interface's position. With
        // loopback listed first and two others after it, those two land at offsets 0 and 16.
        char* slot = buffer + count * kInterfaceAddressLength;
        in_addr address {};
        address.s_addr = entry.networkOrderAddress;
        // A slot's 16 bytes fit the longest dotted address, 15 characters, and its terminator.
        if (inet_ntop(AF_INET, &address, slot, kInterfaceAddressLength) == nullptr)
        {
            PrintConsole("%s: inet_ntop failed!\n", entry.name.c_str());
            continue;
        }
        // The loopback address is not counted: the next address takes its slot.
        if (std::strcmp(slot, "127.0.0.1") != 0)
            ++count;
        else
            std::memset(slot, 0, kInterfaceAddressLength);
    }
    return count;
}

std::string GetLocalIP()
{
    const int socketHandle = socket(AF_INET, SOCK_DGRAM, 0);
    if (socketHandle <= 0)
    {
        PrintSystemError("GetLocalIP: Error setting socket");
        if (socketHandle == 0)
            close(socketHandle);
        return kNoAddress;
    }
    sockaddr_in probe {};
    probe.sin_family = AF_INET;
    probe.sin_port = htons(80);
    const std::string& probeAddress = GetNetworkServiceSettings().localAddressProbe;
    // No name lookup happens here: the probe setting must be a dotted IPv4 address, or the
    // fallback is used.
    const bool parsed = inet_pton(AF_INET, probeAddress.c_str(), &probe.sin_addr) == 1;
    // Connecting a datagram socket sends nothing; it makes the system choose a route and with it
    // the local address that getsockname then reports.
    if (!parsed || connect(socketHandle, reinterpret_cast<sockaddr*>(&probe), sizeof(probe)) != 0)
    {
        PrintSystemError("GetLocalIP: Error during connect");
    }
    else
    {
        sockaddr_in local {};
        socklen_t length = sizeof(local);
        if (getsockname(socketHandle, reinterpret_cast<sockaddr*>(&local), &length) == 0)
        {
            close(socketHandle);
            char text[INET_ADDRSTRLEN] = {};
            inet_ntop(AF_INET, &local.sin_addr, text, sizeof(text));
            return text;
        }
        PrintSystemError("GetLocalIP: Error using getsockname");
    }
    char addresses[kInterfaceAddressBufferSize];
    const int count = GetInterfaceAddresses(addresses);
    close(socketHandle);
    return count > 0 ? std::string(addresses, strnlen(addresses, kInterfaceAddressLength)) : kNoAddress;
}

uint16_t InternetChecksum(const uint8_t* bytes, size_t length)
{
    // The 32-bit sum cannot wrap for inputs up to 131,074 bytes. Empty input gives 0xFFFF.
    uint32_t sum = 0;
    size_t index = 0;
    for (; index + 1 < length; index += 2)
    {
        uint16_t word = 0;
        std::memcpy(&word, bytes + index, 2);
        sum += word;
    }
    if (index < length)
        sum += bytes[index];
    // The first fold can itself carry, hence the second. A sum of 0x1FFFF folds to 0x10000, then
    // to 0x10001, whose low half 0x0001 is inverted to 0xFFFE.
    sum = (sum >> 16) + (sum & 0xFFFF);
    sum += sum >> 16;
    return uint16_t(~sum);
}

void ResolveServiceAddress(NetKit::SystemAddress& address, const char* /*firstHost*/, const char* secondHost, const char* failureMessage)
{
    // An address found earlier is kept without another lookup, while one left at 0 by a failure is
    // tried again on the next call.
    if (address.binaryAddress != 0)
        return;
    std::string dotted;
    in_addr resolved {};
    if (!NetKit::HostNameToIPv4(secondHost, dotted) || inet_pton(AF_INET, dotted.c_str(), &resolved) != 1)
    {
        ErrorString(failureMessage);
        return;
    }
    address.binaryAddress = resolved.s_addr;
}
