#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/IMGUI/KeyCode.h"
#include "ScriptingAPI/ScriptValueTypes.h"
#include "ScriptingAPI/Compass.h"
#include "ScriptingAPI/Gyroscope.h"
#include "ScriptingAPI/LocationService.h"
#include "ScriptingAPI/Touch.h"

namespace QuorlEngine
{
// Keys, mouse buttons, the mouse position, touches, the virtual axes and the device's motion,
// heading and location as scripts read them (a static class). Range checks are the native side's:
// bad key codes, buttons and axis names raise System.ArgumentException there.
struct Input : VObject
{
    // The key's integer value, passed on unchanged. Held, went down this frame, went up this frame.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);
    // In pixels.
    static Vector3 get_mousePosition();
    static int32_t get_touchCount();
    // Touch indices outside [0, touchCount) raise System.ArgumentException natively.
    static Touch GetTouch(int32_t index);

    // The input manager's axes by name (the game controllers' sticks drive the joystick axes,
    // their buttons the "joystick button" keys): smoothed, and as read.
    static float GetAxis(VString* axisName);
    static float GetAxisRaw(VString* axisName);
    // In g, in the device's frame; the samples of this frame.
    static Vector3 get_acceleration();
    static int32_t get_accelerationEventCount();
    // New reader objects over the shared readings.
    static Gyroscope* get_gyro();
    static Compass* get_compass();
    static LocationService* get_location();
};

void RegisterInputClass(const char* image);
}
