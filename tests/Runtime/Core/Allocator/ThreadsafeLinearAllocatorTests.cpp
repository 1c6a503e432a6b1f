#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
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

namespace
{
char* AllocateBytes(ThreadsafeLinearAllocator& linear, size_t size) { return static_cast<char*>(linear.Allocate(size, 16)); }

std::string CapturedFrameCleanup(ThreadsafeLinearAllocator& linear)
{
    testing::internal::CaptureStdout();
    linear.FrameMaintenance(true);
    return testing::internal::GetCapturedStdout();
}
}

// Requests of 16-byte multiples at alignment 16 take their size and the 16-byte header, so a slot
// holds exactly four of a quarter slot less the header; the fifth starts the thread's next slab,
// which lies right behind the first when nobody else claims in between.
TEST_F(LinearAllocatorTest, ASlabFillsToItsLastByteAndTheNextRequestStartsTheNextSlab)
{
    const size_t quarter = static_cast<size_t>(linear->GetSlotSize()) / 4;
    std::vector<char*> blocks;
    for (int i = 0; i < 5; ++i)
        blocks.push_back(AllocateBytes(*linear, quarter - 16));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(blocks[0] + i * quarter, blocks[i]) << "request " << i;
    EXPECT_EQ(0, linear->GetOverflowCount());
    EXPECT_EQ(5 * quarter, linear->GetAllocatedMemorySize());
    for (char* block : blocks)
        linear->Deallocate(block);
    EXPECT_EQ(0u, linear->GetAllocatedMemorySize());
}

// Between a small request A and a small request C comes B, whose size with its alignment and
// header room (size + 31) is either exactly a slot, so that it goes into the thread's slab (which
// has no room left for it: C follows B in the next slab), or a byte more, so that it takes a span
// of slots of its own and C goes on in A's slab. Either way B starts one slot after A's slab.
TEST_F(LinearAllocatorTest, RequestsUpToASlotAreBumpedInTheSlabAndBiggerOnesTakeASpan)
{
    const size_t slot = static_cast<size_t>(linear->GetSlotSize());
    struct Case
    {
        size_t size;
        bool span;
    };
    for (const Case& c : { Case { slot - 31, false }, Case { slot - 30, true } })
    {
        auto fresh = std::make_unique<ThreadsafeLinearAllocator>(kBlockSize, kMaxBlocks, "ALLOC_TEMP_JOB", *router);
        char* a = AllocateBytes(*fresh, 64);
        char* b = AllocateBytes(*fresh, c.size);
        std::memset(b, 0xB, c.size);
        char* c2 = AllocateBytes(*fresh, 64);
        EXPECT_EQ(a + slot, b) << c.size;
        EXPECT_EQ(c.span ? a + 80 : a + 2 * slot, c2) << c.size;
        EXPECT_EQ(0, fresh->GetOverflowCount());
        EXPECT_EQ(static_cast<size_t>(c.size), fresh->GetPtrSize(b));
        for (char* block : { a, b, c2 })
            fresh->Deallocate(block);
        EXPECT_EQ(0u, fresh->GetAllocatedMemorySize()) << c.size;
    }
}

// The header sits right before the user pointer whatever the padding in front of it, and no
// block reaches into the next one's header.
TEST_F(LinearAllocatorTest, LargerAlignmentsHoldInSlabsAndSpans)
{
    const size_t slot = static_cast<size_t>(linear->GetSlotSize());
    struct Made
    {
        char* block;
        size_t size;
        char fill;
    };
    std::vector<Made> made;
    for (int alignment : { 32, 256, 4096 })
        for (size_t size : { size_t(100), slot })
        {
            char* block = static_cast<char*>(linear->Allocate(size, alignment));
            ASSERT_NE(nullptr, block);
            EXPECT_TRUE(IsAligned(block, alignment)) << alignment << " " << size;
            const char fill = static_cast<char>(made.size() + 1);
            std::memset(block, fill, size);
            made.push_back({ block, size, fill });
        }
    EXPECT_EQ(0, linear->GetOverflowCount());
    for (const Made& m : made)
    {
        EXPECT_EQ(m.size, linear->GetPtrSize(m.block));
        EXPECT_EQ(m.fill, m.block[0]);
        EXPECT_EQ(m.fill, m.block[m.size - 1]);
        linear->Deallocate(m.block);
    }
    EXPECT_EQ(0u, linear->GetAllocatedMemorySize());
}

