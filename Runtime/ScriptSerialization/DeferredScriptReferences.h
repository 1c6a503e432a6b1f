#pragma once
#include <cstdint>

#include "Runtime/Objects/ScriptingTypes.h"
#include "Runtime/Objects/ObjectTypes.h"

// References read into script fields that name a script component of the same load whose own
// fields come later: it has no instance yet, so the reference waits and is stored when the
// component binds its instance. The owner (the object holding the slot, may be null for a struct
// slot) is kept alive meanwhile.
void DeferScriptReference(InstanceID target, ManagedObjectPtr owner, ManagedObjectPtr* slot, ManagedClassPtr fieldClass, const char* fieldName);
// Stores the instance into every reference waiting for the component; each is checked against
// its field's class as a reference read directly would be.
void ResolveDeferredScriptReferences(InstanceID target, ManagedObjectPtr instance);
