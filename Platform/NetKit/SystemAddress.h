#pragma once
#include <cstdint>
#include <string>

namespace NetKit
{
// An IPv4 peer: the address in network byte order, the port in host order and the index of the
// connection the kit keeps for it (0xFFFF when none).
struct SystemAddress
{
    uint32_t binaryAddress = 0xFFFFFFFFu;
    uint16_t port = 0xFFFF;
    uint16_t systemIndex = 0xFFFF;

    SystemAddress() = default;
    SystemAddress(uint32_t networkOrderAddress, uint16_t hostOrderPort)
        : binaryAddress(networkOrderAddress), port(hostOrderPort) {}

    // Dotted IPv4 text, with ":port" when asked.
    std::string ToString(bool writePort = true) const;
    // Reads "a.b.c.d" or "a.b.c.d:port" (a host name is resolved); false leaves the address as it was.
    bool FromString(const char* text);
    bool FromStringAndPort(const char* host, uint16_t hostOrderPort);

    // Equal when address and port are; the system index is bookkeeping.
    bool operator==(const SystemAddress& other) const
    {
        return binaryAddress == other.binaryAddress && port == other.port;
    }
    bool operator!=(const SystemAddress& other) const { return !(*this == other); }
};

inline const SystemAddress UNASSIGNED_SYSTEM_ADDRESS {};

// A peer's 64-bit identity, chosen at random when its peer starts.
struct RakNetGUID
{
    uint64_t g = ~uint64_t(0);
    uint16_t systemIndex = 0xFFFF;

    RakNetGUID() = default;
    explicit RakNetGUID(uint64_t value) : g(value) {}

    // Decimal text; "UNASSIGNED_RAKNET_GUID" for none.
    std::string ToString() const;
    bool operator==(const RakNetGUID& other) const { return g == other.g; }
    bool operator!=(const RakNetGUID& other) const { return g != other.g; }
};

inline const RakNetGUID UNASSIGNED_RAKNET_GUID {};

// Resolves a host name (or dotted text) to dotted IPv4 text; false when it cannot.
bool HostNameToIPv4(const char* host, std::string& dotted);
}
