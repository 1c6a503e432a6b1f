#pragma once
#include "ScriptingAPI/Object.h"

struct VString;

namespace QuorlEngine
{
// QuorlEngine.ScriptableObject: the base of script-defined assets. Constructing one binds it to a
// new native script object (unless the engine made the native object first).
struct ScriptableObject : Object
{
    void Construct();
    static ScriptableObject* CreateInstance(VString* className);
    static ScriptableObject* CreateInstanceFromType(VObject* type);
};

void RegisterScriptableObjectClass(const char* image);
}
