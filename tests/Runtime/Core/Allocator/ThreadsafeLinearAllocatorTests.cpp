#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "Runtime/Core/Allocator/ThreadsafeLinearAllocator.h"
#include "RouterTestSupport.h"

namespace
{
constexpr int kBlockSize = 256 * 1024;
constexpr int kMaxBlocks = 64;
}

class LinearAllocatorTest : public ActiveRouterTest
{
protected:
    void SetUp() override
    {
        ActiveRouterTest::SetUp();
        linear = std::make_unique<ThreadsafeLinearAllocator>(kBlockSize, kMaxBlocks, "ALLOC_TEMP_JOB", *router);
    }
    void TearDown() override
    {
        linear.reset();
        ActiveRouterTest::TearDown();
    }
    std::unique_ptr<ThreadsafeLinearAllocator> linear;
};

TEST_F(LinearAllocatorTest, AFreshBlockHoldsBlockSizeMinusAlignmentMinus16)
{
    const int alignment = 16;
    void* fits = linear->Allocate(kBlockSize - alignment - 16, alignment);
    ASSERT_NE(nullptr, fits);
    EXPECT_EQ(0, linear->GetOverflowCount());
    EXPECT_TRUE(linear->Contains(fits));
    linear->Deallocate(fits);

    void* tooBig = linear->Allocate(kBlockSize - alignment - 16 + 1, alignment);
    ASSERT_NE(nullptr, tooBig);
    EXPECT_EQ(1, linear->GetOverflowCount());
    EXPECT_TRUE(linear->Contains(tooBig));
    EXPECT_EQ(static_cast<size_t>(kBlockSize - alignment - 16 + 1), linear->GetPtrSize(tooBig));
    linear->Deallocate(tooBig);
    EXPECT_EQ(0, linear->GetOverflowCount());
    EXPECT_FALSE(linear->Contains(tooBig));
}

TEST_F(LinearAllocatorTest, WhenAllBlocksAreFullRequestsOverflowUntilABlockEmpties)
{
    // Each allocation takes a whole block.
    const size_t size = kBlockSize - 16 - 16;
    std::vector<void*> blocks;
    for (int i = 0; i < kMaxBlocks; ++i)
        blocks.push_back(linear->Allocate(size, 16));
    EXPECT_EQ(kMaxBlocks, linear->GetBlockCount());
    EXPECT_EQ(0, linear->GetOverflowCount());
    EXPECT_EQ(static_cast<size_t>(kBlockSize) * kMaxBlocks, linear->GetReservedMemorySize());

    void* spilled = linear->Allocate(64, 16);
    EXPECT_EQ(1, linear->GetOverflowCount());
    EXPECT_EQ(-1, linear->GetCurrentBlockIndex());

    linear->Deallocate(blocks[10]);
    EXPECT_EQ(10, linear->GetCurrentBlockIndex()) << "the emptied block is current again at once";
    void* reused = linear->Allocate(64, 16);
    EXPECT_EQ(1, linear->GetOverflowCount());
    EXPECT_GE(static_cast<char*>(reused), static_cast<char*>(blocks[10]) - 32);
    EXPECT_LT(static_cast<char*>(reused), static_cast<char*>(blocks[10]) + kBlockSize);

    linear->Deallocate(reused);
    linear->Deallocate(spilled);
    for (size_t i = 0; i < blocks.size(); ++i)
        if (i != 10)
            linear->Deallocate(blocks[i]);
    EXPECT_EQ(0u, linear->GetAllocatedMemorySize());
}

TEST_F(LinearAllocatorTest, AForeignOrDoubleFreeIsReportedAndIgnored)
{
    void* block = linear->Allocate(100, 16);
    linear->Deallocate(block);
    testing::internal::CaptureStdout();
    linear->Deallocate(block);
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, output.find("Invalid memory pointer was detected in ThreadsafeLinearAllocator::Deallocate!"));
    EXPECT_EQ(0u, linear->GetAllocatedMemorySize());
}

TEST_F(LinearAllocatorTest, ShutdownReportsAllocationsStillLive)
{
    void* block = linear->Allocate(100, 16);
    testing::internal::CaptureStdout();
    linear->FrameMaintenance(false);
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    testing::internal::CaptureStdout();
    linear->FrameMaintenance(true);
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("There are remaining Allocations on the JobTempAlloc"));
    linear->Deallocate(block);
}

TEST_F(LinearAllocatorTest, BlocksMadeOnOneThreadAreFreedOnOthers)
{
    constexpr int kThreads = 8;
    constexpr int kPerThread = 4000;
    std::vector<std::vector<unsigned char*>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
            {
                auto* block = static_cast<unsigned char*>(linear->Allocate(200 + (i % 7) * 100, 16));
                std::memset(block, t, 200);
                made[t].push_back(block);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    threads.clear();
    std::atomic<int> corrupted { 0 };
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            const std::vector<unsigned char*>& mine = made[(t + 1) % kThreads];
            for (unsigned char* block : mine)
            {
                if (block[0] != (t + 1) % kThreads || block[199] != (t + 1) % kThreads)
                    ++corrupted;
                linear->Deallocate(block);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(0, corrupted.load());
    EXPECT_EQ(0u, linear->GetAllocatedMemorySize());
    EXPECT_EQ(0, linear->GetOverflowCount());
}
