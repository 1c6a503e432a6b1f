#pragma once
#include <cstdint>

#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Mono/ManagedStringArg.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of the managed Animator's internal calls.
namespace AnimatorBindings
{
int32_t StringToHash(ManagedStringArg name);
void SetTriggerString(ManagedObjectPtr self, ManagedStringArg name);

InternalCallModule GetInternalCalls();
}
