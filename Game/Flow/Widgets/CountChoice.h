#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"

// Picks the value for a count, for texts that differ between one, many and none (a static class).
namespace Game
{
struct CountChoice : VObject
{
    static VObject* Pick(int32_t count, VObject* singular, VObject* plural);
    static VObject* PickWithZero(int32_t count, VObject* singular, VObject* plural, VObject* zero);
};

void RegisterCountChoice(const char* image);
}
