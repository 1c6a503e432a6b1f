#include "GIDataTestSupport.h"

#include "Runtime/GI/Enlighten/HashKeyedSet.h"

namespace
{
Hash128 Key(uint64_t first, uint64_t second = 0)
{
    Hash128 key;
    key.u64[0] = first;
    key.u64[1] = second;
    return key;
}

GIObjectRecord Record(uint64_t first, uint64_t guid)
{
    return GIObjectRecord { Key(first), Key(guid, guid) };
}
}

TEST(HashKeyedSetTest, EmptySetsAreEqualAndDifferFromOneZeroKey)
{
    HashKeyedSet<Hash128> empty, otherEmpty, zero;
    EXPECT_EQ(empty.GetContentHash(), Hash128());
    EXPECT_EQ(empty.GetContentHash(), otherEmpty.GetContentHash());
    zero.Append(Key(0));
    uint64_t seed1 = 0, seed2 = 0;
    const uint8_t zeros[16] = {};
    SpookyHashV2Hash128(zeros, 16, &seed1, &seed2);
    EXPECT_EQ(zero.GetContentHash(), Key(seed1, seed2));
    SetDifference<Hash128, Hash128> difference;
    EXPECT_EQ(HashKeyedSet<Hash128>::Difference(empty, zero, difference), 1);
    EXPECT_EQ(difference.added.size(), 1u);
}

TEST(HashKeyedSetTest, KeysSortByTheirFirstWordThenTheSecondAndDuplicatesCollapse)
{
    HashKeyedSet<Hash128> set;
    for (const Hash128& key : { Key(2, 1), Key(1, 9), Key(2, 0), Key(1, 9), Key(~0ull, 0), Key(2, 1) })
        set.Append(key);
    const std::vector<Hash128> expected = { Key(1, 9), Key(2, 0), Key(2, 1), Key(~0ull, 0) };
    EXPECT_EQ(std::vector<Hash128>(set.begin(), set.end()), expected);
    EXPECT_TRUE(set.Contains(Key(2, 0)));
    EXPECT_FALSE(set.Contains(Key(3, 0)));
}

TEST(HashKeyedSetTest, RemoveManyRemovesExactlyThePresentKeysInAnyOrder)
{
    for (size_t keyCount : { size_t(5), size_t(400) })
    {
        HashKeyedSet<GIObjectRecord> set;
        for (uint64_t i = 0; i < keyCount; ++i)
            set.Append(Record(i * 3, i));
        std::vector<Hash128> remove;
        for (uint64_t i = keyCount; i-- > 0;)
            remove.push_back(Key(i * 3 + (i % 2)));  // odd ones are absent
        set.RemoveMany(remove.data(), remove.size());
        ASSERT_EQ(set.size(), keyCount / 2) << keyCount;
        for (uint64_t i = 0; i < keyCount; ++i)
            EXPECT_EQ(set.Contains(Key(i * 3)), i % 2 == 1) << i;
    }
}

TEST(HashKeyedSetTest, DifferenceComparesKeysOnly)
{
    HashKeyedSet<GIObjectRecord> current, samePayloadless;
    current.Append(Record(1, 10));
    current.Append(Record(2, 20));
    samePayloadless.Append(Record(2, 99));
    samePayloadless.Append(Record(1, 98));
    SetDifference<GIObjectRecord, GIObjectRecord> none;
    EXPECT_EQ(HashKeyedSet<GIObjectRecord>::Difference(current, samePayloadless, none), 0);

    HashKeyedSet<Hash128> requested;
    requested.Append(Key(2));
    requested.Append(Key(3));
    SetDifference<Hash128, GIObjectRecord> difference;
    EXPECT_EQ(HashKeyedSet<GIObjectRecord>::Difference(current, requested, difference), 2);
    ASSERT_EQ(difference.added.size(), 1u);
    EXPECT_EQ(difference.added[0], Key(3));
    ASSERT_EQ(difference.removed.size(), 1u);
    EXPECT_EQ(difference.removed[0].guid, Key(10, 10));
}

TEST(HashKeyedSetTest, RemoveAndClearChangeTheHash)
{
    HashKeyedSet<Hash128> set;
    set.Append(Key(5));
    const Hash128 one = set.GetContentHash();
    set.Append(Key(6));
    EXPECT_NE(set.GetContentHash(), one);
    set.Remove(Key(6));
    EXPECT_EQ(set.GetContentHash(), one);
    set.Remove(Key(7));
    EXPECT_EQ(set.size(), 1u);
    set.Clear();
    EXPECT_EQ(set.GetContentHash(), Hash128());
}
