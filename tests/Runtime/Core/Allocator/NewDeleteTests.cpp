/*
 * Follows the global new and delete operators through the life of the process-wide router. Before
 * start-up and after shutdown blocks come from the fallback heap, and in between from the
 * new_delete allocator. The helpers for the active state must run between ThreadInitialize and
 * ThreadCleanup; they ask the router which allocator owns an address.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <string>

#include "Runtime/Core/Allocator/AllocationRouter.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"

namespace
{
// 2^50 bytes: far too much to obtain, yet small enough that rounding it up does not overflow. The
// shift needs a 64-bit size_t.
constexpr size_t kUnobtainable = size_t(1) << 50;

// Takes the address as an integer, so that a block can still be looked up after its deletion.
std::string OwnerOf(uintptr_t address)
{
    BaseAllocator* owner = GetAllocationRouter().FindOwningAllocator(reinterpret_cast<const void*>(address));
    return owner ? owner->GetName() : "<none>";
}

template<class T>
uintptr_t AddressOf(T* pointer) { return reinterpret_cast<uintptr_t>(pointer); }

// An alignment of 64 is above what plain operator new guarantees on common platforms, so these
// objects go through the overloads that take an alignment.
struct alignas(64) Wide
{
    char bytes[64];
};

// Tests compare this count with an earlier reading, not with zero, since other code may already
// hold fallback blocks.
int FallbackBlocks() { return GetAllocationRouter().GetFallbackAllocator()->GetNumberOfAllocations(); }

void ExpectEveryFormUsesNewDelete()
{
    int* single = new int(5);
    int* array = new int[10];
    Wide* wide = new Wide;
    Wide* wideArray = new Wide[3];
    int* quiet = new (std::nothrow) int(6);
    for (uintptr_t address : { AddressOf(single), AddressOf(array), AddressOf(wide), AddressOf(quiet) })
        EXPECT_EQ("IOS new_delete", OwnerOf(address));
    EXPECT_EQ(0u, AddressOf(wide) % 64);
    EXPECT_EQ(0u, AddressOf(wideArray) % 64);
    uintptr_t singleAddress = AddressOf(single);
    delete single;
    delete[] array;
    delete wide;
    delete[] wideArray;
    delete quiet;
    EXPECT_EQ("<none>", OwnerOf(singleAddress));
}

void ExpectThrowingNewNeverReturnsNull()
{
    testing::internal::CaptureStdout();
    // Kept in a volatile: the compiler may drop an allocation whose result is never used.
    [[maybe_unused]] void* volatile unobtainable = nullptr;
    // Both throwing forms must also print the report, and each names its own operator as the place
    // of the allocation.
    EXPECT_THROW(unobtainable = ::operator new(kUnobtainable), std::bad_alloc);
    EXPECT_THROW(unobtainable = ::operator new[](kUnobtainable), std::bad_alloc);
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, output.find("Could not allocate memory: System out of memory!"));
    EXPECT_NE(std::string::npos, output.find("Allocation happend at: Line:0 in Overloaded New\n"));
    EXPECT_NE(std::string::npos, output.find("Allocation happend at: Line:0 in Overloaded New[]\n"));

    testing::internal::CaptureStdout();
    EXPECT_EQ(nullptr, ::operator new(kUnobtainable, std::nothrow));
    // Ends the capture and drops the text; the nothrow form is checked only for its null result.
    testing::internal::GetCapturedStdout();
}
}

// The process-wide router starts once and shuts down once, so its whole life is one test.
TEST(GlobalNewDelete, OperatorsFollowTheRouterFromBootstrapThroughShutdown)
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's runtime is linked ahead of the engine's libraries: its operator new, which
    // guards every new'd block, is the one the program gets.
    GTEST_SKIP() << "AddressSanitizer's operator new takes the place of the engine's";
#endif
    AllocationRouter& router = GetAllocationRouter();
    ASSERT_FALSE(router.IsActive());
    int fallbackBlocks = FallbackBlocks();
    // Made before start-up and deleted while the router is active, so the delete has to find the
    // block's real owner and not assume the current allocator.
    int* early = new int(1);
    EXPECT_EQ("ALLOC_FALLBACK", OwnerOf(AddressOf(early)));
    EXPECT_EQ(fallbackBlocks + 1, FallbackBlocks());

    router.ThreadInitialize(AllocationRouter::kMainThreadTempSize);
    ASSERT_TRUE(router.IsActive());
    {
        SCOPED_TRACE("active");
        ExpectEveryFormUsesNewDelete();
        ExpectThrowingNewNeverReturnsNull();
    }
    delete early;
    EXPECT_EQ(fallbackBlocks, FallbackBlocks()) << "a block from before start-up is freed by the fallback heap";

    router.ThreadCleanup();
    EXPECT_FALSE(router.IsActive());
    int* late = new int(2);
    EXPECT_EQ("ALLOC_FALLBACK", OwnerOf(AddressOf(late)));
    delete late;
    EXPECT_EQ(fallbackBlocks, FallbackBlocks());
}
