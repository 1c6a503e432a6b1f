#pragma once
#include <cstdint>
#include <string>

#include "Platform/NetKit/SystemAddress.h"
#include "Runtime/Network/Legacy/NetworkPlayer.h"

// One connected player, kept in connection order (on a client: only the server).
struct PlayerRecord
{
    NetworkPlayer playerIndex = kNoNetworkPlayer;
    // Lowest free player slot when the record was made; indexes the views' per-player bits.
    int32_t slotIndex = 0;
    NetKit::SystemAddress address;
    uint32_t sendGroupMask = ~0u;
    uint32_t receiveGroupMask = ~0u;
    bool disconnected = false;
    bool proxied = false;
    std::string guidText;
};
