#pragma once
#include <initializer_list>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

// The argument array of a Debug.LogFormat call from a demo script, and its boxed values.
namespace Demo
{
inline VArrayOf<VObject*>* LogArguments(std::initializer_list<VObject*> values)
{
    VArrayOf<VObject*>* array = Vaxo::NewArrayOf<VObject*>(static_cast<int32_t>(values.size()));
    int32_t index = 0;
    for (VObject* value : values)
        VArrayElements<VObject*>(array)[index++] = value;
    return array;
}

template<class T>
VObject* Boxed(T value)
{
    return Vaxo::Box(Vaxo::ClassOfType<T>(), &value);
}
}
