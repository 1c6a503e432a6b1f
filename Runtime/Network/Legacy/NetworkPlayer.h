#pragma once
#include <cstdint>

#include "Runtime/Network/Legacy/NetworkViewID.h"

// A connected peer's player index; -1 is no player.
using NetworkPlayer = int32_t;
inline constexpr NetworkPlayer kNoNetworkPlayer = -1;

// What scripts are told about the origin of a state update or RPC.
struct NetworkMessageInfo
{
    // The sender's time stamp in seconds; -1 when the engine serializes state for sending.
    double timestamp = -1.0;
    NetworkPlayer sender = kNoNetworkPlayer;
    NetworkViewID viewID;
};
static_assert(sizeof(NetworkMessageInfo) == 24, "the managed mirror copies the record as it is");