// The bytes taken count until the slab holding them empties (a bump allocator gets nothing back
// from a free in the middle); spans count their own bytes and overflow blocks none.
TEST_F(LinearAllocatorTest, AllocatedMemoryIsTheBytesTakenInBlocksWithLiveAllocations)
{
    const size_t slot = static_cast<size_t>(linear->GetSlotSize());
    char* a = AllocateBytes(*linear, 96);
    char* b = AllocateBytes(*linear, 1024);
    char* c = AllocateBytes(*linear, 48);
    EXPECT_EQ(16u + 96 + 16 + 1024 + 16 + 48, linear->GetAllocatedMemorySize());
    linear->Deallocate(b);
    EXPECT_EQ(16u + 96 + 16 + 1024 + 16 + 48, linear->GetAllocatedMemorySize());
    char* span = AllocateBytes(*linear, 2 * slot);
    char* overflow = AllocateBytes(*linear, kBlockSize);
    EXPECT_EQ(1, linear->GetOverflowCount());
    EXPECT_EQ(16u + 96 + 16 + 1024 + 16 + 48 + 16 + 2 * slot, linear->GetAllocatedMemorySize());
    for (char* block : { a, c, overflow })
        linear->Deallocate(block);
    EXPECT_EQ(16u + 2 * slot, linear->GetAllocatedMemorySize());
    linear->Deallocate(span);
    EXPECT_EQ(0u, linear->GetAllocatedMemorySize());
    EXPECT_EQ(0, linear->GetOverflowCount());
    EXPECT_EQ("", CapturedFrameCleanup(*linear)) << "the thread's empty slab is no leak";
}

// The owner knows at once when its own free empties its slab and starts it over; frees of other
// threads only count, and the owner goes on behind its last allocation.
TEST_F(LinearAllocatorTest, ASlabEmptiedByItsOwnerStartsOverAndOneEmptiedElsewhereGoesOn)
{
    for (bool freedElsewhere : { false, true })
    {
        auto fresh = std::make_unique<ThreadsafeLinearAllocator>(kBlockSize, kMaxBlocks, "ALLOC_TEMP_JOB", *router);
        char* a = AllocateBytes(*fresh, 64);
        char* b = AllocateBytes(*fresh, 64);
        fresh->Deallocate(a);
        if (freedElsewhere)
            std::thread([&] { fresh->Deallocate(b); }).join();
        else
            fresh->Deallocate(b);
        EXPECT_EQ(0u, fresh->GetAllocatedMemorySize());
        char* c = AllocateBytes(*fresh, 64);
        EXPECT_EQ(freedElsewhere ? b + 80 : a, c) << (freedElsewhere ? "freed elsewhere" : "freed by the owner");
        fresh->Deallocate(c);
    }
}

