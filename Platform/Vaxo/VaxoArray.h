#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

// Managed arrays. Script code indexes through ArrayAt, which raises the managed exceptions.
namespace Vaxo
{
// A one-dimensional array of zeroed elements; a negative length raises System.OverflowException.
VArray* NewArray(VClass* elementClass, int32_t length);
// As NewArray, but null for a bad length or an exhausted heap.
VArray* TryNewArray(VClass* elementClass, int32_t length);
// As NewArray, but the elements of an array without references are left as the heap gives them:
// for a native call that writes every element before the array is returned to managed code.
VArray* NewArrayForOverwrite(VClass* elementClass, int32_t length);

template<class E>
VArrayOf<E>* NewArrayOf(int32_t length) { return static_cast<VArrayOf<E>*>(NewArray(ClassOfType<E>(), length)); }

// Script code's `array.Length`: a null array raises System.NullReferenceException.
inline int32_t ArrayLength(const VArray* array)
{
    if (array == nullptr)
        RaiseNullReferenceException();
    return array->length;
}
// The length of an array that may be missing, 0 for null: where native code takes an absent array
// as an empty one.
inline int32_t ArrayLengthOrZero(const VArray* array) { return array != nullptr ? array->length : 0; }

// Element address without a bounds check; callers check against the length.
inline void* ArrayElementAddress(VArray* array, int32_t index, int32_t elementSize)
{
    return static_cast<uint8_t*>(VArrayData(array)) + static_cast<int64_t>(elementSize) * index;
}

// The checked element access of script code.
template<class E>
E& ArrayAt(VArray* array, int32_t index)
{
    if (array == nullptr)
        RaiseNullReferenceException();
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(array->length))
        RaiseIndexOutOfRangeException();
    return VArrayElements<E>(array)[index];
}
}
