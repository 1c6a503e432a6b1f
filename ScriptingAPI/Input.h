#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/ScriptValueTypes.h"

namespace QuorlEngine
{
// Keys, mouse buttons and the mouse position as scripts read them (a static class). Range checks
// are the native side's: bad key codes and buttons raise System.ArgumentException there.
struct Input : VObject
{
    // The KeyCode's integer value, passed on unchanged.
    static bool GetKeyDown(int32_t key);
    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);
    // In pixels.
    static Vector3 get_mousePosition();
    static int32_t get_touchCount();
};

void RegisterInputClass(const char* image);
}
