#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Serialize/PersistentManager/PendingObjectSet.h"

namespace
{
std::vector<InstanceID> VisitedIDs(const PendingObjectSet& set)
{
    std::vector<InstanceID> ids;
    set.ForEach([&ids](const PendingLoadRecord& record) { ids.push_back(record.instanceID); });
    return ids;
}

// A range of five records: ids 100, 102, ... 108.
constexpr InstanceID kFirst = 100;
constexpr size_t kSpan = 5;
}

// Ids inside a range (even offsets below its span) and outside it (odd offsets, before, past the
// end) are all found once inserted and gone once erased, each exactly once.
TEST(PendingObjectSet, EveryIdIsInsertedFoundAndErasedWhetherInARangeOrNot)
{
    PendingObjectSet set;
    set.AddRange(kFirst, kSpan);
    const InstanceID ids[] = {100, 108, 104, 98, 101, 110, -6, 200000};
    for (InstanceID id : ids)
    {
        auto [record, inserted] = set.Insert(id);
        ASSERT_TRUE(inserted) << id;
        EXPECT_EQ(record->instanceID, id);
        EXPECT_FALSE(record->readStarted || record->complete);
        record->readStarted = true;
        EXPECT_FALSE(set.Insert(id).second) << id << " a second insertion finds the first record";
        EXPECT_TRUE(set.Find(id)->readStarted) << id;
    }
    EXPECT_EQ(set.Size(), std::size(ids));
    EXPECT_EQ(set.Find(102), nullptr) << "an empty place of the range holds no record";
    EXPECT_EQ(set.Find(103), nullptr);
    for (InstanceID id : ids)
    {
        set.Erase(id);
        EXPECT_EQ(set.Find(id), nullptr) << id;
        set.Erase(id); // erasing twice is harmless
    }
    EXPECT_TRUE(set.Empty());
}

// Queued in id order without sorting: a range's records come first, in ascending id order,
// whatever order they were inserted in; the table's follow.
TEST(PendingObjectSet, RangeRecordsAreVisitedInAscendingIdOrderBeforeTheTable)
{
    PendingObjectSet set;
    set.AddRange(kFirst, kSpan);
    for (InstanceID id : {7, 108, 100, 106})
        set.Insert(id);
    EXPECT_EQ(VisitedIDs(set), (std::vector<InstanceID>{100, 106, 108, 7}));
}

// Once its last record is erased a range is gone: its ids then live in the table, and nothing is
// lost either way.
TEST(PendingObjectSet, ARangeWhoseLastRecordIsErasedHandsItsIdsToTheTable)
{
    PendingObjectSet set;
    set.AddRange(kFirst, kSpan);
    set.Insert(102);
    set.Erase(102);
    EXPECT_TRUE(set.Empty());
    set.Insert(104);
    set.Insert(5);
    EXPECT_EQ(VisitedIDs(set).size(), 2u);
    EXPECT_NE(set.Find(104), nullptr);
    set.Reset();
    EXPECT_TRUE(set.Empty());
    EXPECT_EQ(set.Find(104), nullptr);
    EXPECT_EQ(set.Find(5), nullptr);
}

// Two loads' ranges side by side: each id goes to its own range.
TEST(PendingObjectSet, IdsOfTwoRangesStayApart)
{
    PendingObjectSet set;
    set.AddRange(kFirst, kSpan);
    set.AddRange(kFirst + 2 * kSpan, kSpan);
    for (InstanceID id : {100, 108, 110, 118})
        set.Insert(id);
    EXPECT_EQ(set.Size(), 4u);
    set.Erase(100);
    set.Erase(108); // the first range goes; the second keeps its records
    EXPECT_NE(set.Find(110), nullptr);
    EXPECT_NE(set.Find(118), nullptr);
    EXPECT_EQ(VisitedIDs(set), (std::vector<InstanceID>{110, 118}));
}

// A record found again after many insertions: a range's record is the one found first, a table
// record is where the grown table now keeps it, and both still hold what was written to them.
TEST(PendingObjectSet, ARecordFoundAgainAfterTheTableGrewIsTheLiveOne)
{
    PendingObjectSet set;
    set.AddRange(kFirst, kSpan);
    PendingLoadRecord* ranged = set.Insert(104).first;
    PendingLoadRecord* tabled = set.Insert(7).first;
    ranged->readStarted = true;
    tabled->readStarted = true;
    for (InstanceID id = 1001; id < 3001; id += 2)
        set.Insert(id);
    EXPECT_EQ(set.FindAgain(ranged, 104), ranged);
    PendingLoadRecord* live = set.FindAgain(tabled, 7);
    EXPECT_EQ(live, set.Find(7));
    EXPECT_EQ(live->instanceID, 7);
    EXPECT_TRUE(live->readStarted);
    EXPECT_TRUE(set.Find(104)->readStarted);
}
