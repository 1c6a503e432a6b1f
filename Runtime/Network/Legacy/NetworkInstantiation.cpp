// The network manager's remote instantiation and destruction: the internal RPCs that clone a
// registered prefab with the sender's view IDs on every peer, and that destroy a view's game
// object everywhere.
#include <algorithm>

#include "Platform/NetKit/BitStream.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Mono/LazyMethodCache.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptObjectLifetime.h"
#include "Runtime/Network/Legacy/NetworkInstantiateCall.h"
#include "Runtime/Network/Legacy/NetworkLog.h"
#include "Runtime/Network/Legacy/NetworkManager.h"
#include "Runtime/Network/Legacy/NetworkRPCDispatch.h"
#include "Runtime/Network/Legacy/NetworkView.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ObjectCloning.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
// Relayed by the server to everyone else and buffered for later players.
constexpr int32_t kInstantiateRelayMode = 6;

// Every component of the hierarchy, depth first: a game object's components in order, then each
// child's hierarchy in order.
template<class Visit>
void ForEachComponentInHierarchy(GameObject& gameObject, const Visit& visit)
{
    // The visiting order is part of the protocol: the sender allocates view IDs along this walk
    // and the receiver hands them out along it, so the nth ID reaches the nth view only while both
    // sides go through the hierarchy alike.
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        visit(gameObject.GetComponentAtIndex(i));
    const Transform* transform = static_cast<const Transform*>(gameObject.FindTransformComponent());
    if (transform == nullptr)
        return;
    for (int child = 0; child < transform->GetChildCount(); ++child)
    {
        if (GameObject* childObject = transform->GetChild(child).GetGameObjectPtr())
            ForEachComponentInHierarchy(*childObject, visit);
    }
}

GameObject* GameObjectOfClone(Object& clone)
{
    // Accepts a prefab as well as a clone. Either may be a game object or one of its components,
    // and a component leads to the game object that carries it. Anything else gives null.
    if (GameObject* gameObject = dynamic_cast<GameObject*>(&clone))
        return gameObject;
    Quorl::Component* component = dynamic_cast<Quorl::Component*>(&clone);
    return component != nullptr ? component->GetGameObjectPtr() : nullptr;
}

// Gives the views of the hierarchy the IDs in order; a count that does not match is reported and
// the views past the IDs keep theirs.
void AssignInstantiatedViewIDs(GameObject& root, const std::vector<NetworkViewID>& viewIDs)
{
    // Signed, so that -1 can mark a hierarchy with more views than IDs. Two IDs for three views
    // count 2, 1, 0, then -1 at the third view; three IDs for two views stop at 1. Both end
    // nonzero and are reported below, while an exact match ends at 0.
    int64_t remaining = int64_t(viewIDs.size());
    size_t next = 0;
    ForEachComponentInHierarchy(root, [&](Quorl::Component& component) {
        if (component.GetClassID() != NetworkView::kClassID || remaining < 0)
            return;
        if (remaining == 0)
        {
            remaining = -1;
            return;
        }
        // Reached only while IDs remain, which keeps the index below the size of the list. The
        // class ID test above is what makes the static cast valid.
        static_cast<NetworkView&>(component).SetViewID(viewIDs[next++]);
        --remaining;
    });
    if (remaining != 0)
        ErrorString("Network.Instantiate received non-matching number of view id's as contained in prefab");
}

// "OnNetworkInstantiate" on every script of the hierarchy that has it, with the message info.
void SendOnNetworkInstantiate(GameObject& root, const RPCCallOrigin& origin)
{
    ForEachComponentInHierarchy(root, [&](Quorl::Component& component) {
        if (component.GetClassID() != MonoBehaviour::kClassID)
            return;
        MonoBehaviour& script = static_cast<MonoBehaviour&>(component);
        // A script component without a managed instance has nothing to call. It is reported
        // against its game object, and the walk goes on to the remaining components.
        if (script.GetInstance() == nullptr)
        {
            const GameObject* owner = script.GetGameObjectPtr();
            ErrorStringObject(FormatString("Network instantiated object, %s, has a missing script component attached",
                                           owner != nullptr ? owner->GetName() : ""),
                              owner != nullptr ? owner->GetInstanceID() : kInstanceIDNone);
            return;
        }
        const ScriptMethodRef method = LazyMethodCache::Find(script.GetScriptClass(), "OnNetworkInstantiate");
        if (!method)
            return;
        // The method gets no packed arguments, so the stream stays empty and the origin carries
        // the sender, view ID and time.
        NetKit::BitStream noArguments;
        UnpackAndInvoke(script, method, noArguments, origin);
    });
}
} // namespace

void NetworkManager::RegisterNetworkPrefab(const NetworkPrefabGUID& guid, GameObject& prefab)
{
    // The prefab is held by instance ID and resolved on use, so a received call must still handle
    // a prefab that no longer resolves. Registering a GUID again replaces the prefab it leads to.
    m_AssetToPrefab[guid] = PPtr<GameObject>(prefab.GetInstanceID());
    m_PrefabToAsset[prefab.GetInstanceID()] = guid;
}

