/*
 * Shares pi and a vector comparison that applies the tolerance to each component, not to the
 * distance.
 */
#pragma once
#include <gtest/gtest.h>

#include "Runtime/Core/Math/Vector3f.h"

inline constexpr float kPi = 3.14159265f;

inline void ExpectNear(const Vector3f& a, const Vector3f& b, float tolerance)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}
