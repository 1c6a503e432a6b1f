#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include <sparsehash/dense_hash_map>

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

TEST(InstanceIDMap, TheEmptyMarkerIsNeverStored)
{
    InstanceIDMap map;
    map.InsertObject(InstanceIDMap::kEmptyKey, Fake(1));
    map.InsertObject(4, Fake(3));
    map.EraseObject(InstanceIDMap::kEmptyKey, Fake(1));
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map.Find(InstanceIDMap::kEmptyKey), nullptr);
    EXPECT_EQ(map.Find(4), Fake(3));
}

// Erasing shifts later entries of a probe run back. Random inserts and erases of ids from a small
// range, in a table that stays at its first size, make long runs that wrap past the last bucket;
// after every step the map must hold exactly what a reference map holds.
TEST(InstanceIDMap, ErasesInsideWrappingProbeRunsKeepEveryOtherEntryFindable)
{
    InstanceIDMap map;
    std::map<InstanceID, Object*> reference;
    std::mt19937 random(170);
    std::uniform_int_distribution<int> pick(-1500, 1500);
    for (int step = 0; step < 20000; ++step)
    {
        const InstanceID id = 2 * pick(random);
        if (random() % 2 == 0)
        {
            map.InsertObject(id, Fake(step + 1));
            reference.emplace(id, Fake(step + 1));
        }
        else
        {
            map.EraseObject(id, reference.count(id) != 0 ? reference[id] : nullptr);
            reference.erase(id);
        }
        ASSERT_EQ(map.size(), reference.size());
        ASSERT_EQ(map.Find(id), reference.count(id) != 0 ? reference[id] : nullptr) << "step " << step;
    }
    EXPECT_EQ(map.bucket_count(), InstanceIDMap::kInitialBucketCount);
    for (InstanceID id = -3000; id <= 3000; id += 2)
        ASSERT_EQ(map.Find(id), reference.count(id) != 0 ? reference[id] : nullptr) << id;
    std::map<InstanceID, Object*> visited(map.begin(), map.end());
    EXPECT_EQ(visited, reference);
}

// A file loaded, destroyed and loaded again: the second load's objects take the buckets the first
// load's left, without the table growing or being rebuilt.
TEST(InstanceIDMap, ALoadAfterItsObjectsWereErasedFitsTheTableAsItIs)
{
    InstanceIDMap map;
    const InstanceID firstLoad = 1000000, secondLoad = 3000000;
    map.Reserve(30000);
    const size_t buckets = map.bucket_count();
    for (InstanceID id = firstLoad; id < firstLoad + 60000; id += 2)
        map.InsertObject(id, Fake(id));
    for (InstanceID id = firstLoad; id < firstLoad + 60000; id += 2)
        map.EraseObject(id, Fake(id));
    map.Reserve(map.size() + 30000);
    for (InstanceID id = secondLoad; id < secondLoad + 60000; id += 2)
        map.InsertObject(id, Fake(id));
    EXPECT_EQ(map.bucket_count(), buckets);
    EXPECT_EQ(map.size(), 30000u);
    EXPECT_EQ(map.Find(secondLoad + 59998), Fake(secondLoad + 59998));
    EXPECT_EQ(map.Find(firstLoad), nullptr);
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

// The prefetch helpers compute where a dense table's lookup starts from the table's own layout: an
// id alone in its table sits in that bucket, whatever the table's size.
TEST(InstanceIDHash, FirstBucketIsWhereALoneIdIsStored)
{
    using DenseTable = google::dense_hash_map<InstanceID, Object*, InstanceIDHash>;
    for (size_t expected : {size_t(10), size_t(3000), size_t(100000)})
    {
        DenseTable table(expected);
        table.set_empty_key(-1);
        table.set_deleted_key(-2);
        for (InstanceID id : {2, 4, 1000, 123456, 2000000000, -40})
        {
            table.insert({id, nullptr});
            ASSERT_EQ(&*table.find(id), FirstBucket(table, id)) << id << " in " << table.bucket_count() << " buckets";
            table.clear_no_resize();
        }
    }
}
}
