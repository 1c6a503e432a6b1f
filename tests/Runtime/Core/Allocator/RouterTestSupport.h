#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Runtime/Core/Allocator/AllocationRouter.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"

// A router of the test's own, taken through bootstrap into the active state on the main thread
// (1 MB temporary block, as the runtime does) and shut down again afterwards.
class ActiveRouterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        router = std::make_unique<AllocationRouter>();
        router->ThreadInitialize(AllocationRouter::kMainThreadTempSize);
    }

    // A test that skips itself before calling this SetUp still gets its TearDown.
    void TearDown() override
    {
        if (router != nullptr)
            router->ThreadCleanup();
    }

    std::string OwnerName(const void* pointer)
    {
        BaseAllocator* owner = router->FindOwningAllocator(pointer);
        return owner ? owner->GetName() : "<none>";
    }

    std::unique_ptr<AllocationRouter> router;
};

// An allocator that refuses everything, for out-of-memory paths.
class FailingAllocator : public BaseAllocator
{
public:
    FailingAllocator() : BaseAllocator("FAILING") {}
    void* Allocate(size_t, int) override { return nullptr; }
    void* Reallocate(void*, size_t, int) override { return nullptr; }
    void Deallocate(void*) override {}
    bool Contains(const void*) override { return false; }
    size_t GetPtrSize(const void*) override { return 0; }
};

inline int CountOccurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}
