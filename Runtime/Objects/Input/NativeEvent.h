#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Strings/EngineString.h"

// The event types the queue and its readers single out.
enum NativeEventType : int32_t
{
    kNativeEventMouseMove = 2,   // not dispatched to the GUI
    kNativeEventIgnore = 11,     // never queued
    kNativeEventUsed = 12,       // consumed by the GUI, removed after its pass
    kNativeEventContextClick = 16, // never queued
};

// One discrete input event (press, release, key, typed character) as the platform layer hands it
// to the engine. Copies own their own command name.
struct NativeEvent
{
    int32_t type = 0;
    Vector2f mousePosition;
    Vector2f delta;
    int32_t button = 0;
    int32_t modifiers = 0;
    float pressure = 0.0f;
    int32_t clickCount = 0;
    uint16_t character = 0;
    int32_t keyCode = 0;
    int32_t displayIndex = 0;
    EngineString commandName;
};
