#pragma once
#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/Vectors.h"

// Turns a vector about the world's vertical axis (a static class).
namespace Game
{
struct YawMath : VObject
{
    // The engine's angle-axis rotation by the angle in degrees about (0, 1, 0), applied to v.
    static QuorlEngine::Vector3 RotateAboutUp(float angle, QuorlEngine::Vector3 v);
};

void RegisterYawMath(const char* image);
}
