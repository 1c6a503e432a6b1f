#include <gtest/gtest.h>

#include "Runtime/Serialize/PersistentManager/PendingLoadRecord.h"

TEST(PendingLoadTable, StartsAtItsMinimumBucketsAndAResetAfterGrowthComesBackToThem)
{
    PendingLoadTable table;
    EXPECT_EQ(table.bucket_count(), PendingLoadTable::kMinimumBuckets);
    for (InstanceID id = 2; id < 2002; id += 2)
        table[id];
    EXPECT_GT(table.bucket_count(), PendingLoadTable::kMinimumBuckets);
    table.Reset();
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.bucket_count(), PendingLoadTable::kMinimumBuckets);
    table[4];
    EXPECT_EQ(table.count(4), 1u) << "the reset table keeps its empty and deleted keys";
    table.erase(4);
    EXPECT_EQ(table.count(4), 0u);
}

// A table sized for a big load and reset afterwards hands its array to the next load of the same
// size instead of back to the system (which would page-fault on all of it again); small arrays are
// not kept, and a larger freed array replaces a smaller kept one.
TEST(PendingLoadTable, TheLargestFreedBucketArrayIsKeptForTheNextRequestOfItsSize)
{
    PendingBuckets::ReleaseKept();
    void* small = PendingBuckets::Allocate(4096);
    PendingBuckets::Free(small, 4096);
    EXPECT_EQ(PendingBuckets::KeptBytes(), 0u);

    PendingLoadTable table;
    table.resize(20000);
    const size_t bigBytes = table.bucket_count() * sizeof(PendingLoadTable::value_type);
    table[2];
    table.Reset();
    EXPECT_EQ(PendingBuckets::KeptBytes(), bigBytes);

    void* other = PendingBuckets::Allocate(bigBytes / 2);
    EXPECT_EQ(PendingBuckets::KeptBytes(), bigBytes) << "only a request of exactly the kept size takes it";
    PendingBuckets::Free(other, bigBytes / 2);
    EXPECT_EQ(PendingBuckets::KeptBytes(), bigBytes) << "a smaller array does not replace the kept one";

    table.resize(20000);
    EXPECT_EQ(PendingBuckets::KeptBytes(), 0u) << "the next load of that size takes it";
    table.Reset();
    PendingBuckets::ReleaseKept();
    EXPECT_EQ(PendingBuckets::KeptBytes(), 0u);
}

// A lookup's bucket lies in one cache line: the bucket arrays, kept or fresh, small or large,
// start on a line (a bucket is half a line).
TEST(PendingLoadTable, BucketArraysStartOnACacheLine)
{
    PendingBuckets::ReleaseKept();
    for (size_t expected : {size_t(0), size_t(100), size_t(20000)})
    {
        for (int round = 0; round < 2; ++round) // the second round gets the array the first kept
        {
            PendingLoadTable table;
            table.resize(expected);
            const auto* buckets = table.end().pos - table.bucket_count();
            EXPECT_EQ(reinterpret_cast<uintptr_t>(buckets) % 64, 0u) << table.bucket_count() << " buckets";
        }
    }
    PendingBuckets::ReleaseKept();
}
