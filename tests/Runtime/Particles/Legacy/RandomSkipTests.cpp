#include <gtest/gtest.h>

#include "Runtime/Particles/Legacy/RandomSkip.h"

// Skipping draws lands where drawing them one by one does, for counts around the powers of two the
// skip is built from and for a full emitter's three draws per particle.
TEST(RandomSkipTest, SkippingLandsWhereDrawingOneByOneDoes)
{
    for (const uint32_t draws : { 0u, 1u, 2u, 3u, 4u, 5u, 127u, 128u, 129u, 1000u, 48750u })
    {
        XorShift128 drawn(2);
        XorShift128 skipped = drawn;
        for (uint32_t n = 0; n < draws; ++n)
            drawn.Get();
        SkipRandomDraws(skipped, draws);
        EXPECT_EQ(skipped.Get(), drawn.Get()) << draws;
        EXPECT_EQ(skipped.Get(), drawn.Get()) << draws;
    }
}
