#pragma once
#include <cstdint>

#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Mono/ManagedStringArg.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of QuorlEngine.MasterServer's internal calls, answered by the master-server
// interface (nothing happens, and lists are empty, without one). The host list is read one host
// at a time; an index outside it reads as an empty host.
namespace MasterServerBindings
{
// The master server's address: dotted IPv4 text (a host name is resolved) and port.
ManagedStringPtr GetIPAddress();
// A text that is no address leaves the address as it was.
void SetIPAddress(ManagedStringArg address);
int32_t GetPort();
void SetPort(int32_t port);
// The running server's row under the game type and name (refusals arrive as OnMasterServerEvent).
void RegisterHost(ManagedStringArg gameType, ManagedStringArg gameName, ManagedStringArg comment);
void UnregisterHost();
void RequestHostList(ManagedStringArg gameType);
void ClearHostList();
int32_t GetHostCount();
ManagedStringPtr GetHostGameName(int32_t index);
ManagedStringPtr GetHostComment(int32_t index);
// The host's first address ("" without one).
ManagedStringPtr GetHostIP(int32_t index);
int32_t GetHostPort(int32_t index);
int32_t GetHostConnectedPlayers(int32_t index);
int32_t GetHostPlayerLimit(int32_t index);
bool GetHostPasswordProtected(int32_t index);

// The list the area's registration adds.
InternalCallModule GetInternalCalls();
}
