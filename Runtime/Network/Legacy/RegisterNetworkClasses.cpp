/*
 * Queues three networking classes for registration and hands the RPC system RegisterRPCName as its
 * method callback, so one call to RegisterNetworkClasses covers both.
 */
#include "Runtime/Network/Legacy/RegisterNetworkClasses.h"

#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Network/Legacy/MasterServerInterface.h"
#include "Runtime/Network/Legacy/NetworkManager.h"
#include "Runtime/Network/Legacy/NetworkRPCDispatch.h"
#include "Runtime/Network/Legacy/NetworkView.h"
#include "Runtime/Objects/ObjectClassDefinition.h"

void RegisterNetworkClasses()
{
    QueueClassRegistrationOf<NetworkManager>();
    QueueClassRegistrationOf<NetworkView>();
    QueueClassRegistrationOf<MasterServerInterface>();
    SetRPCMethodCallback(&RegisterRPCName);
}
