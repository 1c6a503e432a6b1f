#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Strings/EngineString.h"

// The event types of the GUI event record.
enum NativeEventType : int32_t
{
    kNativeEventMouseDown = 0,
    kNativeEventMouseUp = 1,
    kNativeEventMouseMove = 2, // not dispatched to the GUI
    kNativeEventMouseDrag = 3,
    kNativeEventKeyDown = 4,
    kNativeEventKeyUp = 5,
    kNativeEventScrollWheel = 6,
    kNativeEventRepaint = 7,
    kNativeEventLayout = 8,
    kNativeEventDragUpdated = 9,
    kNativeEventDragPerform = 10,
    kNativeEventIgnore = 11,       // never queued
    kNativeEventUsed = 12,         // consumed by the GUI, removed after its pass
    kNativeEventValidateCommand = 13,
    kNativeEventExecuteCommand = 14,
    kNativeEventDragExited = 15,
    kNativeEventContextClick = 16, // never queued
    kNativeEventTypeCount = 17,
};

// Bit 0 of the modifiers.
constexpr int32_t kNativeEventShiftModifier = 1;

// One discrete input event (press, release, key, typed character) as the platform layer hands it
// to the engine, and the event a GUI pass works on. A new record is an ignored event of display 0.
// Copies own their own command name.
struct NativeEvent
{
    int32_t type = kNativeEventIgnore;
    Vector2f mousePosition;
    Vector2f delta; // or the scroll amount of a scroll-wheel event
    int32_t button = 0;
    int32_t modifiers = 0;
    float pressure = 0.0f;
    int32_t clickCount = 0;
    uint16_t character = 0;
    uint16_t keyCode = 0;
    int32_t displayIndex = 0;
    EngineString commandName;
};