// Two blocks of eight slots, filled by one thread until a request overflows: every slab is retired
// by then. Freeing all but one allocation of the first block (on another thread) leaves every block
// full; freeing the last makes that block current at once and the next request lands in it.
TEST_F(LinearAllocatorTest, AFullBlockIsReusedOnlyAfterItsLastFree)
{
    constexpr int kSmallBlock = 64 * 1024;
    ThreadsafeLinearAllocator small(kSmallBlock, 2, "ALLOC_TEMP_JOB", *router);
    std::vector<char*> blocks;
    while (small.GetOverflowCount() == 0)
        blocks.push_back(AllocateBytes(small, 1008));
    char* spilled = blocks.back();
    blocks.pop_back();
    EXPECT_EQ(-1, small.GetCurrentBlockIndex());
    ASSERT_EQ(static_cast<size_t>(2 * kSmallBlock / 1024), blocks.size()) << "1024 bytes each, no slab tail wasted";

    char* firstStart = blocks[0] - 16;
    auto inFirst = [&](const char* block) { return block >= firstStart && block < firstStart + kSmallBlock; };
    std::vector<char*> first;
    for (char* block : blocks)
        if (inFirst(block))
            first.push_back(block);
    ASSERT_EQ(static_cast<size_t>(kSmallBlock / 1024), first.size());
    char* last = first[first.size() / 2];
    std::thread([&] {
        for (char* block : first)
            if (block != last)
                small.Deallocate(block);
    }).join();
    EXPECT_EQ(-1, small.GetCurrentBlockIndex());
    char* stillSpilled = AllocateBytes(small, 1008);
    EXPECT_EQ(2, small.GetOverflowCount());

    small.Deallocate(last);
    EXPECT_EQ(0, small.GetCurrentBlockIndex());
    char* reused = AllocateBytes(small, 1008);
    EXPECT_TRUE(inFirst(reused));
    EXPECT_EQ(2, small.GetOverflowCount());

    for (char* block : blocks)
        if (!inFirst(block))
            small.Deallocate(block);
    for (char* block : { spilled, stillSpilled, reused })
        small.Deallocate(block);
    EXPECT_EQ(0u, small.GetAllocatedMemorySize());
    EXPECT_EQ(0, small.GetOverflowCount());
}

// One block: the test's thread holds a slab with one allocation in it, a worker fills the rest of
// the block until it spills over and frees all it made. The owner's free of its last allocation
// then gives its slab up instead of starting it over, so the block is current again at once.
TEST_F(LinearAllocatorTest, AnOwnersLastFreeWhileEveryBlockIsFullGivesTheBlockBack)
{
    constexpr int kSmallBlock = 64 * 1024;
    ThreadsafeLinearAllocator single(kSmallBlock, 1, "ALLOC_TEMP_JOB", *router);
    char* mine = AllocateBytes(single, 100);
    std::thread([&] {
        std::vector<char*> filled;
        while (single.GetOverflowCount() == 0)
            filled.push_back(AllocateBytes(single, 1008));
        for (char* block : filled)
            single.Deallocate(block);
    }).join();
    EXPECT_EQ(-1, single.GetCurrentBlockIndex());
    single.Deallocate(mine);
    EXPECT_EQ(0, single.GetCurrentBlockIndex());
    char* next = AllocateBytes(single, 100);
    EXPECT_EQ(mine, next);
    EXPECT_EQ(0, single.GetOverflowCount());
    single.Deallocate(next);
}

// A thread's emptied slab stays its own and keeps its block from being reused; the thread's
// cleanup gives it back.
TEST_F(LinearAllocatorTest, AThreadsCleanupGivesItsSlabBack)
{
    constexpr int kSmallBlock = 64 * 1024;
    ThreadsafeLinearAllocator single(kSmallBlock, 1, "ALLOC_TEMP_JOB", *router);
    std::latch used(1);
    std::latch cleanUp(1);
    std::thread worker([&] {
        single.Deallocate(AllocateBytes(single, 100));
        used.count_down();
        cleanUp.wait();
        single.ThreadCleanup();
    });
    used.wait();
    const size_t wholeBlock = kSmallBlock - 32;
    char* spilled = AllocateBytes(single, wholeBlock);
    EXPECT_EQ(1, single.GetOverflowCount()) << "the worker's slab holds the only block";
    EXPECT_EQ(-1, single.GetCurrentBlockIndex());
    cleanUp.count_down();
    worker.join();
    EXPECT_EQ(0, single.GetCurrentBlockIndex());
    char* whole = AllocateBytes(single, wholeBlock);
    EXPECT_EQ(1, single.GetOverflowCount());
    single.Deallocate(whole);
    single.Deallocate(spilled);
    EXPECT_EQ(0, single.GetOverflowCount());
}

