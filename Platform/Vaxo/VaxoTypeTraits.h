#pragma once
#include <type_traits>

#include "Platform/Vaxo/VaxoClasses.h"

// Maps the C++ types that script code uses onto runtime classes. A managed class or value type
// struct gets its class when it is registered; a pointer to a managed struct stands for a
// reference of that class; `void*` stands for System.IntPtr.
template<class T>
struct VClassOf
{
    static inline VClass* klass = nullptr;
    static VClass* Get() { return klass; }
};

// A one-dimensional array of E, for declaring typed array fields and parameters.
template<class E>
struct VArrayOf : VArray
{
};

namespace Vaxo
{
template<class T>
class Ref;

template<class T>
VClass* ClassOfType();

template<class T>
struct ClassOfTypeImpl
{
    static VClass* Get() { return VClassOf<T>::Get(); }
};

template<class T>
struct ClassOfTypeImpl<T*>
{
    static VClass* Get() { return VClassOf<T>::Get(); }
};

template<>
struct ClassOfTypeImpl<void*>
{
    static VClass* Get() { return VClassOf<void*>::Get(); }
};

template<class T>
struct ClassOfTypeImpl<Ref<T>>
{
    static VClass* Get() { return ClassOfType<T*>(); }
};

template<class E>
struct ClassOfTypeImpl<VArrayOf<E>*>
{
    static VClass* Get() { return GetArrayClass(ClassOfType<E>(), 1); }
};

template<class T>
VClass* ClassOfType() { return ClassOfTypeImpl<std::remove_cv_t<T>>::Get(); }

// Whether a C++ type is held by reference in managed storage.
template<class T>
constexpr bool IsRef = false;
template<class T>
constexpr bool IsRef<Ref<T>> = true;

// A class type that stands for a managed reference (a script iterator is its IEnumerator).
template<class T>
constexpr bool kIsReferenceHandle = false;

template<class T>
constexpr bool IsManagedReference = (std::is_pointer_v<T> && !std::is_same_v<T, void*>) || IsRef<T> || kIsReferenceHandle<T>;

// A reference of C++ type R (a pointer or a Ref) to the object, and back.
template<class R>
R ManagedReferenceFrom(VObject* object)
{
    if constexpr (IsRef<R>)
        return R(reinterpret_cast<decltype(R().Get())>(object));
    else
        return reinterpret_cast<R>(object);
}

template<class R>
VObject* ObjectOfReference(R reference)
{
    if constexpr (IsRef<R>)
        return reinterpret_cast<VObject*>(reference.Get());
    else if constexpr (kIsReferenceHandle<R>)
        return static_cast<VObject*>(reference);
    else
        return reinterpret_cast<VObject*>(reference);
}

template<class T>
VType* TypeOf()
{
    if constexpr (std::is_reference_v<T>)
        return GetClassByRefType(ClassOfType<std::remove_reference_t<T>>());
    else
        return GetClassType(ClassOfType<T>());
}
}
