/*
 * Adds a fourth float to the three-float layout; the constructor from Vector3f takes w separately
 * and xyz leaves it out again.
 */
#pragma once
#include "Runtime/Core/Math/Vector3f.h"

// Four packed floats: homogeneous points, tangents with their handedness sign in w.
struct Vector4f
{
    float x, y, z, w;

    constexpr Vector4f() : x(0.0f), y(0.0f), z(0.0f), w(0.0f) {}
    constexpr Vector4f(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}
    constexpr Vector4f(const Vector3f& v, float inW) : x(v.x), y(v.y), z(v.z), w(inW) {}

    // Counts from x through w, so i must be 0 to 3 and the fields must keep their order.
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }
    // Drops w without dividing by it.
    Vector3f xyz() const { return Vector3f(x, y, z); }

    static const char* GetTypeString() { return "Vector4f"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }
    bool operator==(const Vector4f& v) const { return x == v.x && y == v.y && z == v.z && w == v.w; }
};
