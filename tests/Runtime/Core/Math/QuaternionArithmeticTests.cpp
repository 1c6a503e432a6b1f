/*
 * Pins two quaternion operations to plain scalar float behaviour: equality follows float
 * comparison in each component, and Dot must give the exact bits of a left-to-right sum.
 * Hand-picked inputs expose a different order of addition, and random pairs from a fixed seed then
 * compare Dot with the local SequentialDot.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "Runtime/Core/Math/Quaternionf.h"

namespace
{
// The sum of the products from x to w, one rounding after another, as the scalar expression gives it.
float SequentialDot(const Quaternionf& a, const Quaternionf& b)
{
    float sum = a.x * b.x;
    sum = sum + a.y * b.y;
    sum = sum + a.z * b.z;
    return sum + a.w * b.w;
}

Quaternionf WithComponent(Quaternionf q, int index, float value)
{
    // q is a by-value copy, so the caller's base stays unchanged between checks.
    q[index] = value;
    return q;
}

// Each component is compared as a float, whichever of the four differs.
TEST(QuaternionEquality, ComparesEveryComponentAsFloats)
{
    const Quaternionf base(0.25f, -0.5f, 0.75f, 0.3535534f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int index = 0; index < 4; ++index)
    {
        SCOPED_TRACE(index);
        const float value = base[index];
        EXPECT_TRUE(base == WithComponent(base, index, value));
        // nextafter gives the neighbouring float towards 2, so an equality with even a tiny
        // tolerance fails here.
        EXPECT_FALSE(base == WithComponent(base, index, std::nextafter(value, 2.0f))) << "one step apart";
        EXPECT_FALSE(base == WithComponent(base, index, -value));
        const Quaternionf withZero = WithComponent(base, index, 0.0f);
        EXPECT_TRUE(withZero == WithComponent(base, index, -0.0f)) << "zero equals negative zero";
        const Quaternionf withNan = WithComponent(base, index, nan);
        EXPECT_FALSE(withNan == withNan) << "NaN equals nothing, itself neither";
    }
}

// The order of the additions shows where one large product swallows a small one.
TEST(QuaternionDot, SumsTheProductsFromXToWBitForBit)
{
    struct Case
    {
        Quaternionf a, b;
        float expected;
    };
    // Floats near 1e8 lie 8 apart, so adding 1 to 1e8 changes nothing. The first case runs 1e8,
    // 1e8, 0, 1; the second runs 1, 1e8, 1e8, 0. Adding x+z and y+w first would give 2 in both.
    const Case cases[] = {
        {{1e8f, 1.0f, -1e8f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 1.0f},
        {{1.0f, 1e8f, 1.0f, -1e8f}, {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f},
        {{0.5f, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::bit_cast<uint32_t>(Dot(c.a, c.b)), std::bit_cast<uint32_t>(c.expected)) << c.a.x << " " << c.a.y;

    std::mt19937 random(7);
    std::uniform_real_distribution<float> component(-2.0f, 2.0f);
    for (int i = 0; i < 10000; ++i)
    {
        const Quaternionf a(component(random), component(random), component(random), component(random));
        const Quaternionf b(component(random), component(random), component(random), component(random));
        // Bits are compared rather than values, so a zero of the wrong sign fails too.
        ASSERT_EQ(std::bit_cast<uint32_t>(Dot(a, b)), std::bit_cast<uint32_t>(SequentialDot(a, b))) << i;
        ASSERT_EQ(std::bit_cast<uint32_t>(Dot(a, a)), std::bit_cast<uint32_t>(SequentialDot(a, a))) << i;
    }
}
}
