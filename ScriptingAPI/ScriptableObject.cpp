/*
 * Forwards the construction and creation of script assets to the engine's internal calls, and
 * registers the class with Object as its base.
 */
#include "ScriptingAPI/ScriptableObject.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"

namespace QuorlEngine
{
namespace
{
Vaxo::InternalCall<void (*)(ScriptableObject*)> s_CreateScriptableObject(
    "QuorlEngine.ScriptableObject::Internal_CreateScriptableObject(QuorlEngine.ScriptableObject)");
Vaxo::InternalCall<ScriptableObject* (*)(VString*)> s_CreateInstance("QuorlEngine.ScriptableObject::CreateInstance(System.String)");
Vaxo::InternalCall<ScriptableObject* (*)(VObject*)> s_CreateInstanceFromType("QuorlEngine.ScriptableObject::CreateInstanceFromType(System.Type)");
}

// The managed instance already exists here and passes itself, so the engine can tie a native
// object to it. The two creation methods below work the other way round: they pass a class name or
// a type and get the instance back.
void ScriptableObject::Construct() { s_CreateScriptableObject.Get()(this); }
ScriptableObject* ScriptableObject::CreateInstance(VString* className) { return s_CreateInstance.Get()(className); }
ScriptableObject* ScriptableObject::CreateInstanceFromType(VObject* type) { return s_CreateInstanceFromType.Get()(type); }

void RegisterScriptableObjectClass(const char* image)
{
    Vaxo::Class<ScriptableObject, Object>(image, "QuorlEngine", "ScriptableObject")
        .Constructor<&ScriptableObject::Construct>()
        .Method<&ScriptableObject::CreateInstance>("CreateInstance")
        .Method<&ScriptableObject::CreateInstanceFromType>("CreateInstanceFromType");
}
}
