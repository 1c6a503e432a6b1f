#pragma once
#include <cstdint>

#include "ScriptingAPI/Vectors.h"

// The scripts' colours, with the engine's ColorRGBA layout: four floats, not clamped.
namespace QuorlEngine
{
struct Color
{
    float r, g, b, a;

    static Color get_red() { return { 1.0f, 0.0f, 0.0f, 1.0f }; }
    static Color get_white() { return { 1.0f, 1.0f, 1.0f, 1.0f }; }
    static Color get_black() { return { 0.0f, 0.0f, 0.0f, 1.0f }; }
    // The floats nearest 235/255 and 4/255.
    static Color get_yellow() { return { 1.0f, 0.921568632f, 0.0156862754f, 1.0f }; }
    static Color get_grey() { return { 0.5f, 0.5f, 0.5f, 1.0f }; }
    // t clamped to [0, 1].
    static Color Lerp(Color a, Color b, float t);
    static Vector4 ToVector4(Color c) { return { c.r, c.g, c.b, c.a }; }

    bool Equals(VObject* other) const;
    int32_t GetHashCode() const;
    VString* ToString() const;
};

void RegisterColorMembers();
}
