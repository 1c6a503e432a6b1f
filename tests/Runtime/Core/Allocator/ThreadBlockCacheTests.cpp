#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Runtime/Core/Allocator/QuorlDefaultAllocator.h"
#include "Runtime/Core/Allocator/ThreadBlockCache.h"

namespace
{
// A platform heap that knows the size of every live block, so that a test sees which blocks are
// still held by the platform heap's callers and whether a block went back with a size (the one
// its cache class claims) larger than it was made with.
struct RecordingLowLevel
{
    static inline std::mutex mutex;
    static inline std::unordered_map<uintptr_t, size_t> live;
    static inline size_t mallocs = 0;
    static inline size_t undersizedFrees = 0;

    static void* Malloc(size_t size)
    {
        void* block = std::malloc(size);
        std::lock_guard<std::mutex> lock(mutex);
        live[reinterpret_cast<uintptr_t>(block)] = size;
        ++mallocs;
        return block;
    }
    static void* Realloc(void* pointer, size_t size, size_t)
    {
        const uintptr_t old = reinterpret_cast<uintptr_t>(pointer);
        void* block = std::realloc(pointer, size);
        std::lock_guard<std::mutex> lock(mutex);
        live.erase(old);
        live[reinterpret_cast<uintptr_t>(block)] = size;
        return block;
    }
    static void Free(void* pointer, size_t size)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            auto found = live.find(reinterpret_cast<uintptr_t>(pointer));
            if (found == live.end() || found->second < size)
                ++undersizedFrees;
            if (found != live.end())
                live.erase(found);
        }
        std::free(pointer);
    }
    static size_t LiveBytes()
    {
        std::lock_guard<std::mutex> lock(mutex);
        size_t bytes = 0;
        for (const auto& [block, size] : live)
            bytes += size;
        return bytes;
    }
    static size_t LiveBlocks()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return live.size();
    }
    static size_t Mallocs()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return mallocs;
    }
};

using RecordingCache = ThreadBlockCache<RecordingLowLevel>;
using RecordingHeap = QuorlDefaultAllocator<RecordingLowLevel>;

// Every test works on threads of its own, which give their cached blocks back as they end; the
// platform heap's callers then hold nothing and no block went back larger than it was made.
class BlockCacheTest : public ::testing::Test
{
protected:
    template<class Work>
    static void RunOnThread(Work work)
    {
        std::thread thread(work);
        thread.join();
    }

    void SetUp() override { RecordingLowLevel::undersizedFrees = 0; }

    void TearDown() override
    {
        EXPECT_EQ(0u, RecordingLowLevel::LiveBlocks());
        EXPECT_EQ(0u, RecordingLowLevel::undersizedFrees);
        EXPECT_EQ(0, heap.GetNumberOfAllocations());
        EXPECT_EQ(0u, heap.GetAllocatedMemorySize());
    }

    static bool Caching()
    {
#if defined(__SANITIZE_ADDRESS__)
        return false;
#else
        return true;
#endif
    }

    // Sizes from the smallest class to beyond the largest.
    static constexpr size_t kSizes[] = { 1, 16, 64, 100, 993, 1000, 2000, 4096, 8000, 8161, 20000 };
    static constexpr int kBlocksPerSize = 4;

    std::vector<void*> AllocateEverySize()
    {
        std::vector<void*> blocks;
        for (size_t size : kSizes)
            for (int i = 0; i < kBlocksPerSize; ++i)
                blocks.push_back(heap.AllocateUsual(size));
        return blocks;
    }
    void FreeAll(const std::vector<void*>& blocks)
    {
        for (void* block : blocks)
            ASSERT_TRUE(heap.TryDeallocateUsual(block) || heap.TryDeallocate(block));
    }
    static size_t UncachedBlocks()
    {
        size_t blocks = 0;
        for (size_t size : kSizes)
            if (RecordingCache::ClassOf(size + RecordingHeap::kUsualOverhead) == RecordingCache::kUncached)
                blocks += kBlocksPerSize;
        return blocks;
    }
    static size_t TotalBytes()
    {
        size_t bytes = 0;
        for (size_t size : kSizes)
            bytes += kBlocksPerSize * size;
        return bytes;
    }

    RecordingHeap heap { "TEST" };
};
}

