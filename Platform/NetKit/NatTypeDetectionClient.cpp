/*
 * Sends a one-byte request to the tester through the attached peer; false without a peer or when
 * Send reports failure.
 */
#include "Platform/NetKit/NatTypeDetectionClient.h"

#include "Platform/NetKit/RakPeerInterface.h"

namespace NetKit
{
bool NatTypeDetectionClient::DetectNATType(const SystemAddress& tester)
{
    if (m_Peer == nullptr)
        return false;
    BitStream request;
    request.Write(uint8_t(ID_NAT_TYPE_DETECTION_REQUEST));
    return m_Peer->Send(&request, HIGH_PRIORITY, RELIABLE_ORDERED, 0, tester, false);
}
}
