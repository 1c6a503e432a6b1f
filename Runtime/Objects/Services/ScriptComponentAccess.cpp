/*
 * Holds the single, unowned pointer to the script access, null until one is set.
 */
#include "Runtime/Objects/Services/ScriptComponentAccess.h"

namespace
{
IScriptComponentAccess* s_Access = nullptr;
}

IScriptComponentAccess* GetScriptComponentAccess()
{
    return s_Access;
}

void SetScriptComponentAccess(IScriptComponentAccess* access)
{
    s_Access = access;
}
