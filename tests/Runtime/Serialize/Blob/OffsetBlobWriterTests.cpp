/*
 * Writes a small graph of linked records into a flat blob and checks its layout, its links and the
 * folding of equal records. The write helpers recurse depth first: a record is pushed and copied
 * whole, then each of its links is revisited, given its offset and followed by its target. A
 * target equal to an earlier record can then be folded away. Pushes and pops must pair up, because
 * the writer works on the innermost open record. Some tests follow the links through OffsetPtr,
 * others compare raw bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Serialize/Blob/OffsetBlobWriter.h"
#include "Runtime/Serialize/Blob/OffsetPtr.h"

namespace
{
// A small constant graph as the animation data keeps one: every size a multiple of 8, so with
// 8-byte alignment no padding lies between records and folding saves exactly the repeated bytes.
struct Leaf
{
    float values[3];
    uint32_t tag;
};

// Takes 32 bytes: two 4-byte fields and three 8-byte links. A Leaf takes 16 bytes and a Root 24.
struct Node
{
    uint32_t count;
    uint32_t flags;
    OffsetPtr<Leaf> first;
    OffsetPtr<Leaf> second;
    OffsetPtr<Leaf> none;
};

struct Root
{
    uint64_t id;
    OffsetPtr<Node> node;
    OffsetPtr<Leaf> leaf;
};

// Gives 8-byte links in the host's byte order. The tests read blobs in place through OffsetPtr, so
// the written width has to match that type.
constexpr int32_t kWidePlatform = -2;
constexpr size_t kAlign = 8;

// The caller's side of the protocol: copy the record, then write each link and its target.
template<class T>
void BeginRecord(OffsetBlobWriter& writer, const T& source)
{
    // The source address lets the writer turn the address of a source field into a position in the
    // blob record, which WriteLink depends on.
    writer.PushStruct(sizeof(T), &source, kAlign);
    // This also copies the raw link values, whose distances hold only in the source graph. Every
    // link field must therefore go through WriteLink afterwards, null ones included.
    writer.WriteBytes(&source, sizeof(T));
}

// The link must be the field inside the record that is currently pushed, not a copy, because its
// address selects where the offset is written.
template<class T>
void WriteLink(OffsetBlobWriter& writer, const OffsetPtr<T>& link, void (*writeTarget)(OffsetBlobWriter&, const T&))
{
    writer.SeekToSourceField(&link);
    OffsetPointerRecord record;
    // The offset is written before the target exists, as the distance to the next position aligned
    // to kAlign. The target must therefore be the next record pushed, with the same alignment.
    writer.WritePointer(!link.IsNull(), &record, kAlign);
    if (link.IsNull())
        return;
    writeTarget(writer, *link);
    // Comes after the target is complete, so that its whole content can be compared. The record
    // filled by WritePointer tells the writer which field to redirect and where the target began.
    writer.ShareDuplicate(record, kAlign);
}

void WriteLeaf(OffsetBlobWriter& writer, const Leaf& leaf)
{
    BeginRecord(writer, leaf);
    writer.PopStruct();
}

void WriteNode(OffsetBlobWriter& writer, const Node& node)
{
    BeginRecord(writer, node);
    WriteLink(writer, node.first, &WriteLeaf);
    WriteLink(writer, node.second, &WriteLeaf);
    WriteLink(writer, node.none, &WriteLeaf);
    // The node stays open until its last link is written, because each link is located relative to
    // the current record.
    writer.PopStruct();
}

void WriteRoot(OffsetBlobWriter& writer, const Root& root)
{
    BeginRecord(writer, root);
    WriteLink(writer, root.node, &WriteNode);
    WriteLink(writer, root.leaf, &WriteLeaf);
    writer.PopStruct();
}

// The source graph: node.first, node.second and root.leaf hold the same bytes.
struct SourceGraph
{
    // Three separate objects with equal bytes, so folding has to go by content and not by source
    // address.
    Leaf repeated { { 1.0f, 2.0f, 3.0f }, 7 };
    Leaf repeatedAgain = repeated;
    Leaf repeatedThird = repeated;
    Node node { 2, 0x55, {}, {}, {} };
    Root root { 0x1234, {}, {} };

    SourceGraph()
    {
        node.first = &repeated;
        node.second = &repeatedAgain;
        root.node = &node;
        root.leaf = &repeatedThird;
    }
};

dynamic_array<uint8_t> WriteGraph(const SourceGraph& graph, bool share)
{
    dynamic_array<uint8_t> blob(kMemTempAlloc);
    OffsetBlobWriter writer(blob, 0, kWidePlatform);
    // Set before the first record, so that one setting holds for the whole graph.
    writer.SetShareDuplicates(share);
    WriteRoot(writer, graph.root);
    EXPECT_EQ(0u, writer.GetStructDepth());
    return blob;
}

TEST(OffsetBlobWriter, ABlobReadsBackThroughItsLinksWhereverItLies)
{
    SourceGraph graph;
    dynamic_array<uint8_t> blob = WriteGraph(graph, true);

    // Copied to another address (16-aligned, behind a gap), the links still hold.
    alignas(16) uint8_t moved[512] = {};
    // The 48 bytes are the gap in front of the copy. As a multiple of 16 they keep the copy
    // 16-aligned.
    ASSERT_LE(blob.size() + 48, sizeof(moved));
    std::memcpy(moved + 48, blob.data(), blob.size());
    // Overwrites the original, so a link that still led there would read 0xEE bytes and fail the
    // checks below.
    std::memset(blob.data(), 0xEE, blob.size());
    const Root& root = *reinterpret_cast<const Root*>(moved + 48);
    EXPECT_EQ(0x1234u, root.id);
    ASSERT_FALSE(root.node.IsNull());
    const Node& node = *root.node;
    EXPECT_EQ(2u, node.count);
    EXPECT_EQ(0x55u, node.flags);
    EXPECT_TRUE(node.none.IsNull());
    for (const Leaf* leaf : { node.first.Get(), node.second.Get(), root.leaf.Get() })
    {
        ASSERT_NE(nullptr, leaf);
        EXPECT_GE(reinterpret_cast<const uint8_t*>(leaf), moved + 48);
        EXPECT_LT(reinterpret_cast<const uint8_t*>(leaf), moved + 48 + blob.size());
        EXPECT_EQ(0, std::memcmp(leaf, &graph.repeated, sizeof(Leaf)));
    }
    // Folded: the three links reach the one copy.
    EXPECT_EQ(node.first.Get(), node.second.Get());
    EXPECT_EQ(node.first.Get(), root.leaf.Get());
}

TEST(OffsetBlobWriter, FoldingSavesExactlyTheRepeatedBytes)
{
    SourceGraph graph;
    dynamic_array<uint8_t> unfolded = WriteGraph(graph, false);
    dynamic_array<uint8_t> folded = WriteGraph(graph, true);
    // 24 + 32 + 3 * 16 = 104 bytes without folding. Folding drops two leaves and leaves 72.
    EXPECT_EQ(sizeof(Root) + sizeof(Node) + 3 * sizeof(Leaf), unfolded.size());
    EXPECT_EQ(unfolded.size() - 2 * sizeof(Leaf), folded.size());

    // Without sharing every copy stays, each link to its own.
    const Root& root = *reinterpret_cast<const Root*>(unfolded.data());
    EXPECT_NE(root.node->first.Get(), root.node->second.Get());
    EXPECT_NE(root.node->first.Get(), root.leaf.Get());
}

TEST(OffsetBlobWriter, RecordsStartAtTheirAlignment)
{
    dynamic_array<uint8_t> blob(kMemTempAlloc);
    OffsetBlobWriter writer(blob, 0, kWidePlatform);
    struct Push
    {
        size_t size;
        size_t alignment;
    };
    int64_t previousEnd = 0;
    // The records start at 0, 16, 28, 40, 48 and 72. For example, the 5-byte record ends at 33, so
    // the next one, aligned to 8, starts at 40.
    for (Push push : { Push { 3, 1 }, Push { 12, 16 }, Push { 5, 4 }, Push { 1, 8 }, Push { 24, 16 }, Push { 2, 2 } })
    {
        writer.PushStruct(push.size, nullptr, push.alignment);
        int64_t start = writer.GetCurrentStruct().start;
        EXPECT_EQ(0, start % int64_t(push.alignment)) << push.size;
        EXPECT_GE(start, previousEnd);
        // Together with the check above, this demands the smallest padding that reaches the
        // alignment.
        EXPECT_LT(start, previousEnd + int64_t(push.alignment));
        previousEnd = start + int64_t(push.size);
        EXPECT_EQ(size_t(previousEnd), blob.size());
        writer.PopStruct();
    }
    // The gaps are zero-filled.
    EXPECT_EQ(0, blob[3]);
}

// A link's raw bytes: the distance to the next 16-aligned record, in the platform's width and
// byte order. The caller's own bytes are never reordered.
TEST(OffsetBlobWriter, OffsetsTakeThePlatformsWidthAndByteOrder)
{
    struct Case
    {
        int32_t platform;
        bool swap;
        int width;
    };
    // Platform 9 appears with and without the swap, which shows that the width follows the
    // platform and the byte order follows the option.
    for (Case c : { Case { -2, false, 8 }, Case { 19, false, 8 }, Case { 24, true, 8 }, Case { 25, false, 8 },
                    Case { 9, false, 4 }, Case { 9, true, 4 }, Case { 0, false, 4 } })
    {
        dynamic_array<uint8_t> blob(kMemTempAlloc);
        OffsetBlobWriter writer(blob, c.swap ? kTransferSwapEndianess : TransferOptions(0), c.platform);
        EXPECT_EQ(c.width, writer.GetPointerWidth());
        const uint32_t marker = 0x01020304;
        writer.PushStruct(20, nullptr, 4);
        writer.WriteBytes(&marker, sizeof(marker));
        writer.WritePointer(true, nullptr, 16);
        EXPECT_TRUE(writer.LastPointerHadTarget());
        EXPECT_EQ(int64_t(4 + c.width), writer.GetCurrentStruct().writePosition);

        uint8_t expected[8] = {};
        // The link lies at 4, after the marker, and the 20-byte record is followed by the next
        // multiple of 16, which is 32. The distance is 28.
        uint64_t distance = 32 - 4;
        // Places the lowest byte first, or last when swapped: for a width of 4 that is 1C 00 00 00
        // or 00 00 00 1C.
        for (int i = 0; i < c.width; ++i)
            expected[c.swap ? c.width - 1 - i : i] = uint8_t(distance >> (8 * i));
        EXPECT_EQ(0, std::memcmp(blob.data() + 4, expected, size_t(c.width))) << c.platform;
        EXPECT_EQ(0, std::memcmp(blob.data(), &marker, sizeof(marker))) << c.platform;
    }
}

TEST(OffsetBlobWriter, ANullLinkWritesZeroAndLeavesNothingToFold)
{
    dynamic_array<uint8_t> blob(kMemTempAlloc);
    OffsetBlobWriter writer(blob, 0, 9);
    writer.SetShareDuplicates(true);
    writer.PushStruct(8, nullptr, 4);
    // The fill makes the written zeros visible and shows that the 4 bytes behind the link stay
    // untouched.
    std::memset(blob.data(), 0xAB, 8);
    OffsetPointerRecord record;
    // A stale value, to prove that a null link resets the record instead of leaving it alone.
    record.fieldPosition = 1;
    writer.WritePointer(false, &record, 4);
    EXPECT_FALSE(writer.LastPointerHadTarget());
    EXPECT_EQ(OffsetPointerRecord::kNoTarget, record.fieldPosition);
    EXPECT_EQ(OffsetPointerRecord::kNoTarget, record.targetPosition);
    EXPECT_EQ(OffsetPointerRecord::kNoTarget, record.sizeBeforeTarget);
    uint32_t written;
    std::memcpy(&written, blob.data(), sizeof(written));
    EXPECT_EQ(0u, written);
    // Sharing is on, but a record without a target must make this call do nothing.
    writer.ShareDuplicate(record, 4);
    EXPECT_EQ(8u, blob.size());
    EXPECT_EQ(0xAB, blob[4]);
}
}
