#pragma once
#include <cstdint>

#include "Runtime/Objects/ScriptingTypes.h"
#include "Runtime/ScriptSerialization/ScriptCommandList.h"

// Script fields of the GUI style class are stored as the native style: the converter commands of
// each script transfer backend over GUIStyle, which the GUI module hands to the command lists.
ScriptCommandFunction GetGUIStyleScriptCommand(uint8_t backend, bool element);
// Calls "InternalOnAfterDeserialize" (any parameter count, found on the GUI module's style class or a base)
// on a style that was just read; nothing when the method is absent; an exception is logged.
void CallInternalOnAfterDeserialize(ManagedObjectPtr style);
