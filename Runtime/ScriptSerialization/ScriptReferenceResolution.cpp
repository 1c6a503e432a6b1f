/*
 * Turns stored instance IDs into managed objects for script fields, with a class check between
 * lookup and result. Reading stores the outcome in the slot and may queue the reference for later;
 * remapping first asks the transfer for the replacement identifier and returns the object instead
 * of storing it.
 */
#include "Runtime/ScriptSerialization/ScriptReferenceResolution.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "Runtime/ScriptSerialization/DeferredScriptReferences.h"
#include "Runtime/Serialize/Transfer/ReferenceRemapTransfer.h"
#include "Runtime/Serialize/Transfer/TransferOptions.h"

namespace
{
// A script component reserved for this load whose fields (and so its instance) come later.
bool IsUnboundScriptComponent(InstanceID id)
{
    // A component counts as unbound while its script cache is null; the class ID is compared
    // before the cast because the ID may name another type of object.
    Object* object = InstanceIDToObjectThreadSafe(id, true);
    return object != nullptr && object->GetClassID() == MonoBehaviour::kClassID && static_cast<MonoBehaviour*>(object)->GetScriptCache() == nullptr;
}
}

ManagedObjectPtr CheckScriptReferenceClass(ManagedObjectPtr object, ManagedClassPtr fieldClass, const char* fieldName)
{
    // With nothing to compare, the object is passed on without a warning.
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

void ReadScriptReference(InstanceID id, uint32_t transferOptions, ManagedObjectPtr owner, ManagedObjectPtr* slot, ManagedClassPtr fieldClass,
                         const char* fieldName)
{
    ManagedObjectPtr object = GetManagedObjectForPPtr(id, transferOptions);
    *slot = CheckScriptReferenceClass(object, fieldClass, fieldName);
    // The test looks at the object found, not at the slot, so a reference refused for its class is
    // not deferred. A deferred slot already holds null at this point.
    if (object == nullptr && id != kInstanceIDNone && (transferOptions & kTransferLoadForPersistentManager) != 0 && IsUnboundScriptComponent(id))
        DeferScriptReference(id, owner, slot, fieldClass, fieldName);
}

ManagedObjectPtr RemapScriptReference(ReferenceRemapTransfer& transfer, InstanceID id, ManagedClassPtr fieldClass, const char* fieldName)
{
    const InstanceID remapped = transfer.RemapInstanceID(id);
    return CheckScriptReferenceClass(GetManagedObjectForPPtr(remapped, transfer.GetOptions()), fieldClass, fieldName);
}
