#pragma once
#include <cstdint>

#include "Platform/NetKit/SystemAddress.h"

namespace NetKit
{
// One received message: the first data byte is its identifier (or 27 and an 8-byte time before it).
// Owned by the peer that handed it out; give it back with DeallocatePacket.
struct Packet
{
    SystemAddress systemAddress;
    RakNetGUID guid;
    uint32_t length = 0;
    uint32_t bitSize = 0;
    uint8_t* data = nullptr;
};
}
