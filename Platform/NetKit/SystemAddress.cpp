/*
 * Converts peer addresses and identities to and from text. FromString splits off an optional port
 * and hands the host to FromStringAndPort, which relies on HostNameToIPv4 for dotted text and then
 * parses that into the network-order address.
 */
#include "Platform/NetKit/SystemAddress.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <cstring>
#include <netdb.h>

namespace NetKit
{
std::string SystemAddress::ToString(bool writePort) const
{
    in_addr address {};
    address.s_addr = binaryAddress;
    char text[INET_ADDRSTRLEN + 8] = {};
    inet_ntop(AF_INET, &address, text, INET_ADDRSTRLEN);
    std::string result(text);
    if (writePort)
        result += ":" + std::to_string(port);
    return result;
}

bool SystemAddress::FromString(const char* text)
{
    if (text == nullptr)
        return false;
    std::string host(text);
    // Text without a port keeps the port the object already has.
    uint16_t parsedPort = port;
    const size_t colon = host.find(':');
    if (colon != std::string::npos)
    {
        const long value = std::strtol(host.c_str() + colon + 1, nullptr, 10);
        if (value < 0 || value > 0xFFFF)
            return false;
        parsedPort = static_cast<uint16_t>(value);
        host.resize(colon);
    }
    return FromStringAndPort(host.c_str(), parsedPort);
}

bool SystemAddress::FromStringAndPort(const char* host, uint16_t hostOrderPort)
{
    std::string dotted;
    if (!HostNameToIPv4(host, dotted))
        return false;
    in_addr address {};
    if (inet_pton(AF_INET, dotted.c_str(), &address) != 1)
        return false;
    // Members are assigned only after both conversions succeed, so a failure changes nothing. The
    // system index is left alone.
    binaryAddress = address.s_addr;
    port = hostOrderPort;
    return true;
}

std::string RakNetGUID::ToString() const
{
    if (*this == UNASSIGNED_RAKNET_GUID)
        return "UNASSIGNED_RAKNET_GUID";
    return std::to_string(g);
}

bool HostNameToIPv4(const char* host, std::string& dotted)
{
    if (host == nullptr || host[0] == '\0')
        return false;
    in_addr address {};
    // Dotted text is accepted as it stands, without asking the resolver, whose lookup may block.
    if (inet_pton(AF_INET, host, &address) == 1)
    {
        dotted = host;
        return true;
    }
    addrinfo hints {};
    // Asking for AF_INET only is what makes the sockaddr_in cast below valid.
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || found == nullptr)
        return false;
    char text[INET_ADDRSTRLEN] = {};
    // The address lies inside the resolver's list, so it must be turned into text before the list
    // is freed.
    inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr, text, sizeof(text));
    freeaddrinfo(found);
    dotted = text;
    return true;
}
}
