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
