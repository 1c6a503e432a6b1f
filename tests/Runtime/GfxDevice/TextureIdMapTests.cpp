/*
 * Checks that texture and compute buffer ids are handed out uniquely, also across threads, and
 * that the map from texture id to pointer replaces, refuses, removes and resizes as its users
 * expect. The map tests build their own map, while the id tests draw on shared counters.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "Runtime/GfxDevice/GpuTextureId.h"
#include "Runtime/GfxDevice/TextureIdMap.h"

namespace
{
// The counters are process-wide: this holds in a fresh process, which is how ctest runs each
// test, and in a whole-program run as long as no earlier test takes ids.
TEST(GpuTextureIdTests, FirstIdsAre11And1)
{
    EXPECT_EQ(NextGpuTextureId(), 11);
    EXPECT_EQ(NextComputeBufferId(), 1u);
}

TEST(GpuTextureIdTests, IdsTakenOnTwoThreadsNeverCollide)
{
    constexpr int kIdsPerThread = 10000;
    std::vector<GpuTextureId> first(kIdsPerThread);
    std::vector<GpuTextureId> second(kIdsPerThread);
    std::thread a([&] { for (GpuTextureId& id : first) id = NextGpuTextureId(); });
    std::thread b([&] { for (GpuTextureId& id : second) id = NextGpuTextureId(); });
    a.join();
    b.join();
    // Both threads have been joined, so their vectors can be read without a lock. A set drops
    // duplicates, so a single repeated id would leave fewer than 20000 entries.
    std::set<GpuTextureId> all(first.begin(), first.end());
    all.insert(second.begin(), second.end());
    EXPECT_EQ(all.size(), 2u * kIdsPerThread);
}

TEST(TextureIdMapTests, ASecondRegistrationReplacesTheValue)
{
    TextureIdMap map;
    int first = 0;
    int second = 0;
    EXPECT_TRUE(map.Register(11, &first));
    // Registering a taken key succeeds too, but overwrites the value instead of adding an entry.
    EXPECT_TRUE(map.Register(11, &second));
    EXPECT_EQ(map.GetCount(), 1u);
    EXPECT_EQ(map.Find(11), &second);
    map.Remove(11);
    // Removing an absent key has no effect.
    map.Remove(11);
    EXPECT_EQ(map.Find(11), nullptr);
    EXPECT_EQ(map.GetCount(), 0u);
}

TEST(TextureIdMapTests, ReservedKeysAreRefused)
{
    TextureIdMap map;
    int value = 0;
    for (GpuTextureId reserved : { TextureIdMap::kEmptyKey, TextureIdMap::kDeletedKey })
    {
        EXPECT_FALSE(map.Register(reserved, &value));
        EXPECT_EQ(map.Find(reserved), nullptr);
        map.Remove(reserved);
    }
    EXPECT_EQ(map.GetCount(), 0u);
}

TEST(TextureIdMapTests, GrowsAtHalfLoadAndShrinksBackAfterRemovals)
{
    TextureIdMap map;
    EXPECT_EQ(map.GetBucketCount(), 32u);
    int value = 0;
    for (GpuTextureId id = 100; id < 1100; ++id)
        map.Register(id, &value);
    // At half load 1024 buckets are good for about 512 entries, too few for 1000, so the table
    // ends at 2048.
    EXPECT_EQ(map.GetBucketCount(), 2048u);
    for (GpuTextureId id = 100; id < 1100; ++id)
        map.Remove(id);
    // The table size is looked at after one more insertion, not straight after the removals.
    map.Register(5, &value);
    EXPECT_EQ(map.GetBucketCount(), 32u);
    EXPECT_EQ(map.Find(5), &value);
}
}
