#pragma once
#include <vector>

#include "Runtime/Objects/ScriptingTypes.h"

// Tells the stored-layout reader the names script fields were stored under before: every field
// of the images' classes declared FormerlySerializedAs, and the engine's own renamed script
// fields. Run when the script images are loaded, before data is read.
void RegisterScriptFormerFieldNames(const std::vector<ManagedImagePtr>& images);
