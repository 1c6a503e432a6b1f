#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"

namespace Game
{
struct IntMath : VObject
{
    // t bounced between 0 and length: 0, 1, ..., length, length - 1, ..., 1, 0, 1, ... A negative
    // t gives its negative remainder unchanged; a length of 0 gives 0.
    static int32_t PingPong(int32_t t, int32_t length);
};

void RegisterIntMathClass(const char* image);
}
