#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "Platform/PhysicsKit/KitBlockPool.h"

using PhysicsKit::KitBlockPool;

namespace
{
// The C heap, with the blocks it has out and a switch that makes it refuse.
class TrackingHeap : public PhysicsKit::AllocatorCallback
{
public:
    void* allocate(size_t size, const char*, const char*, int) override
    {
        if (refuse)
            return nullptr;
        void* block = std::aligned_alloc(16, (size + 15) & ~size_t(15));
        live.insert(block);
        return block;
    }
    void deallocate(void* pointer) override
    {
        EXPECT_EQ(live.erase(pointer), 1u) << "the pool gave back a block the heap never handed out";
        std::free(pointer);
    }
    std::set<void*> live;
    bool refuse = false;
};

bool IsAligned(const void* pointer, size_t alignment) { return reinterpret_cast<uintptr_t>(pointer) % alignment == 0; }
}

TEST(KitBlockPool, BlocksOfOneSizeFollowEachOtherAndAFreedBlockIsHandedOutNext)
{
    TrackingHeap heap;
    KitBlockPool pool(heap);
    std::vector<char*> blocks;
    for (int i = 0; i < 40; ++i)
        blocks.push_back(static_cast<char*>(pool.Allocate(700)));
    // 40 blocks of 700 bytes fill less than one chunk: each lies right after the one before.
    for (size_t i = 1; i < blocks.size(); ++i)
        EXPECT_EQ(blocks[i] - blocks[i - 1], 720) << "block " << i;
    EXPECT_EQ(heap.live.size(), 1u);
    pool.Free(blocks[17]);
    pool.Free(blocks[3]);
    EXPECT_EQ(pool.Allocate(700), blocks[3]);
    EXPECT_EQ(pool.Allocate(690), blocks[17]) << "a size of the same class takes the same blocks";
    EXPECT_NE(pool.Allocate(720), blocks[17]) << "a larger class keeps its own blocks";
}

// A world torn down frees its objects in any order; the next world's objects lie in order again,
// whether the class is then all free or a block of it outlives the world.
TEST(KitBlockPool, FreedBlocksGoOutInTheOrderTheyLieWhateverOrderTheyWereFreedIn)
{
    struct Case
    {
        size_t size;
        int count;  // over two chunks' worth
        bool keepOne;
    };
    for (const Case c : {Case{880, 150, false}, Case{32, 3000, true}})
    {
        SCOPED_TRACE(std::to_string(c.size) + (c.keepOne ? " bytes, one block kept" : " bytes"));
        TrackingHeap heap;
        KitBlockPool pool(heap);
        void* kept = c.keepOne ? pool.Allocate(c.size) : nullptr;
        std::vector<void*> blocks;
        for (int i = 0; i < c.count; ++i)
            blocks.push_back(pool.Allocate(c.size));
        // Freed from the middle out.
        for (size_t i = 0; i < blocks.size(); ++i)
            pool.Free(blocks[(i * 7) % blocks.size()]);
        const size_t chunks = heap.live.size();
        for (size_t i = 0; i < blocks.size(); ++i)
            ASSERT_EQ(pool.Allocate(c.size), blocks[i]) << "block " << i;
        EXPECT_EQ(heap.live.size(), chunks) << "the class's chunks serve it again";
        pool.Free(blocks.back());
        pool.Free(blocks[10]);
        EXPECT_EQ(pool.Allocate(c.size), blocks[10]) << "the first free block, not the last freed";
        EXPECT_EQ(pool.Allocate(c.size), blocks.back());
        EXPECT_NE(pool.Allocate(c.size), kept);
    }
}

// Every size and alignment: the block is aligned and holds its whole size without touching another
// block; freed blocks serve the same sizes again without more heap; every chunk is back with the
// heap once the pool is gone.
TEST(KitBlockPool, EveryBlockIsAlignedAndItsOwnAndTheHeapGetsAllBack)
{
    struct Case
    {
        size_t size;
        size_t alignment;
    };
    const Case cases[] = {{0, 16}, {1, 16}, {16, 16}, {17, 16}, {700, 16}, {2048, 16}, {2049, 16},
                          {100000, 16}, {8, 64}, {700, 64}, {2048, 128}, {5000, 256}};
    struct Written
    {
        unsigned char* block;
        size_t size;
        unsigned char pattern;
    };
    TrackingHeap heap;
    {
        KitBlockPool pool(heap);
        auto allocateAll = [&](std::vector<Written>& written) {
            // Enough rounds that the small classes run past their first chunk.
            for (int round = 0; round < 200; ++round)
            {
                for (const Case& c : cases)
                {
                    auto* block = static_cast<unsigned char*>(pool.Allocate(c.size, c.alignment));
                    ASSERT_NE(block, nullptr);
                    EXPECT_TRUE(IsAligned(block, c.alignment)) << c.size << " bytes at " << c.alignment;
                    const auto pattern = static_cast<unsigned char>(written.size() * 37 + 1);
                    std::memset(block, pattern, c.size);
                    written.push_back({block, c.size, pattern});
                }
            }
        };
        std::vector<Written> written;
        allocateAll(written);
        for (const Written& w : written)
        {
            for (size_t i = 0; i < w.size; ++i)
                ASSERT_EQ(w.block[i], w.pattern) << "a block of " << w.size << " bytes was overwritten by another";
        }
        // Out of order, as a world frees its objects.
        for (size_t start : {size_t(0), size_t(1)})
        {
            for (size_t i = start; i < written.size(); i += 2)
                pool.Free(written[i].block);
        }
        const size_t heapBlocks = heap.live.size();
        std::vector<Written> again;
        allocateAll(again);
        EXPECT_EQ(heap.live.size() - heapBlocks, 200u * 4) << "only the blocks past the largest class come from the heap anew";
        // Small blocks of every other round are left out: the pool returns their chunks itself.
        for (size_t i = 0; i < again.size(); ++i)
        {
            const Case& c = cases[i % std::size(cases)];
            const bool small = c.size <= 1024 && c.alignment == KitBlockPool::kAlignment;
            if (!small || (i / std::size(cases)) % 2 == 1)
                pool.Free(again[i].block);
        }
    }
    EXPECT_TRUE(heap.live.empty()) << heap.live.size() << " heap blocks kept after the pool is gone";
}

TEST(KitBlockPool, AHeapWithoutMemoryGivesNullAndThePoolGoesOnAfterwards)
{
    TrackingHeap heap;
    KitBlockPool pool(heap);
    heap.refuse = true;
    EXPECT_EQ(pool.Allocate(64), nullptr);
    EXPECT_EQ(pool.Allocate(100000), nullptr);
    EXPECT_EQ(pool.Allocate(64, 256), nullptr);
    heap.refuse = false;
    void* block = pool.Allocate(64);
    ASSERT_NE(block, nullptr);
    pool.Free(block);
    pool.Free(nullptr);
}
