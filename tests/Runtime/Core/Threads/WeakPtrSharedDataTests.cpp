/*
 * Checks that a reference-counted block is destroyed by its last release and not before, with the
 * derived destructor running.
 */
#include <gtest/gtest.h>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/WeakPtrSharedData.h"

namespace
{
// A module's shared data: it adds its target and notes its own destruction.
struct CountingSharedData : WeakPtrSharedData
{
    CountingSharedData(MemoryLabel label, int& destroyed) : WeakPtrSharedData(label), destroyed(destroyed) {}
    ~CountingSharedData() override { ++destroyed; }
    // Refers to a counter outside the block, so it can still be read after the block is gone.
    int& destroyed;
};

TEST(WeakPtrSharedData, TheLastReleaseDestroysTheDerivedBlockWithItsLabel)
{
    int destroyed = 0;
    // The label is given twice, to the allocation and to the object, and the creator holds the
    // first reference.
    WeakPtrSharedData* shared = QUORL_NEW(CountingSharedData, kMemDefault, kMemDefault, destroyed);
    EXPECT_EQ(shared->GetRefCount(), 1);
    EXPECT_EQ(shared->GetMemoryLabel(), kMemDefault);
    shared->Retain();
    shared->Release();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(shared->GetRefCount(), 1);
    shared->Release();
    EXPECT_EQ(destroyed, 1);
}
}
