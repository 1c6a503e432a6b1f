#pragma once
#include "Runtime/Core/Math/Vector3f.h"

// A plane as normal and distance: the signed distance of p is dot(normal, p) + d, and p is in
// front when it is non-negative. The normal need not be unit length.
struct Plane
{
    Vector3f normal;
    float d;

    constexpr Plane() : normal(), d(0.0f) {}
    constexpr Plane(float a, float b, float c, float inD) : normal(a, b, c), d(inD) {}
    constexpr Plane(const Vector3f& n, float inD) : normal(n), d(inD) {}

    float GetDistanceToPoint(const Vector3f& p) const { return Dot(normal, p) + d; }
};
