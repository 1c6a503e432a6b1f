/*
 * Tests when a stored array element counts as identical to its in-memory struct, and that reading
 * gives the right values either way. StoreLayoutMatchArray turns elements of one struct into a
 * type tree plus bytes, and ReadLayoutMatchArray reads these back as another struct that shares
 * the type name. IsStoredAsInMemory is asked about the tree's element node separately, so the
 * decision and the values read are checked side by side. The standard converters have to be
 * registered while a test reads.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Runtime/Serialize/Transfer/MemoryBlockWriter.h"
#include "Runtime/Serialize/Transfer/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTree/StoredLayoutMatch.h"
#include "Runtime/Serialize/TypeTree/TypeTreeBuilder.h"
#include "Runtime/Serialize/TypeTree/TypeTreeCheckedReader.h"

// The running code's point, and earlier stored forms of it under the same type name.
struct LayoutMatchPoint
{
    float a = 0;
    int32_t b = 0;
    static const char* GetTypeString() { return "LayoutMatchPoint"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(a, "a");
        transfer.Transfer(b, "b");
    }
};
// A specialisation has to be declared before the constant is first used for this type. The structs
// that serve only as stored forms have none.
template<>
inline constexpr bool kTransfersOwnMembersOnly<LayoutMatchPoint> = true;

// Transfers its members in another order than memory holds them.
struct LayoutMatchBackwardPoint
{
    float a = 0;
    int32_t b = 0;
    static const char* GetTypeString() { return "LayoutMatchPoint"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        // Stored as b then a, while memory holds a then b. The element has the same size and
        // members as the point, so only the order tells them apart.
        transfer.Transfer(b, "b");
        transfer.Transfer(a, "a");
    }
};
template<>
inline constexpr bool kTransfersOwnMembersOnly<LayoutMatchBackwardPoint> = true;

// Nests two points without a gap: low at byte 0 and high at byte 8, 16 bytes in all.
struct LayoutMatchBox
{
    LayoutMatchPoint low, high;
    static const char* GetTypeString() { return "LayoutMatchBox"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        // LayoutMatchBoxVersion1 transfers the same members without this call, so the two stored
        // forms differ in version only.
        transfer.SetVersion(2);
        transfer.Transfer(low, "low");
        transfer.Transfer(high, "high");
    }
};
template<>
inline constexpr bool kTransfersOwnMembersOnly<LayoutMatchBox> = true;

namespace
{
// Same size and member types as the point, but its first member goes by a name the point does not
// have.
struct LayoutMatchRenamed
{
    float alpha;
    int32_t b;
    static const char* GetTypeString() { return "LayoutMatchPoint"; }
    template<class V>
    void TransferFields(V& transfer)
    {
        transfer.Transfer(alpha, "alpha");
        transfer.Transfer(b, "b");
    }
};
// The 16-bit b and pad together fill the space of the point's 32-bit b, so the members add up to 8
// bytes in both and size alone cannot tell them apart.
struct LayoutMatchRetyped
{
    float a;
    int16_t b;
    int16_t pad;
    static const char* GetTypeString() { return "LayoutMatchPoint"; }
    template<class V>
    void TransferFields(V& transfer)
    {
        transfer.Transfer(a, "a");
        transfer.Transfer(b, "b");
        transfer.Transfer(pad, "pad");
    }
};
// Holds 12 bytes where the point has 8, so copying whole points would drift by 4 bytes with each
// element.
struct LayoutMatchExtra
{
    float a;
    int32_t b, c;
    static const char* GetTypeString() { return "LayoutMatchPoint"; }
    template<class V>
    void TransferFields(V& transfer)
    {
        transfer.Transfer(a, "a");
        transfer.Transfer(b, "b");
        transfer.Transfer(c, "c");
    }
};
// Holds 4 bytes, so two stored elements take as much room as one point.
struct LayoutMatchShort
{
    float a;
    static const char* GetTypeString() { return "LayoutMatchPoint"; }
    template<class V>
    void TransferFields(V& transfer)
    {
        transfer.Transfer(a, "a");
    }
};
struct LayoutMatchBoxVersion1
{
    LayoutMatchPoint low, high;
    static const char* GetTypeString() { return "LayoutMatchBox"; }
    template<class V>
    void TransferFields(V& transfer)
    {
        transfer.Transfer(low, "low");
        transfer.Transfer(high, "high");
    }
};

// The cursors made from the tree keep a pointer to it, so this has to outlive them.
struct LayoutMatchStored
{
    TypeTree tree;
    std::vector<uint8_t> bytes;
};

// An array of the elements as a stored object holds it: its tree and its bytes.
template<class Element>
LayoutMatchStored StoreLayoutMatchArray(std::vector<Element> elements)
{
    dynamic_array<Element> values(kMemTempAlloc);
    values.assign(elements.begin(), elements.end());
    LayoutMatchStored stored;
    TypeTreeBuilder builder(stored.tree, kTransferNoOptions);
    // The tree gets a root around the array, but the writer below transfers the array alone,
    // because the holder adds no bytes of its own.
    builder.BeginField("Base", "LayoutMatchHolder", nullptr, kNoTransferFlags);
    builder.Transfer(values, "points");
    builder.EndField();
    dynamic_array<uint8_t> bytes;
    MemoryBlockWriter stream(bytes);
    StreamWriteTransfer writer(stream, kTransferNoOptions);
    writer.Transfer(values, "points");
    stream.Complete();
    stored.bytes.assign(bytes.begin(), bytes.end());
    return stored;
}

// Base / points / Array / data
TypeTreeCursor LayoutMatchElementNode(const TypeTree& tree)
{
    // The third FirstChild lands on the node ahead of data under Array, and NextSibling moves on
    // to data, which describes one element.
    return TypeTreeCursor(&tree, 0).FirstChild().FirstChild().FirstChild().NextSibling();
}

template<class Element>
std::vector<Element> ReadLayoutMatchArray(const LayoutMatchStored& stored)
{
    dynamic_array<Element> values(kMemTempAlloc);
    MemoryBlockReader stream(stored.bytes.data(), stored.bytes.size());
    TypeTreeCheckedReader reader(stream, kTransferNoOptions, kMemTempAlloc);
    // The stored layout has to be set before the first field is begun, since fields are looked up
    // in it.
    reader.SetStoredLayout(stored.tree, 0);
    // If the root is absent, nothing is read and the result is empty. EndField is called only for
    // a field that was begun.
    if (reader.BeginField("Base", "LayoutMatchHolder", nullptr, true) != TypeTreeCheckedReader::kFieldAbsent)
    {
        reader.Transfer(values, "points");
        reader.EndField();
    }
    return std::vector<Element>(values.begin(), values.end());
}

// The points define no comparison of their own, while pairs can be compared directly with the
// expected list.
std::vector<std::pair<float, int32_t>> LayoutMatchValues(const std::vector<LayoutMatchPoint>& points)
{
    std::vector<std::pair<float, int32_t>> values;
    for (const LayoutMatchPoint& point : points)
        values.emplace_back(point.a, point.b);
    return values;
}

class StoredLayoutMatchTest : public ::testing::Test
{
protected:
    // The registry is shared beyond this fixture, so it is filled before each test and emptied
    // afterwards.
    void SetUp() override { GetScalarConverterRegistry().RegisterStandardConverters(); }
    void TearDown() override { GetScalarConverterRegistry().Clear(); }

    // Whether the stored element matches the point's memory, and the points a checked read gives.
    template<class Stored>
    void ExpectStoredPoints(std::vector<Stored> elements, bool matches, std::vector<std::pair<float, int32_t>> expected, const char* form)
    {
        const LayoutMatchStored stored = StoreLayoutMatchArray(std::move(elements));
        // Two separate checks: the verdict on the layout, and the values from a read, which must
        // be right whichever way the verdict falls.
        EXPECT_EQ(IsStoredAsInMemory<LayoutMatchPoint>(LayoutMatchElementNode(stored.tree)), matches) << form;
        EXPECT_EQ(LayoutMatchValues(ReadLayoutMatchArray<LayoutMatchPoint>(stored)), expected) << form;
    }
};
}

// Only a stored element laid out exactly as the point lies in memory is copied whole; every other
// form is read field by field with the usual lookups, renames and converters.
TEST_F(StoredLayoutMatchTest, OnlyTheSameLayoutIsCopiedWholeAndEveryFormReadsItsValues)
{
    ExpectStoredPoints<LayoutMatchPoint>({ { 1.5f, 7 }, { 2.5f, 8 } }, true, { { 1.5f, 7 }, { 2.5f, 8 } }, "same");
    ExpectStoredPoints<LayoutMatchBackwardPoint>({ { 1.5f, 7 }, { 2.5f, 8 } }, false, { { 1.5f, 7 }, { 2.5f, 8 } }, "reordered");
    // No stored member is called a, so a reads as 0 while b is still found by its name.
    ExpectStoredPoints<LayoutMatchRenamed>({ { 1.5f, 7 }, { 2.5f, 8 } }, false, { { 0.0f, 7 }, { 0.0f, 8 } }, "renamed");
    // The -8 stored in 16 bits has to keep its sign when widened; taken as unsigned it would
    // become 65528.
    ExpectStoredPoints<LayoutMatchRetyped>({ { 1.5f, 7, 0 }, { 2.5f, -8, 0 } }, false, { { 1.5f, 7 }, { 2.5f, -8 } }, "SInt16 member");
    ExpectStoredPoints<LayoutMatchExtra>({ { 1.5f, 7, 3 }, { 2.5f, 8, 4 } }, false, { { 1.5f, 7 }, { 2.5f, 8 } }, "extra member");
    // The three elements hold 12 bytes, one and a half points' worth, yet three points are
    // expected, each with b at 0.
    ExpectStoredPoints<LayoutMatchShort>({ { 1.5f }, { 2.5f }, { 3.5f } }, false, { { 1.5f, 0 }, { 2.5f, 0 }, { 3.5f, 0 } }, "missing member");
    // The tree describes the element type even when no element is stored, so the layout still
    // matches.
    ExpectStoredPoints<LayoutMatchPoint>({}, true, {}, "empty");
}

TEST_F(StoredLayoutMatchTest, MemoryOrderNestedValuesAndVersionsDecide)
{
    const LayoutMatchStored backward = StoreLayoutMatchArray<LayoutMatchBackwardPoint>({ { 1.5f, 7 } });
    // The tree was built from this very struct, yet it does not match, because the stored order is
    // compared with the memory order. Copied whole, the bits of 7 would land in a.
    EXPECT_FALSE(IsStoredAsInMemory<LayoutMatchBackwardPoint>(LayoutMatchElementNode(backward.tree)));
    const std::vector<LayoutMatchBackwardPoint> read = ReadLayoutMatchArray<LayoutMatchBackwardPoint>(backward);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].a, 1.5f);
    EXPECT_EQ(read[0].b, 7);

    const LayoutMatchStored box = StoreLayoutMatchArray<LayoutMatchBox>({ { { 1, 2 }, { 3, 4 } } });
    // Stored and held in memory alike as low.a, low.b, high.a, high.b, here 1, 2, 3, 4, so a
    // nested struct can match too.
    EXPECT_TRUE(IsStoredAsInMemory<LayoutMatchBox>(LayoutMatchElementNode(box.tree)));
    EXPECT_FALSE(IsStoredAsInMemory<LayoutMatchPoint>(LayoutMatchElementNode(box.tree)));
    const LayoutMatchStored oldBox = StoreLayoutMatchArray<LayoutMatchBoxVersion1>({ { { 1, 2 }, { 3, 4 } } });
    // Members, order and bytes equal those of the box; the differing version alone prevents the
    // match.
    EXPECT_FALSE(IsStoredAsInMemory<LayoutMatchBox>(LayoutMatchElementNode(oldBox.tree)));
    // The older version is still read by its fields, and high has to come back as 3 and 4.
    const std::vector<LayoutMatchBox> boxes = ReadLayoutMatchArray<LayoutMatchBox>(oldBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].high.a, 3.0f);
    EXPECT_EQ(boxes[0].high.b, 4);
}