void NetworkManager::NetworkInstantiateRPC(NetKit::RPCParameters* call)
{
    // The RPC entry point is handed only the call, so the manager is looked up from it; without
    // one the call is dropped.
    if (NetworkManager* manager = ManagerOfCall(*call))
        manager->ReceiveNetworkInstantiate(*call);
}

void NetworkManager::NetworkDestroyRPC(NetKit::RPCParameters* call)
{
    if (NetworkManager* manager = ManagerOfCall(*call))
        manager->ReceiveNetworkDestroy(*call);
}

NetworkViewID NetworkManager::AllocateViewID()
{
    const NetworkViewID viewID = m_ViewIDAllocator.AllocateViewID(IsServer());
    if (viewID == NetworkViewID::GetUnassigned())
        ErrorString("Failed to allocate view ID: no free view IDs are left; more are asked from the server.");
    // A client asks for the next batch as soon as the allocator wants one, even if this allocation
    // succeeded. The request is noted only once it was sent, so a failed send is tried again at
    // the next allocation.
    if (IsClient() && m_ViewIDAllocator.NeedsAnotherBatch() && SendRPCToServer(kRequestViewIDBatchRPC, NetKit::BitStream(), NetKit::GetTime()))
        m_ViewIDAllocator.NoteBatchRequested();
    return viewID;
}

// Network.Instantiate: the clone is made here through the same path a peer's call takes, then the
// call goes to everyone (a server sends and buffers it, a client sends it to its server, which
// passes it on).
Object* NetworkManager::Instantiate(Object& prefab, const Vector3f& position, const Quaternionf& rotation, int32_t group)
{
    if (!IsServer() && !IsClient())
    {
        ErrorString("Failed Network.Instantiate because we are not connected.");
        return nullptr;
    }
    GameObject* prefabObject = GameObjectOfClone(prefab);
    // The map is keyed by GUID, so finding a prefab by object takes a linear search. A component
    // is looked up through its game object. An object that has none matches no entry, so the
    // prefab object is not null past the error branch.
    const auto registered = std::find_if(m_AssetToPrefab.begin(), m_AssetToPrefab.end(), [prefabObject](const auto& entry) {
        return prefabObject != nullptr && entry.second.GetInstanceID() == prefabObject->GetInstanceID();
    });
    if (registered == m_AssetToPrefab.end())
    {
        ErrorString(FormatString("Network.Instantiate failed because '%s' is not one of the network manager's prefabs.", prefab.GetName()));
        return nullptr;
    }
    NetworkInstantiateCall call;
    call.group = group;
    call.guid = registered->first;
    // A whole prefab keeps the index 255. For a component, its position in the game object is sent
    // instead, so the third component goes out as 2.
    if (&prefab != prefabObject)
        call.componentIndex = uint8_t(prefabObject->GetComponentIndex(static_cast<Quorl::Component*>(&prefab)));
    call.position = position;
    call.rotation = rotation;
    bool allocated = true;
    // Takes one ID for each network view of the prefab, in the order receivers assign them. A
    // single failed allocation clears the flag for good, and then nothing is cloned or sent.
    ForEachComponentInHierarchy(*prefabObject, [&](Quorl::Component& component) {
        if (component.GetClassID() != NetworkView::kClassID)
            return;
        call.viewIDs.push_back(AllocateViewID());
        allocated = allocated && call.viewIDs.back() != NetworkViewID::GetUnassigned();
    });
    if (!allocated)
        return nullptr;
    NetKit::BitStream parameters;
    call.Write(parameters);
    // The local clone is built by reading back the packed parameters, with this peer as sender and
    // the current time as timestamp. That read moves the stream's position, hence the rewind
    // before the same stream is sent.
    Object* clone = InstantiateReceived(parameters, GetOwnAddress(), NetKit::GetTime());
    parameters.ResetReadPointer();
    if (IsServer())
    {
        BroadcastRPC(kNetworkInstantiateRPC, parameters, NetKit::HIGH_PRIORITY, NetKit::UNASSIGNED_SYSTEM_ADDRESS, nullptr, uint32_t(group));
        AddToRPCBuffer(kNetworkInstantiateRPC, m_OwnPlayer, NetworkViewID::GetUnassigned(), uint32_t(group), parameters);
    }
    else
        SendRPCToServer(kNetworkInstantiateRPC, parameters, NetKit::GetTime());
    return clone;
}

void NetworkManager::DestroyNetworkView(const NetworkViewID& viewID)
{
    // The view must exist here first: an unknown ID is reported and no peer hears of it.
    NetworkViewLink* view = FindView(viewID);
    if (view == nullptr)
    {
        NetworkReportError("Couldn't perform Network.Destroy because the network view '%s' could not be located.", viewID.ToString().c_str());
        return;
    }
    NetKit::BitStream parameters;
    viewID.Write(parameters);
    // The call goes out before the object is destroyed because the group is read from the view,
    // which goes away with its game object. A peer that is neither server nor client only destroys
    // its own copy.
    if (IsServer())
        BroadcastRPC(kNetworkDestroyRPC, parameters, NetKit::HIGH_PRIORITY, NetKit::UNASSIGNED_SYSTEM_ADDRESS, nullptr, view->GetGroup());
    else if (IsClient())
        SendRPCToServer(kNetworkDestroyRPC, parameters, 0);
    if (GameObject* gameObject = view->GetViewGameObject())
        DestroyObjectImmediateFromScript(gameObject);
}

