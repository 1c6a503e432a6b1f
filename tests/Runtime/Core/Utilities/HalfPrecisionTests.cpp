#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>

#include <gtest/gtest.h>

#include "Runtime/Core/Utilities/HalfPrecision.h"

namespace
{
uint16_t HalfOf(float value)
{
    return HalfPrecision::ConvertFloatToHalf(value);
}

bool RaisesOverflow(float value)
{
    std::feclearexcept(FE_OVERFLOW);
    HalfOf(value);
    return std::fetestexcept(FE_OVERFLOW) != 0;
}
}

TEST(HalfPrecision, FloatToHalfValues)
{
    struct Case
    {
        float value;
        uint16_t half;
    };
    const Case cases[] = {
        {1.0f, 0x3C00}, {-1.0f, 0xBC00}, {0.5f, 0x3800}, {3.0f, 0x4200}, {17.0f, 0x4C40}, {0.1f, 0x2E66},
        {1.0f + std::ldexp(1.0f, -11), 0x3C01},      // a tie rounds away from zero, not to even
        {1.0f + 3 * std::ldexp(1.0f, -11), 0x3C02},
        {65504.0f, 0x7BFF}, {65519.0f, 0x7BFF}, {65520.0f, 0x7C00}, {-65520.0f, 0xFC00}, {1e10f, 0x7C00},
        {std::ldexp(1.0f, -14), 0x0400}, {std::ldexp(1.0f, -15), 0x0200}, {std::ldexp(1.0f, -24), 0x0001},
        {std::ldexp(1.0f, -25), 0x0001}, {0.999f * std::ldexp(1.0f, -25), 0x0000},
        {-0.0f, 0x0000}, {-std::ldexp(1.0f, -26), 0x0000}, {-std::bit_cast<float>(1u), 0x0000},
        {INFINITY, 0x7C00}, {-INFINITY, 0xFC00},
        {std::bit_cast<float>(0x7FC00000u), 0x7E00}, {std::bit_cast<float>(0x7F802000u), 0x7C01},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HalfOf(c.value), c.half) << c.value;
    const uint16_t fromSmallNaN = HalfOf(std::bit_cast<float>(0x7F800001u));
    EXPECT_EQ(fromSmallNaN & 0x7C00, 0x7C00);
    EXPECT_NE(fromSmallNaN & 0x03FF, 0);
    EXPECT_EQ(HalfPrecision::HalfToFloat(0x2E66), 0.0999755859375f);
}

TEST(HalfPrecision, HalfToFloatValues)
{
    EXPECT_EQ(HalfPrecision::HalfToFloat(0x0001), std::ldexp(1.0f, -24));
    EXPECT_EQ(HalfPrecision::HalfToFloat(0x03FF), std::ldexp(1.0f, -14) * (1023.0f / 1024.0f));
    EXPECT_EQ(HalfPrecision::HalfToFloat(0x7BFF), 65504.0f);
    EXPECT_EQ(HalfPrecision::HalfToFloat(0x7C00), INFINITY);
    EXPECT_EQ(HalfPrecision::HalfToFloat(0xFC00), -INFINITY);
    EXPECT_EQ(std::bit_cast<uint32_t>(HalfPrecision::HalfToFloat(0x7E00)), 0x7FC00000u);
    EXPECT_EQ(std::bit_cast<uint32_t>(HalfPrecision::HalfToFloat(0x8000)), 0x80000000u);
    EXPECT_EQ(HalfPrecision::HalfToFloat(0x8001), -std::ldexp(1.0f, -24));
}

TEST(HalfPrecision, EveryHalfButNegativeZeroRoundTrips)
{
    for (uint32_t half = 0; half < 65536; ++half)
    {
        const uint16_t back = HalfOf(HalfPrecision::HalfToFloat(uint16_t(half)));
        ASSERT_EQ(back, half == 0x8000 ? 0 : half) << std::hex << half;
    }
}

// The table path must give what the general routine gives for every float it takes: every
// exponent, with a mantissa sweep that passes each rounding tie and its neighbours.
TEST(HalfPrecision, TablePathAgreesWithGeneralRoutine)
{
    for (uint32_t signAndExponent = 0; signAndExponent < 512; ++signAndExponent)
        for (uint32_t high = 0; high < 1024; high += 7)
            for (uint32_t low : {0u, 1u, 0xFFFu, 0x1000u, 0x1001u, 0x1FFFu})
            {
                const uint32_t bits = (signAndExponent << 23) | (high << 13) | low;
                if ((bits & 0x7FFFFFFFu) == 0)
                    continue;
                ASSERT_EQ(HalfOf(std::bit_cast<float>(bits)), HalfPrecision::FloatToHalf(bits)) << std::hex << bits;
            }
}

// The compiler's own conversion rounds ties to even; away from ties and zeros the two agree.
TEST(HalfPrecision, AgreesWithCompilerHalfAwayFromTies)
{
    for (uint32_t bits = 0; bits < 0xFFFFFFFFu - 997; bits += 997)
    {
        const float value = std::bit_cast<float>(bits);
        const uint32_t exponent = (bits >> 23) & 0xFF;
        if (exponent == 255 || exponent < 102)
            continue;  // NaN payloads and the zero flush differ by design
        // A tie: the dropped bits are exactly half an ulp of the half.
        const int dropped = exponent >= 113 ? 13 : int(126 - exponent);
        const uint32_t significand = (bits & 0x7FFFFFu) | 0x800000u;
        const uint32_t droppedBits = dropped < 32 ? significand & ((1u << dropped) - 1) : significand;
        if (dropped < 32 && droppedBits == (1u << (dropped - 1)))
            continue;
        const _Float16 expected = static_cast<_Float16>(value);
        ASSERT_EQ(HalfOf(value), std::bit_cast<uint16_t>(expected)) << std::hex << bits;
    }
}

TEST(HalfPrecision, OverflowRaisesTheProcessorFlag)
{
    EXPECT_TRUE(RaisesOverflow(65520.0f));
    EXPECT_TRUE(RaisesOverflow(-65520.0f));
    EXPECT_TRUE(RaisesOverflow(1e10f));
    EXPECT_FALSE(RaisesOverflow(65504.0f));
    EXPECT_FALSE(RaisesOverflow(INFINITY));
}
