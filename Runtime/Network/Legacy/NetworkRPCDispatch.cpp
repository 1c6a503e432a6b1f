#include "Runtime/Network/Legacy/NetworkRPCDispatch.h"

#include <set>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Mono/LazyMethodCache.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Network/Legacy/NetworkLog.h"
#include "Runtime/Network/Legacy/NetworkManager.h"
#include "Runtime/Network/Legacy/NetworkViewLink.h"
#include "Runtime/Objects/GameObject.h"

namespace
{
constexpr uint32_t kDispatchModeBits = 3;
constexpr uint8_t kDispatchTargetMask = 3;
constexpr uint8_t kDispatchTargetOnePlayer = 3;

std::set<std::string>& KnownRPCNames()
{
    static std::set<std::string> names;
    return names;
}

// Copies every unread bit of `from` to the end of `to`.
void CopyUnreadBits(NetKit::BitStream& from, NetKit::BitStream& to)
{
    const uint32_t bits = from.GetNumberOfUnreadBits();
    std::vector<uint8_t> bytes((bits + 7) / 8);
    if (bits > 0 && from.ReadBits(bytes.data(), bits, false))
        to.WriteBits(bytes.data(), bits, false);
}

// The server passes a call meant for one player on, marked as no longer to be relayed.
void RelayToOnePlayer(NetworkManager& manager, const NetKit::RPCParameters& call, const NetworkViewID& viewID,
                      uint8_t mode, NetKit::BitStream& stream)
{
    int32_t target = 0;
    if (!stream.Read(target))
    {
        NetworkReportError("RPC '%s' to relay names no target player", call.functionName);
        return;
    }
    NetworkLogFull("Relaying RPC to specific target player %s", std::to_string(target).c_str());
    NetKit::BitStream relayed;
    viewID.Write(relayed);
    relayed.WriteBits(&mode, kDispatchModeBits);
    relayed.Write0();
    CopyUnreadBits(stream, relayed);
    manager.RelayRPCToPlayer(call.functionName, relayed, target);
}
} // namespace

void RegisterRPCName(const char* name, uint8_t /*flags*/)
{
    KnownRPCNames().insert(name);
    if (NetworkManager* manager = NetworkManager::Get())
        manager->RegisterRPC(name, &ReceiveRPC);
}

void RegisterKnownRPCNames(NetworkManager& manager)
{
    for (const std::string& name : KnownRPCNames())
        manager.RegisterRPC(name.c_str(), &ReceiveRPC);
}

void ReceiveRPC(NetKit::RPCParameters* call)
{
    NetworkManager* manager = NetworkManager::Get();
    if (manager == nullptr || manager->GetPeer() != call->recipient)
        return;
    NetKit::BitStream stream(call->input, (call->numberOfBitsOfData + 7) / 8, false);
    NetworkViewID viewID;
    uint8_t mode = 0;
    if (!viewID.Read(stream) || !stream.ReadBits(&mode, kDispatchModeBits))
    {
        NetworkReportError("RPC '%s' arrived without its view ID and mode", call->functionName);
        return;
    }
    NetworkLogFull("Received RPC '%s'- mode %d - sender %s", call->functionName, mode & kDispatchTargetMask, call->sender.ToString().c_str());
    bool relay = false;
    if ((mode & kDispatchTargetMask) == kDispatchTargetOnePlayer && stream.ReadBit(relay) && relay)
        return RelayToOnePlayer(*manager, *call, viewID, mode, stream);

    NetworkViewLink* view = manager->FindView(viewID);
    if (view == nullptr)
    {
        NetworkReportWarning("Could't invoke RPC function '%s' because the networkView '%s' doesn't exist", call->functionName, viewID.ToString().c_str());
        return;
    }
    if (!manager->MaySendToGroup(call->sender, view->GetGroup()))
    {
        NetworkLogInfo("RPC %s is ignored since the group of the network view is disabled.", call->functionName);
        return;
    }
    manager->RelayRPC(call->functionName, mode, viewID, call->sender, call->remoteTimestamp, view->GetGroup(), stream);
    if (GameObject* owner = view->GetViewGameObject())
        InvokeRPCOnScripts(*owner, call->functionName, stream, RPCCallOrigin { call->sender, viewID, call->remoteTimestamp });
}

void InvokeRPCOnScripts(GameObject& gameObject, const char* name, NetKit::BitStream& stream, const RPCCallOrigin& origin)
{
    const uint32_t argumentsStart = stream.GetReadOffset();
    bool foundMethod = false;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (gameObject.GetComponentClassIDAtIndex(i) != MonoBehaviour::kClassID)
            continue;
        Quorl::Component& component = gameObject.GetComponentAtIndex(i);
        ScriptMethodRef method;
        const RPCMethodLookup lookup = FindRPCMethod(component, name, method);
        if (lookup == RPCMethodLookup::kFailed)
            return;
        if (lookup == RPCMethodLookup::kNotFound)
            continue;
        foundMethod = true;
        stream.SetReadOffset(argumentsStart);
        if (UnpackAndInvoke(static_cast<MonoBehaviour&>(component), method, stream, origin))
            return;
    }
    if (!foundMethod)
        ErrorString(FormatString("RPC call failed because the function '%s' does not exist in any script attached to'%s'", name, gameObject.GetName()));
}

RPCMethodLookup FindRPCMethod(Quorl::Component& component, const char* name, ScriptMethodRef& method)
{
    if (component.GetClassID() != MonoBehaviour::kClassID)
    {
        ErrorString("RPC call failed because the observed object is not a script.");
        return RPCMethodLookup::kFailed;
    }
    MonoBehaviour& script = static_cast<MonoBehaviour&>(component);
    if (script.GetInstance() == nullptr)
    {
        ErrorString(FormatString("RPC call failed because the script couldn't be loaded. The function was '%s'.", name));
        return RPCMethodLookup::kFailed;
    }
    method = LazyMethodCache::Find(script.GetScriptClass(), name);
    if (!method)
        return RPCMethodLookup::kNotFound;
    const ManagedClassPtr rpcAttribute = ScriptingClassTable::Get().rpc;
    if (rpcAttribute != nullptr && ManagedMethodHasAttribute(method.method, rpcAttribute))
        return RPCMethodLookup::kFound;
    ErrorString(FormatString("RPC call failed because the function '%s' in '%s' does not have the RPC attribute. You need to add the RPC attribute in front of the function declaration",
                             name, script.GetScriptClassName().c_str()));
    return RPCMethodLookup::kFailed;
}
