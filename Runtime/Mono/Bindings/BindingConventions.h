#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Objects/ScriptingTypes.h"
#include "Runtime/Objects/Object.h"

// What the native bodies of internal calls share beyond the wrapper conversions of
// ManagedWrapper.h.

// A System.Type argument: null raises System.NullReferenceException "(null)"; otherwise its class.
ManagedClassPtr GetClassOfSystemTypeArgument(ManagedObjectPtr systemType);

// The first field of a native-backed managed object: the native record it owns or references.
template<class T>
T*& NativeRecordField(ManagedObjectPtr self)
{
    return *reinterpret_cast<T**>(reinterpret_cast<uint8_t*>(self) + sizeof(VObject));
}

// The record of a native-backed object that a body needs: a null object or an object without its
// record raises System.NullReferenceException "GetRef".
template<class T>
T& NativeRecordOrThrow(ManagedObjectPtr self)
{
    T* record = self != nullptr ? NativeRecordField<T>(self) : nullptr;
    if (record == nullptr)
        ThrowManagedNullReference("GetRef");
    return *record;
}

// The release body of an owning native-backed object (Cleanup): frees the record and clears the
// field, so a later accessor raises "GetRef" instead of reading freed memory and a second release
// frees nothing. A null object or a missing record does nothing.
template<class T>
void FreeNativeRecord(ManagedObjectPtr self, MemoryLabel label)
{
    if (self == nullptr)
        return;
    T*& record = NativeRecordField<T>(self);
    if (record == nullptr)
        return;
    QUORL_DELETE(record, label);
    record = nullptr;
}

// A managed constructor that makes its native object: the object under the BaseObject label with a
// new instance ID and its construction defaults, the class's own set-up (false: nothing is bound
// and the object is destroyed), the managed object bound as its wrapper (an existing wrapper
// stays), and its run-time post-load. Answers the native object, null when set-up failed.
template<class T, class Setup>
T* CreateNativeObjectForConstructor(ManagedObjectPtr self, Setup setup)
{
    T* object = static_cast<T*>(Object::Produce(T::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    object->ResetToDefaults();
    if (!setup(*object))
    {
        Object::DestroyAndFree(object);
        return nullptr;
    }
    BindManagedWrapper(self, object);
    object->OnPostLoad(4);
    return object;
}
