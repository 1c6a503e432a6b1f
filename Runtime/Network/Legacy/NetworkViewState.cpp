// The state messages of network views: who gets an initial state or an update, how each kind of
// observed component is packed, and how received state is applied.
#include <string>
#include <vector>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/MessageIdentifiers.h"
#include "Platform/NetKit/RakNetTime.h"
#include "Platform/NetKit/RakPeerInterface.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Network/Legacy/BitStreamPacker.h"
#include "Runtime/Network/Legacy/NetworkLog.h"
#include "Runtime/Network/Legacy/NetworkManager.h"
#include "Runtime/Network/Legacy/NetworkView.h"
#include "Runtime/Network/Legacy/NetworkViewScripts.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/IAnimationStateNetworkProvider.h"
#include "Runtime/Objects/IPhysics.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
constexpr ClassID kRigidbodyClassID = 54;
constexpr ClassID kAnimationClassID = 111;
constexpr ClassID kMonoBehaviourClassID = 114;
// PackState puts this byte ahead of everything else, even the timestamp, when a client uses the
// proxy.
constexpr uint8_t kProxyMarker = 133;
constexpr uint8_t kRelayWrapperID = 134;
// Handed to the packer with each value. The first also serves scale and both rigidbody velocities,
// and the last serves animation weight and time, so a change here reaches further than the names
// say.
constexpr float kPositionDelta = 0.00001f;
constexpr float kRotationDelta = 0.0001f;
constexpr float kAnimationDelta = 0.01f;

// One routine serves both directions: the packer either writes the values read from the transform
// or fills the defaults. The order position, rotation, scale is the message layout, so sender and
// receiver must agree on it.
void SerializeTransform(Transform& transform, BitStreamPacker& packer)
{
    Vector3f position = packer.IsWriting() ? transform.GetLocalPosition() : Vector3f();
    Quaternionf rotation = packer.IsWriting() ? transform.GetLocalRotation() : Quaternionf();
    Vector3f scale = packer.IsWriting() ? transform.GetLocalScale() : Vector3f();
    packer.Serialize(position, kPositionDelta);
    packer.Serialize(rotation, kRotationDelta);
    packer.Serialize(scale, kPositionDelta);
    // Applied in one call once all three fields are read. The rotation is normalized because its
    // components arrive one by one and need not form a unit quaternion.
    if (packer.IsReading())
        transform.SetLocalTRS(position, Normalize(rotation), scale);
}

void SerializeRigidbody(Quorl::Component& body, BitStreamPacker& packer)
{
    // Without the physics module nothing is packed or read, yet SerializeObserved still reports
    // the kind as supported.
    IPhysics* physics = GetPhysicsModule();
    if (physics == nullptr)
        return;
    Rigidbody& rigidbody = reinterpret_cast<Rigidbody&>(body);
    IPhysics::RigidbodyState state;
    if (packer.IsWriting())
        physics->GetRigidbodyState(rigidbody, state);
    packer.Serialize(state.position, kPositionDelta);
    packer.Serialize(state.rotation, kRotationDelta);
    packer.Serialize(state.velocity, kPositionDelta);
    packer.Serialize(state.angularVelocity, kPositionDelta);
    if (packer.IsReading())
        physics->SetRigidbodyState(rigidbody, state);
}

void SerializeAnimation(Quorl::Component& component, BitStreamPacker& packer)
{
    IAnimationStateNetworkProvider* provider = GetAnimationStateNetworkProvider();
    if (provider == nullptr)
        return;
    Animation& animation = reinterpret_cast<Animation&>(component);
    // The number of states is not put in the stream: each side loops over its own count, so both
    // peers need the same states in the same order. A negative count is raised to 0 before the
    // cast, which would otherwise make it enormous.
    std::vector<NetworkAnimationState> states(size_t(std::max(provider->GetStateCount(animation), 0)));
    if (packer.IsWriting())
        provider->GetStates(animation, states.data(), int32_t(states.size()));
    for (NetworkAnimationState& state : states)
    {
        // Only bit 0 of the enabled field travels, as a single bool; any other bits are dropped
        // from this copy.
        bool enabled = (state.enabled & 1) != 0;
        packer.Serialize(enabled);
        state.enabled = enabled ? 1 : 0;
        packer.Serialize(state.weight, kAnimationDelta);
        packer.Serialize(state.time, kAnimationDelta);
    }
    if (packer.IsReading())
        provider->SetStates(animation, states.data(), int32_t(states.size()));
}

