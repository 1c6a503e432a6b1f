/*
 * Sends one request naming the target's GUID through the attached peer; true means it was queued,
 * not that a path is open.
 */
#include "Platform/NetKit/NatPunchthroughClient.h"

#include "Platform/NetKit/RakPeerInterface.h"

namespace NetKit
{
bool NatPunchthroughClient::OpenNAT(const RakNetGUID& destination, const SystemAddress& facilitator)
{
    if (m_Peer == nullptr)
        return false;
    BitStream request;
    request.Write(uint8_t(ID_NAT_PUNCHTHROUGH_REQUEST));
    request.Write(destination.g);
    return m_Peer->Send(&request, HIGH_PRIORITY, RELIABLE_ORDERED, 0, facilitator, false);
}
}
