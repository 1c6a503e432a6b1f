#include <gtest/gtest.h>

#include <set>

#include "Runtime/Objects/InstanceIDHash.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/PrefetchAhead.h"

namespace
{
Object* Fake(uintptr_t n) { return reinterpret_cast<Object*>(n * 16); }

TEST(InstanceIDMap, StartsSmallGrowsWithItsObjectsAndKeepsTheFirstObjectOfAnId)
{
    InstanceIDMap map;
    EXPECT_EQ(map.bucket_count(), InstanceIDMap::kInitialBucketCount);
    for (uintptr_t id = 2; id <= 20000; id += 2)
        map.InsertObject(static_cast<InstanceID>(id), Fake(id));
    EXPECT_GT(map.bucket_count(), InstanceIDMap::kInitialBucketCount);
    for (uintptr_t id = 2; id <= 20000; id += 2)
        ASSERT_EQ(map.Find(static_cast<InstanceID>(id)), Fake(id));
    for (uintptr_t id = 2; id <= 20000; id += 2)
        map.EraseObject(static_cast<InstanceID>(id), Fake(id));
    map.InsertObject(-12, Fake(1));
    map.InsertObject(-12, Fake(2));
    EXPECT_EQ(map.Find(-12), Fake(1));
    EXPECT_EQ(map.size(), 1u);
    map.EraseObject(-12, Fake(2)); // not the registered object: stays
    EXPECT_EQ(map.Find(-12), Fake(1));
    map.EraseObject(-12, Fake(1));
    EXPECT_EQ(map.Find(-12), nullptr);
    map.InsertObject(-12, Fake(3)); // an erased bucket is reusable
    EXPECT_EQ(map.Find(-12), Fake(3));
}

TEST(InstanceIDMap, TheMarkerKeysAreNeverStored)
{
    InstanceIDMap map;
    map.InsertObject(InstanceIDMap::kEmptyKey, Fake(1));
    map.InsertObject(InstanceIDMap::kDeletedKey, Fake(2));
    map.InsertObject(4, Fake(3));
    map.EraseObject(InstanceIDMap::kDeletedKey, Fake(2));
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map.Find(InstanceIDMap::kEmptyKey), nullptr);
    EXPECT_EQ(map.Find(InstanceIDMap::kDeletedKey), nullptr);
    EXPECT_EQ(map.Find(4), Fake(3));
}

TEST(InstanceIDMap, ManyIdsStayFindableThroughGrowth)
{
    InstanceIDMap map;
    for (InstanceID id = 2; id <= 400000; id += 2)
        map.InsertObject(id, Fake(id));
    for (InstanceID id = 2; id <= 400000; id += 2)
        ASSERT_EQ(map.Find(id), Fake(id)) << id;
    EXPECT_EQ(map.size(), 200000u);
}

TEST(InstanceIDHash, SpreadsEvenIdsOverTheLowBits)
{
    InstanceIDHash hash;
    std::set<size_t> lowBits;
    for (InstanceID id = -12; id > -12 - 2 * 256; id -= 2)
        lowBits.insert(hash(id) & 255);
    EXPECT_GT(lowBits.size(), 128u); // an identity hash would reach only the even half
}

// The prefetch helpers compute where a table's lookup starts from the table's own layout: an id
// alone in its table sits in that bucket, whatever the table's size.
TEST(InstanceIDHash, FirstBucketIsWhereALoneIdIsStored)
{
    for (size_t expected : {size_t(10), size_t(3000), size_t(100000)})
    {
        InstanceIDMap::Table table(expected);
        table.set_empty_key(InstanceIDMap::kEmptyKey);
        table.set_deleted_key(InstanceIDMap::kDeletedKey);
        for (InstanceID id : {2, 4, 1000, 123456, 2000000000, -40})
        {
            table.insert({id, nullptr});
            ASSERT_EQ(&*table.find(id), FirstBucket(table, id)) << id << " in " << table.bucket_count() << " buckets";
            table.clear_no_resize();
        }
    }
}
}
