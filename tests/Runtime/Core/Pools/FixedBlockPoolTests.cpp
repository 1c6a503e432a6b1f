/*
 * Exercises a pool that cuts page-sized bubbles into equal blocks and hands freed blocks out
 * again, and the registry that owns such pools until cleanup. The pool tests follow block and
 * bubble counts through allocating, freeing and resetting. The registry test measures the fallback
 * heap's byte count before and after, so it depends on the allocation router still being inactive.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Runtime/Core/Allocator/AllocationRouter.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Pools/FixedBlockPool.h"
#include "Runtime/Core/Pools/FixedBlockPoolRegistry.h"

namespace
{
TEST(FixedBlockPool, BlocksAreAtLeastEightBytes)
{
    // The requested 5 bytes are raised to 8, and 4096 / 8 gives 512 blocks.
    FixedBlockPool pool(false, "tiny", 5, 4096, kMemPoolAlloc, 16);
    EXPECT_EQ(pool.GetBlockSize(), 8u);
    EXPECT_EQ(pool.GetBlocksPerBubble(), 512u);
}

// 24-byte blocks in a 4,000-byte request: one 4 KB bubble of 170 blocks; the last 16 bytes of
// the bubble are never handed out.
TEST(FixedBlockPool, FillsWholePageBubbles)
{
    FixedBlockPool pool(false, "EventManager", 24, 4000, kMemPoolAlloc, 16);
    EXPECT_EQ(pool.GetBubbleSize(), 4096u);
    ASSERT_EQ(pool.GetBlocksPerBubble(), 170u);

    // The set drops duplicates, so a size of 170 proves that every block is distinct. Being
    // sorted, it also gives the lowest and highest address, and a distance of 169 * 24 between
    // them shows that the blocks lie side by side.
    std::set<uint8_t*> blocks;
    for (int i = 0; i < 170; ++i)
        blocks.insert(static_cast<uint8_t*>(pool.Allocate()));
    EXPECT_EQ(blocks.size(), 170u);
    EXPECT_EQ(pool.GetBubbleCount(), 1u);
    uint8_t* first = *blocks.begin();
    EXPECT_EQ(*blocks.rbegin(), first + 169 * 24);
    EXPECT_EQ(blocks.size(), 170u);

    // The 171st block no longer fits and forces a second bubble.
    void* next = pool.Allocate();
    EXPECT_EQ(pool.GetBubbleCount(), 2u);
    EXPECT_EQ(blocks.count(static_cast<uint8_t*>(next)), 0u);
}

TEST(FixedBlockPool, ReturnsTheMostRecentlyFreedBlockFirst)
{
    FixedBlockPool pool(false, "mempoolalloc", 32, 4096, kMemPoolAlloc, 16);
    void* a = pool.Allocate();
    void* b = pool.Allocate();
    void* c = pool.Allocate();
    // Freed blocks come back last in, first out: freeing b, a, c yields c, a, b. The null in
    // between the frees and allocations must not enter that list.
    pool.Deallocate(b);
    pool.Deallocate(a);
    pool.Deallocate(c);
    pool.Deallocate(nullptr);
    EXPECT_EQ(pool.Allocate(), c);
    EXPECT_EQ(pool.Allocate(), a);
    EXPECT_EQ(pool.Allocate(), b);
}

TEST(FixedBlockPool, RefusesRequestsLargerThanABlock)
{
    FixedBlockPool pool(false, "MeshIntermediateRenderer", 328, 32768, kMemPoolAlloc, 16);
    // The refusal is reported on standard output, which is captured so that its text can be
    // checked.
    testing::internal::CaptureStdout();
    EXPECT_EQ(pool.Allocate(329), nullptr);
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                testing::HasSubstr("requested larger amount than block size! requested: 329, blocksize: 328"));
    // The oversized request is turned down before any bubble is made; a request of exactly the
    // block size still succeeds.
    EXPECT_EQ(pool.GetBubbleCount(), 0u);
    EXPECT_NE(pool.Allocate(328), nullptr);
}

TEST(FixedBlockPool, FreeAllBubblesStartsOver)
{
    FixedBlockPool pool(false, "pool", 64, 4096, kMemPoolAlloc, 16);
    // A bubble holds 4096 / 64 = 64 blocks, so 100 allocations need two.
    for (int i = 0; i < 100; ++i)
        pool.Allocate();
    EXPECT_EQ(pool.GetBubbleCount(), 2u);
    pool.FreeAllBubbles();
    EXPECT_EQ(pool.GetBubbleCount(), 0u);
    EXPECT_NE(pool.Allocate(), nullptr);
    EXPECT_EQ(pool.GetBubbleCount(), 1u);
}

TEST(FixedBlockPool, CountsTheBlocksHandedOutAndNotGivenBack)
{
    FixedBlockPool pool(false, "pool", 32, 4096, kMemPoolAlloc, 16);
    testing::internal::CaptureStdout();
    EXPECT_EQ(pool.Allocate(33), nullptr);
    // Ends the capture and drops the expected message. The refused request must not count as a
    // block in use.
    testing::internal::GetCapturedStdout();
    void* a = pool.Allocate();
    pool.Allocate();
    EXPECT_EQ(pool.GetBlocksInUse(), 2u);
    pool.Deallocate(a);
    pool.Deallocate(nullptr);
    EXPECT_EQ(pool.GetBlocksInUse(), 1u);
    pool.FreeAllBubbles();
    EXPECT_EQ(pool.GetBlocksInUse(), 0u);
}

// The suite runs before the allocators are set up, so every block comes from the router's
// fallback heap, whose byte count shows what the registry holds and what its cleanup frees.
TEST(FixedBlockPoolRegistry, OwnsAndFreesRegisteredPools)
{
    ASSERT_FALSE(GetAllocationRouter().IsActive());
    const BaseAllocator& heap = *GetAllocationRouter().GetFallbackAllocator();
    // A registry left by earlier code would be freed by the later cleanup and push the byte count
    // below the baseline.
    CleanupFixedBlockPools(); // start without a registry
    const size_t before = heap.GetAllocatedMemorySize();

    FixedBlockPool* pool = QUORL_NEW(FixedBlockPool, kMemPoolAlloc, false, "registered", 24u, 4096u, kMemPoolAlloc, 16);
    void* block = pool->Allocate();
    ASSERT_NE(block, nullptr);
    // From here the registry owns the pool, so the test must not delete it; the cleanup below
    // does.
    RegisterFixedBlockPool(pool);
    EXPECT_EQ(pool->GetBubbleCount(), 1u) << "registering keeps the pool and its blocks";
    // This is a lower bound, because the registry's own storage may come from the same heap.
    EXPECT_GE(heap.GetAllocatedMemorySize(), before + pool->GetBubbleSize() + sizeof(FixedBlockPool));

    CleanupFixedBlockPools();
    EXPECT_EQ(heap.GetAllocatedMemorySize(), before) << "the pool, its bubble and the registry are freed";
    CleanupFixedBlockPools();
    EXPECT_EQ(heap.GetAllocatedMemorySize(), before) << "a second cleanup finds nothing left";
}
}
