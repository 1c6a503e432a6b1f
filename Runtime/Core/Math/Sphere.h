/*
 * Holds a sphere as centre and radius; a default one has radius zero.
 */
#pragma once
#include "Runtime/Core/Math/Vector3f.h"

struct Sphere
{
    Vector3f m_Center;
    float m_Radius;

    constexpr Sphere() : m_Center(), m_Radius(0.0f) {}
    constexpr Sphere(const Vector3f& center, float radius) : m_Center(center), m_Radius(radius) {}
};
