#pragma once
#include <rapidjson/document.h>

#include "Runtime/Objects/ScriptingTypes.h"

// The script class of a described MonoBehaviour: its "m_Script" names a MonoScript of the same
// description ({"m_FileID": 0, "m_PathID": N}) whose class, namespace and assembly are registered
// in this process. Null otherwise (the behaviour then has only its native fields).
ManagedClassPtr FindDescribedScriptClass(const rapidjson::Value& behaviour, const rapidjson::Value& objects);
