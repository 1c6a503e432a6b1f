/*
 * Checks how memory barriers are queued, filtered and issued after shader writes, and how random
 * write targets are kept per index. The tracker hands its barrier bits to a recording callback, so
 * a test compares the exact values and their order. A write is stamped first, Check then queues a
 * barrier kind for that stamp, and Flush issues what the current mask allows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/GfxDevice/opengles/GlBarrierTracker.h"
#include "Runtime/GfxDevice/opengles/GlRandomWriteTargets.h"

namespace
{
std::vector<std::string> s_TargetWarnings;
void RecordTargetWarning(const char* message, const char*, LogType, bool)
{
    s_TargetWarnings.push_back(message);
}

void RecordBarrier(uint32_t bits, void* issued)
{
    static_cast<std::vector<uint32_t>*>(issued)->push_back(bits);
}

class BarrierTrackerTest : public ::testing::Test
{
protected:
    std::vector<uint32_t> issued;
    GlBarrierTracker tracker { &RecordBarrier, &issued };
};
}

TEST_F(BarrierTrackerTest, AFlushWithNothingPendingIssuesNoBarrierAndRestoresTheDrawMask)
{
    // A flush ends the effect of SetAllowedMask even when it issues nothing; otherwise the
    // dispatch mask would carry over to the next draw.
    tracker.SetAllowedMask(kGlBarrierDispatchMask);
    tracker.Flush();
    EXPECT_TRUE(issued.empty());
    // A storage write seen by a later draw: the draw mask is back.
    const uint64_t written = tracker.NextWriteStamp();
    tracker.Check(kGlBarrierVertexAttributes, written);
    tracker.Flush();
    EXPECT_EQ(issued, (std::vector<uint32_t> { 0x1 }));
}

TEST_F(BarrierTrackerTest, PendingKindsOutsideTheAllowedMaskWaitForALaterFlush)
{
    const uint64_t written = tracker.NextWriteStamp();
    tracker.Check(kGlBarrierCommand, written);
    tracker.Check(kGlBarrierShaderStorage, written);
    tracker.Flush();  // draws may not issue the command barrier
    // The first flush issued 0x2000 and kept the command bit 0x40 pending, so this one issues 0x40
    // alone.
    tracker.SetAllowedMask(kGlBarrierIndirectDrawMask);
    tracker.Flush();
    EXPECT_EQ(issued, (std::vector<uint32_t> { 0x2000, 0x40 }));
    EXPECT_EQ(tracker.GetPendingBits(), 0u);
}

TEST_F(BarrierTrackerTest, ImmediateBarriersAreSkippedWhenTheLastOneIsNewerThanTheWrite)
{
    const uint64_t written = tracker.NextWriteStamp();
    tracker.Check(kGlBarrierBufferUpdate, written);
    tracker.Immediate(kGlBarrierBufferUpdate, written);
    // The barrier from the line above is newer than the stamp, so this call issues nothing. That
    // barrier also settled the 0x200 queued by Check.
    tracker.Immediate(kGlBarrierBufferUpdate, written);
    EXPECT_EQ(issued, (std::vector<uint32_t> { 0x200 }));
    EXPECT_EQ(tracker.GetPendingBits(), 0u);
}

TEST(GlRandomWriteTargets, IndexEightIsRefusedAndAnIndexHoldsATextureOrABuffer)
{
    s_TargetWarnings.clear();
    GlobalCallbacks::Get().logMessage.Register(&RecordTargetWarning);
    GlRandomWriteTargets targets;
    targets.SetTexture(8, 5);
    targets.SetBuffer(8, 5);
    EXPECT_FALSE(targets.HasTargets());
    targets.SetTexture(7, 5);
    EXPECT_EQ(targets.GetHighestIndex(), 7);
    targets.SetBuffer(7, 9);
    EXPECT_EQ(targets.GetTexture(7), 0);
    EXPECT_EQ(targets.GetBuffer(7), 9u);
    targets.SetTexture(7, 6);
    EXPECT_EQ(targets.GetBuffer(7), 0u);
    targets.Clear();
    EXPECT_FALSE(targets.HasTargets());
    GlobalCallbacks::Get().logMessage.Unregister(&RecordTargetWarning);
    // One warning for each setter called with index 8, and none for the calls with index 7.
    EXPECT_EQ(s_TargetWarnings, (std::vector<std::string>(2, "Random write target index out of bounds")));
}
