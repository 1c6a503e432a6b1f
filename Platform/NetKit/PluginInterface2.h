#pragma once

namespace NetKit
{
class RakPeerInterface;

// A plug-in attached to a peer: it sends through the peer it is attached to; its services'
// answers reach the peer's user as ordinary messages.
class PluginInterface2
{
public:
    virtual ~PluginInterface2() = default;
    void SetAttachedPeer(RakPeerInterface* peer) { m_Peer = peer; }
    RakPeerInterface* GetAttachedPeer() const { return m_Peer; }

protected:
    RakPeerInterface* m_Peer = nullptr;
};
}
