#pragma once
#include "Runtime/Objects/ScriptingTypes.h"

// "PPtr<$Name>" for a reference field of the class ("PPtr<$>" without one). The text lives as
// long as the process, so command lists can hold it.
const char* InternScriptReferenceTypeName(ManagedClassPtr klass);
