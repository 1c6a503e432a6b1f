/*
 * Checks two allocators that serve many requests from larger pieces of memory. PageAllocator hands
 * out pages up to a fixed count and takes them back together, while a PageCursor tracks the page
 * in use and how much of it is filled. BatchAllocator works in two steps: Add registers arrays,
 * then Commit lays them out in one block and writes each address into its registered pointer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "Runtime/Core/Allocator/BatchAllocator.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Allocator/PageAllocator.h"

TEST(PageAllocator, TheLastPageIsRefusedWithTheLimitAndLeavesNothingToFree)
{
    auto pages = std::make_unique<PageAllocator>(kMemCulling, "Culling");
    for (int i = 0; i < PageAllocator::kMaxPages; ++i)
        ASSERT_NE(nullptr, pages->AllocatePage(16)) << i;

    // Capture starts before the refused call because the message is printed during it.
    testing::internal::CaptureStdout();
    EXPECT_EQ(nullptr, pages->AllocatePage(16));
    EXPECT_NE(std::string::npos,
              testing::internal::GetCapturedStdout().find("Culling Page Allocator out of memory. Maximum allowed memory: 256.0 MB"));
    EXPECT_EQ(PageAllocator::kMaxPages, pages->GetPageCount());

    pages->FreeAllPages();
    EXPECT_EQ(0, pages->GetPageCount());
    void* again = pages->AllocatePage(64);
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(again) % 128);
}

TEST(PageAllocator, ACursorStartsOnAFullSizePageAndMovesToNewOnes)
{
    PageAllocator pages(kMemCulling, "Culling");
    PageCursor cursor(pages);
    EXPECT_NE(nullptr, cursor.page);
    EXPECT_EQ(PageAllocator::kDefaultPageSize, cursor.pageSize);
    // A non-zero fill makes the reset by StartPage visible.
    cursor.used = 100;
    cursor.StartPage(4096);
    EXPECT_EQ(0u, cursor.used);
    EXPECT_EQ(4096u, cursor.pageSize);
    EXPECT_EQ(2, pages.GetPageCount());
    cursor.Clear();
    EXPECT_EQ(nullptr, cursor.owner);
}

TEST(BatchAllocator, ArraysShareOneBlockAtTheirAlignedOffsets)
{
    struct alignas(16) Vector4
    {
        float values[4];
    };
    struct Node
    {
        int32_t* indices;
    };
    char* bytes = nullptr;
    double* numbers = nullptr;
    Vector4* vectors = nullptr;
    Node* nodes = nullptr;

    BatchAllocator batch;
    batch.Add(bytes, 3, 4);
    batch.Add(numbers, 5);
    batch.Add(vectors, 2);
    int nodeEntry = batch.Add(nodes, 1);
    // The child's pointer lives inside a node that has no address until Commit, so it is named by
    // member offset and parent entry.
    batch.Add(offsetof(Node, indices), nodeEntry, sizeof(int32_t), 6, alignof(int32_t));

    void* block = batch.Commit(kMemDefault);
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(16u, batch.GetAlignment());
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(block) % 16);
    // The 3 bytes end at 3, the doubles start at 8 and end at 48, the vectors end at 80, the node
    // at 88 and the six indices at 112.
    EXPECT_EQ(static_cast<char*>(block), bytes);
    EXPECT_EQ(static_cast<char*>(block) + 8, reinterpret_cast<char*>(numbers));
    EXPECT_EQ(static_cast<char*>(block) + 48, reinterpret_cast<char*>(vectors));
    EXPECT_EQ(static_cast<char*>(block) + 80, reinterpret_cast<char*>(nodes));
    EXPECT_EQ(static_cast<char*>(block) + 88, reinterpret_cast<char*>(nodes->indices)) << "the child array's address is written into its parent";
    EXPECT_EQ(112u, batch.GetTotalSize());
    QUORL_FREE(kMemDefault, block);
}
