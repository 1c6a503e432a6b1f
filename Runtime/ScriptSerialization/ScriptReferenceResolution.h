#pragma once
#include <cstdint>

#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/Objects/ObjectTypes.h"

// The managed object a reference read into a script field stands for. An object whose class is
// not the field's class (or derived from it) would break the field's type, so it reads as null
// with a warning naming the field and the class.
ManagedObjectPtr ResolveScriptReference(InstanceID id, uint32_t transferOptions, ManagedClassPtr fieldClass, const char* fieldName);
