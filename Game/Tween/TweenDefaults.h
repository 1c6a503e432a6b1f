/*
 * Holds a tween's fallback values as mutable statics shared by the whole program, so a value
 * written here is what later reads get.
 */
#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/Color.h"
#include "ScriptingAPI/Vectors.h"

// What a tween takes for the keys its table leaves out (a static class).
namespace Game
{
struct TweenDefaults : VObject
{
    static inline float duration = 1.0f;
    static inline float delay = 0.0f;
    static inline int32_t colorProperty = 0;
    // Counted from QuadIn as 0: five families of three fill 0 to 14 and ExpoIn is 15, so 16 is
    // ExpoOut.
    static inline int32_t easing = 16;
    static inline bool local = false;
    static inline int32_t space = 1;
    static inline QuorlEngine::Color color = { 1.0f, 1.0f, 1.0f, 1.0f };
    static inline float stepTimeFactor = 0.05f;
    static inline float stepTime = 0.05f;
    static inline int32_t fadeDepth = 999999;
    static inline float pathLookAhead = 0.05f;
    static inline bool realTime = false;
    static inline QuorlEngine::Vector3 up = { 0.0f, 1.0f, 0.0f };
};

}
