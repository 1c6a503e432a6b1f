/*
 * Checks the default Gradient, the repair of its key counts, and its conversion by
 * BuildOptimizedGradient into one merged key list. Colour and alpha share the slots of m_Keys but
 * have separate counts and times, from 0 to 65535.
 */
#include <gtest/gtest.h>

#include "Runtime/Core/Math/Curves/Gradient.h"
#include "Runtime/Core/Math/Curves/OptimizedGradient.h"

TEST(Gradient, DefaultIsOpaqueWhite)
{
    const Gradient g;
    EXPECT_EQ(g.m_NumColorKeys, 2);
    EXPECT_EQ(g.m_NumAlphaKeys, 2);
    EXPECT_EQ(g.m_Keys[1], ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(g.m_Keys[2], ColorRGBA32(0, 0, 0, 0));
    EXPECT_EQ(g.m_ColorTimes[1], 65535);
}

TEST(Gradient, RepairAfterRead)
{
    Gradient g;
    g.m_Keys[0] = ColorRGBA32(10, 20, 30, 40);
    g.m_Keys[1] = ColorRGBA32(1, 2, 3, 4);
    g.m_ColorTimes[0] = 500;
    g.m_NumColorKeys = 0;
    g.m_NumAlphaKeys = 200; // corrupt data
    g.RepairKeyCounts();
    EXPECT_EQ(g.m_NumColorKeys, 2);
    // A colour count of 0 becomes two keys of the first colour, at both ends of the range. Only
    // red, green and blue are copied; slot 1 keeps its alpha of 4, which belongs to the alpha
    // keys.
    EXPECT_EQ(g.m_Keys[1], ColorRGBA32(10, 20, 30, 4));
    EXPECT_EQ(g.m_ColorTimes[0], 0);
    EXPECT_EQ(g.m_ColorTimes[1], 65535);
    EXPECT_EQ(g.m_NumAlphaKeys, Gradient::kMaxKeys);
}

TEST(OptimizedGradient, MergesKeyTimesAndInterpolates)
{
    Gradient g;
    g.m_Keys[0] = ColorRGBA32(0, 0, 0, 255);
    g.m_Keys[1] = ColorRGBA32(255, 255, 255, 0);
    g.m_ColorTimes[0] = 0;
    g.m_ColorTimes[1] = 65535;
    g.m_AlphaTimes[0] = 0;
    g.m_AlphaTimes[1] = 32768;
    const OptimizedGradient o = BuildOptimizedGradient(g);
    // Colour times 0 and 65535 merge with alpha times 0 and 32768 into 0, 32768 and 65535. The
    // middle key gets an interpolated red of about 127.5 and the alpha key's 0.
    ASSERT_EQ(o.keyCount, 3u);
    EXPECT_EQ(o.times[1], 32768u);
    EXPECT_EQ(o.colors[0], ColorRGBA32(0, 0, 0, 255));
    EXPECT_EQ(o.colors[1].a, 0);
    EXPECT_NEAR(o.colors[1].r, 128, 1);
    EXPECT_EQ(o.colors[2], ColorRGBA32(255, 255, 255, 0));
    // Both reciprocals come to 513, as 2^24 / 32768 is 512 and 2^24 / 32767 truncates to 512, plus
    // one each.
    EXPECT_EQ(o.intervalReciprocals[0], 0x1000000u / 32768u + 1u);
    EXPECT_EQ(o.intervalReciprocals[1], 0x1000000u / 32767u + 1u);

    EXPECT_EQ(o.Evaluate(0), o.colors[0]);
    EXPECT_EQ(o.Evaluate(65535), o.colors[2]);
    const ColorRGBA32 quarter = o.Evaluate(16384);
    EXPECT_NEAR(quarter.r, 64, 2);
    EXPECT_NEAR(quarter.a, 128, 2);
}

TEST(OptimizedGradient, DuplicateTimesCollapse)
{
    // Colour and alpha keys sit at the same two times. Keeping both copies would leave an interval
    // of length 0, which has no reciprocal.
    const OptimizedGradient o = BuildOptimizedGradient(Gradient());
    EXPECT_EQ(o.keyCount, 2u);
    EXPECT_EQ(o.colors[1], ColorRGBA32(255, 255, 255, 255));
}
