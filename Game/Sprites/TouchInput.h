#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/Vectors.h"

// This frame's touches in a fixed list of ten (a static class). On the touch platforms they are the
// device's fingers; elsewhere the left mouse button stands in for finger 0, so the game plays with
// a mouse. The frame update rebuilds the list first; the sprite layer and the screens read it after.
namespace Game
{
struct TouchRecord
{
    int32_t fingerId;
    QuorlEngine::Vector2 position;
    QuorlEngine::Vector2 delta;
    // Began 0, moved 1, stationary 2, ended 3, cancelled 4.
    int32_t phase;
    // Set by a reader that took the touch, so readers after it leave it alone.
    bool consumed;
};

struct TouchInput : VObject
{
    static constexpr int32_t kMaxTouches = 10;

    // The factor the sprite layer applies to the sizes of its touch areas.
    static inline float touchScale = 0.0f;
    static inline VArrayOf<TouchRecord>* touches = nullptr;
    static inline int32_t touchCount = 0;
    static inline QuorlEngine::Vector2 lastMousePosition = {};
    // Tests pick the touch or mouse path with a platform code; -1 reads the running platform's.
    static inline int32_t platformOverride = -1;

    static void ReadInput();
    static void AddTouch(int32_t fingerId, int32_t phase, float x, float y, float dx, float dy);
    static int32_t NextFreeSlot();
    static int32_t FindTouchWithPhase(int32_t phase);
    static int32_t FindTouchByFinger(int32_t fingerId);
    // Every test is strict: a touch exactly on an edge or on the circle is outside.
    static bool AnyTouchInRect(int32_t phase, float x, float y, float w, float h);
    static bool AnyTouchInCircle(int32_t phase, float cx, float cy, float r);
    static bool IsTouchNear(int32_t index, float x, float y, float r);
    static bool IsTouchInCenteredRect(int32_t index, float cx, float cy, float w, float h);
    // Record `index` of the list (0..9).
    static TouchRecord& At(int32_t index);
};

void RegisterTouchInput(const char* image);
}
