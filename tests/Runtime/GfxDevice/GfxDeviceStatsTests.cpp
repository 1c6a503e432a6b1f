/*
 * Pins the arithmetic of the frame statistics and the split of their fields into groups. The
 * counters are filled directly or through draw ranges, and the timing runs on a faked clock. The
 * reset and copy tests then show which fields move together and which stay behind.
 */
#include <gtest/gtest.h>

#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "tests/Runtime/GfxDevice/RecordingGfxDevice.h"

namespace
{
TEST(GfxDeviceStatsTests, ScreenMemoryEstimate)
{
    GfxDeviceStats stats;
    EXPECT_EQ(stats.screenBytes, 49152);
    stats.SetScreenParams(1024, 768, -1, -1, -1, 4);
    // 1024 * 768 pixels at 36 bytes: 4 + 4 samples * (4 + 4), each -1 having ended up as 4 bytes.
    // The initial 49152 is 64 * 64 * 12.
    EXPECT_EQ(stats.screenBytes, 28311552);
    EXPECT_EQ(stats.depthBytesPerPixel, 4);
    stats.SetScreenParams(10, 10, 8, 2, 1, 0);
    // Zero samples count as one; otherwise the 8 + 1 bytes would drop out.
    EXPECT_EQ(stats.screenBytes, 10 * 10 * (2 + 1 * (8 + 1)));
}

TEST(GfxDeviceStatsTests, PrimitiveCountsPerTopology)
{
    // Incomplete primitives are dropped and short strips give 0, not a negative count. Quads count
    // as two triangles: 6 / 4 = 1 whole quad gives 2. An unknown topology gives 0.
    const struct
    {
        GfxPrimitiveType topology;
        uint32_t count;
        int32_t primitives;
    } cases[] = {
        { kPrimitiveTriangles, 7, 2 }, { kPrimitiveTriangleStrip, 2, 0 }, { kPrimitiveTriangleStrip, 5, 3 },
        { kPrimitiveTriangleStrip, 1, 0 }, { kPrimitiveQuads, 6, 2 }, { kPrimitiveQuads, 8, 4 }, { kPrimitiveLines, 5, 2 },
        { kPrimitiveLineStrip, 1, 0 }, { kPrimitiveLineStrip, 4, 3 }, { kPrimitivePoints, 9, 9 },
        { static_cast<GfxPrimitiveType>(6), 9, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrimitiveCountOf(c.topology, c.count), c.primitives) << c.topology << " x " << c.count;

    GfxDeviceStats stats;
    stats.ResetDrawStats();
    stats.AddDrawRange(kPrimitiveTriangles, 6, 4, 0);
    // Three instances triple both primitives and vertices, while the 0 in the call before counts
    // as one instance.
    stats.AddDrawRange(kPrimitiveTriangles, 6, 4, 3);
    EXPECT_EQ(stats.drawRanges, 2);
    EXPECT_EQ(stats.primitives, 2 + 6);
    EXPECT_EQ(stats.primitivesAlt, stats.primitives);
    EXPECT_EQ(stats.vertices, 4 + 12);
}

TEST(GfxDeviceStatsTests, ResetsKeepTheScreenGroupAndFrameTimes)
{
    FakeGfxDeviceHostFacts facts;
    GfxDeviceStats stats;
    stats.SetScreenParams(320, 200, -1, -1, -1, 2);
    facts.seconds = 10.0;
    stats.BeginFrameTiming();
    facts.seconds = 10.5;
    stats.EndFrameTiming();
    stats.renderThreadFrameTime = 0.25f;
    stats.drawCalls = 5;
    stats.batches = 2;
    stats.shadowCasters = 3;
    stats.clientValues[1] = 7;
    stats.extraCounters[63] = 1;

    stats.ResetDrawStats();
    EXPECT_EQ(stats.drawCalls, 0);
    EXPECT_EQ(stats.batches, 0);
    EXPECT_EQ(stats.shadowCasters, 0);
    EXPECT_EQ(stats.clientValues[1], 0u);
    EXPECT_EQ(stats.extraCounters[63], 0);
    EXPECT_EQ(stats.screenWidth, 320);
    EXPECT_EQ(stats.antiAliasingSamples, 2);
    // 10.5 - 10.0 is exact in binary, so plain equality works.
    EXPECT_EQ(stats.mainThreadFrameTime, 0.5f);
    EXPECT_EQ(stats.renderThreadFrameTime, 0.25f);
    EXPECT_FALSE(stats.timerRunning);

    // The main thread's time belongs to the client group, the render thread's does not.
    stats.ResetClientStats();
    EXPECT_EQ(stats.mainThreadFrameTime, 0.0f);
    EXPECT_EQ(stats.renderThreadFrameTime, 0.25f);
}

TEST(GfxDeviceStatsTests, CopiesMoveOnlyTheirGroup)
{
    GfxDeviceStats from;
    from.drawCalls = 4;
    from.renderThreadFrameTime = 1.0f;
    from.shadowCasters = 6;
    from.mainThreadFrameTime = 2.0f;
    from.screenWidth = 99;

    // A fresh object shows by its defaults, such as width 64, what the copy left alone.
    GfxDeviceStats draw;
    draw.CopyDrawStats(from);
    EXPECT_EQ(draw.drawCalls, 4);
    EXPECT_EQ(draw.renderThreadFrameTime, 1.0f);
    EXPECT_EQ(draw.shadowCasters, 0);
    EXPECT_EQ(draw.mainThreadFrameTime, 0.0f);
    EXPECT_EQ(draw.screenWidth, 64);

    GfxDeviceStats client;
    client.CopyClientStats(from);
    EXPECT_EQ(client.shadowCasters, 6);
    EXPECT_EQ(client.mainThreadFrameTime, 2.0f);
    EXPECT_EQ(client.drawCalls, 0);
}
}
