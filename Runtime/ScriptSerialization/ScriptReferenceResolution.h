#pragma once
#include <cstdint>

#include "Runtime/Objects/ScriptingTypes.h"
#include "Runtime/Objects/ObjectTypes.h"

class ReferenceRemapTransfer;

// Stores into a script field's slot the managed object a reference read into it stands for. An
// object whose class is not the field's class (or derived from it) would break the field's type,
// so it reads as null with a warning naming the field and the class. A script component of the
// same load that has no instance yet gets the slot once it has one. The owner holds the slot.
void ReadScriptReference(InstanceID id, uint32_t transferOptions, ManagedObjectPtr owner, ManagedObjectPtr* slot, ManagedClassPtr fieldClass,
                         const char* fieldName);
// The remap functor's identifier for a reference (with the meta flags in force), and the object it
// names after the class check; a destroyed object's reference becomes null, written back or not.
ManagedObjectPtr RemapScriptReference(ReferenceRemapTransfer& transfer, InstanceID id, ManagedClassPtr fieldClass, const char* fieldName);
// The object when its class fits the field, else null with the warning.
ManagedObjectPtr CheckScriptReferenceClass(ManagedObjectPtr object, ManagedClassPtr fieldClass, const char* fieldName);
