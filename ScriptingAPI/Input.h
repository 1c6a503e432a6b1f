#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/IMGUI/KeyCode.h"
#include "ScriptingAPI/ScriptValueTypes.h"
#include "ScriptingAPI/Touch.h"

namespace QuorlEngine
{
// Keys, mouse buttons, the mouse position and touches as scripts read them (a static class). Range checks
// are the native side's: bad key codes and buttons raise System.ArgumentException there.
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
};

void RegisterInputClass(const char* image);
}