// The relay proxy's wrapper: the destination's inverted address and port, then the message.
void WrapForRelay(NetKit::BitStream& wrapper, const NetKit::SystemAddress& destination, const NetKit::BitStream& message)
{
    wrapper.Reset();
    wrapper.Write(kRelayWrapperID);
    // Whoever unwraps the message must invert the address again: 0x0100007F travels as 0xFEFFFF80.
    // The port goes out as it is.
    const uint32_t inverted = ~destination.binaryAddress;
    wrapper.Write(&inverted, sizeof inverted);
    wrapper.Write(destination.port);
    wrapper.Write(message);
}

// "<game object name> (<class name>)".
std::string DescribeObserved(const Quorl::Component& observed)
{
    const GameObject* owner = observed.GetGameObjectPtr();
    return std::string(owner != nullptr ? owner->GetName() : "") + " (" + Object::GetClassNameOf(&observed) + ")";
}

// Packs or unpacks the observed component; false when its kind cannot be synchronised.
bool SerializeObserved(Quorl::Component& observed, BitStreamPacker& packer, const NetworkMessageInfo& info)
{
    // The answer speaks only for the component's kind, not for whether anything was packed: an
    // inactive script packs nothing and still gives true.
    if (observed.IsDerivedFromClass(kRigidbodyClassID))
        SerializeRigidbody(observed, packer);
    else if (observed.IsDerivedFromClass(Transform::kClassID))
        SerializeTransform(static_cast<Transform&>(observed), packer);
    else if (observed.IsDerivedFromClass(kAnimationClassID))
        SerializeAnimation(observed, packer);
    else if (observed.IsDerivedFromClass(kMonoBehaviourClassID))
        SerializeScriptState(observed, packer, info);
    else
        return false;
    return true;
}
}


namespace
{
// The direct receivers of one state message, kept between sends.
std::vector<NetKit::SystemAddress>& DirectStateReceivers()
{
    // One list per thread; SendToPlayers clears it before use, which keeps its capacity.
    static thread_local std::vector<NetKit::SystemAddress> receivers;
    return receivers;
}
} // namespace

// Builds the message in its wire order: optional proxy marker, timestamp, message ID, view ID,
// then the observed state. False means the view ID fits no form, nothing is observed, the kind is
// unsupported, or the packer saw no change or a write error. Passing a previous state selects
// delta packing, and nextState then collects the values for the following comparison.
bool NetworkView::PackState(NetKit::BitStream& stream, std::vector<uint8_t>* nextState, const std::vector<uint8_t>* previousState, uint8_t messageID,
                            NetKit::RakNetTime timestamp)
{
    const NetworkManager* manager = NetworkManager::Get();
    stream.Reset();
    if (manager != nullptr && manager->IsClient() && manager->GetUseProxy())
        stream.Write(kProxyMarker);
    // The timestamp header has to precede the real message ID, which is how the network kit
    // recognises a stamped message.
    stream.Write(uint8_t(NetKit::ID_TIMESTAMP));
    stream.Write(uint64_t(timestamp));
    stream.Write(messageID);
    if (!m_ViewID.Write(stream))
        return false;
    Quorl::Component* observed = GetObserved();
    if (observed == nullptr)
        return false;
    // The last argument is the direction: false writes here, while ReceiveState passes true.
    // Without a previous state there is nothing to compare with, so the state is packed on its
    // own.
    BitStreamPacker packer = previousState != nullptr
        ? BitStreamPacker(stream, nextState, previousState->data(), int32_t(previousState->size()), false)
        : BitStreamPacker(stream, false);
    NetworkMessageInfo info;
    info.viewID = m_ViewID;
    if (!SerializeObserved(*observed, packer, info))
    {
        NetworkReportError("Network View synchronization of  %s is not supported. Pack the state manually from a script.",
                           DescribeObserved(*observed).c_str());
        return false;
    }
    return packer.HasChanged() && !packer.HasWriteErrors();
}