void NetworkManager::ReceiveNetworkDestroy(const NetKit::RPCParameters& call)
{
    // The bit count is rounded up to whole bytes: 17 bits give (17 + 7) / 8 = 3.
    NetKit::BitStream parameters(call.input, (call.numberOfBitsOfData + 7) / 8, false);
    NetworkViewID viewID;
    if (!viewID.Read(parameters))
    {
        NetworkReportError("Malformed RPC '%s' from %s dropped", call.functionName, call.sender.ToString().c_str());
        return;
    }
    NetworkLogFull("Network destroying view ID '%s'", viewID.ToString().c_str());
    // Stays 0 when the view is not found here. A server still passes the call on in that case,
    // since other peers may have the view.
    uint32_t group = 0;
    if (NetworkViewLink* view = FindView(viewID))
    {
        // Read before the destruction below, after which the view can no longer be asked.
        group = view->GetGroup();
        if (GameObject* gameObject = view->GetViewGameObject())
            DestroyObjectImmediateFromScript(gameObject);
    }
    else
        NetworkReportError("Couldn't perform remote Network.Destroy because the network view '%s' could not be located.", viewID.ToString().c_str());
    if (IsServer())
        BroadcastRPC(call.functionName, parameters, NetKit::HIGH_PRIORITY, call.sender, nullptr, group);
}

void NetworkManager::ReceiveNetworkInstantiate(const NetKit::RPCParameters& call)
{
    NetKit::BitStream parameters(call.input, (call.numberOfBitsOfData + 7) / 8, false);
    int32_t group = 0;
    // Looks at the group alone, before anything is built, which works because the group is the
    // first field packed. Data too short to hold it ends the same way as a disabled group: no
    // clone and no relay.
    if (!parameters.Read(group) || !MaySendToGroup(call.sender, uint32_t(group)))
    {
        NetworkLogInfo("Network.Instantiate was ignored since the group of the network view is disabled.");
        return;
    }
    // Goes back to the start, since the full read below begins with the group again.
    parameters.ResetReadPointer();
    InstantiateReceived(parameters, call.sender, call.remoteTimestamp);
    // The read consumed the stream; the relay needs the parameters from their first bit.
    parameters.ResetReadPointer();
    RelayRPC(call.functionName, kInstantiateRelayMode, NetworkViewID::GetUnassigned(), call.sender, call.remoteTimestamp,
             uint32_t(group), parameters);
}

// Shared by the local call and by calls from peers. The parameters, the GUID, the prefab and the
// component index are checked in turn, and each failure is logged and returns null before anything
// is cloned.
Object* NetworkManager::InstantiateReceived(NetKit::BitStream& parameters, const NetKit::SystemAddress& sender, NetKit::RakNetTime timestamp)
{
    NetworkInstantiateCall call;
    if (!call.Read(parameters))
    {
        NetworkReportError("Malformed RPC '%s' from %s dropped", kNetworkInstantiateRPC, sender.ToString().c_str());
        return nullptr;
    }
    const auto found = m_AssetToPrefab.find(call.guid);
    if (found == m_AssetToPrefab.end())
    {
        ErrorString("Network.Instantiate on the receiving client failed because the asset couldn't be found in the project");
        return nullptr;
    }
    GameObject* prefab = found->second.Get();
    if (prefab == nullptr)
    {
        ErrorString("Network.Instantiate sent component but found asset is not a prefab.");
        return nullptr;
    }
    Object* source = prefab;
    // The value 255 is taken as the whole prefab before the range test. With 4 components, 0 to 3
    // pick one and 4 to 254 are refused.
    if (call.componentIndex != NetworkInstantiateCall::kWholePrefab)
    {
        if (call.componentIndex >= prefab->GetComponentCount())
        {
            ErrorString("Network.Instantiate component index is out of bounds.");
            return nullptr;
        }
        source = &prefab->GetComponentAtIndex(call.componentIndex);
    }
    // The callback gives the views their IDs while the cloning call is still running, so they are
    // in place before any script gets OnNetworkInstantiate below.
    Object* clone = CloneObjectAt(*source, call.position, call.rotation, [&call](Object& placed) {
        if (GameObject* root = GameObjectOfClone(placed))
            AssignInstantiatedViewIDs(*root, call.viewIDs);
    });
    GameObject* root = clone != nullptr ? GameObjectOfClone(*clone) : nullptr;
    if (root != nullptr)
    {
        // The first view's ID stands for the whole clone in the message info; a prefab without
        // network views passes the unassigned ID.
        const NetworkViewID firstView = call.viewIDs.empty() ? NetworkViewID::GetUnassigned() : call.viewIDs.front();
        SendOnNetworkInstantiate(*root, RPCCallOrigin { sender, firstView, timestamp });
    }
    return clone;
}
