#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "Runtime/Core/Allocator/DynamicHeapAllocator.h"
#include "Runtime/Core/Allocator/TlsfHeap.h"
#include "ByteSizes.h"

namespace
{
// A platform heap that refuses requests from a given size up, and remembers what was asked.
struct RefusingLowLevel
{
    // Static because the heap takes this type as a template argument and is handed no instance. At
    // SIZE_MAX, ordinary requests all reach malloc.
    static inline size_t refuseFrom = SIZE_MAX;
    static inline std::vector<size_t> requests;
    static void* Malloc(size_t size)
    {
        // Recorded before the decision, so refused sizes appear in the list too; the half-size
        // test relies on seeing them.
        requests.push_back(size);
        return size >= refuseFrom ? nullptr : std::malloc(size);
    }
    static void Free(void* pointer, size_t) { std::free(pointer); }
};
}

TEST(DynamicHeapAllocator, LargeRequestsBypassPoolsAndSmallOnesShareAPool)
{
    DynamicHeapAllocator<> heap(kMegabyte, 0, true, "ALLOC_FALLBACK");
    void* large = heap.Allocate(3 * kMegabyte, 16);
    ASSERT_NE(nullptr, large);
    // Exactly 3 MB: the header a large block carries is not counted as reserved.
    EXPECT_EQ(3 * kMegabyte, heap.GetReservedMemorySize()) << "no pool for a large request";
    EXPECT_EQ(3 * kMegabyte, heap.GetPtrSize(large));

    void* small = heap.Allocate(100, 16);
    ASSERT_NE(nullptr, small);
    EXPECT_EQ(4 * kMegabyte, heap.GetReservedMemorySize()) << "one 1 MB pool";
    void* neighbour = heap.Allocate(100, 16);
    EXPECT_EQ(4 * kMegabyte, heap.GetReservedMemorySize());
    EXPECT_TRUE(heap.Contains(small));
    EXPECT_TRUE(heap.Contains(large));
    // A large block is recognised by its start address only, not by an address 16 bytes into it.
    EXPECT_FALSE(heap.Contains(static_cast<char*>(large) + 16));
    EXPECT_TRUE(heap.CheckIntegrity());

    heap.Deallocate(small);
    EXPECT_EQ(4 * kMegabyte, heap.GetReservedMemorySize());
    heap.Deallocate(neighbour);
    EXPECT_EQ(4 * kMegabyte, heap.GetReservedMemorySize()) << "the emptied pool stays for reuse";
    void* again = heap.Allocate(100, 16);
    EXPECT_EQ(4 * kMegabyte, heap.GetReservedMemorySize()) << "the kept pool serves the next block";
    heap.Deallocate(again);
    heap.Deallocate(large);
    // The large block's 3 MB go back at once, while the 1 MB pool stays although nothing lives in
    // it.
    EXPECT_EQ(kMegabyte, heap.GetReservedMemorySize());
    EXPECT_EQ(0u, heap.GetAllocatedMemorySize());
    EXPECT_EQ(0, heap.GetNumberOfAllocations());
}

TEST(DynamicHeapAllocator, AFailedPoolIsRetriedAtHalfSizeWhileAboveTwiceTheRequest)
{
    struct Case
    {
        size_t refuseFrom, request;
        std::vector<size_t> mallocs;
    };
    // Alignment 16 takes up to 15 bytes of slack, and 8 more are added: a large request for 100000
    // bytes asks the platform for 100023.
    const size_t kLargeHeader = 16 - 1 + 8;
    // Pools are tried at 1048576, 524288 and 262144 bytes. A limit of 1 MB refuses just the first;
    // a limit of 300000 refuses two and grants 262144. A limit of 250000 refuses all three, and
    // the next half, 131072, is below 2 * 100000, so halving stops.
    const Case cases[] = {
        { kMegabyte, 100000, { kMegabyte, kMegabyte / 2 } },
        { 300000, 100000, { kMegabyte, kMegabyte / 2, kMegabyte / 4 } },
        // Half of 256 KB is no longer above twice the request: the block is a large one.
        { 250000, 100000, { kMegabyte, kMegabyte / 2, kMegabyte / 4, 100000 + kLargeHeader, sizeof(void*) * 5 } },
    };
    for (const Case& c : cases)
    {
        RefusingLowLevel::refuseFrom = c.refuseFrom;
        RefusingLowLevel::requests.clear();
        // A fresh heap for each case: a pool kept from the case before would serve the block
        // without asking the platform for anything.
        DynamicHeapAllocator<RefusingLowLevel> heap(kMegabyte, 0, true, "TEST");
        void* block = heap.Allocate(c.request, 16);
        ASSERT_NE(nullptr, block);
        // Compares only the leading requests, ignoring later ones. The min keeps the range inside
        // the list when fewer were made, so a short list fails the comparison instead of being
        // read past its end.
        std::vector<size_t> mallocs(RefusingLowLevel::requests.begin(), RefusingLowLevel::requests.begin() + std::min(RefusingLowLevel::requests.size(), c.mallocs.size()));
        EXPECT_EQ(c.mallocs, mallocs) << c.refuseFrom;
        heap.Deallocate(block);
        EXPECT_EQ(0u, heap.GetAllocatedMemorySize());
    }
    // The limit is static and would otherwise carry over into the next test that uses this
    // platform heap.
    RefusingLowLevel::refuseFrom = SIZE_MAX;
}