// Sends one packed message to a mix of direct and proxied players. The `initial` flag only chooses
// the wording of logs and errors; the message and reliability are already settled by the caller.
void NetworkView::SendToPlayers(const std::vector<const PlayerRecord*>& players, NetKit::BitStream& message, int reliability, bool initial)
{
    // Not tested for null, because SendState has already returned when there is no manager.
    NetworkManager* manager = NetworkManager::Get();
    const auto kind = NetKit::PacketReliability(reliability);
    NetKit::BitStream relay;
    std::vector<NetKit::SystemAddress>& direct = DirectStateReceivers();
    direct.clear();
    for (const PlayerRecord* player : players)
    {
        if (!player->proxied)
        {
            direct.push_back(player->address);
            continue;
        }
        // Each proxied player needs its own wrapper, since the destination is part of it; the
        // packet itself goes to the proxy's address.
        WrapForRelay(relay, player->address, message);
        NetworkLogFull(initial ? "Sending initial state relay message through proxy, destination is %s"
                               : "Sending state update relay message through proxy, destination is %s",
                       player->address.ToString().c_str());
        if (!manager->GetPeer()->Send(&relay, NetKit::HIGH_PRIORITY, kind, 0, manager->GetProxyAddress(), false))
            NetworkReportError(initial ? "Failed to send relayed initial update" : "Failed to send relayed state update");
    }
    // The players reached directly share one queued message.
    const size_t sent = manager->GetPeer()->SendToEach(&message, NetKit::HIGH_PRIORITY, kind, 0, direct.data(), direct.size());
    // The result counts the receivers served, so 3 of 5 reports two errors.
    for (size_t failed = sent; failed < direct.size(); ++failed)
        NetworkReportError(initial ? "Failed to send initial update" : "Failed to send state update");
}

namespace
{
// Buffers every state send reuses, so that a send interval allocates nothing in the steady state.
struct StateSendScratch
{
    // Shared by the update and the initial message of one send, so the update must be sent before
    // the initial state is packed over it.
    NetKit::BitStream message;
    std::vector<const PlayerRecord*> updates;
    std::vector<const PlayerRecord*> initials;
    std::vector<uint8_t> next;
};

StateSendScratch& GetStateSendScratch()
{
    // One set per thread, shared by all views sending on it; whatever a previous view left behind
    // must be cleared before use.
    static thread_local StateSendScratch scratch;
    return scratch;
}
} // namespace

