#pragma once
#include <cstdint>

#include "Runtime/Objects/ScriptingTypes.h"

class MonoBehaviour;
struct GUIControlIDList;

// One script's OnGUI for the current event of the display's GUI state: the clip stack reset
// around it, the scripting layer's BeginGUI and EndGUI (or EndGUIFromException) framing it. An
// exception never leaves: one the scripting layer does not take as its exit-GUI exception is
// logged against the script. True when the event ends up used.
bool RunScriptOnGUI(MonoBehaviour& script, GUIControlIDList& ids, int32_t layoutType, int32_t skinMode, int32_t displayIndex);

// True when the scripting layer takes the exception as its own way out of the GUI (which then ends
// quietly).
bool EndGUIFromScriptException(ManagedObjectPtr exception);
