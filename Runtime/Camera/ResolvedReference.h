#pragma once
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/PPtr.h"

// The object a stored reference names when it resolves (loading it when needed) to an object of
// the reference's class; null otherwise, so data naming an object of another class is never cast.
template<class T>
T* ResolveReference(const PPtr<T>& reference)
{
    Object* object = PPtrBase::Dereference(reference.GetInstanceID());
    return object != nullptr && object->IsDerivedFromClass(T::kClassID) ? static_cast<T*>(object) : nullptr;
}