// The class arithmetic: a class's capacity holds every request of the class and is itself a
// request of it, capacities grow with the request, and the small classes waste less than 16 bytes.
TEST(ThreadBlockCache, EveryRequestFitsItsClassCapacity)
{
    size_t previous = 0;
    for (size_t raw = 1; raw <= 10000; ++raw)
    {
        const uint32_t sizeClass = RecordingCache::ClassOf(raw);
        const size_t capacity = RecordingCache::Capacity(raw);
        ASSERT_GE(capacity, raw);
        ASSERT_GE(capacity, previous) << raw;
        ASSERT_EQ(sizeClass, RecordingCache::ClassOf(capacity)) << raw;
        if (raw <= RecordingCache::kSmallLimit)
            ASSERT_LT(capacity - raw, 16u) << raw;
        else if (sizeClass < RecordingCache::kClassCount)
            ASSERT_LE(capacity - raw, raw / RecordingCache::kStepsPerDoubling) << raw;
        else
            ASSERT_EQ(raw, capacity);
        previous = capacity;
    }
    EXPECT_EQ(RecordingCache::kUncached, RecordingCache::ClassOf(RecordingCache::Capacity(RecordingCache::kClassCount - 1, 0) + 1));
}

TEST_F(BlockCacheTest, FreedBlocksServeTheThreadsNextAllocationsAndGoBackWhenItEnds)
{
    RunOnThread([&] {
        FreeAll(AllocateEverySize());
        const size_t mallocsBefore = RecordingLowLevel::Mallocs();
        std::vector<void*> again = AllocateEverySize();
        EXPECT_EQ(static_cast<int32_t>(again.size()), heap.GetNumberOfAllocations());
        EXPECT_EQ(TotalBytes(), heap.GetAllocatedMemorySize());
        EXPECT_EQ(TotalBytes(), heap.GetPeakAllocatedMemorySize());
        EXPECT_EQ(Caching() ? UncachedBlocks() : again.size(), RecordingLowLevel::Mallocs() - mallocsBefore);
        FreeAll(again);
    });
}

// Blocks made on one thread and freed on another join the freeing thread's lists, counted out of
// the heap once, and serve that thread's allocations.
TEST_F(BlockCacheTest, BlocksFreedOnAnotherThreadServeThatThread)
{
    std::vector<void*> blocks;
    RunOnThread([&] { blocks = AllocateEverySize(); });
    RunOnThread([&] {
        FreeAll(blocks);
        EXPECT_EQ(0, heap.GetNumberOfAllocations());
        EXPECT_EQ(0u, heap.GetAllocatedMemorySize());
        const size_t mallocsBefore = RecordingLowLevel::Mallocs();
        std::vector<void*> again = AllocateEverySize();
        EXPECT_EQ(static_cast<int32_t>(again.size()), heap.GetNumberOfAllocations());
        EXPECT_EQ(TotalBytes(), heap.GetAllocatedMemorySize());
        EXPECT_EQ(Caching() ? UncachedBlocks() : again.size(), RecordingLowLevel::Mallocs() - mallocsBefore);
        FreeAll(again);
    });
}

// However many blocks a thread frees, it keeps no more than its share: the rest goes back.
TEST_F(BlockCacheTest, AThreadKeepsNoMoreThanItsShareOfBytes)
{
    RunOnThread([&] {
        std::vector<void*> blocks;
        for (size_t bytes = 0; bytes < 3 * RecordingCache::kThreadBytes; bytes += 4000)
            blocks.push_back(heap.AllocateUsual(4000));
        FreeAll(blocks);
        EXPECT_LE(RecordingLowLevel::LiveBytes(), Caching() ? RecordingCache::kThreadBytes : 0);
    });
}

// Blocks aligned beyond 16 and blocks grown or shrunk in place are cached too, under the class of
// their size: each must hold that class's capacity (the fixture checks every block's size as it
// goes back), and a block taken again must be usable to its end.
TEST_F(BlockCacheTest, AlignedAndReallocatedBlocksHoldTheClassTheyAreCachedIn)
{
    RunOnThread([&] {
        std::vector<void*> blocks;
        for (int alignment : { 16, 32, 64, 256, 4096 })
            for (size_t size : kSizes)
                blocks.push_back(heap.Allocate(size, alignment));
        for (void*& block : blocks)
            block = heap.Reallocate(block, heap.GetPtrSize(block) * 3 / 2 + 1, 16);
        FreeAll(blocks);
        std::vector<void*> again = AllocateEverySize();
        for (void* block : again)
            std::memset(block, 0x5C, heap.GetPtrSize(block));
        FreeAll(again);
    });
}

// A thread-local destroyed after the thread's lists were given back frees its block straight to
// the platform heap: nothing is kept where no one would give it back.
TEST_F(BlockCacheTest, BlocksFreedAfterTheListsWereGivenBackGoToThePlatformHeap)
{
    struct FreesAtThreadEnd
    {
        RecordingHeap* heap = nullptr;
        void* block = nullptr;
        ~FreesAtThreadEnd()
        {
            if (block != nullptr)
                heap->TryDeallocate(block);
        }
    };
    RunOnThread([&] {
        // Made before the thread's lists are set up, so destroyed after they are given back.
        thread_local FreesAtThreadEnd late;
        late.heap = &heap;
        late.block = heap.AllocateUsual(64);
        FreeAll(AllocateEverySize());
    });
}
