#pragma once
#include <optional>
#include <string>
#include <vector>

#include "Runtime/Mono/ManagedStringArg.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Texts between the managed side and GameKit. A managed string becomes a UTF-8 text (empty for
// null); a string array a list of them (empty for a null array); a GameKit text that goes into a
// record a managed string, null for nil.
std::string GameKitText(ManagedStringArg text);
std::vector<std::string> GameKitTextList(ManagedArrayPtr texts);
ManagedStringPtr ManagedTextOrNull(const std::optional<std::string>& text);
