#pragma once
#include "Platform/NetKit/PluginInterface2.h"
#include "Platform/NetKit/SystemAddress.h"

namespace NetKit
{
// Asks a NAT facilitator to open a path to a target peer. The facilitator's answers arrive as
// messages 69 to 74: [id][target GUID, 8 bytes big-endian] for 69 and 71, [73][1 bit: this peer
// started it], [74][1 byte: this peer started it].
class NatPunchthroughClient : public PluginInterface2
{
public:
    // Sends [109][target GUID] to the facilitator, to which the peer must be connected.
    bool OpenNAT(const RakNetGUID& destination, const SystemAddress& facilitator);
};
}
