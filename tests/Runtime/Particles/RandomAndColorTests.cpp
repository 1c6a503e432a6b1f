/*
 * Pins the exact results of the random generator, the 8-bit colour arithmetic and the gradients
 * built on them. Colours are blended in integers with a weight out of 256, so results fall
 * slightly short of the real-number value, and the expected bytes record that. Gradients are
 * evaluated directly or through a merged key table, and both ways must agree to the bit.
 */
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "Runtime/Core/Math/Color32Arithmetic.h"
#include "Runtime/Core/Math/Curves/Gradient.h"
#include "Runtime/Core/Math/Curves/OptimizedGradient.h"
#include "Runtime/Particles/Curves/MinMaxGradient.h"
#include "Runtime/Particles/XorShift128.h"

TEST(XorShift128, SeedZeroSequenceUnitsAndBytes)
{
    XorShift128 random;
    // Seed 0 still fills the last state word. A xorshift generator whose whole state is zero would
    // return zero forever.
    EXPECT_EQ(random.GetState().x, 0u);
    EXPECT_EQ(random.GetState().w, 0x714ACB3Fu);
    const uint32_t expected[3] = {0x714AC516u, 0x714AC336u, 0x215638C0u};
    const float units[3] = {0.584140f, 0.584082f, 0.673607f};
    const uint32_t bytes[3] = {149, 149, 172};
    for (int i = 0; i < 3; ++i)
    {
        const uint32_t value = random.Get();
        EXPECT_EQ(value, expected[i]);
        EXPECT_NEAR(XorShift128::UnitFromBits(value), units[i], 1e-6f);
        EXPECT_EQ(XorShift128::ByteFromBits(value), bytes[i]);
    }
    // The scale is one float step above 2^-23. That makes the largest 23-bit value, 0x7FFFFF,
    // round to exactly 1, where 2^-23 itself would stop just below.
    EXPECT_EQ(std::bit_cast<uint32_t>(kRandomUnitScale), 0x34000001u);
    EXPECT_EQ(XorShift128::UnitFromBits(0x7FFFFFu), 1.0f);
    // Only the low 23 bits count: the nine bits set here are all above them.
    EXPECT_EQ(XorShift128::UnitFromBits(0xFF800000u), 0.0f);
}

TEST(XorShift128, RandomFromSeedIsTheFirstDrawOfTheOffsetSeed)
{
    XorShift128 random(1234u + 55u);
    EXPECT_EQ(RandomFromSeed(1234u, 55u), random.GetFloat());
    // The offset wraps modulo 2^32.
    XorShift128 wrapped(5u);
    // 10 plus 0xFFFFFFFB is 5 in 32 bits, so a negative offset works like a subtraction.
    EXPECT_EQ(RandomFromSeed(10u, static_cast<uint32_t>(-5)), wrapped.GetFloat());
}

TEST(Color32Arithmetic, Lerp8AndTint)
{
    struct Case { ColorRGBA32 a, b; uint32_t r; ColorRGBA32 expected; };
    // Each channel is a + ((b - a) × r >> 8). With r = 255 a step of 255 gives 65025 / 256, cut to
    // 254, so the end colour is not reached. A step of -200 with r = 1 is -0.78, which the shift
    // takes down to -1, giving 199.
    const Case cases[] = {
        {{0, 0, 0, 0}, {255, 255, 255, 255}, 0, {0, 0, 0, 0}},
        {{0, 0, 0, 0}, {255, 255, 255, 255}, 255, {254, 254, 254, 254}}, // one step short
        {{0, 100, 200, 255}, {0, 100, 200, 255}, 255, {0, 100, 200, 255}},
        {{200, 10, 0, 0}, {100, 20, 0, 0}, 128, {150, 15, 0, 0}},
        {{200, 0, 0, 0}, {0, 0, 0, 0}, 1, {199, 0, 0, 0}}, // floor of a negative step
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lerp8(c.a, c.b, c.r), c.expected) << c.r;
    // A factor of 255 leaves a channel whole, and 200 × 127 / 255 = 99.6 comes out as 100.
    EXPECT_EQ(MultiplyColor32(ColorRGBA32(200, 255, 0, 255), ColorRGBA32(127, 255, 255, 0)), ColorRGBA32(100, 255, 0, 0));
}

namespace
{
// Colour and alpha share the key colours but have separate times: grey rises over the whole range,
// while alpha falls from 255 to 0 by the middle and stays there.
Gradient BlackToWhiteWithAlphaDip()
{
    Gradient g;
    g.m_Keys[0] = ColorRGBA32(0, 0, 0, 255);
    g.m_Keys[1] = ColorRGBA32(255, 255, 255, 0);
    g.m_ColorTimes[0] = 0;
    g.m_ColorTimes[1] = 65535;
    g.m_AlphaTimes[0] = 0;
    g.m_AlphaTimes[1] = 32768;
    return g;
}
}

