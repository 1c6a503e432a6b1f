#pragma once
#include <cstdint>

struct VString;

// The engine value types that script fields hold, with the engine's layouts: the script-instance
// serializer reads and writes them in place. Their members and operators come with the math API.
namespace QuorlEngine
{
struct Vector2 { float x, y; };
struct Vector3 { float x, y, z; };
struct Vector4 { float x, y, z, w; };
struct Quaternion { float x, y, z, w; };
struct Rect { float x, y, width, height; };
// Column by column: mRC (row R, column C) is float number C * 4 + R.
struct Matrix4x4 { float m00, m10, m20, m30, m01, m11, m21, m31, m02, m12, m22, m32, m03, m13, m23, m33; };
struct Bounds { Vector3 center, extents; };
struct Color { float r, g, b, a; };
struct Color32 { uint8_t r, g, b, a; };
struct LayerMask
{
    int32_t m_Mask;

    // The number of the named layer, -1 when no layer has the name.
    static int32_t NameToLayer(VString* layerName);
};

void RegisterScriptValueTypes(const char* image);
}
