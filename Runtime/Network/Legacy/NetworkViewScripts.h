#pragma once
#include "Runtime/Network/Legacy/NetworkPlayer.h"
#include "Runtime/Objects/Component.h"

class BitStreamPacker;

// Lets an observed script pack or unpack its own state: its "OnSerializeNetworkView" gets a
// managed bit stream over the packer, which is cut loose again after the call so that a stream
// kept by the script raises instead of reaching a packer that is gone. Nothing happens while
// the script's game object is inactive, the script has no instance or no such method.
void SerializeScriptState(Quorl::Component& script, BitStreamPacker& packer, const NetworkMessageInfo& info);
