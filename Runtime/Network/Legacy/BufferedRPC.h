#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Network/Legacy/NetworkPlayer.h"
#include "Runtime/Network/Legacy/NetworkViewID.h"

// A call a server keeps for players that join later: its own copy of the parameter bytes (the
// used bits rounded up to whole bytes).
struct BufferedRPC
{
    std::string name;
    NetworkViewID viewID;
    NetworkPlayer sender = kNoNetworkPlayer;
    uint32_t group = 0;
    std::vector<uint8_t> parameters;
};