namespace
{
// Blocks sent to a thread to verify and free.
class Inbox
{
public:
    void Put(unsigned char* block)
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Blocks.push_back(block);
        }
        m_Arrived.notify_one();
    }
    // Whatever has arrived; with wait set, at least one block.
    std::vector<unsigned char*> Take(bool wait)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        if (wait)
            m_Arrived.wait(lock, [&] { return !m_Blocks.empty(); });
        return std::exchange(m_Blocks, {});
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Arrived;
    std::vector<unsigned char*> m_Blocks;
};

// Every thread makes blocks of sizes from a few bytes to spans and overflow, marks them with its
// index, sends them to the next thread and frees what the previous one sent, all at once; the
// threads start together, after each has made its first block, and end with their cleanup.
// Answers the blocks found corrupted.
int HandBlocksAroundARing(ThreadsafeLinearAllocator& linear, int threadCount, int perThread)
{
    static constexpr size_t kSizes[] = { 24, 200, 1000, 3000, 9000, 40000, 70000 };
    std::vector<Inbox> inboxes(threadCount);
    std::atomic<int> corrupted { 0 };
    std::latch started(threadCount);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back([&, t] {
            const unsigned char mark = static_cast<unsigned char>(t);
            const unsigned char previous = static_cast<unsigned char>((t + threadCount - 1) % threadCount);
            auto freeArrived = [&](bool wait) {
                std::vector<unsigned char*> arrived = inboxes[t].Take(wait);
                for (unsigned char* block : arrived)
                {
                    const size_t size = linear.GetPtrSize(block);
                    if (block[0] != previous || block[size - 1] != previous)
                        ++corrupted;
                    linear.Deallocate(block);
                }
                return static_cast<int>(arrived.size());
            };
            int received = 0;
            for (int i = 0; i < perThread; ++i)
            {
                const size_t size = kSizes[(i * 5 + t) % std::size(kSizes)];
                auto* block = static_cast<unsigned char*>(linear.Allocate(size, 16));
                block[0] = mark;
                block[size - 1] = mark;
                inboxes[(t + 1) % threadCount].Put(block);
                if (i == 0)
                    started.arrive_and_wait();
                received += freeArrived(false);
            }
            while (received < perThread)
                received += freeArrived(true);
            linear.ThreadCleanup();
        });
    for (std::thread& thread : threads)
        thread.join();
    return corrupted.load();
}
}

// Small blocks, so that slabs fill, blocks run full and spill over while blocks are freed on
// other threads. When all is freed and every thread has cleaned up, a request of a whole block
// finds one.
TEST_F(LinearAllocatorTest, ThreadsHandingBlocksAroundKeepThemIntactAndGiveEveryBlockBack)
{
    constexpr int kSmallBlock = 64 * 1024;
    ThreadsafeLinearAllocator small(kSmallBlock, 4, "ALLOC_TEMP_JOB", *router);
    EXPECT_EQ(0, HandBlocksAroundARing(small, 8, 3000));
    EXPECT_EQ(0u, small.GetAllocatedMemorySize());
    EXPECT_EQ(0, small.GetOverflowCount());
    EXPECT_EQ("", CapturedFrameCleanup(small));
    char* whole = AllocateBytes(small, kSmallBlock - 32);
    EXPECT_EQ(0, small.GetOverflowCount());
    small.Deallocate(whole);
}

// More threads at once than there are owned usage stripes: the others bump in one shared slab.
TEST_F(LinearAllocatorTest, ThreadsBeyondTheOwnedStripesShareASlab)
{
    constexpr int kThreads = 40;
    static_assert(kThreads > static_cast<int>(StripedUsageCounters::kOwnedStripeCount));
    EXPECT_EQ(0, HandBlocksAroundARing(*linear, kThreads, 500));
    EXPECT_EQ(0u, linear->GetAllocatedMemorySize());
    EXPECT_EQ(0, linear->GetOverflowCount());
    EXPECT_EQ("", CapturedFrameCleanup(*linear));
}
