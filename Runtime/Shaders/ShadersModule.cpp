/*
 * Hands the material bindings' table of internal calls to the scripting registration.
 */
#include "Runtime/Shaders/ShadersModule.h"

#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Shaders/MaterialBindings.h"

void RegisterShadersModule()
{
    AddInternalCallModule(MaterialBindings::GetInternalCalls());
}