TEST(GradientColor32, KeyTimesAndEightBitBlends)
{
    const Gradient g = BlackToWhiteWithAlphaDip();
    struct Case { float t; ColorRGBA32 expected; };
    // Times outside 0 to 1 clamp to the end keys. At 0.25 the colour weight is 64, so 255 × 64 /
    // 256 is cut to 63; alpha is halfway to its second key, and 255 less 127.5, floored, gives
    // 127.
    const Case cases[] = {
        {-1.0f, {0, 0, 0, 255}},
        {0.0f, {0, 0, 0, 255}},
        {0.5f, {127, 127, 127, 0}}, // key time 32768: weight 128 of 256 for colour
        {0.25f, {63, 63, 63, 127}},
        {1.0f, {255, 255, 255, 0}},
        {2.0f, {255, 255, 255, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(g.EvaluateColor32(c.t), c.expected) << c.t;
}

TEST(GradientColor32, MergedTableMatchesItsKeysAndBlendsWithLerp8)
{
    const Gradient g = BlackToWhiteWithAlphaDip();
    const OptimizedGradient table = BuildOptimizedGradient(g);
    // The table holds the union of the colour times 0 and 65535 and the alpha times 0 and 32768,
    // with time 0 once.
    ASSERT_EQ(table.keyCount, 3u);
    for (uint32_t i = 0; i < table.keyCount; ++i)
        EXPECT_EQ(table.colors[i], g.EvaluateColor32AtKeyTime(table.times[i]));
    EXPECT_EQ(table.Evaluate(0), table.colors[0]);
    EXPECT_EQ(table.Evaluate(65535), table.colors[2]);
    // Time 16384 is halfway through the first interval, 0 to 32768, and the weight is taken from
    // the table's stored reciprocal.
    const uint32_t weight = uint32_t((uint64_t(16384) * table.intervalReciprocals[0]) >> 16);
    EXPECT_EQ(table.Evaluate(16384), Lerp8(table.colors[0], table.colors[1], weight));
    OptimizedGradient single = table;
    single.keyCount = 1;
    // The one key left is black, so white shows that a table with a single key is not read but
    // replaced by a neutral tint.
    EXPECT_EQ(single.Evaluate(100), ColorRGBA32(255, 255, 255, 255));
}

TEST(MinMaxGradient, Modes)
{
    MinMaxGradient gradient;
    gradient.minColor = ColorRGBA32(0, 0, 0, 0);
    gradient.maxColor = ColorRGBA32(200, 100, 50, 255);
    gradient.maxGradient = BlackToWhiteWithAlphaDip();
    // The default mode is a constant colour: neither the time 0.3 nor the blend byte 77 plays a
    // part.
    EXPECT_EQ(gradient.EvaluateColor32(0.3f, 77), gradient.maxColor);
    gradient.SetMode(MinMaxGradient::kGradient);
    EXPECT_EQ(gradient.EvaluateColor32(0.5f, 77), ColorRGBA32(127, 127, 127, 0));
    gradient.SetMode(MinMaxGradient::kRandomBetweenColors);
    EXPECT_EQ(gradient.EvaluateColor32(0.5f, 128), ColorRGBA32(100, 50, 25, 127));
    gradient.SetMode(MinMaxGradient::kRandomBetweenGradients);
    // Blend byte 0 picks the minimum gradient, still the default white. The maximum gradient would
    // give alpha 0 at this time.
    EXPECT_EQ(gradient.EvaluateColor32(1.0f, 0), ColorRGBA32(255, 255, 255, 255));
    OptimizedGradient maxTable, minTable;
    // A value no table would have here, so the 2 read below proves that BuildTables wrote the
    // second table too.
    minTable.keyCount = 99;
    gradient.BuildTables(maxTable, minTable);
    EXPECT_EQ(maxTable.keyCount, 3u);
    EXPECT_EQ(minTable.keyCount, 2u);
}

TEST(MinMaxGradient, StoredFloatColoursRoundToBytes)
{
    // Values are scaled by 255 and rounded, so 0.5 gives 127.5 and then 128. Those outside 0 to 1
    // clamp, and NaN becomes 0.
    EXPECT_EQ((StoredByteColor{0.5f, 0.0f, 1.0f, 2.0f}.ToRGBA32()), ColorRGBA32(128, 0, 255, 255));
    EXPECT_EQ((StoredByteColor{-1.0f, 1.0f / 255.0f, 0.0f, std::numeric_limits<float>::quiet_NaN()}.ToRGBA32()), ColorRGBA32(0, 1, 0, 0));
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(StoredByteColor::FromBytes(ColorRGBA32(b, 0, 0, 0)).ToRGBA32().r, b);
}
