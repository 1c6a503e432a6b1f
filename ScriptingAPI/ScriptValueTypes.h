#pragma once
#include <cstdint>

#include "ScriptingAPI/Bounds.h"
#include "ScriptingAPI/Color.h"
#include "ScriptingAPI/Quaternion.h"
#include "ScriptingAPI/Rect.h"
#include "ScriptingAPI/SmallRecords.h"
#include "ScriptingAPI/Vectors.h"

struct VString;

// The engine value types that script fields hold, with the engine's layouts: the script-instance
// serializer reads and writes them in place. The types with members have their own headers.
namespace QuorlEngine
{
// Column by column: mRC (row R, column C) is float number C * 4 + R.
struct Matrix4x4 { float m00, m10, m20, m30, m01, m11, m21, m31, m02, m12, m22, m32, m03, m13, m23, m33; };
struct Color32 { uint8_t r, g, b, a; };
struct LayerMask
{
    int32_t m_Mask;

    // The number of the named layer, -1 when no layer has the name.
    static int32_t NameToLayer(VString* layerName);
};

void RegisterScriptValueTypes(const char* image);
}
