/*
 * Follows the allocation router through its life: the bootstrap, when a fallback heap serves the
 * labels, the active state that ThreadInitialize starts, and the time after the main thread's
 * ThreadCleanup, when the fallback serves them again. The bootstrap and lifecycle tests build a
 * router of their own to watch those transitions, while the ActiveRouterTest cases begin with an
 * active one. A typical check allocates under a label, asks which allocator owns the block, frees
 * it and looks at the ownership or the counts again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <latch>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/resource.h>

#include "Runtime/Core/Allocator/AllocationRouter.h"
#include "Runtime/Core/Allocator/StackAllocator.h"
#include "RouterTestSupport.h"

namespace
{
// The call site handed to the allocation calls; no expectation depends on its value.
constexpr int kLine = 42;
const char* const kFile = "RouterTest.cpp";

bool IsAlignedTo(const void* pointer, size_t alignment) { return reinterpret_cast<uintptr_t>(pointer) % alignment == 0; }

// Minor faults are page faults served without disk access. The count covers the whole process, so
// faults of other threads are included and a caller should compare two readings.
long MinorPageFaultsSoFar()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}
}

TEST(AllocationRouterBootstrap, EveryLabelGoesToTheFallbackHeapUntilActivation)
{
    AllocationRouter router;
    EXPECT_FALSE(router.IsActive());
    for (MemoryLabel label : { kMemTempAlloc, kMemTempJobAlloc, kMemDefault, kMemNewDelete, kMemSpatialMapping })
    {
        // ThreadInitialize has not run on this router, so even the temp labels, which get
        // allocators of their own once it is active, must land in the fallback heap.
        void* block = router.Allocate(64, 16, label, kAllocateOptionNone, kFile, kLine);
        ASSERT_NE(nullptr, block);
        EXPECT_EQ(router.GetFallbackAllocator(), router.FindOwningAllocator(block)) << GetMemoryLabelName(label);
        router.Deallocate(block, label);
        EXPECT_EQ(nullptr, router.FindOwningAllocator(block));
    }
}

TEST(AllocationRouterBootstrap, ZeroSizeGivesDistinctBlocksAndSmallAlignmentsBecome16)
{
    AllocationRouter router;
    // Both blocks stay allocated until they have been compared. Had the first been freed earlier,
    // the heap could rightly hand out the same address again.
    void* first = router.Allocate(0, 1, kMemDefault, kAllocateOptionNone, kFile, kLine);
    void* second = router.Allocate(0, 1, kMemDefault, kAllocateOptionNone, kFile, kLine);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);
    router.Deallocate(first, kMemDefault);
    router.Deallocate(second, kMemDefault);

    // Zero counts as a small alignment too, and anything from 16 upwards passes unchanged.
    for (size_t alignment : { 0, 1, 2, 4, 8, 16 })
        EXPECT_EQ(16u, AllocationRouter::RaiseAlignment(alignment)) << alignment;
    EXPECT_EQ(32u, AllocationRouter::RaiseAlignment(32));
    EXPECT_EQ(4096u, AllocationRouter::RaiseAlignment(4096));
}

TEST_F(ActiveRouterTest, LabelsRouteToTheirDefaultAllocators)
{
    struct Case
    {
        MemoryLabel label;
        const char* allocator;
    };
    const Case cases[] = {
        { kMemTempAlloc, "ALLOC_TEMP_THREAD" },   { kMemTempJobAlloc, "ALLOC_TEMP_JOB" },  { kMemTempOverflow, "ALLOC_DEFAULT" },
        { kMemDefault, "ALLOC_DEFAULT" },         { kMemNewDelete, "IOS new_delete" },     { kMemBaseObject, "ALLOC_GAMEOBJECT" },
        { kMemTexture, "ALLOC_GFX" },             { kMemVertexData, "ALLOC_GFX" },         { kMemParticles, "ALLOC_DEFAULT" },
        { kMemMemoryProfiler, "ALLOC_PROFILER" }, { kMemSpatialMapping, "ALLOC_DEFAULT" },
    };
    ASSERT_TRUE(router->IsActive());
    for (const Case& c : cases)
    {
        // The route is checked twice: by the allocator the label resolves to, and by the one that
        // really owns a block made under it. The null check comes first because GetName is called
        // on the result.
        ASSERT_NE(nullptr, router->GetAllocatorForLabel(c.label));
        EXPECT_STREQ(c.allocator, router->GetAllocatorForLabel(c.label)->GetName()) << GetMemoryLabelName(c.label);
        void* block = router->Allocate(100, 16, c.label, kAllocateOptionNone, kFile, kLine);
        ASSERT_NE(nullptr, block);
        EXPECT_EQ(c.allocator, OwnerName(block)) << GetMemoryLabelName(c.label);
        router->Deallocate(block, c.label);
    }
}

TEST_F(ActiveRouterTest, AlignmentsAreHonouredOnEveryKindOfAllocator)
{
    for (MemoryLabel label : { kMemTempAlloc, kMemTempJobAlloc, kMemDefault, kMemNewDelete })
        for (size_t alignment : { 1, 8, 16, 32, 64, 256, 4096 })
        {
            void* block = router->Allocate(40, alignment, label, kAllocateOptionNone, kFile, kLine);
            ASSERT_NE(nullptr, block);
            // Requests below 16 are raised to 16, so alignment 8 is checked against 16 and
            // alignment 256 against 256.
            EXPECT_TRUE(IsAlignedTo(block, std::max<size_t>(alignment, 16))) << GetMemoryLabelName(label) << " " << alignment;
            // Growing from 40 to 5000 bytes can move the block, and the alignment has to hold at
            // the new address as well.
            void* grown = router->Reallocate(block, 5000, alignment, label, kAllocateOptionNone, kFile, kLine);
            ASSERT_NE(nullptr, grown);
            EXPECT_TRUE(IsAlignedTo(grown, std::max<size_t>(alignment, 16))) << GetMemoryLabelName(label) << " " << alignment;
            router->Deallocate(grown, label);
        }
}

TEST(AllocationRouterLifecycle, BlocksFromBootstrapAreFreedByTheFallbackAfterActivationAndShutdown)
{
    AllocationRouter router;
    void* early = router.Allocate(128, 16, kMemDefault, kAllocateOptionNone, kFile, kLine);
    void* earlyToResize = router.Allocate(128, 16, kMemString, kAllocateOptionNone, kFile, kLine);
    std::memset(earlyToResize, 0x5C, 128);
    BaseAllocator* fallback = router.GetFallbackAllocator();
    ASSERT_EQ(2, fallback->GetNumberOfAllocations());

    // The first thread to initialize the router becomes its main thread and activates it. The two
    // blocks made above stay in the fallback heap.
    router.ThreadInitialize(AllocationRouter::kMainThreadTempSize);
    ASSERT_TRUE(router.IsActive());
    // kMemDefault now leads to another heap, so the free has to go by the block's owner and not by
    // its label. The fallback's count falling from 2 to 1 proves it.
    router.Deallocate(early, kMemDefault);
    EXPECT_EQ(1, fallback->GetNumberOfAllocations());

    // Resizing under its proper label moves the block into the label's allocator.
    char* resized = static_cast<char*>(router.Reallocate(earlyToResize, 4096, 16, kMemString, kAllocateOptionNone, kFile, kLine));
    ASSERT_NE(nullptr, resized);
    // Zero shows that the move also released the old block, the last one the fallback held.
    EXPECT_EQ(0, fallback->GetNumberOfAllocations());
    EXPECT_STREQ("ALLOC_DEFAULT", router.FindOwningAllocator(resized)->GetName());
    // The old block had 128 bytes; the rest of the 4096 has no defined content to compare.
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ(0x5C, static_cast<unsigned char>(resized[i]));
    router.Deallocate(resized, kMemString);

    // This is the thread that activated the router, so its cleanup shuts the router down: no
    // allocators stay listed and the labels resolve to the fallback again.
    router.ThreadCleanup();
    EXPECT_FALSE(router.IsActive());
    EXPECT_EQ(0, router.GetAllocatorCount());
    EXPECT_EQ(fallback, router.GetAllocatorForLabel(kMemDefault));
    // Also the labels the default heaps served: those heaps are gone.
    for (MemoryLabel label : { kMemTempAlloc, kMemDefault, kMemBaseObject })
    {
        void* late = router.Allocate(64, 16, label, kAllocateOptionNone, kFile, kLine);
        EXPECT_EQ(fallback, router.FindOwningAllocator(late)) << GetMemoryLabelName(label);
        router.Deallocate(late, label);
    }
    EXPECT_EQ(0, fallback->GetNumberOfAllocations());
}

// What static storage or the application shell still holds at the shutdown is freed (or resized)
// later: each block still finds the heap that made it, and a resized one moves to the fallback heap.
TEST(AllocationRouterLifecycle, BlocksOfTheDefaultHeapsAreFreedOrMovedByTheirOwnersAfterShutdown)
{
    AllocationRouter router;
    router.ThreadInitialize(AllocationRouter::kMainThreadTempSize);
    struct HeldBlock
    {
        MemoryLabel label;
        size_t alignment;
        const char* owner;
    };
    const HeldBlock held[] = {{kMemDefault, 16, "ALLOC_DEFAULT"}, {kMemDefault, 64, "ALLOC_DEFAULT"}, {kMemBaseObject, 16, "ALLOC_GAMEOBJECT"},
                              {kMemTexture, 16, "ALLOC_GFX"}, {kMemNewDelete, 16, "IOS new_delete"}};
    // Two blocks per row, because freeing and resizing after the shutdown are separate paths and
    // each uses up its block.
    std::vector<void*> freed, resized;
    for (const HeldBlock& block : held)
    {
        freed.push_back(router.Allocate(96, block.alignment, block.label, kAllocateOptionNone, kFile, kLine));
        resized.push_back(router.Allocate(96, block.alignment, block.label, kAllocateOptionNone, kFile, kLine));
        std::memset(resized.back(), 0x3A, 96);
    }
    router.ThreadCleanup();
    ASSERT_FALSE(router.IsActive());

    BaseAllocator* fallback = router.GetFallbackAllocator();
    // Taken after the shutdown and compared at the end: every moved block adds one to the fallback
    // and its free must take it off again.
    const int fallbackBlocks = fallback->GetNumberOfAllocations();
    for (size_t i = 0; i < std::size(held); ++i)
    {
        SCOPED_TRACE(held[i].owner);
        BaseAllocator* owner = router.FindOwningAllocator(freed[i]);
        ASSERT_NE(nullptr, owner);
        EXPECT_STREQ(held[i].owner, owner->GetName());
        router.Deallocate(freed[i], held[i].label);
        EXPECT_EQ(nullptr, router.FindOwningAllocator(freed[i]));

        char* moved = static_cast<char*>(router.Reallocate(resized[i], 4096, 16, held[i].label, kAllocateOptionNone, kFile, kLine));
        ASSERT_NE(nullptr, moved);
        EXPECT_EQ(fallback, router.FindOwningAllocator(moved));
        for (int byte = 0; byte < 96; ++byte)
            ASSERT_EQ(0x3A, static_cast<unsigned char>(moved[byte]));
        router.Deallocate(moved, held[i].label);
    }
    EXPECT_EQ(fallbackBlocks, fallback->GetNumberOfAllocations());
}

TEST_F(ActiveRouterTest, TempAllocOnAThreadWithoutStackAllocatorUsesTempOverflow)
{
    std::string allocatedBy, reallocatedBy;
    bool freed = false;
    // This thread skips ThreadInitialize and so has no stack allocator; its temp blocks come from
    // the heap that serves kMemTempOverflow. The results go into locals that the test reads after
    // the join.
    std::thread worker([&] {
        char* block = static_cast<char*>(router->Allocate(256, 16, kMemTempAlloc, kAllocateOptionNone, kFile, kLine));
        allocatedBy = OwnerName(block);
        std::memset(block, 7, 256);
        block = static_cast<char*>(router->Reallocate(block, 100000, 16, kMemTempAlloc, kAllocateOptionNone, kFile, kLine));
        reallocatedBy = OwnerName(block);
        // Byte 255 is the last one of the original 256, so it shows that the resize copied the
        // block to its end.
        freed = block[255] == 7;
        router->Deallocate(block, kMemTempAlloc);
        freed = freed && router->FindOwningAllocator(block) == nullptr;
    });
    worker.join();
    EXPECT_EQ("ALLOC_DEFAULT", allocatedBy);
    EXPECT_EQ("ALLOC_DEFAULT", reallocatedBy);
    EXPECT_TRUE(freed);
}

TEST_F(ActiveRouterTest, AnEngineThreadGetsItsOwnStackAllocatorForTempAlloc)
{
    std::string ownerOnThread;
    std::thread worker([&] {
        // Gives the worker a 64 KiB stack of its own. The matching ThreadCleanup has to run on the
        // same thread, after its temp blocks are freed.
        router->ThreadInitialize(64 * 1024);
        void* block = router->Allocate(256, 16, kMemTempAlloc, kAllocateOptionNone, kFile, kLine);
        ownerOnThread = OwnerName(block);
        router->Deallocate(block, kMemTempAlloc);
        router->ThreadCleanup();
    });
    worker.join();
    EXPECT_EQ("ALLOC_TEMP_THREAD", ownerOnThread);
    EXPECT_TRUE(router->IsActive()) << "only the main thread's cleanup shuts the router down";
}

TEST_F(ActiveRouterTest, SizesNearTheTopOfTheAddressRangeAreRefusedWithTheOverflowMessage)
{
    // Padding added to such a size can wrap: SIZE_MAX + 16 becomes 15, and an unchecked sum would
    // ask for a tiny block. SIZE_MAX - 65536 would survive 16 bytes of padding, yet it must be
    // refused too.
    for (size_t size : { SIZE_MAX, SIZE_MAX - 16, SIZE_MAX - 65536, SIZE_MAX / 2 + (SIZE_MAX / 2 - 65536 + 1) })
    {
        // The message goes to standard output. Capturing anew in each round makes every size print
        // its own.
        testing::internal::CaptureStdout();
        void* block = router->Allocate(size, 16, kMemDefault, kAllocateOptionNone, kFile, kLine);
        EXPECT_EQ(nullptr, block) << size;
        EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("Overflow in memory allocator.")) << size;
    }

    void* block = router->Allocate(64, 16, kMemDefault, kAllocateOptionNone, kFile, kLine);
    testing::internal::CaptureStdout();
    // kAllocateOptionMayFail does not silence the overflow message.
    EXPECT_EQ(nullptr, router->Reallocate(block, SIZE_MAX - 8, 16, kMemDefault, kAllocateOptionMayFail, kFile, kLine));
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("Overflow in memory allocator."));
    EXPECT_EQ("ALLOC_DEFAULT", OwnerName(block)) << "a refused resize keeps the old block";
    router->Deallocate(block, kMemDefault);
}

TEST(AllocateZeroedMemory, ZeroedMemoryIsZeroAndAnOverflowingCountIsRefused)
{
    unsigned char* block = static_cast<unsigned char*>(AllocateZeroedMemory(100, 3, 16, kMemDefault, kAllocateOptionNone, kFile, kLine));
    ASSERT_NE(nullptr, block);
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(0, block[i]);
    FreeMemory(block, kMemDefault);

    testing::internal::CaptureStdout();
    // SIZE_MAX / 4 times 8 is nearly twice the largest size_t, so the call has to return null and
    // not a block of some wrapped size.
    EXPECT_EQ(nullptr, AllocateZeroedMemory(SIZE_MAX / 4, 8, 16, kMemDefault, kAllocateOptionMayFail, kFile, kLine));
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find("Overflow in memory allocator."));
}

TEST_F(ActiveRouterTest, CustomLabelsResolveThroughTheirSlots)
{
    FailingAllocator custom;
    EXPECT_EQ(nullptr, router->GetAllocatorForLabel(kMemFirstCustomLabel));
    MemoryLabel first = router->AddCustomAllocator(&custom);
    // The same allocator may be registered twice; each registration takes its own slot and gets
    // its own label.
    MemoryLabel second = router->AddCustomAllocator(&custom);
    EXPECT_EQ(kMemFirstCustomLabel, first);
    EXPECT_EQ(kMemFirstCustomLabel + 1, second);
    EXPECT_EQ(&custom, router->GetAllocatorForLabel(first));
    router->RemoveCustomAllocator(first);
    EXPECT_EQ(nullptr, router->GetAllocatorForLabel(first));
    // Labels are reused: the next allocator added gets the label just released, so a label kept
    // after RemoveCustomAllocator may come to name a different allocator.
    EXPECT_EQ(first, router->AddCustomAllocator(&custom)) << "a freed slot is handed out first";
    // This label lies one past the last slot. It must resolve to null and not read beyond the
    // slots.
    EXPECT_EQ(nullptr, router->GetAllocatorForLabel(static_cast<MemoryLabel>(kMemFirstCustomLabel + AllocationRouter::kCustomSlotCount)));
    // The allocator is a local that dies before the fixture's router, so no slot may still point
    // to it when the test ends.
    router->RemoveCustomAllocator(first);
    router->RemoveCustomAllocator(second);
}

TEST_F(ActiveRouterTest, AFailedTempReallocLeavesTheStackBlockWithItsOwner)
{
    char* block = static_cast<char*>(router->Allocate(64, 16, kMemTempAlloc, kAllocateOptionNone, kFile, kLine));
    std::memset(block, 0x33, 64);
    testing::internal::CaptureStdout();
    // 1 << 50 bytes, a pebibyte, fits neither the thread's stack nor the overflow memory. The
    // failed attempt must leave the old block readable and still owned by the stack allocator. The
    // capture keeps its output out of the test log.
    void* grown = router->Reallocate(block, size_t(1) << 50, 16, kMemTempAlloc, kAllocateOptionNone, kFile, kLine);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(nullptr, grown);
    EXPECT_EQ("ALLOC_TEMP_THREAD", OwnerName(block));
    EXPECT_EQ(0x33, static_cast<unsigned char>(block[63]));
    router->Deallocate(block, kMemTempAlloc);
    EXPECT_EQ(0u, router->GetAllocatorForLabel(kMemTempAlloc)->GetAllocatedMemorySize());
}

TEST_F(ActiveRouterTest, TempJobReallocBeyondABlockMovesToOverflowMemoryWithItsData)
{
    // Too big for any linear block: the job allocator moves it into its TempOverflow spill.
    char* block = static_cast<char*>(router->Allocate(1000, 16, kMemTempJobAlloc, kAllocateOptionNone, kFile, kLine));
    std::memset(block, 0x44, 1000);
    char* grown = static_cast<char*>(router->Reallocate(block, 400 * 1024, 16, kMemTempJobAlloc, kAllocateOptionNone, kFile, kLine));
    ASSERT_NE(nullptr, grown);
    // Byte 999 is the last one of the original 1000.
    EXPECT_EQ(0x44, static_cast<unsigned char>(grown[999]));
    router->Deallocate(grown, kMemTempJobAlloc);
    // Zero bytes left means that both the abandoned linear block and its larger replacement were
    // taken off the job allocator's account.
    EXPECT_EQ(0u, router->GetAllocatorForLabel(kMemTempJobAlloc)->GetAllocatedMemorySize());
}

// Work that frees a few megabytes and takes them again (a parse, a load) finds the pages still
// mapped, whatever the libraries loaded into the process did to the platform heap before.
TEST_F(ActiveRouterTest, FreedMegabytesAreTakenAgainWithoutFreshPages)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers bring heaps of their own";
#endif
    constexpr size_t kBytes = 4 << 20;
    // The assertion inside leaves just the lambda when it fails, not the test. Filling the block
    // matters, since a fresh page faults when it is first touched, not when it is allocated.
    auto fillAndFree = [&] {
        void* block = router->Allocate(kBytes, 16, kMemDefault, kAllocateOptionNone, kFile, kLine);
        ASSERT_NE(nullptr, block);
        std::memset(block, 0x5A, kBytes);
        router->Deallocate(block, kMemDefault);
    };
    // The first round may fault freely while it maps its pages; only the second is measured.
    fillAndFree();
    const long faultsBefore = MinorPageFaultsSoFar();
    fillAndFree();
    // A block of fresh pages would fault once per 4 KiB page: about a thousand times.
    EXPECT_LT(MinorPageFaultsSoFar() - faultsBefore, 64);
}

namespace
{
// Blocks and bytes of every allocator of the router, to see that a free changed only its owner.
std::vector<std::pair<int32_t, size_t>> CountsOfEveryAllocator(AllocationRouter& router)
{
    std::vector<std::pair<int32_t, size_t>> counts;
    for (int i = 0; i < router.GetAllocatorCount(); ++i)
        counts.emplace_back(router.GetAllocator(i)->GetNumberOfAllocations(), router.GetAllocator(i)->GetAllocatedMemorySize());
    return counts;
}
}

// The inline free of a default heap's usual block must leave every other block to the general
// path: another default heap's block, a block aligned beyond 16, a block of an allocator that is
// not a default heap.
TEST_F(ActiveRouterTest, ABlockFreedUnderAnotherLabelOrPaddedOtherwiseIsFreedByItsOwner)
{
    struct Case
    {
        MemoryLabel madeUnder;
        size_t alignment;
        MemoryLabel freedUnder;
    };
    // The rows cover a free under another heap's label, alignments beyond 16 under the right
    // label, and the new_delete allocator on either side.
    const Case cases[] = {
        { kMemDefault, 16, kMemBaseObject }, { kMemBaseObject, 16, kMemDefault }, { kMemDefault, 16, kMemTexture },
        { kMemDefault, 64, kMemDefault },    { kMemDefault, 4096, kMemDefault },  { kMemNewDelete, 16, kMemDefault },
        { kMemDefault, 16, kMemNewDelete },
    };
    // One snapshot serves all rows, because each row must bring the counts back to where they
    // began.
    const auto before = CountsOfEveryAllocator(*router);
    for (const Case& c : cases)
    {
        void* block = router->Allocate(72, c.alignment, c.madeUnder, kAllocateOptionNone, kFile, kLine);
        ASSERT_NE(nullptr, block);
        // The owner has to be asked for before the free; afterwards no allocator claims the block.
        const std::string owner = OwnerName(block);
        router->Deallocate(block, c.freedUnder);
        // Comparing all allocators catches a free booked on the wrong one: the label's heap would
        // show one block too few and the owner one too many.
        EXPECT_EQ(before, CountsOfEveryAllocator(*router)) << owner << " freed under " << GetMemoryLabelName(c.freedUnder);
    }
}

// More threads at once than there are owned usage stripes: the others count on the shared one.
TEST_F(ActiveRouterTest, ThreadsBeyondTheOwnedUsageStripesKeepTheCountsExact)
{
    constexpr int kThreads = 40;
    BaseAllocator* heap = router->GetAllocatorForLabel(kMemDefault);
    const int32_t blocksBefore = heap->GetNumberOfAllocations();
    const size_t bytesBefore = heap->GetAllocatedMemorySize();
    std::vector<void*> blocks(kThreads);
    // The extra count is the main thread's. Nobody passes until all 40 blocks exist, which keeps
    // all 40 threads alive at once and makes every entry of blocks readable by the others.
    std::latch allAllocated(kThreads + 1);
    // Holds the workers back while the main thread reads the count; otherwise some could free
    // their blocks before the check.
    std::latch counted(1);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            blocks[t] = router->Allocate(100 + t, 16, kMemDefault, kAllocateOptionNone, kFile, kLine);
            allAllocated.arrive_and_wait();
            counted.wait();
            // Each thread frees its neighbour's block, thread 39 that of thread 0. The allocation
            // and the free are thus counted on different threads, and the totals must still come
            // out exact.
            router->Deallocate(blocks[(t + 1) % kThreads], kMemDefault);
        });
    allAllocated.arrive_and_wait();
    EXPECT_EQ(blocksBefore + kThreads, heap->GetNumberOfAllocations());
    counted.count_down();
    for (std::thread& thread : threads)
        thread.join();
    // The joins come first, so all frees are booked. The sizes run from 100 to 139 bytes, so the
    // byte total also checks that each free subtracts its own block's size.
    EXPECT_EQ(blocksBefore, heap->GetNumberOfAllocations());
    EXPECT_EQ(bytesBefore, heap->GetAllocatedMemorySize());
}
