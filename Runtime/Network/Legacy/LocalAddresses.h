#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/NetKit/SystemAddress.h"

inline constexpr int kMaxInterfaceAddresses = 10;
inline constexpr int kInterfaceAddressLength = 16;
inline constexpr size_t kInterfaceAddressBufferSize = kMaxInterfaceAddresses * kInterfaceAddressLength;

// One network interface as the system lists it.
struct NetworkInterfaceEntry
{
    std::string name;
    bool up = false;
    bool hasIPv4 = false;
    uint32_t networkOrderAddress = 0;
};
// Fills the list; false when the system cannot list its interfaces.
using InterfaceListSource = bool (*)(std::vector<NetworkInterfaceEntry>& interfaces);
// Tests install their own list; nullptr restores the system's.
void SetInterfaceListSource(InterfaceListSource source);

// This device's local IPv4 address; "0.0.0.0" when none is found.
std::string GetLocalIP();
// Writes the dotted addresses of the interfaces that are up (loopback left out) into 16-character
// slots of the 160-byte buffer; returns how many (0-10).
int GetInterfaceAddresses(char* buffer);
// The RFC 1071 checksum of the bytes, 16-bit words taken in memory order.
uint16_t InternetChecksum(const uint8_t* bytes, size_t length);
// When the address is still 0, takes the second host's IPv4 address (the port stays); failure
// logs the message and leaves it 0.
void ResolveServiceAddress(NetKit::SystemAddress& address, const char* firstHost, const char* secondHost, const char* failureMessage);
