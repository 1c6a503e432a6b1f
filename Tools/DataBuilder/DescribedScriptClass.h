#pragma once
#include <rapidjson/document.h>

#include <string>

#include "Runtime/Objects/ScriptingTypes.h"

// The script class of a described MonoBehaviour: its "m_Script" names a MonoScript of the same
// description ({"m_FileID": 0, "m_PathID": N}) whose class, namespace and assembly are registered
// in this process. Null otherwise (the behaviour then has only its native fields); when the
// MonoScript names a class its image does not hold, also the fault ("no class Demo.Spinnr in
// DemoScripts.dll"), which a build cannot go on from: the fields would be read as native ones.
ManagedClassPtr FindDescribedScriptClass(const rapidjson::Value& behaviour, const rapidjson::Value& objects, std::string& fault);
