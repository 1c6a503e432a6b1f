#pragma once
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Objects/ScriptingTypes.h"
#include "Runtime/Objects/ObjectTypes.h"

class Object;

// The managed counterpart of an engine object: an instance of a class derived from
// QuorlEngine.Object whose first field, just after the header, points at the native object
// (null while unbound). The native object keeps the wrapper and a pinned handle on it.
struct ManagedWrapperLayout : VObject
{
    Object* cachedPtr;
};
static_assert(sizeof(ManagedWrapperLayout) == 24);

// Null for a null wrapper; the stored pointer otherwise (null when unbound). Inline: every
// internal call on an engine object starts here.
inline Object* GetWrapperNativePtr(ManagedObjectPtr wrapper)
{
    return wrapper != nullptr ? static_cast<ManagedWrapperLayout*>(wrapper)->cachedPtr : nullptr;
}
void SetWrapperNativePtr(ManagedObjectPtr wrapper, Object* native);
// 0 for a null or unbound wrapper.
InstanceID GetInstanceIDFromWrapper(ManagedObjectPtr wrapper);

// The object's wrapper, made on first use from the managed class of its class ID (or of its
// nearest base that has one). Null for null, for a script component without its instance, and for
// classes without a managed counterpart.
ManagedObjectPtr GetOrCreateManagedWrapper(Object* object);
ManagedObjectPtr GetManagedWrapperForInstanceID(InstanceID id);

// A new object of the class, no constructor run, bound to the native object; the result is the
// wrapper the native object keeps (an earlier one wins).
ManagedObjectPtr NewManagedWrapperFor(ManagedClassPtr klass, Object* native);
// As NewManagedWrapperFor, then the default constructor; its exception comes back in *exception.
ManagedObjectPtr NewManagedWrapperAndConstruct(ManagedClassPtr klass, Object* native, ManagedObjectPtr* exception);
// Under the object registry lock: the native object's existing wrapper, or the new one bound.
ManagedObjectPtr BindManagedWrapper(ManagedObjectPtr wrapper, Object* native);

// Wrapper to native object for internal calls that need one: a null or unbound wrapper raises
// System.NullReferenceException with an empty message. The managed type system guarantees T.
template<class T = Object>
T* GetNativeObjectOrThrow(ManagedObjectPtr wrapper)
{
    Object* native = GetWrapperNativePtr(wrapper);
    if (native == nullptr)
        ThrowWrapperNullReference(wrapper);
    return static_cast<T*>(native);
}

// A native record that is no engine object but is seen by scripts: its first field is the
// handle of its managed object, whose first field points back at the record.
struct TrackedNativeRecord
{
    GCHandleId managedHandle;
};
ManagedObjectPtr GetOrCreateTrackedManagedObject(TrackedNativeRecord* record, ManagedClassPtr klass);
