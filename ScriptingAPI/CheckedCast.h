#pragma once
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoSystemObject.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

// The conversions of the generic engine API: System.Type objects of C++ script types and checking
// casts whose System.InvalidCastException names both classes plainly, without namespaces.
namespace QuorlEngine
{
// "Unable to cast object of type 'From' to type 'To'.".
[[noreturn]] void RaiseInvalidCast(const VClass* from, const VClass* to);
// Null passes; an object that is not of the class (or does not implement it) raises.
VObject* CheckedCast(VObject* object, VClass* klass);

// typeof(T).
template<class T>
VObject* TypeOf()
{
    return Vaxo::GetSystemType(Vaxo::ClassOfType<T*>());
}

template<class T>
T* CheckedCast(VObject* object)
{
    return static_cast<T*>(CheckedCast(object, Vaxo::ClassOfType<T*>()));
}

// A new T[] of the source's elements; null stays null. The first element that is no T raises.
template<class T, class Source>
VArrayOf<T*>* CastObjectArray(VArrayOf<Source*>* source)
{
    if (source == nullptr)
        return nullptr;
    VArrayOf<T*>* result = Vaxo::NewArrayOf<T*>(source->length);
    for (int32_t i = 0; i < source->length; ++i)
        VArrayElements<T*>(result)[i] = CheckedCast<T>(VArrayElements<Source*>(source)[i]);
    return result;
}
}
