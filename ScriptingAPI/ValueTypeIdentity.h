#pragma once
#include <bit>
#include <cstdint>
#include <initializer_list>

#include "Platform/Vaxo/VaxoObject.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

struct VString;

// The identity rules the value types share: the class library's equality and hash of a single,
// the exact-class test of their Equals, and their composite-formatted text forms.
namespace QuorlEngine
{
// NaN equals NaN and +0 equals -0, as Single.Equals has it.
inline bool SingleEquals(float a, float b) { return a == b || (a != a && b != b); }

// Single.GetHashCode: the bit pattern, so +0 and -0 hash apart.
inline int32_t SingleHash(float value) { return std::bit_cast<int32_t>(value); }

inline int32_t HashOfFour(float a, float b, float c, float d)
{
    return SingleHash(a) ^ (SingleHash(b) << 2) ^ (SingleHash(c) >> 2) ^ (SingleHash(d) >> 1);
}

// Whether the object is a boxed T itself (not a derived or merely compatible class).
template<class T>
bool IsBoxedExactly(const VObject* object)
{
    return object != nullptr && object->klass == VClassOf<T>::Get();
}

template<class T>
const T& UnboxedAs(VObject* object)
{
    return *static_cast<const T*>(Vaxo::Unbox(object));
}

// String.Format of the text with the arguments.
VString* FormatObjects(const char* format, std::initializer_list<VObject*> arguments);

// String.Format of the text with each value boxed (floats as Single, vectors as Vector3, ...).
template<class... T>
VString* FormatValues(const char* format, T... values)
{
    return FormatObjects(format, { Vaxo::Box(VClassOf<T>::Get(), &values)... });
}
}
