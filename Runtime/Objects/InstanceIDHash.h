#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Objects/ObjectTypes.h"

// Robert Jenkins' 32-bit integer hash (six shift, add and xor steps). Instance ids are even and
// clustered, so an identity hash would leave half the buckets of a power-of-two table unused.
struct InstanceIDHash
{
    size_t operator()(InstanceID id) const
    {
        uint32_t a = static_cast<uint32_t>(id);
        a = (a + 0x7ed55d16u) + (a << 12);
        a = (a ^ 0xc761c23cu) ^ (a >> 19);
        a = (a + 0x165667b1u) + (a << 5);
        a = (a + 0xd3a2646cu) ^ (a << 9);
        a = (a + 0xfd7046c5u) + (a << 3);
        a = (a ^ 0xb55a4f09u) ^ (a >> 16);
        return a;
    }
};
