#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"

namespace QuorlEngine
{
// The frame clock as scripts see it (a static class).
struct Time : VObject
{
    static float get_time();
    static float get_deltaTime();
    static float get_unscaledDeltaTime();
    // Out-of-range scales are logged and ignored, never raised.
    static void set_timeScale(float scale);
    static int32_t get_frameCount();
    static float get_realtimeSinceStartup();
};

void RegisterTimeClass(const char* image);
}
