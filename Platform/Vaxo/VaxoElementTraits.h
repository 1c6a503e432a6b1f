#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoSystemObject.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

// How the generic collections compare their elements and keys (the default equality comparer and
// comparer): strings by their text, numbers and enums by value, structs field by field through
// their bytes, other references through their own Equals and GetHashCode.
namespace Vaxo
{
template<class T>
bool ElementEquals(const T& a, const T& b)
{
    if constexpr (std::is_same_v<T, VString*>)
        return StringEquals(a, b);
    else if constexpr (IsManagedReference<T>)
        return ObjectEquals(ObjectOfReference(a), ObjectOfReference(b));
    else if constexpr (std::is_floating_point_v<T>)
        return a == b || (a != a && b != b);
    else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
        return a == b;
    else
    {
        static_assert(std::has_unique_object_representations_v<T> || std::is_trivially_copyable_v<T>, "struct elements compare by their bytes");
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
}

template<class T>
int32_t ElementHash(const T& value)
{
    if constexpr (std::is_same_v<T, VString*>)
        return StringHashCode(value);
    else if constexpr (IsManagedReference<T>)
        return ObjectOfReference(value) == nullptr ? 0 : ObjectHashCode(ObjectOfReference(value));
    else if constexpr ((std::is_integral_v<T> || std::is_enum_v<T>) && sizeof(T) <= 4)
        return static_cast<int32_t>(value);
    else
    {
        // FNV-1a over the bytes; +0.0 and -0.0 are equal, so they hash alike.
        T normalised = value;
        if constexpr (std::is_floating_point_v<T>)
            if (value == 0)
                normalised = 0;
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&normalised);
        uint32_t hash = 2166136261u;
        for (size_t i = 0; i < sizeof(T); ++i)
            hash = (hash ^ bytes[i]) * 16777619u;
        return static_cast<int32_t>(hash);
    }
}

// The default order: numbers and enums by value, strings by their UTF-16 units.
template<class T>
int32_t ElementCompare(const T& a, const T& b)
{
    if constexpr (std::is_same_v<T, VString*>)
    {
        if (a == nullptr || b == nullptr)
            return a == b ? 0 : a == nullptr ? -1 : 1;
        int32_t common = StringLength(a) < StringLength(b) ? StringLength(a) : StringLength(b);
        for (int32_t i = 0; i < common; ++i)
            if (StringChars(a)[i] != StringChars(b)[i])
                return StringChars(a)[i] < StringChars(b)[i] ? -1 : 1;
        return StringLength(a) - StringLength(b) < 0 ? -1 : StringLength(a) == StringLength(b) ? 0 : 1;
    }
    else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
        return a < b ? -1 : b < a ? 1 : 0;
    else
        RaiseCoreException("InvalidOperationException", "Failed to compare two elements in the array.");
}
}
