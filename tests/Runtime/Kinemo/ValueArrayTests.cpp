/*
 * Tests the storage for animated values: a constant lists each value's ID, kind and index, and
 * arrays, masks and weights are created from it with one group of elements per kind. The
 * ValueArrays fixture builds constants in an arena and keeps the arrays and masks it hands out, so
 * that its destructor can return them to the allocator. The tests then cover creation, the plain,
 * mapped and masked copies, flag operations, lookup by ID, consistency of the indices, and failing
 * allocations. An index counts within its kind, while maps and FindValueIndex use positions in the
 * constant's list.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "KinemoTestSupport.h"
#include "Runtime/Kinemo/ValueArray.h"

using namespace kinemo;
using kinemo::math::float3;
using kinemo::math::float4;
using kinemotest::RecordingAllocator;

namespace
{
// Two bools (one of each bool kind), two ints, two floats, one position, quaternion and scale, and
// one value of a kind without storage. Ints 11 share an ID.
std::vector<ValueConstant> MixedValues()
{
    // Each entry holds an ID, a field left at 0 here, the kind and the index within that kind's
    // group. The bool kinds share one group, so the second bool has index 1 although it is the
    // first of its own kind.
    return {{10, 0, kinemo::kFloatValueType, 0},    {11, 0, kIntValueType, 0},        {12, 0, kinemo::kBoolValueType, 0},
            {13, 0, kPositionValueType, 0}, {14, 0, kQuaternionValueType, 0}, {15, 0, kScaleValueType, 0},
            {16, 0, kSecondBoolValueType, 1}, {17, 0, kinemo::kFloatValueType, 1},    {18, 0, 10, 0},
            {11, 0, kIntValueType, 1}};
}

template<class Groups>
std::vector<uint32_t> Counts(const Groups& groups)
{
    // The order is bool, int, float, position, quaternion, scale; the expected lists in the tests
    // rely on it.
    return {groups.m_BoolCount, groups.m_IntCount, groups.m_FloatCount, groups.m_PositionCount, groups.m_QuaternionCount, groups.m_ScaleCount};
}

std::vector<float> FloatValues(const ValueArray& values)
{
    const auto span = GroupSpan<kFloatGroup>(values);
    return std::vector<float>(span.begin(), span.end());
}

class ValueArrays : public ::testing::Test
{
protected:
    // The body runs before the members are destroyed, so the allocator is still alive when the
    // arrays and masks go back to it.
    ~ValueArrays() override
    {
        for (ValueArray* values : arrays)
            DestroyValueArray(values, allocator);
        for (ValueArrayMask* mask : masks)
            DestroyValueArrayMask(mask, allocator);
    }
    // The fixture keeps ownership of what this returns, so a test must not destroy it as well.
    ValueArray* Array(const ValueArrayConstant& constant) { return arrays.emplace_back(CreateValueArray(constant, allocator)); }
    ValueArrayMask* Mask(const ValueArrayConstant& constant) { return masks.emplace_back(CreateValueArrayMask(constant, allocator)); }
    ValueArrayConstant* Constant(const std::vector<ValueConstant>& values) { return kinemotest::MakeConstant(arena, values); }
    // IDs run from 100 and indices from 0, which makes the list position and the index within the
    // float group the same number.
    ValueArrayConstant* Floats(uint32_t count)
    {
        std::vector<ValueConstant> values;
        for (uint32_t i = 0; i < count; ++i)
            values.push_back({100 + i, 0, kinemo::kFloatValueType, i});
        return Constant(values);
    }

    memory::ChainedAllocator arena;
    RecordingAllocator allocator;
    std::vector<ValueArray*> arrays;
    std::vector<ValueArrayMask*> masks;
};

TEST_F(ValueArrays, CreationCountsEachKindAndStartsAtNeutralValues)
{
    const ValueArrayConstant* constant = Constant(MixedValues());
    const ValueArray* values = Array(*constant);
    // Ten entries give only nine stored values, because the entry of kind 10 has no group to be
    // counted in.
    EXPECT_EQ(Counts(*values), (std::vector<uint32_t>{2, 2, 2, 1, 1, 1}));
    EXPECT_EQ(values->m_BoolValues[1], 0);
    EXPECT_EQ(values->m_IntValues[1], 0);
    EXPECT_EQ(values->m_FloatValues[1], 0.0f);
    EXPECT_EQ(values->m_PositionValues[0], float3(0, 0, 0));
    // The fourth component is set as well: 0 for a position, 1 for a scale.
    EXPECT_EQ(values->m_PositionValues[0].pad, 0.0f);
    EXPECT_EQ(values->m_QuaternionValues[0], float4(0, 0, 0, 1));
    EXPECT_EQ(values->m_ScaleValues[0], float3(1, 1, 1));
    EXPECT_EQ(values->m_ScaleValues[0].pad, 1.0f);
    // Header, then the groups at their element alignments.
    EXPECT_EQ(allocator.GetAlignments(), (std::vector<size_t>{8, 1, 4, 4, 16, 16, 16}));

    // Created after the alignment check, because the mask's allocations go through the same
    // allocator and would be recorded too.
    const ValueArrayMask* mask = Mask(*constant);
    EXPECT_EQ(Counts(*mask), (std::vector<uint32_t>{0, 2, 2, 1, 1, 1}));
    EXPECT_TRUE(mask->m_BoolValues.IsNull());
    EXPECT_EQ(mask->m_FloatValues[1], 0);
    ValueArrayWeight* weights = CreateValueArrayWeight(*constant, allocator);
    EXPECT_EQ(Counts(*weights), (std::vector<uint32_t>{0, 2, 2, 1, 1, 1}));
    // One fill reaches every group that the weights have, and a quaternion gets one weight for the
    // whole value rather than one per component.
    ValueArrayWeightFill(*weights, 0.5f);
    EXPECT_EQ(weights->m_QuaternionValues[0], 0.5f);
    DestroyValueArrayWeight(weights, allocator);
}

TEST_F(ValueArrays, EmptyAndBoolOnlyConstants)
{
    const ValueArray* empty = Array(*Constant({}));
    EXPECT_EQ(Counts(*empty), (std::vector<uint32_t>(6, 0)));
    // A group with no elements keeps a null pointer, so code that reads a group has to go by its
    // count.
    EXPECT_TRUE(empty->m_BoolValues.IsNull() && empty->m_IntValues.IsNull() && empty->m_FloatValues.IsNull() &&
                empty->m_PositionValues.IsNull() && empty->m_QuaternionValues.IsNull() && empty->m_ScaleValues.IsNull());

    // The second bool kind must be counted into the bool group even when no value of the first
    // kind is present.
    const ValueArrayConstant* secondBool = Constant({{1, 0, kSecondBoolValueType, 0}});
    EXPECT_EQ(Counts(*Array(*secondBool)), (std::vector<uint32_t>{1, 0, 0, 0, 0, 0}));
    // Masks hold no flags for bools, so a constant with nothing else gives a mask with no
    // elements.
    EXPECT_EQ(Counts(*Mask(*secondBool)), (std::vector<uint32_t>(6, 0)));
}

TEST_F(ValueArrays, CopyTakesTheShorterCount)
{
    ValueArray* five = Array(*Floats(5));
    ValueArray* three = Array(*Floats(3));
    for (uint32_t i = 0; i < 5; ++i)
        five->m_FloatValues[i] = float(i + 1);
    // The source comes first and the destination second. Three of the five floats fit.
    ValueArrayCopy(*five, *three);
    EXPECT_EQ(FloatValues(*three), (std::vector<float>{1, 2, 3}));
    for (uint32_t i = 0; i < 3; ++i)
        three->m_FloatValues[i] = -float(i + 1);
    // The other way round, only the first three floats are replaced and 4 and 5 stay as they were.
    ValueArrayCopy(*three, *five);
    EXPECT_EQ(FloatValues(*five), (std::vector<float>{-1, -2, -3, 4, 5}));
}

TEST_F(ValueArrays, GatherAndScatterCopyOnlyMatchingKindsTheMapNames)
{
    // Source: float a (index 0), int b, float c (index 1). Destination: floats x, y, int z.
    const ValueArrayConstant* sourceConstant = Constant({{1, 0, kinemo::kFloatValueType, 0}, {2, 0, kIntValueType, 0}, {3, 0, kinemo::kFloatValueType, 1}});
    const ValueArrayConstant* destinationConstant = Constant({{7, 0, kinemo::kFloatValueType, 0}, {8, 0, kinemo::kFloatValueType, 1}, {9, 0, kIntValueType, 0}});
    ValueArray* source = Array(*sourceConstant);
    source->m_FloatValues[0] = 1.5f;
    source->m_FloatValues[1] = 2.5f;
    source->m_IntValues[0] = 42;

    // A gather map has one entry per destination value, giving the source position to read. A
    // scatter map has one entry per source value, giving the destination position to write.
    // Positions count through the constant's list, so 2 means float c in the source although its
    // float index is 1. Only the first two elements of floats are compared, so the third is
    // filler.
    struct Case
    {
        const char* what;
        std::vector<int32_t> map;
        bool gather;
        std::vector<float> floats;
        int32_t integer;
    };
    const Case cases[] = {
        {"x <- c; y unmapped; z (int) <- a (float) differs in kind", {2, -1, 0}, true, {2.5f, -1, 0}, -7},
        {"entries outside the source are skipped", {99, -5, 1}, true, {-1, -1, 0}, 42},
        {"scatter: a -> y, b -> z, c unmapped", {1, 2, -1}, false, {-1, 1.5f, 0}, 42},
        {"scatter: a -> z differs in kind; c -> beyond the destination", {2, -1, 3}, false, {-1, -1, 0}, -7},
    };
    for (const Case& c : cases)
    {
        ValueArray* destination = Array(*destinationConstant);
        // Start values that the source does not contain, so that a skipped entry can be told apart
        // from a copied one.
        destination->m_FloatValues[0] = destination->m_FloatValues[1] = -1.0f;
        destination->m_IntValues[0] = -7;
        if (c.gather)
            ValueArrayCopyGather(*sourceConstant, *source, *destinationConstant, *destination, c.map.data());
        else
            ValueArrayCopyScatter(*sourceConstant, *source, *destinationConstant, *destination, c.map.data());
        // In the third case the map {1, 2, -1} sends a to y and b to z: x stays -1, y becomes 1.5
        // and z becomes 42. In the last case position 3 is just past the three destination values,
        // so c is dropped.
        EXPECT_EQ(FloatValues(*destination), (std::vector<float>{c.floats[0], c.floats[1]})) << c.what;
        EXPECT_EQ(destination->m_IntValues[0], c.integer) << c.what;
    }
}

TEST_F(ValueArrays, MaskedCopyTakesFlaggedValuesAndNeverBools)
{
    const ValueArrayConstant* constant = Constant(MixedValues());
    ValueArray* source = Array(*constant);
    ValueArray* destination = Array(*constant);
    ValueArrayMask* mask = Mask(*constant);
    // The source bools differ from the destination's initial 0, so a copied bool would show.
    source->m_BoolValues[0] = source->m_BoolValues[1] = 1;
    source->m_FloatValues[0] = source->m_FloatValues[1] = 3.0f;
    source->m_IntValues[0] = source->m_IntValues[1] = 4;
    source->m_QuaternionValues[0] = float4(1, 0, 0, 0);
    mask->m_FloatValues[1] = 1;
    mask->m_IntValues[0] = 1;
    mask->m_QuaternionValues[0] = 1;
    ValueArrayCopyMasked(*source, *destination, *mask);
    // Float 0 has no flag and keeps its initial 0, while float 1 is flagged and becomes 3.
    EXPECT_EQ(FloatValues(*destination), (std::vector<float>{0, 3}));
    EXPECT_EQ(destination->m_IntValues[0], 4);
    EXPECT_EQ(destination->m_IntValues[1], 0);
    EXPECT_EQ(destination->m_QuaternionValues[0], float4(1, 0, 0, 0));
    EXPECT_EQ(destination->m_BoolValues[0], 0);
    // Even with every flag set the bools stay behind, since the mask has no group that could name
    // them.
    ValueArrayMaskFill(*mask, 1);
    ValueArrayCopyMasked(*source, *destination, *mask);
    EXPECT_EQ(destination->m_BoolValues[1], 0);
}

TEST_F(ValueArrays, MaskFlagOperations)
{
    const ValueArrayConstant* constant = Floats(4);
    ValueArrayMask* mask = Mask(*constant);
    ValueArrayMask* other = Mask(*constant);
    auto flags = [](const ValueArrayMask& m) {
        const auto span = GroupSpan<kFloatGroup>(m);
        return std::vector<uint8_t>(span.begin(), span.end());
    };
    // Together the two patterns cover all four pairs of flags, and only the first pair has both
    // set.
    const uint8_t pattern[4] = {1, 1, 0, 0};
    const uint8_t otherPattern[4] = {1, 0, 1, 0};
    std::copy_n(pattern, 4, mask->m_FloatValues.Get());
    std::copy_n(otherPattern, 4, other->m_FloatValues.Get());
    ValueArrayMaskAnd(*mask, *other);
    EXPECT_EQ(flags(*mask), (std::vector<uint8_t>{1, 0, 0, 0}));
    ValueArrayMaskInvert(*mask);
    // Inverting swaps 0 and 1 as logical flags. Flipping all bits would turn 0 into 255 instead.
    EXPECT_EQ(flags(*mask), (std::vector<uint8_t>{0, 1, 1, 1}));
    ValueArrayMaskInvert(*mask);
    EXPECT_EQ(flags(*mask), (std::vector<uint8_t>{1, 0, 0, 0}));
    // The destination comes first here, the reverse of ValueArrayCopy: mask takes over the pattern
    // of other, which the And before it left unchanged.
    ValueArrayMaskCopy(*mask, *other);
    EXPECT_EQ(flags(*mask), (std::vector<uint8_t>{1, 0, 1, 0}));
    ValueArrayMaskFill(*mask, 1);
    EXPECT_EQ(flags(*mask), (std::vector<uint8_t>{1, 1, 1, 1}));
    ValueArrayMaskClear(*mask);
    EXPECT_EQ(flags(*mask), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST_F(ValueArrays, FindValueIndexAnswersThePositionOfTheFirstMatch)
{
    const ValueArrayConstant* constant = Constant(MixedValues());
    // ID 11 stands at positions 1 and 9, and the earlier one wins.
    EXPECT_EQ(FindValueIndex(constant, 11), 1);
    // A kind without storage still has a position in the list, so its ID can be found.
    EXPECT_EQ(FindValueIndex(constant, 18), 8);
    EXPECT_EQ(FindValueIndex(constant, 99), -1);
    EXPECT_EQ(FindValueIndex(nullptr, 11), -1);
    // ID 0 is what newly made entries carry, so an empty list must not report it as found.
    EXPECT_EQ(FindValueIndex(Constant({}), 0), -1);
}

TEST_F(ValueArrays, ConstantsAreCreatedCopiedAndDestroyedInPairs)
{
    // All entries get the requested kind and are numbered from 0, but their IDs stay 0 until the
    // caller sets them.
    ValueArrayConstant* made = CreateValueArrayConstant(kPositionValueType, 3, allocator);
    ASSERT_EQ(made->m_Count, 3u);
    for (uint32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(made->m_ValueArray[i].m_Type, uint32_t(kPositionValueType));
        EXPECT_EQ(made->m_ValueArray[i].m_Index, i);
        EXPECT_EQ(made->m_ValueArray[i].m_ID, 0u);
        made->m_ValueArray[i].m_ID = 50 + i;
    }
    // The count may differ from the source's. With 2, the first two entries are taken, so the last
    // ID is 51.
    ValueArrayConstant* copy = CopyValueArrayConstant(*made, 2, allocator);
    ASSERT_EQ(copy->m_Count, 2u);
    EXPECT_EQ(copy->m_ValueArray[1].m_ID, 51u);
    // With 5, the three source entries are followed by two fresh ones of kind 10, which has no
    // storage.
    ValueArrayConstant* longer = CopyValueArrayConstant(*made, 5, allocator);
    ASSERT_EQ(longer->m_Count, 5u);
    EXPECT_EQ(longer->m_ValueArray[2].m_ID, 52u);
    EXPECT_EQ(longer->m_ValueArray[4].m_Type, 10u) << "past the source: a new value";
    // A count of 0 still gives a record, one without a value array, and it has to be destroyed
    // like the others.
    ValueArrayConstant* empty = CreateValueArrayConstant(kinemo::kFloatValueType, 0, allocator);
    EXPECT_TRUE(empty->m_ValueArray.IsNull());
    // The null at the end of the list checks that destroying no constant is accepted.
    for (ValueArrayConstant* constant : {made, copy, longer, empty, static_cast<ValueArrayConstant*>(nullptr)})
        DestroyValueArrayConstant(constant, allocator);
}

TEST_F(ValueArrays, StoredConstantsAreCheckedForConsistentIndices)
{
    struct Case
    {
        const char* what;
        std::vector<ValueConstant> values;
        bool consistent;
    };
    // Within each stored group the indices must be a permutation of 0 to count - 1. Two floats may
    // use 0 and 1 in either order, so an index of 2 fails, and so does a repeated 0. Bools are
    // judged as one group across their two kinds.
    const Case cases[] = {
        {"every kind numbered from 0", MixedValues(), true},
        {"empty", {}, true},
        {"both bool kinds share one numbering", {{1, 0, kinemo::kBoolValueType, 1}, {2, 0, kSecondBoolValueType, 0}}, true},
        {"kinds without storage are not numbered", {{1, 0, 10, 77}, {2, 0, kinemo::kFloatValueType, 0}}, true},
        {"an index past its kind's count", {{1, 0, kinemo::kFloatValueType, 0}, {2, 0, kinemo::kFloatValueType, 2}}, false},
        {"an index used twice", {{1, 0, kScaleValueType, 0}, {2, 0, kScaleValueType, 0}}, false},
        {"both bool kinds at one index", {{1, 0, kinemo::kBoolValueType, 0}, {2, 0, kSecondBoolValueType, 0}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValueArrayConstantConsistent(*Constant(c.values)), c.consistent) << c.what;
    // A count with a null value array has to be rejected before any entry is read.
    ValueArrayConstant countWithoutValues;
    countWithoutValues.m_Count = 3;
    EXPECT_FALSE(IsValueArrayConstantConsistent(countWithoutValues));
}

TEST_F(ValueArrays, NoMemoryGivesNoRecordAndLeaksNothing)
{
    const ValueArrayConstant* constant = Constant(MixedValues());
    // A full array of these values takes seven allocations, the header and six groups, so every
    // budget from 0 to 6 has to fail at a different step.
    for (size_t budget = 0; budget < 7; ++budget)
    {
        RecordingAllocator scarce(budget);
        EXPECT_EQ(CreateValueArray(*constant, scarce), nullptr) << budget;
        // A mask has no bool array to ask for, a constant only its values.
        RecordingAllocator scarceMask(std::min<size_t>(budget, 5));
        // The header and five groups make six allocations for a mask, so 5 is the largest budget
        // that still fails.
        EXPECT_EQ(CreateValueArrayMask(*constant, scarceMask), nullptr) << budget;
        // A constant takes two allocations, so it fails with a budget of 0 or 1.
        RecordingAllocator scarceConstant(std::min<size_t>(budget, 1));
        EXPECT_EQ(CreateValueArrayConstant(kinemo::kFloatValueType, 4, scarceConstant), nullptr) << budget;
    }
}
}
