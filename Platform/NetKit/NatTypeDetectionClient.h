#pragma once
#include "Platform/NetKit/PluginInterface2.h"
#include "Platform/NetKit/SystemAddress.h"

namespace NetKit
{
// Asks a connection-test service what kind of NAT this peer sits behind; the answer arrives as
// message 108 with the NAT-type code (0-4) in the byte after the id.
class NatTypeDetectionClient : public PluginInterface2
{
public:
    // Sends [110] to the tester, to which the peer must be connected.
    bool DetectNATType(const SystemAddress& tester);
};
}
