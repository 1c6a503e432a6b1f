#pragma once
#include <cstdint>

#include "Platform/NetKit/RakNetTime.h"
#include "Platform/NetKit/SystemAddress.h"
#include "Runtime/Network/Legacy/NetworkPlayer.h"

namespace NetKit
{
class BitStream;
}

// What the network manager needs of a network view: the lists it keeps them in, the state it
// sends each frame and the per-player bookkeeping it resets. Network view components implement it.
class GameObject;

class NetworkViewLink
{
public:
    virtual ~NetworkViewLink() = default;

    virtual uint32_t GetGroup() const = 0;
    virtual NetKit::SystemAddress GetOwnerAddress() const = 0;
    virtual NetworkViewID GetViewID() const = 0;
    // Sends the view's state to the player at `target`, or (broadcast) to every player but the one
    // at `target`: one state message packed for all of them, stamped with `timestamp` (the kit's
    // time, read once for every view of a send interval).
    virtual void SendState(const NetKit::SystemAddress& target, bool broadcast, NetKit::RakNetTime timestamp) = 0;
    // Applies a received state message (127 an update, 128 an initial state); the stream stands
    // after the view ID.
    virtual void ReceiveState(NetKit::BitStream& stream, const NetworkMessageInfo& info, uint8_t messageID) = 0;
    // Forgets everything kept per player (after a disconnect).
    virtual void ResetPlayerState() = 0;
    // Player slot `slot` is taken by a new player: it is in scope and has had no initial state.
    virtual void StartPlayerSlot(int slot) = 0;
    // The game object whose scripts receive the view's RPCs; null for a view without one.
    virtual GameObject* GetViewGameObject() const { return nullptr; }
};
