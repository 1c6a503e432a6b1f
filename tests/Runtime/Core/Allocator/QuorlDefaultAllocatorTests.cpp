/*
 * Exercises the general-purpose heap allocator together with the pieces around it: the low-level
 * platform calls, the pointer registry, allocator identifiers and the iOS new/delete allocator.
 * The tests follow blocks from Allocate through Reallocate to Deallocate, checking alignment,
 * contents, ownership and the running statistics at each stage. Two tests share one allocator
 * between threads, where the totals must come out exact although blocks are freed on a different
 * thread from the one that made them. A substitute platform heap postpones real frees, which lets
 * ownership be queried for blocks already given back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Core/Allocator/IphoneNewLabelAllocator.h"
#include "Runtime/Core/Allocator/PointerRegistry.h"
#include "Runtime/Core/Allocator/QuorlDefaultAllocator.h"

TEST(QuorlDefaultAllocator, SixteenByteAlignmentIsPaddedWith0xAAAndThePaddingCount)
{
    QuorlDefaultAllocator<> allocator("TEST");
    unsigned char* block = static_cast<unsigned char*>(allocator.Allocate(40, 16));
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(block) % 16);
    uint64_t header;
    std::memcpy(&header, block - 8, 8);
    // The word just before the block holds the size shifted left by one with the low bit set, so
    // 40 is stored as 81.
    EXPECT_EQ((uint64_t(40) << 1) | 1, header);
    uint32_t padding;
    std::memcpy(&padding, block - 12, 4);
    // The 8 bytes of padding are four 0xAA bytes at block - 16 to block - 13 and then this
    // four-byte count at block - 12, directly below the header.
    EXPECT_EQ(8u, padding);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(0xAA, block[-16 + i]);
    EXPECT_EQ(40u, allocator.GetPtrSize(block));
    allocator.Deallocate(block);
}

TEST(QuorlDefaultAllocator, ReallocateKeepsUserDataWhateverThePaddingBecomes)
{
    QuorlDefaultAllocator<> allocator("TEST");
    for (int alignment : { 16, 32, 64, 128 })
    {
        unsigned char* block = static_cast<unsigned char*>(allocator.Allocate(100, alignment));
        for (int i = 0; i < 100; ++i)
            block[i] = static_cast<unsigned char>(i);
        // The block grows from 100 to 5000 and 200000 bytes, then shrinks to 60. Only the first 60
        // bytes survive every step, which is why the check below stops there.
        for (size_t size : { 5000u, 200000u, 60u })
        {
            block = static_cast<unsigned char*>(allocator.Reallocate(block, size, alignment));
            ASSERT_NE(nullptr, block);
            ASSERT_EQ(0u, reinterpret_cast<uintptr_t>(block) % alignment);
            for (int i = 0; i < 60; ++i)
                ASSERT_EQ(i, block[i]) << alignment << " " << size;
            EXPECT_TRUE(allocator.Contains(block));
        }
        allocator.Deallocate(block);
    }
    EXPECT_EQ(0u, allocator.GetAllocatedMemorySize());
    EXPECT_EQ(0, allocator.GetNumberOfAllocations());
}

// A block aligned beyond its new alignment keeps its contents too: they lie further into the
// platform's block than the new size alone reaches (up to the old alignment's padding).
TEST(QuorlDefaultAllocator, ReallocateToASmallerAlignmentKeepsUserData)
{
    QuorlDefaultAllocator<> allocator("TEST");
    const struct
    {
        int fromAlignment, toAlignment;
        // In order: a small growth, an unchanged size where only the alignment drops, a shrink,
        // and a growth far beyond the old block.
        size_t size, newSize;
    } cases[] = {{4096, 16, 32, 49}, {256, 16, 24, 24}, {4096, 64, 100, 60}, {128, 32, 16, 4000}};
    for (const auto& test : cases)
    {
        unsigned char* block = static_cast<unsigned char*>(allocator.Allocate(test.size, test.fromAlignment));
        ASSERT_NE(nullptr, block);
        // Values start at 0x40 and the largest size is 100, so they end at 163 and fit a byte. A
        // case larger than 192 bytes would wrap here and fail the comparison below, which does not
        // wrap.
        for (size_t i = 0; i < test.size; ++i)
            block[i] = static_cast<unsigned char>(0x40 + i);
        block = static_cast<unsigned char*>(allocator.Reallocate(block, test.newSize, test.toAlignment));
        ASSERT_NE(nullptr, block);
        EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(block) % test.toAlignment);
        // Only the part common to both sizes is defined: 32 bytes for 32 to 49, but 60 bytes for
        // 100 to 60.
        for (size_t i = 0; i < std::min(test.size, test.newSize); ++i)
            ASSERT_EQ(0x40 + i, block[i]) << test.fromAlignment << " -> " << test.toAlignment << ", byte " << i;
        allocator.Deallocate(block);
    }
    EXPECT_EQ(0u, allocator.GetAllocatedMemorySize());
}

TEST(QuorlDefaultAllocator, ContainsOnlyLiveBlockStartsAndCountsStatistics)
{
    QuorlDefaultAllocator<> allocator("TEST");
    char* first = static_cast<char*>(allocator.Allocate(256, 16));
    char* second = static_cast<char*>(allocator.Allocate(64, 16));
    EXPECT_TRUE(allocator.Contains(first));
    // An address inside a live block does not count as contained; only the pointer that Allocate
    // returned does.
    EXPECT_FALSE(allocator.Contains(first + 128));
    int local = 0;
    EXPECT_FALSE(allocator.Contains(&local));
    EXPECT_EQ(320u, allocator.GetAllocatedMemorySize());
    EXPECT_EQ(2, allocator.GetNumberOfAllocations());
    size_t bookkeepingWhileLive = allocator.GetBookkeepingMemorySize();
    // Each live block accounts for 23 bytes of overhead. This is a lower bound because registry
    // nodes may add to it.
    EXPECT_GE(bookkeepingWhileLive, 2 * 23u);

    allocator.Deallocate(first);
    EXPECT_FALSE(allocator.Contains(first));
    EXPECT_EQ(64u, allocator.GetAllocatedMemorySize());
    // The peak keeps the 256 + 64 bytes reached earlier, although only 64 are live now.
    EXPECT_EQ(320u, allocator.GetPeakAllocatedMemorySize());
    allocator.Deallocate(second);
    EXPECT_EQ(0, allocator.GetNumberOfAllocations());
    // Registry nodes (for blocks whose front lies in the previous page) stay for the addresses the
    // heap hands out again; only the blocks' own overhead goes.
    EXPECT_EQ(bookkeepingWhileLive - 2 * 23u, allocator.GetBookkeepingMemorySize());
}

TEST(QuorlDefaultAllocator, ThreadsAllocatingAtOnceKeepTheCountsExact)
{
    QuorlDefaultAllocator<> allocator("TEST");
    constexpr int kThreads = 4;
    constexpr int kBlocksPerThread = 2000;
    std::vector<std::vector<void*>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Each thread appends only to its own inner vector, and the outer one was sized
            // beforehand, so the lists need no lock and only the allocator is contended.
            for (int i = 0; i < kBlocksPerThread; ++i)
                made[t].push_back(allocator.Allocate(static_cast<size_t>(16 + i % 100), 16));
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(kThreads * kBlocksPerThread, allocator.GetNumberOfAllocations());
    size_t expectedBytes = 0;
    // Sizes run from 16 to 115 and repeat every 100 blocks. One cycle is 6550 bytes, a thread
    // makes 20 cycles, and four threads give 524000 bytes.
    for (int i = 0; i < kBlocksPerThread; ++i)
        expectedBytes += kThreads * static_cast<size_t>(16 + i % 100);
    EXPECT_EQ(expectedBytes, allocator.GetAllocatedMemorySize());
    // Nothing has been freed so far, so the peak has to equal the live total exactly.
    EXPECT_EQ(expectedBytes, allocator.GetPeakAllocatedMemorySize());

    // Each thread frees another's blocks, so every stripe of the counts is touched twice.
    threads.clear();
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // Thread t takes the list of thread t + 1, with the last wrapping round to list 0, so
            // each list is freed by exactly one thread. The ownership checks run while other
            // threads may already be freeing.
            for (void* block : made[(t + 1) % kThreads])
                EXPECT_TRUE(allocator.Contains(block));
            for (void* block : made[(t + 1) % kThreads])
                allocator.Deallocate(block);
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(0, allocator.GetNumberOfAllocations());
    EXPECT_EQ(0u, allocator.GetAllocatedMemorySize());
    EXPECT_EQ(expectedBytes, allocator.GetPeakAllocatedMemorySize());
}

// One thread allocates and another frees all it is handed, round by round: the total rises to each
// round's bytes and falls back to nothing while the allocating thread's own count only grows. The
// peak must still be the largest round, not the allocating thread's count, and not whatever the
// total was when the stripes were last summed.
TEST(QuorlDefaultAllocator, ThePeakIsExactWhileOneThreadAllocatesAndAnotherFrees)
{
    QuorlDefaultAllocator<> allocator("TEST");
    // The largest round is 45 blocks, or 4500 bytes, whereas the allocating thread's own count
    // climbs to 154 blocks, or 15400 bytes.
    const int roundBlocks[] = { 10, 30, 20, 45, 5, 44 };
    constexpr size_t kBlockSize = 100;
    std::vector<void*> handed;
    // The two semaphores make the threads take strict turns, and they are the only thing guarding
    // the shared vector.
    std::binary_semaphore handedOver(0);
    std::binary_semaphore freed(0);
    std::thread consumer([&] {
        for (size_t round = 0; round < std::size(roundBlocks); ++round)
        {
            handedOver.acquire();
            for (void* block : handed)
                allocator.Deallocate(block);
            freed.release();
        }
    });
    for (int blocks : roundBlocks)
    {
        handed.clear();
        for (int i = 0; i < blocks; ++i)
            handed.push_back(allocator.Allocate(kBlockSize, 16));
        handedOver.release();
        // Waiting here keeps rounds from overlapping. Otherwise the vector would be cleared while
        // the consumer reads it, and live bytes of two rounds could add up to a higher peak.
        freed.acquire();
    }
    consumer.join();
    EXPECT_EQ(0u, allocator.GetAllocatedMemorySize());
    EXPECT_EQ(45 * kBlockSize, allocator.GetPeakAllocatedMemorySize());
}

namespace
{
// A platform heap that keeps freed blocks until ReleaseAll, so that a freed block's memory can
// still be asked about.
struct DeferredFreeLowLevel
{
    // Static, so all allocators using this heap share one list. It has no lock and therefore suits
    // tests that free on a single thread.
    static inline std::vector<void*> freed;
    static void* Malloc(size_t size) { return std::malloc(size); }
    // Realloc is not deferred: the old memory may be gone as soon as this returns.
    static void* Realloc(void* pointer, size_t size, size_t) { return std::realloc(pointer, size); }
    static void Free(void* pointer, size_t) { freed.push_back(pointer); }
    static void ReleaseAll()
    {
        for (void* pointer : freed)
            std::free(pointer);
        freed.clear();
    }
};
}

// Blocks whose owner word would lie in the previous page (page-aligned blocks, and small blocks
// near the start of a page) are answered by the registry; both kinds must behave alike, and a
// freed block of either kind is neither contained nor freed twice.
TEST(QuorlDefaultAllocator, OwnershipIsExactForBlocksWithAndWithoutAnOwnerWord)
{
    QuorlDefaultAllocator<DeferredFreeLowLevel> allocator("TEST");
    QuorlDefaultAllocator<DeferredFreeLowLevel> other("OTHER");
    std::vector<void*> blocks;
    bool sawPageStart = false;
    for (int i = 0; i < 2000 || !sawPageStart; ++i)
    {
        ASSERT_LT(i, 100000) << "no block near a page start";
        // Sizes vary from 16 to 215 bytes, and every fiftieth block starts exactly on a page, so
        // both kinds of ownership lookup are covered.
        void* block = allocator.Allocate(static_cast<size_t>(16 + (i * 7) % 200), i % 50 == 0 ? 4096 : 16);
        sawPageStart |= (reinterpret_cast<uintptr_t>(block) & 4095) < 32;
        blocks.push_back(block);
    }
    // The second allocator has the same type, so ownership has to be told apart by instance.
    void* foreign = other.Allocate(64, 16);
    EXPECT_FALSE(allocator.Contains(foreign));
    EXPECT_FALSE(allocator.TryDeallocate(foreign));
    for (void* block : blocks)
    {
        ASSERT_TRUE(allocator.Contains(block));
        EXPECT_FALSE(other.Contains(block));
        // A refused free must leave the block untouched, since its real owner still has to free it
        // below.
        EXPECT_FALSE(other.TryDeallocate(block));
    }
    EXPECT_EQ(static_cast<int32_t>(blocks.size()), allocator.GetNumberOfAllocations());
    for (void* block : blocks)
        ASSERT_TRUE(allocator.TryDeallocate(block));
    // All blocks are freed before any is asked about again. The deferred heap has not recycled
    // their addresses, so a positive answer could not come from a newer block.
    for (void* block : blocks)
    {
        EXPECT_FALSE(allocator.Contains(block));
        EXPECT_FALSE(allocator.TryDeallocate(block));
    }
    EXPECT_EQ(0, allocator.GetNumberOfAllocations());
    EXPECT_EQ(0u, allocator.GetAllocatedMemorySize());
    other.Deallocate(foreign);
    // Must come last, because the checks above ask about memory that this call hands back for
    // real.
    DeferredFreeLowLevel::ReleaseAll();
}

TEST(LowLevelAllocator, ZeroedBlocksAreZeroAndCountOverflowIsRefused)
{
    unsigned char* block = static_cast<unsigned char*>(LowLevelAllocator::AllocateZeroed(16, 8));
    ASSERT_NE(nullptr, block);
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ(0, block[i]);
    LowLevelAllocator::Free(block, 128);

    testing::internal::CaptureStdout();
    // The product of count and size does not fit in size_t. It must be refused with null, as a
    // wrapped product would yield a block smaller than requested.
    EXPECT_EQ(nullptr, LowLevelAllocator::AllocateZeroed(SIZE_MAX / 2, 3));
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("Overflow in memory allocator."));
}

TEST(BaseAllocator, EveryAllocatorTakesTheNextIdentifier)
{
    QuorlDefaultAllocator<> first("FIRST");
    QuorlDefaultAllocator<> second("SECOND");
    // Holds only while no other allocator is constructed between these two.
    EXPECT_EQ(first.GetAllocatorIdentifier() + 1, second.GetAllocatorIdentifier());
}

TEST(PointerRegistry, AddressesFromManyFourGigabyteRegionsAreAllKept)
{
    // The addresses are only recorded, never touched, so any value will do.
    PointerRegistry registry;
    std::vector<uintptr_t> addresses;
    for (uintptr_t region = 0; region < 12; ++region)
        for (uintptr_t offset : { 0x10u, 0x2000u, 0xFFFFFFF0u })
            addresses.push_back((region << 32) | offset);
    for (uintptr_t address : addresses)
        ASSERT_TRUE(registry.Insert(reinterpret_cast<void*>(address)));
    for (uintptr_t address : addresses)
    {
        EXPECT_TRUE(registry.Contains(reinterpret_cast<void*>(address))) << std::hex << address;
        // For the highest offset, adding 16 crosses into the next region: 0xFFFFFFF0 becomes
        // 0x100000000. That address was never inserted, because the lowest offset used is 0x10.
        EXPECT_FALSE(registry.Contains(reinterpret_cast<void*>(address + 16))) << std::hex << address;
    }
    for (uintptr_t address : addresses)
        ASSERT_TRUE(registry.Remove(reinterpret_cast<void*>(address)));
    // Removing an address a second time reports failure instead of succeeding silently.
    EXPECT_FALSE(registry.Remove(reinterpret_cast<void*>(addresses[0])));
    EXPECT_FALSE(registry.Contains(reinterpret_cast<void*>(addresses[0])));
}

TEST(IphoneNewLabelAllocator, AnswersOnlyForItsOwnBlocksWithoutAskingTheHeap)
{
    IphoneNewLabelAllocator allocator("IOS new_delete");
    QuorlDefaultAllocator<> other("OTHER");
    void* block = allocator.Allocate(100, 16);
    void* foreign = other.Allocate(100, 16);
    // Aligned like a heap block, so alignment alone cannot give it away.
    alignas(16) char onStack[32];
    EXPECT_TRUE(allocator.Contains(block));
    // The reported size may exceed the request, hence a lower bound.
    EXPECT_GE(allocator.GetPtrSize(block), 100u);
    EXPECT_FALSE(allocator.Contains(foreign));
    EXPECT_FALSE(allocator.Contains(onStack));
    EXPECT_EQ(0u, allocator.GetPtrSize(onStack));

    std::memset(block, 9, 100);
    char* moved = static_cast<char*>(allocator.Reallocate(block, 5000, 64));
    ASSERT_NE(nullptr, moved);
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(moved) % 64);
    // Index 99 is the last byte written before the move, so the whole original block was copied.
    EXPECT_EQ(9, moved[99]);
    EXPECT_TRUE(allocator.Contains(moved));
    allocator.Deallocate(moved);
    EXPECT_FALSE(allocator.Contains(moved));
    other.Deallocate(foreign);
}
