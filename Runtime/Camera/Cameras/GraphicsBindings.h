#pragma once
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of QuorlEngine.Graphics' internal calls.
namespace GraphicsBindings
{
// A null destination is the screen; a null source grabs the active target.
void Blit(ManagedObjectPtr source, ManagedObjectPtr destination);

InternalCallModule GetInternalCalls();
}
