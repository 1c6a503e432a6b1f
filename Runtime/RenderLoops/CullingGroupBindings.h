#pragma once
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of QuorlEngine.CullingGroup's internal calls. The managed group holds its native
// group in its first field; both bodies destroy it and clear the field.
namespace CullingGroupBindings
{
void Dispose(ManagedObjectPtr self);
// The finalizer's path for a group nobody disposed: logs that, then destroys it.
void FinalizerFailure(ManagedObjectPtr self);

// The list the area's registration adds.
InternalCallModule GetInternalCalls();
}
