#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/ScriptValueTypes.h"

namespace QuorlEngine
{
// The scripts' random numbers (a static class): every member draws from the engine's one generator.
struct Random : VObject
{
    // Random/State: the generator's four words, copied whole both ways.
    struct State
    {
        uint32_t s0, s1, s2, s3;
    };

    static void InitState(int32_t seed);
    static State get_state();
    static void set_state(State state);
    static float Range(float min, float max);
    static int32_t RangeInt(int32_t min, int32_t max);
    static float get_value();
    static Quaternion get_rotation();
};

void RegisterRandomClass(const char* image);
}
