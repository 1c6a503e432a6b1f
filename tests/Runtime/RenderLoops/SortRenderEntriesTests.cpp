/*
 * Checks that the parallel sort of draw lists gives exactly the order of a stable sort, with or
 * without worker threads. The parameterised fixture starts a job queue, the tests build lists with
 * many equal keys, and ExpectSameAsStableSort compares the result with std::stable_sort. Deferred
 * objects go through their own comparator in the same way, and a last test fixes how many jobs a
 * list may use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "Runtime/RenderLoops/CompareRenderObjects.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/RenderLoops/DeferredObjects.h"
#include "Runtime/RenderLoops/SortRenderEntries.h"

namespace
{
// A draw-list entry with few distinct keys; the list index breaks ties as the loops' comparators do.
struct KeyedEntry
{
    uint32_t key;
    uint32_t index;
};

// The index differs between entries, so no two compare as equal and only one sorted order exists.
// A sort that isn't stable itself must still arrive at the stable order.
struct KeyThenIndexLess
{
    bool operator()(const KeyedEntry& a, const KeyedEntry& b) const
    {
        return a.key != b.key ? a.key < b.key : a.index < b.index;
    }
};

std::vector<KeyedEntry> MakeEntries(size_t count, uint32_t distinctKeys)
{
    // The seed depends only on the arguments, so a failing list comes out the same on the next
    // run.
    std::mt19937 random(static_cast<uint32_t>(count) * 7919u + distinctKeys);
    std::vector<KeyedEntry> entries(count);
    for (size_t i = 0; i < count; ++i)
        entries[i] = KeyedEntry{static_cast<uint32_t>(random() % distinctKeys), static_cast<uint32_t>(i)};
    return entries;
}

void ExpectSameAsStableSort(std::vector<KeyedEntry> entries)
{
    std::vector<KeyedEntry> expected = entries;
    // Compares keys alone: the stable sort then keeps equal keys in list order, which is the order
    // of their indices.
    std::stable_sort(expected.begin(), expected.end(), [](const KeyedEntry& a, const KeyedEntry& b) { return a.key < b.key; });
    SortRenderEntriesAndWait(entries.data(), entries.size(), KeyThenIndexLess{});
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < entries.size(); ++i)
    {
        ASSERT_EQ(entries[i].key, expected[i].key) << "at " << i << " of " << entries.size();
        ASSERT_EQ(entries[i].index, expected[i].index) << "at " << i << " of " << entries.size();
    }
}

// Covers the empty and single lists, then sizes on both sides of 32 and 64. The job budget test
// below puts the first job at 64 entries.
const size_t kSortSizes[] = {0, 1, 31, 32, 64, 65, 1000, 100000};

class SortRenderEntriesTest : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        // A parameter of -1 must not reach the cast, which would turn it into a huge worker count.
        // TearDown repeats the condition, so only a queue that was created is destroyed.
        if (GetParam() >= 0)
            CreateWorkerJobQueue(static_cast<uint32_t>(GetParam()));
    }
    void TearDown() override
    {
        if (GetParam() >= 0)
            DestroyWorkerJobQueue();
    }
};

// -1: no job queue at all; 0: a queue whose waiters run every job; 1 and 3 workers.
INSTANTIATE_TEST_SUITE_P(Workers, SortRenderEntriesTest, ::testing::Values(-1, 0, 1, 3));
}

TEST_P(SortRenderEntriesTest, MatchesStableSortForEverySizeWithManyEqualKeys)
{
    for (const size_t size : kSortSizes)
        ExpectSameAsStableSort(MakeEntries(size, 7));
}

TEST_P(SortRenderEntriesTest, MatchesStableSortOnSortedReversedAndAllEqualLists)
{
    std::vector<KeyedEntry> ascending(5000), descending(5000), equal(5000);
    for (uint32_t i = 0; i < 5000; ++i)
    {
        ascending[i] = KeyedEntry{i, i};
        descending[i] = KeyedEntry{5000 - i, i};
        equal[i] = KeyedEntry{3, i};
    }
    ExpectSameAsStableSort(ascending);
    ExpectSameAsStableSort(descending);
    ExpectSameAsStableSort(equal);
}

TEST_P(SortRenderEntriesTest, DeferredObjectsKeepListOrderAmongEqualObjects)
{
    // Many objects over three nodes with few distinct queues and materials: the deferred loops'
    // order is the stable order of their comparator.
    RenderNodeQueue nodes(kMemTempJobAlloc);
    nodes.GetNodes().resize_initialized(3, RenderNode());
    nodes.SetCounts(3, 0);
    // Makes one node differ from the other two in its lightmap.
    nodes.GetNode(2).rendererData.lightmapIndex = 1;
    RenderObjectList objects(kMemTempJobAlloc);
    std::mt19937 random(11);
    for (int i = 0; i < 3000; ++i)
    {
        // At most 3 * 3 * 4 * 5 = 180 combinations for 3000 objects, so ties are certain.
        RenderObjectEntry object{};
        object.nodeIndex = random() % 3;
        object.queue = int16_t(2000 + random() % 3);
        object.materialID = int32_t(random() % 4);
        object.sortDistance = float(random() % 5);
        objects.push_back(object);
    }
    std::vector<int32_t> expected(objects.size());
    for (size_t i = 0; i < expected.size(); ++i)
        expected[i] = int32_t(i);
    // The flag has to match the one passed to SortDeferredObjects, or the two orders would follow
    // different rules.
    const CompareRenderObjects less{&nodes, true};
    std::stable_sort(expected.begin(), expected.end(), [&](int32_t a, int32_t b) { return less(objects[size_t(a)], objects[size_t(b)]); });
    const dynamic_array<int32_t> order = SortDeferredObjects(nodes, objects, true);
    // The form with both ends also fails when the lengths differ.
    EXPECT_TRUE(std::equal(order.begin(), order.end(), expected.begin(), expected.end()));
}

TEST(SortRenderEntriesBudgetTest, JobBudgetGrowsWithTheLogarithmOfTheCountUpToFour)
{
    const struct
    {
        // The expected budgets follow log2(count / 32), rounded down and held between 0 and 4: 64
        // gives 1, 128 gives 2, and 1024 would give 5 but stops at 4.
        size_t count;
        int budget;
    } cases[] = {{0, 0}, {31, 0}, {63, 0}, {64, 1}, {127, 1}, {128, 2}, {1024, 4}, {100000, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(renderentrysort::ComputeJobBudget(c.count), c.budget) << c.count;
}