TEST(DynamicHeapAllocator, EmptiedPoolsAreKeptForReuseUpToABound)
{
    // Blocks of 65536 / 5 = 13107 bytes go at most four to a pool: five at alignment 16 would span
    // 4 * 13120 + 13107 = 65587 bytes. Forty blocks therefore need at least ten pools.
    const size_t kPool = 64 * 1024;
    // Counts requests of exactly one pool's size since the list was last cleared, so the figure
    // adds up over both rounds of allocation.
    auto poolMallocs = [&] { return std::count(RefusingLowLevel::requests.begin(), RefusingLowLevel::requests.end(), kPool); };
    RefusingLowLevel::requests.clear();
    DynamicHeapAllocator<RefusingLowLevel> heap(kPool, 0, true, "TEST");
    std::vector<void*> blocks;
    for (int i = 0; i < 40; ++i)
        blocks.push_back(heap.Allocate(kPool / 5, 16));
    const ptrdiff_t pools = poolMallocs();
    ASSERT_GT(pools, 4) << "the test needs more pools than are kept";
    EXPECT_EQ(size_t(pools) * kPool, heap.GetReservedMemorySize());

    for (void* block : blocks)
        heap.Deallocate(block);
    EXPECT_EQ(4 * kPool, heap.GetReservedMemorySize()) << "four emptied pools kept, the rest released";
    EXPECT_EQ(0u, heap.GetAllocatedMemorySize());
    for (void* block : blocks)
        EXPECT_FALSE(heap.Contains(block)) << "a kept pool owns none of its former blocks";
    EXPECT_FALSE(heap.TryDeallocate(blocks.front())) << "a second free is refused";
    EXPECT_TRUE(heap.CheckIntegrity());

    for (void*& block : blocks)
        block = heap.Allocate(kPool / 5, 16);
    // The first round made `pools` requests and the second needs four fewer. With ten pools that
    // is 10 + 6 = 16 in total.
    EXPECT_EQ(2 * pools - 4, poolMallocs()) << "the kept pools are filled before new ones are made";
    for (void* block : blocks)
        heap.Deallocate(block);
    EXPECT_EQ(0, heap.GetNumberOfAllocations());
}

TEST(DynamicHeapAllocator, ReallocateKeepsDataInPoolsAndAcrossToLargeBlocks)
{
    DynamicHeapAllocator<> heap(kMegabyte, 0, true, "TEST");
    unsigned char* block = static_cast<unsigned char*>(heap.Allocate(64, 16));
    for (int i = 0; i < 64; ++i)
        block[i] = static_cast<unsigned char>(i * 3);
    // Grows within the pool size, then to 2 MB, which no 1 MB pool can hold, then shrinks to 64.
    // The alignment rises from 16 to 32 on the way. As 64 is the smallest size, the first 64 bytes
    // must survive each step.
    for (size_t size : { 128u, 4096u, 100000u, 2u * 1024 * 1024, 64u })
    {
        block = static_cast<unsigned char*>(heap.Reallocate(block, size, 32));
        ASSERT_NE(nullptr, block);
        ASSERT_EQ(0u, reinterpret_cast<uintptr_t>(block) % 32);
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ(static_cast<unsigned char>(i * 3), block[i]) << size;
    }
    EXPECT_TRUE(heap.CheckIntegrity());
    heap.Deallocate(block);
    EXPECT_EQ(0, heap.GetNumberOfAllocations());
}