// Sorts the qualifying players into those due an update and those due their first state, then
// packs at most one message for each group. Updates go first, while m_LastSentState still holds
// the state they are compared with.
void NetworkView::SendState(const NetKit::SystemAddress& target, bool broadcast, NetKit::RakNetTime timestamp)
{
    NetworkManager* manager = NetworkManager::Get();
    if (manager == nullptr)
        return;
    StateSendScratch& scratch = GetStateSendScratch();
    scratch.updates.clear();
    scratch.initials.clear();
    for (const PlayerRecord& player : manager->GetPlayerRecords())
    {
        // With the owner's address as target, a broadcast passes everyone but the owner, and a
        // targeted send passes the owner alone.
        const bool targeted = broadcast ? player.address != target : player.address == target;
        // Group 3 needs bit 3 of the player's mask. Groups of 32 and up match nobody, and the test
        // also keeps the shift within the mask's 32 bits.
        const bool inGroup = m_Group < 32 && ((player.receiveGroupMask >> m_Group) & 1) != 0;
        // A client skips the target and group tests, so each connected player in its records goes
        // on to the scope check.
        if (player.disconnected || (!manager->IsClient() && !(targeted && inGroup)))
            continue;
        if (!IsInScope(player.slotIndex))
            continue;
        if (IsInitialStateSent(player.slotIndex))
            scratch.updates.push_back(&player);
        else
        {
            scratch.initials.push_back(&player);
            // Marked during sorting, so that the next send counts this player among the updates.
            SetInitialStateSent(player.slotIndex, true);
        }
    }
    const char* broadcastText = broadcast ? "on" : "off";
    const bool delta = UsesDeltaCompression();
    if (!scratch.updates.empty())
    {
        // After an earlier swap this buffer holds an old base state, possibly of another view.
        scratch.next.clear();
        // On false nothing is sent and m_LastSentState stays, so the next update is still compared
        // with the state last sent.
        if (PackState(scratch.message, delta ? &scratch.next : nullptr, delta ? &m_LastSentState : nullptr, kStateUpdateID, timestamp))
        {
            // A delta builds on the one before it, so none may be lost or reordered. A full state
            // stands alone, so a late one can be dropped in favour of a newer one.
            SendToPlayers(scratch.updates, scratch.message, delta ? NetKit::RELIABLE_ORDERED : NetKit::UNRELIABLE_SEQUENCED, false);
            NetworkLogFull("Sending generic state update, broadcast %s, view ID '%s'\n", broadcastText, m_ViewID.ToString().c_str());
            // Swapping hands over the new base without copying and keeps the old storage for
            // reuse. Outside delta mode the buffer is empty, which leaves no base behind.
            m_LastSentState.swap(scratch.next);
        }
    }
    if (!scratch.initials.empty())
    {
        scratch.next.clear();
        // New receivers hold no earlier state, so an empty one stands in for m_LastSentState.
        const std::vector<uint8_t> nothingSent;
        PackState(scratch.message, delta ? &scratch.next : nullptr, delta ? &nothingSent : nullptr, kInitialStateID, timestamp);
        // Reliable and ordered in both modes; on the same channel 0, later delta updates cannot
        // overtake the state they build on.
        SendToPlayers(scratch.initials, scratch.message, NetKit::RELIABLE_ORDERED, true);
        NetworkLogFull("Sending generic initial state update, broadcast %s, view ID '%s'\n", broadcastText, m_ViewID.ToString().c_str());
        m_LastSentState.swap(scratch.next);
    }
}

void NetworkView::ReceiveState(NetKit::BitStream& stream, const NetworkMessageInfo& info, uint8_t messageID)
{
    // An initial state starts a new chain of deltas: the old base is dropped because the sender
    // packed against an empty one too.
    if (messageID == kInitialStateID)
    {
        m_HasReceivedInitialState = true;
        m_LastReceivedState.clear();
    }
    else if (UsesDeltaCompression() && !m_HasReceivedInitialState)
    {
        // A delta cannot be unpacked without its base, so it is dropped before the stream is read.
        // Other modes go on without an initial state, since their updates do not depend on one.
        NetworkReportError("Received state update for view ID %s but no initial state has ever been sent. Ignoring message.\n",
                           m_ViewID.ToString().c_str());
        return;
    }
    std::vector<uint8_t> next;
    const bool delta = UsesDeltaCompression();
    next.reserve(m_LastReceivedState.size());
    // The mode is not in the message, so both peers need the same setting here to read the stream
    // the way it was packed.
    BitStreamPacker packer = delta ? BitStreamPacker(stream, &next, m_LastReceivedState.data(), int32_t(m_LastReceivedState.size()), true)
                                   : BitStreamPacker(stream, true);
    // Looked up anew for each message, as the component can be destroyed while the view lives on.
    Quorl::Component* observed = GetObserved();
    if (observed == nullptr)
        LogString("Receiving state for an object whose network view exists but the observed object no longer exists");
    else if (!SerializeObserved(*observed, packer, info))
        ErrorString("Network View synchronization error. Received packet but the observed class is not supported as a synchronization type");
    NetworkLogFull("Received state update for view ID %s\n", m_ViewID.ToString().c_str());
    // The values just unpacked become the base for the next delta, mirroring the sender's swap of
    // m_LastSentState.
    m_LastReceivedState.swap(next);
}
