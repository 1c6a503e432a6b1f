#pragma once
#include <cstdint>

#include "Platform/NetKit/BitStream.h"
#include "Platform/NetKit/RakPeerInterface.h"
#include "Runtime/Objects/ScriptingTypes.h"
#include "Runtime/Network/Legacy/NetworkViewID.h"

class GameObject;
class MonoBehaviour;
class NetworkManager;
namespace Quorl
{
class Component;
}

// Remote calls of script methods marked with the RPC attribute: each such method name becomes a
// kit remote procedure; a call finds its network view, is relayed or buffered by the manager and
// then runs on the first script of the view's game object whose method takes its arguments.

// Remembers the name and registers it with the current manager's peer; a manager made later
// registers every remembered name (RegisterKnownRPCNames). The script cache's hook.
void RegisterRPCName(const char* name, uint8_t flags);
void RegisterKnownRPCNames(NetworkManager& manager);
// The kit's handler of every script RPC name.
void ReceiveRPC(NetKit::RPCParameters* call);

// Where an arriving call came from.
struct RPCCallOrigin
{
    NetKit::SystemAddress sender;
    NetworkViewID viewID;
    NetKit::RakNetTime timestamp = 0;
};

// Runs the call on the first script of the game object that has the method and takes the
// arguments (read from the stream's read position); logs when none did.
void InvokeRPCOnScripts(GameObject& gameObject, const char* name, NetKit::BitStream& stream, const RPCCallOrigin& origin);

enum class RPCMethodLookup
{
    kFound,
    kNotFound,
    kFailed,
};
RPCMethodLookup FindRPCMethod(Quorl::Component& component, const char* name, ScriptMethodRef& method);

// Reads one value per declared parameter and calls the method; false (logged) when the
// parameters do not match what arrived or the method raised.
bool UnpackAndInvoke(MonoBehaviour& script, ScriptMethodRef method, NetKit::BitStream& stream, const RPCCallOrigin& origin);
