#include "Runtime/ScriptSerialization/ScriptReferenceResolution.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingGlue.h"

ManagedObjectPtr ResolveScriptReference(InstanceID id, uint32_t transferOptions, ManagedClassPtr fieldClass, const char* fieldName)
{
    ManagedObjectPtr object = GetManagedObjectForPPtr(id, transferOptions);
    if (object == nullptr || fieldClass == nullptr)
        return object;
    ManagedClassPtr objectClass = GetManagedObjectClass(object);
    if (IsManagedClassDerivedFrom(objectClass, fieldClass))
        return object;
    WarningString(FormatString("The object referenced by field '%s' is a %s, not a %s; the field is left null.", fieldName,
                               GetManagedClassName(objectClass), GetManagedClassName(fieldClass))
                      .c_str());
    return nullptr;
}
