#pragma once
#include <cstdint>

#include "Platform/NetKit/SystemAddress.h"

// What the network manager needs of a network view: the lists it keeps them in, the state it
// sends each frame and the per-player bookkeeping it resets. Network view components implement it.
class NetworkViewLink
{
public:
    virtual ~NetworkViewLink() = default;

    virtual uint32_t GetGroup() const = 0;
    virtual NetKit::SystemAddress GetOwnerAddress() const = 0;
    // Sends the view's state to one system.
    virtual void SendState(const NetKit::SystemAddress& target) = 0;
    // Forgets everything kept per player (after a disconnect).
    virtual void ResetPlayerState() = 0;
    // Player slot `slot` is taken by a new player: it is in scope and has had no initial state.
    virtual void StartPlayerSlot(int slot) = 0;
};
