#pragma once
#include "Runtime/Objects/ScriptingTypes.h"
#include "Runtime/Objects/Services/ScriptComponentAccess.h"

// What the engine's component services ask of script components, answered from the script
// components (MonoBehaviour), their MonoScripts and the engine's attribute helper. The player
// installs it when its scripting starts.
IScriptComponentAccess& GetMonoScriptComponentAccess();

// The component types the class's RequireComponent attributes name (System.Type objects), from the
// engine's managed AttributeHelperEngine.GetRequiredComponents; null when it names none or the
// helper is missing.
ManagedArrayPtr GetRequiredComponentsForClass(ManagedClassPtr klass);
