#pragma once
#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/ScriptValueTypes.h"

namespace QuorlEngine
{
// QuorlEngine.Gizmos: editor drawing aids; the player draws none, so its calls do nothing.
struct Gizmos : VObject
{
    static void DrawLine(Vector3 from, Vector3 to);
    static void set_color(Color value);
};

void RegisterGizmosClass(const char* image);
}
