/*
 * Hands the two binding tables to the scripting registration in one call; a further table would be
 * added to this list.
 */
#include "Runtime/Network/Legacy/LegacyNetworkModule.h"

#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Network/Legacy/MasterServerBindings.h"
#include "Runtime/Network/Legacy/NetworkBindings.h"

void RegisterLegacyNetworkModule()
{
    AddInternalCallModules({
        NetworkBindings::GetInternalCalls(),
        MasterServerBindings::GetInternalCalls(),
    });
}