TEST(DynamicHeapAllocator, RequestsTooLargeToRoundAreRefused)
{
    DynamicHeapAllocator<> heap(kMegabyte, 0, true, "TEST");
    testing::internal::CaptureStdout();
    // Adding the 23 bytes of a large block's header to this size would wrap round to 14, so the
    // heap has to refuse before it asks for memory.
    EXPECT_EQ(nullptr, heap.Allocate(SIZE_MAX - 8, 16));
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("Size overflow in allocator."));
}

TEST(TlsfHeap, RandomAllocationsStayConsistentAndCoalesceBackToOneBlock)
{
    // The 64 spare bytes cover the up to 15 lost by rounding the start up to a multiple of 16, so
    // the full megabyte still lies inside the vector.
    std::vector<char> memory(kMegabyte + 64);
    TlsfHeap* heap = TlsfHeap::Create(reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(memory.data()) + 15) & ~uintptr_t(15)), kMegabyte);
    ASSERT_NE(nullptr, heap);
    // A fixed seed repeats the same sequence of steps on each run.
    std::mt19937 random(1234);
    std::vector<std::pair<unsigned char*, size_t>> live;
    for (int step = 0; step < 4000; ++step)
    {
        // About two steps in three allocate, so the live set tends to grow. An empty set must
        // allocate, since picking an index takes a remainder by its size.
        if (live.empty() || random() % 3 != 0)
        {
            size_t size = 1 + random() % 3000;
            // One of 8, 16, 32, 64, 128 or 256.
            size_t alignment = size_t(8) << (random() % 6);
            unsigned char* block = static_cast<unsigned char*>(heap->AllocateAligned(alignment, size));
            // A full heap is an expected outcome here; later frees make room again.
            if (block == nullptr)
                continue;
            ASSERT_EQ(0u, reinterpret_cast<uintptr_t>(block) % alignment);
            ASSERT_GE(TlsfHeap::BlockSize(block), size);
            // The fill is the low byte of the size, so the check before the free needs only the
            // recorded pointer and size to notice a neighbour's write.
            std::memset(block, static_cast<int>(size & 0xFF), size);
            live.emplace_back(block, size);
        }
        else
        {
            size_t index = random() % live.size();
            auto [block, size] = live[index];
            for (size_t i = 0; i < size; ++i)
                ASSERT_EQ(static_cast<unsigned char>(size & 0xFF), block[i]);
            heap->Free(block);
            live.erase(live.begin() + static_cast<ptrdiff_t>(index));
        }
    }
    ASSERT_TRUE(heap->Check());
    for (auto [block, size] : live)
        heap->Free(block);
    ASSERT_TRUE(heap->Check());
    int blocks = 0;
    // A used block adds 100 and a free one adds 1, so a total of 1 can only mean a single free
    // block and no used one.
    heap->Walk([](void*, size_t, bool used, void* count) { *static_cast<int*>(count) += used ? 100 : 1; }, &blocks);
    EXPECT_EQ(1, blocks) << "everything merged into one free block";
}

TEST(TlsfHeap, ReallocateGrowsInPlaceIntoAFollowingFreeBlock)
{
    alignas(16) static char memory[64 * 1024];
    TlsfHeap* heap = TlsfHeap::Create(memory, sizeof(memory));
    char* block = static_cast<char*>(heap->AllocateAligned(16, 256));
    std::memset(block, 1, 256);
    // The first block has only free space behind it, so it grows from 256 to 4096 bytes at the
    // same address.
    EXPECT_EQ(block, heap->ReallocateAligned(block, 16, 4096));
    EXPECT_EQ(1, block[255]);
    EXPECT_GE(TlsfHeap::BlockSize(block), 4096u);

    // Occupies the space behind the grown block, which forces the next growth to move and copy it.
    char* blocker = static_cast<char*>(heap->AllocateAligned(16, 64));
    char* moved = static_cast<char*>(heap->ReallocateAligned(block, 16, 8192));
    EXPECT_NE(block, moved);
    EXPECT_EQ(1, moved[255]);
    // 1 MB exceeds the whole 64 KB heap. The failed call leaves the block valid and still to be
    // freed by the caller.
    EXPECT_EQ(nullptr, heap->ReallocateAligned(moved, 16, 1024 * 1024)) << "too big: the old block stays";
    EXPECT_EQ(1, moved[0]);
    heap->Free(moved);
    heap->Free(blocker);
    EXPECT_TRUE(heap->Check());
}
