#pragma once
#include <string>

#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoSystemObject.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

// Boxing and the virtual Equals, GetHashCode and ToString, as a script reaches a value type
// through System.Object.
namespace scriptingtests
{
template<class T>
VObject* Boxed(T value)
{
    return Vaxo::Box(VClassOf<T>::Get(), &value);
}

template<class T>
bool BoxedEquals(T value, VObject* other)
{
    return Vaxo::ObjectEquals(Boxed(value), other);
}

template<class T>
int32_t BoxedHash(T value)
{
    return Vaxo::ObjectHashCode(Boxed(value));
}

template<class T>
std::string BoxedText(T value)
{
    return Vaxo::StringToUtf8(Vaxo::ObjectToString(Boxed(value)));
}
}
