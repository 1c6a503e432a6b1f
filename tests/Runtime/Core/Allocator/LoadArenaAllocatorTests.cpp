#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <malloc.h>
#include <optional>
#include <sys/mman.h>
#include <thread>
#include <vector>

#include "Runtime/Core/Allocator/LoadArenaAllocator.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "RouterTestSupport.h"

namespace
{
constexpr const char* kArenaTestFile = __FILE__;
constexpr int kArenaTestLine = __LINE__;

class LoadArenaTest : public ActiveRouterTest
{
protected:
    void SetUp() override
    {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "under AddressSanitizer the arena cuts nothing";
#endif
        ActiveRouterTest::SetUp();
        arena.emplace(*router, kMemBaseObject);
    }
    void TearDown() override
    {
        arena.reset();
        ActiveRouterTest::TearDown();
    }

    char* Allocate(size_t size, size_t alignment = 16)
    {
        return static_cast<char*>(router->Allocate(size, alignment, arena->GetLabel(), kAllocateOptionNone, kArenaTestFile, kArenaTestLine));
    }
    void Free(void* block) { router->Deallocate(block, arena->GetLabel()); }

    std::optional<LoadArenaAllocator> arena;
};

struct CutBlock
{
    char* data;
    size_t size;
    char fill;
};

// Blocks of every size a chunk takes, some crossing pages and filling several chunks: each holds
// its own bytes, none overlaps another or runs past the chunks the arena counts, and they free in
// any order on any thread, the chunks with the last of them.
TEST_F(LoadArenaTest, CutBlocksKeepTheirBytesAndFreeIndividuallyOnAnyThread)
{
    const size_t sizes[] = {1, 8, 16, 24, 100, 500, 4064, 4096, LoadArenaAllocator::kLargestCutBlock};
    std::vector<CutBlock> blocks;
    size_t cutBytes = 0;
    {
        LoadArenaAllocator::Scope scope(*arena);
        for (int round = 0; round < 60; ++round)
            for (size_t size : sizes)
            {
                const char fill = static_cast<char>(blocks.size() * 31 + 7);
                char* data = Allocate(size);
                ASSERT_NE(nullptr, data);
                EXPECT_TRUE(IsAligned(data, 16));
                std::memset(data, fill, size);
                blocks.push_back({data, size, fill});
                cutBytes += size;
            }
        EXPECT_GE(arena->GetReservedMemorySize(), cutBytes) << "blocks ran past the chunks they were cut from";
    }
    EXPECT_EQ(cutBytes, arena->GetAllocatedMemorySize());
    EXPECT_EQ(static_cast<int32_t>(blocks.size()), arena->GetNumberOfAllocations());
    for (const CutBlock& block : blocks)
    {
        ASSERT_TRUE(arena->Contains(block.data));
        EXPECT_EQ(block.size, arena->GetPtrSize(block.data));
        EXPECT_TRUE(std::all_of(block.data, block.data + block.size, [&](char c) { return c == block.fill; }))
            << "block of " << block.size << " bytes overwritten";
    }
    std::reverse(blocks.begin() + blocks.size() / 2, blocks.end());
    std::thread other([&] {
        for (size_t i = 0; i < blocks.size(); i += 2)
            Free(blocks[i].data);
    });
    other.join();
    for (size_t i = 1; i < blocks.size(); i += 2)
        Free(blocks[i].data);
    EXPECT_EQ(0u, arena->GetAllocatedMemorySize());
    EXPECT_EQ(0, arena->GetChunkCount());
}

TEST_F(LoadArenaTest, AChunkLivesAsLongAsOneOfItsBlocks)
{
    char* kept;
    {
        LoadArenaAllocator::Scope scope(*arena);
        kept = Allocate(64);
        Free(Allocate(64));
        EXPECT_EQ(1, arena->GetChunkCount());
    }
    EXPECT_EQ(1, arena->GetChunkCount());
    std::memset(kept, 1, 64);
    Free(kept);
    EXPECT_EQ(0, arena->GetChunkCount());
}

// A new chunk's pages are present before its blocks first touch them, so that a large load does not
// fault page by page: with the heap's free pages given back first, every whole page after the first
// block is resident though only that block was written.
TEST_F(LoadArenaTest, ANewChunksPagesArePresentBeforeItsBlocksTouchThem)
{
    malloc_trim(0);
    LoadArenaAllocator::Scope scope(*arena);
    char* first = Allocate(16);
    ASSERT_NE(nullptr, first);
    const size_t pageSize = OwnerWord::kPageSize;
    const uintptr_t nextPage = (reinterpret_cast<uintptr_t>(first) + pageSize) & ~(pageSize - 1);
    // Within the chunk: its first block lies in the chunk's first two pages.
    const size_t pages = LoadArenaAllocator::kChunkBytes / pageSize - 3;
    std::vector<unsigned char> resident(pages);
    ASSERT_EQ(0, mincore(reinterpret_cast<void*>(nextPage), pages * pageSize, resident.data()));
    EXPECT_EQ(pages, size_t(std::count_if(resident.begin(), resident.end(), [](unsigned char page) { return (page & 1) != 0; })));
    Free(first);
}

// The engine's allocation entry cuts a block of the arena's label from the thread's open chunk
// without the router: the block is the arena's, counted with its bytes once the scope leaves the
// chunk, and freed on its own.
TEST_F(LoadArenaTest, TheAllocationEntryCutsFromTheOpenChunkAndCountsTheBytes)
{
    std::vector<char*> cut;
    {
        LoadArenaAllocator::Scope scope(*arena);
        cut.push_back(Allocate(40));
        for (size_t size : {1, 24, 500, 8192})
        {
            char* block = static_cast<char*>(QUORL_MALLOC(arena->GetLabel(), size));
            ASSERT_NE(nullptr, block) << size;
            EXPECT_TRUE(arena->Contains(block)) << size;
            EXPECT_EQ(size, arena->GetPtrSize(block)) << size;
            std::memset(block, 3, size);
            cut.push_back(block);
        }
        EXPECT_EQ(1, arena->GetChunkCount());
    }
    EXPECT_EQ(5, arena->GetNumberOfAllocations());
    EXPECT_EQ(40u + 1 + 24 + 500 + 8192, arena->GetAllocatedMemorySize());
    for (char* block : cut)
        Free(block);
    EXPECT_EQ(0, arena->GetNumberOfAllocations());
    EXPECT_EQ(0u, arena->GetAllocatedMemorySize());
    EXPECT_EQ(0, arena->GetChunkCount());
}

// What a chunk does not take goes to the base label's allocator, and comes back through the arena;
// a scope of another arena cuts nothing under this one's label.
TEST_F(LoadArenaTest, RequestsOutsideAScopeOrTooLargeGoToTheBaseAllocator)
{
    enum class OpenScope
    {
        None,
        Own,
        OtherArenas,
    };
    struct Case
    {
        const char* what;
        OpenScope scope;
        size_t size;
        size_t alignment;
    };
    const Case cases[] = {
        {"outside a scope", OpenScope::None, 64, 16},
        {"too large", OpenScope::Own, LoadArenaAllocator::kLargestCutBlock + 1, 16},
        {"too aligned", OpenScope::Own, 64, 64},
        {"inside another arena's scope", OpenScope::OtherArenas, 64, 16},
    };
    LoadArenaAllocator other(*router, kMemBaseObject);
    for (const Case& c : cases)
    {
        std::optional<LoadArenaAllocator::Scope> scope;
        if (c.scope != OpenScope::None)
            scope.emplace(c.scope == OpenScope::Own ? *arena : other);
        if (c.scope == OpenScope::OtherArenas) // the other arena has a chunk to cut from
            router->Deallocate(router->Allocate(64, 16, other.GetLabel(), kAllocateOptionNone, kArenaTestFile, kArenaTestLine), other.GetLabel());
        char* block = Allocate(c.size, c.alignment);
        ASSERT_NE(nullptr, block) << c.what;
        EXPECT_EQ("ALLOC_GAMEOBJECT", OwnerName(block)) << c.what;
        EXPECT_EQ(0, arena->GetNumberOfAllocations()) << c.what;
        EXPECT_TRUE(IsAligned(block, c.alignment)) << c.what;
        char* grown = static_cast<char*>(router->Reallocate(block, 256, 16, arena->GetLabel(), kAllocateOptionNone, kArenaTestFile, kArenaTestLine));
        ASSERT_NE(nullptr, grown) << c.what;
        Free(grown);
        EXPECT_EQ(0, arena->GetChunkCount()) << c.what;
    }
}

TEST_F(LoadArenaTest, ACutBlockReallocatesWithItsBytesAndIsFreedOnce)
{
    char* block;
    char* grown;
    char* neighbour; // keeps the chunk, so that the freed block's bytes can still be looked at
    {
        LoadArenaAllocator::Scope scope(*arena);
        block = Allocate(100);
        for (int i = 0; i < 100; ++i)
            block[i] = static_cast<char>(i);
        grown = static_cast<char*>(router->Reallocate(block, 3000, 16, arena->GetLabel(), kAllocateOptionNone, kArenaTestFile, kArenaTestLine));
        neighbour = Allocate(16);
    }
    ASSERT_NE(nullptr, grown);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(static_cast<char>(i), grown[i]);
    EXPECT_EQ(2, arena->GetNumberOfAllocations());
    EXPECT_FALSE(arena->Contains(block)) << "the old block was freed";
    EXPECT_TRUE(arena->TryDeallocate(grown));
    EXPECT_FALSE(arena->TryDeallocate(grown)) << "a second free is refused";
    EXPECT_EQ(16u, arena->GetAllocatedMemorySize());
    EXPECT_EQ(1, arena->GetChunkCount());
    Free(neighbour);
    EXPECT_EQ(0, arena->GetChunkCount());
}

TEST_F(LoadArenaTest, ObjectsTakeTheArenaLabelOnlyInsideItsScope)
{
    EXPECT_EQ(kMemBaseObject, arena->LabelFor(kMemBaseObject));
    {
        LoadArenaAllocator::Scope scope(*arena);
        EXPECT_EQ(arena->GetLabel(), arena->LabelFor(kMemBaseObject));
        EXPECT_EQ(kMemDefault, arena->LabelFor(kMemDefault));
        std::thread([&] { EXPECT_EQ(kMemBaseObject, arena->LabelFor(kMemBaseObject)) << "another thread"; }).join();
    }
    EXPECT_EQ(kMemBaseObject, arena->LabelFor(kMemBaseObject));
}
}
