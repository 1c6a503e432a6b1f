/*
 * Covers the stack allocator on its own and as the main thread's temporary allocator behind the
 * router. Blocks are stacked upwards, and space comes back only from the top, so a block freed out
 * of order waits for those above it. Requests that do not fit go to an overflow label, and the
 * recorded overflow peak decides how far FrameMaintenance enlarges the block once nothing is live.
 * The fixture supplies an active router, which the stack needs for its overflow.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Core/Allocator/StackAllocator.h"
#include "Runtime/Core/Allocator/TLSAllocator.h"
#include "Runtime/Core/Allocator/ThreadsafeLinearAllocator.h"
#include "ByteSizes.h"
#include "RouterTestSupport.h"

class StackAllocatorTest : public ActiveRouterTest
{
protected:
    // Replaces any earlier stack, so a reference from a previous call must not be used afterwards.
    StackAllocator& MakeStack(size_t blockSize)
    {
        stack = std::make_unique<StackAllocator>(blockSize, kMemTempOverflow, "TEST_STACK", *router);
        return *stack;
    }
    // Declared in the derived fixture and so destroyed before the base's router, to which the
    // stack was given a reference.
    std::unique_ptr<StackAllocator> stack;
};

TEST_F(StackAllocatorTest, OutOfOrderFreesReturnTheirSpaceOnceTheBlocksAboveAreGone)
{
    StackAllocator& allocator = MakeStack(64 * kKilobyte);
    char* a = static_cast<char*>(allocator.Allocate(100, 16));
    char* b = static_cast<char*>(allocator.Allocate(100, 16));
    char* c = static_cast<char*>(allocator.Allocate(100, 16));
    ASSERT_TRUE(a && b && c);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);

    // B is in the middle, so it is only marked as free for now, and C must remain valid.
    allocator.TryDeallocate(b);
    EXPECT_TRUE(allocator.Contains(c));
    char* d = static_cast<char*>(allocator.Allocate(100, 16));
    EXPECT_GT(d, c) << "B's space is not reused while C sits above it";
    allocator.TryDeallocate(d);
    allocator.TryDeallocate(c);
    // With D and C gone the top falls back to the end of A, so the next block lands on B's old
    // address.
    EXPECT_EQ(b, allocator.Allocate(100, 16)) << "freeing C popped past B down to A";
    EXPECT_EQ(200u, allocator.GetAllocatedMemorySize());
    EXPECT_EQ(2, allocator.GetNumberOfAllocations());
}

TEST_F(StackAllocatorTest, ReallocateStaysInPlaceAtTheTopAndMovesBelowIt)
{
    StackAllocator& allocator = MakeStack(64 * kKilobyte);
    char* bottom = static_cast<char*>(allocator.Allocate(64, 16));
    std::memset(bottom, 5, 64);
    EXPECT_EQ(bottom, allocator.Reallocate(bottom, 1000, 16)) << "the top grows in place";
    char* top = static_cast<char*>(allocator.Allocate(64, 16));
    // Another block now sits directly above, so growing means copying to a new place at the top.
    char* moved = static_cast<char*>(allocator.Reallocate(bottom, 2000, 16));
    EXPECT_GT(moved, top);
    // Only 64 bytes were ever written, so index 63 is the last one with a known value.
    EXPECT_EQ(5, moved[63]);
    EXPECT_EQ(2000u, allocator.GetPtrSize(moved));
}

TEST_F(StackAllocatorTest, ByteAlignedBlocksKeepTheHeadersAboveThemAligned)
{
    StackAllocator& allocator = MakeStack(64 * kKilobyte);
    char* first = static_cast<char*>(allocator.Allocate(3, 1));
    char* second = static_cast<char*>(allocator.Allocate(5, 1));
    ASSERT_TRUE(first && second);
    // The first block ends after 3 bytes, yet the next must still start on a pointer boundary even
    // though alignment 1 was requested.
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(second) % alignof(void*)) << "the block after an odd-sized one";
    EXPECT_EQ(5u, allocator.GetPtrSize(second));
    allocator.TryDeallocate(second);
    allocator.TryDeallocate(first);
    EXPECT_EQ(0, allocator.GetNumberOfAllocations());
}

TEST_F(StackAllocatorTest, WhatDoesNotFitGoesToTheOverflowLabelAndGrowsTheBlockBetweenFrames)
{
    StackAllocator& allocator = MakeStack(64 * kKilobyte);
    void* inside = allocator.Allocate(60 * kKilobyte, 16);
    // 60 KB are taken, so another 10 KB cannot fit in the 64 KB block.
    void* overflow = allocator.Allocate(10 * kKilobyte, 16);
    ASSERT_NE(nullptr, overflow);
    EXPECT_EQ("ALLOC_DEFAULT", OwnerName(overflow));
    EXPECT_GE(allocator.GetOverflowBytes(), 10 * kKilobyte);

    // Resizing now would invalidate pointers still in use, so maintenance leaves the block alone
    // until both are freed.
    allocator.FrameMaintenance(false);
    EXPECT_EQ(64 * kKilobyte, allocator.GetBlockSize()) << "no growth while blocks are live";
    allocator.TryDeallocate(overflow);
    allocator.TryDeallocate(inside);
    EXPECT_EQ(nullptr, router->FindOwningAllocator(overflow));
    allocator.FrameMaintenance(false);
    // The block plus its overflow peak needs a little over 70 KB, which a single doubling covers.
    EXPECT_EQ(128 * kKilobyte, allocator.GetBlockSize());
    EXPECT_EQ(128 * kKilobyte, allocator.GetReservedMemorySize());
    // Growing also clears the peak, so the same overflow does not enlarge the block again next
    // frame.
    EXPECT_EQ(0u, allocator.GetPeakOverflowBytes());
}

TEST(StackAllocatorGrowth, DoublesUpToOneMegabyteThenGrowsInMegabyteSteps)
{
    struct Case
    {
        size_t block, peakOverflow, grown;
    };
    // The new size must hold block plus peak. 64 KB + 64 KB fits 128 KB exactly, while one byte
    // more forces a second doubling to 256 KB. From 1 MB on, 1 + 1.5 MB rounds up to 3 MB rather
    // than doubling to 4 MB.
    const Case cases[] = {
        { 64 * kKilobyte, 1, 128 * kKilobyte },
        { 64 * kKilobyte, 64 * kKilobyte, 128 * kKilobyte },
        { 64 * kKilobyte, 64 * kKilobyte + 1, 256 * kKilobyte },
        { kMegabyte, kMegabyte + kMegabyte / 2, 3 * kMegabyte },
        { kMegabyte, kMegabyte, 2 * kMegabyte },
        { 3 * kMegabyte, 1, 4 * kMegabyte },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.grown, StackAllocator::GrownBlockSize(c.block, c.peakOverflow)) << c.block << " + " << c.peakOverflow;
}

TEST_F(ActiveRouterTest, TheMainThreadStackOverflowsToTempJobAndGrowsAtFrameEnd)
{
    StackAllocator* mainStack = TLSAllocator<StackAllocator>::Current();
    ASSERT_NE(nullptr, mainStack);
    EXPECT_EQ(kMegabyte, mainStack->GetBlockSize());

    void* big = router->Allocate(kMegabyte + kMegabyte / 2, 16, kMemTempAlloc, kAllocateOptionNone, "Test.cpp", 1);
    ASSERT_NE(nullptr, big);
    EXPECT_EQ("ALLOC_TEMP_JOB", OwnerName(big));
    EXPECT_EQ(1, static_cast<ThreadsafeLinearAllocator*>(router->GetAllocatorForLabel(kMemTempJobAlloc))->GetOverflowCount())
        << "too big for a linear block: the job allocator spilled to TempOverflow";
    // Has to be freed before FrameMaintenance, which does not grow a stack with live blocks.
    router->Deallocate(big, kMemTempAlloc);

    router->FrameMaintenance(false);
    // 1 MB plus the 1.5 MB overflow is 2.5 MB, rounded up to whole megabytes.
    EXPECT_EQ(3 * kMegabyte, mainStack->GetBlockSize());
}

TEST_F(ActiveRouterTest, ASecondThreadLocalAllocatorIsReported)
{
    testing::internal::CaptureStdout();
    {
        // SetUp has already given this thread its allocator, so this one is the second.
        TLSAllocator<StackAllocator> second("SECOND", *router);
    }
    EXPECT_NE(std::string::npos,
              testing::internal::GetCapturedStdout().find("Only one instance of the TLS allocator is allowed because of TLS implementation"));
}

TEST_F(ActiveRouterTest, TheThreadLocalAllocatorReportsItsThreadsPeak)
{
    BaseAllocator* temp = router->GetAllocatorForLabel(kMemTempAlloc);
    void* block = router->Allocate(4096, 16, kMemTempAlloc, kAllocateOptionNone, "Test.cpp", 1);
    ASSERT_NE(nullptr, block);
    // Sampled while the block is live; after the free, the peak must still be at least this high.
    const size_t used = temp->GetAllocatedMemorySize();
    router->Deallocate(block, kMemTempAlloc);
    EXPECT_GE(temp->GetPeakAllocatedMemorySize(), used);
    EXPECT_GE(used, 4096u);
}
