/*
 * Checks a System.Type argument for null before its class is looked up.
 */
#include "Runtime/Mono/Bindings/BindingConventions.h"

#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingGlue.h"

ManagedClassPtr GetClassOfSystemTypeArgument(ManagedObjectPtr systemType)
{
    return GetManagedClassFromSystemType(RequireManagedArgument(systemType));
}
