/*
 * Checks how SphericalHarmonicsL2 accumulates ambient and directional light, and how
 * NormalizeRobust treats zero, tiny and huge vectors. Coefficients are addressed by colour channel
 * first, then by basis index, and light is added to what the object already holds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Runtime/Core/Math/Curves/SphericalHarmonicsL2.h"
#include "Runtime/Core/Math/NormalizeRobust.h"

TEST(SphericalHarmonicsL2, AmbientAndAccumulation)
{
    SphericalHarmonicsL2 sh;
    sh.AddAmbientLight(ColorRGBAf(1, 2, 3));
    EXPECT_EQ(sh.GetCoefficient(0, 0), 1.0f);
    EXPECT_EQ(sh.GetCoefficient(1, 0), 2.0f);
    EXPECT_EQ(sh.GetCoefficient(2, 0), 3.0f);
    EXPECT_EQ(sh.GetCoefficient(0, 1), 0.0f);

    // A new object starts at zero, so Add and AddWeighted give 3 + 0.5 * 3 = 4.5 for blue.
    SphericalHarmonicsL2 sum;
    sum.Add(sh);
    sum.AddWeighted(sh, 0.5f);
    EXPECT_EQ(sum.GetCoefficient(2, 0), 4.5f);
    sum.SetZero();
    EXPECT_EQ(sum.GetCoefficient(2, 0), 0.0f);
}

TEST(SphericalHarmonicsL2, DirectionalLightAlongY)
{
    SphericalHarmonicsL2 sh;
    sh.AddDirectionalLight(Vector3f(0, 1, 0), ColorRGBAf(1, 0, 0.5f));
    // Factor common to the expected values. What remains depends on the direction: with x = z = 0
    // and y = 1, index 1 (y) survives, 2 and 3 vanish, index 6 has z² - 1/3 = -1/3 and index 8 has
    // x² - y² = -1.
    const float c = 2.956793f;
    EXPECT_FLOAT_EQ(sh.GetCoefficient(0, 0), c * 0.2820948f * 0.28209478f);
    EXPECT_FLOAT_EQ(sh.GetCoefficient(0, 1), c * 0.48860252f * 0.32573497f);
    EXPECT_EQ(sh.GetCoefficient(0, 2), 0.0f);
    EXPECT_EQ(sh.GetCoefficient(0, 3), 0.0f);
    EXPECT_FLOAT_EQ(sh.GetCoefficient(0, 6), c * 0.9461747f * 0.07884789f * (-1.0f / 3.0f));
    EXPECT_FLOAT_EQ(sh.GetCoefficient(0, 8), c * 0.54627424f * 0.13656855f * -1.0f);
    EXPECT_EQ(sh.GetCoefficient(1, 0), 0.0f);
    EXPECT_FLOAT_EQ(sh.GetCoefficient(2, 1), 0.5f * sh.GetCoefficient(0, 1));
}

TEST(NormalizeRobust, Cases)
{
    // Starts at a value no length can give, so the 0 below must have been written by the call.
    float invLength = -1.0f;
    EXPECT_EQ(NormalizeRobust(Vector3f(0, 0, 0), invLength), Vector3f(0, 1, 0));
    EXPECT_EQ(invLength, 0.0f);
    EXPECT_EQ(NormalizeRobust(Vector3f(0, 0, 1e-6f), invLength), Vector3f(0, 1, 0));

    // Squaring 4e20 overflows a float, so the vector must be scaled down first. Its length is
    // 5e20, giving -0.6 and 0.8.
    const Vector3f n = NormalizeRobust(Vector3f(-3e20f, 4e20f, 0), invLength);
    EXPECT_FLOAT_EQ(n.x, -0.6f);
    EXPECT_FLOAT_EQ(n.y, 0.8f);
    EXPECT_FLOAT_EQ(invLength, 1.0f / 5e20f);

    // A length of 5e-4 is still normalized, whereas 1e-6 above falls back to up.
    const Vector3f tiny = NormalizeRobust(Vector3f(3e-4f, 0, -4e-4f), invLength);
    EXPECT_FLOAT_EQ(tiny.x, 0.6f);
    EXPECT_FLOAT_EQ(tiny.z, -0.8f);
}
