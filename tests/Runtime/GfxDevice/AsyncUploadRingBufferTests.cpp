#include <gtest/gtest.h>

#include "Runtime/GfxDevice/AsyncUploadRingBuffer.h"

namespace
{
TEST(AsyncUploadRingBuffer, HandsOutRangesInOrderAndWrapsWhenTheFrontIsFree)
{
    AsyncUploadRingBuffer ring(64);
    uint8_t* a = ring.Allocate(24);
    uint8_t* b = ring.Allocate(24);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(b, a + 24);
    // 16 bytes left at the end and nothing free at the front yet.
    EXPECT_EQ(ring.Allocate(20), nullptr);
    ring.Free(a, 24);
    uint8_t* c = ring.Allocate(20);
    ASSERT_EQ(c, a) << "a range that does not fit before the end wraps to the start";
    EXPECT_EQ(ring.GetWrapCount(), 1u);
    // Between the wrapped range and the oldest one in use only 4 bytes remain.
    EXPECT_EQ(ring.Allocate(8), nullptr);
    EXPECT_EQ(ring.Allocate(4), a + 20);
    ring.Free(b, 24);
    ring.Free(c, 20);
    ring.Free(a + 20, 4);
    EXPECT_EQ(ring.GetUsedBytes(), 0u);
    EXPECT_EQ(ring.Allocate(64), a) << "an empty ring starts over with its whole size";
}

TEST(AsyncUploadRingBuffer, RefusesEmptyAndOversizedRanges)
{
    AsyncUploadRingBuffer ring(32);
    EXPECT_EQ(ring.Allocate(0), nullptr);
    EXPECT_EQ(ring.Allocate(33), nullptr);
    EXPECT_NE(ring.Allocate(32), nullptr);
    EXPECT_EQ(ring.Allocate(1), nullptr);
}
}
