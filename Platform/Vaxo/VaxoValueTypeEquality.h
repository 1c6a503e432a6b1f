#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoCoreTypes.h"

// System.ValueType: boxed values of one class are equal when every declared instance field is
// (references by their Equals, numbers by value, nested values by their own Equals); the hash
// code combines the fields' hash codes in declaration order.
struct VSystemValueType : VValueTypeBase
{
    bool Equals(VObject* other);
    int32_t GetHashCode();
};
