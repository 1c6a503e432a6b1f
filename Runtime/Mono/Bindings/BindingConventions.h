#pragma once
#include <cstdint>

#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingTypes.h"
#include "Runtime/Objects/Object.h"

// What the native bodies of internal calls share beyond the wrapper conversions of
// ManagedWrapper.h.

// A System.Type argument: null raises System.NullReferenceException "(null)"; otherwise its class.
ManagedClassPtr GetClassOfSystemTypeArgument(ManagedObjectPtr systemType);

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
