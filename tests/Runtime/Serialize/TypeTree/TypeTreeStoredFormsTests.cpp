/*
 * Round-trips type trees through their two stored forms and feeds both readers damaged input. The
 * block form is written by WriteTypeTreeBlob and read by ReadTypeTreeBlob; the node-by-node form
 * has its bytes put together here by Node, with a set of numbers that depends on the file version.
 * Both readers take a position that they advance, and a swap flag for data of the other byte
 * order. The tests compare trees by listing and layout, or check that a refused read leaves a
 * single node.
 */
#include <gtest/gtest.h>

#include "Runtime/Serialize/Fixtures/ByteBuilder.h"
#include "Runtime/Serialize/Fixtures/TransferProbes.h"
#include "Runtime/Serialize/Transfer/ByteSwap.h"
#include "Runtime/Serialize/TypeTree/TypeTreeBuilder.h"
#include "Runtime/Serialize/TypeTree/TypeTreeComparison.h"
#include "Runtime/Serialize/TypeTree/TypeTreeDump.h"
#include "Runtime/Serialize/TypeTree/TypeTreeStoredForms.h"
#include "TestSupport/ConsoleCapture.h"

using namespace probes;

namespace
{
// Fills the caller's tree and returns its blob, so a test can compare what it reads with the tree
// it came from.
dynamic_array<uint8_t> ProbeTreeBlob(TypeTree& tree)
{
    FieldKindsProbe probe(kMemBaseObject);
    BuildTypeTree(probe, tree, kTransferNoOptions);
    dynamic_array<uint8_t> blob;
    WriteTypeTreeBlob(tree, blob);
    return blob;
}

// Reverses the counts and every multi-byte node field, as a file of the other byte order holds them.
dynamic_array<uint8_t> SwapBlob(const TypeTree& tree)
{
    // Works on a copy, since the caller still needs the original for comparison. The depth and the
    // is-array mark are left alone, being single bytes, as is the string buffer.
    TypeTree swapped = tree;
    for (TypeTreeEntry& node : swapped.GetNodes())
    {
        node.m_Version = SwapEndianBytes(node.m_Version);
        node.m_Type = SwapEndianBytes(node.m_Type);
        node.m_Name = SwapEndianBytes(node.m_Name);
        node.m_ByteSize = SwapEndianBytes(node.m_ByteSize);
        node.m_Index = SwapEndianBytes(node.m_Index);
        node.m_MetaFlag = SwapEndianBytes(node.m_MetaFlag);
    }
    dynamic_array<uint8_t> blob;
    WriteTypeTreeBlob(swapped, blob);
    // The counts at the front are produced by the writer from the tree's contents, so they can
    // only be reversed in the finished blob.
    uint32_t counts[2];
    std::memcpy(counts, blob.data(), sizeof(counts));
    counts[0] = SwapEndianBytes(counts[0]);
    counts[1] = SwapEndianBytes(counts[1]);
    std::memcpy(blob.data(), counts, sizeof(counts));
    return blob;
}

bool ReadBlob(TypeTree& tree, const dynamic_array<uint8_t>& blob, bool swap = false)
{
    size_t position = 0;
    bool read = ReadTypeTreeBlob(tree, blob.data(), blob.size(), position, swap);
    // Holds for each caller: a successful read consumes the whole blob, and a refused one leaves
    // the position where it was.
    EXPECT_EQ(position, read ? blob.size() : 0u);
    return read;
}

// One node of the node-by-node form: names, then the numbers the version stores.
ByteBuilder& Node(ByteBuilder& b, const char* type, const char* name, const std::vector<int32_t>& numbers)
{
    // Both texts end in a NUL, which the zero byte after each supplies. The order of the numbers
    // is up to the caller, as it differs between versions.
    b.Text(type).Zeros(1).Text(name).Zeros(1);
    for (int32_t number : numbers)
        b.Value<int32_t>(number);
    return b;
}
}

TEST(TypeTreeStoredForms, NodeBlockRoundTripsInBothByteOrders)
{
    TypeTree built;
    dynamic_array<uint8_t> blob = ProbeTreeBlob(built);
    for (bool swap : {false, true})
    {
        TypeTree read;
        // The blob and the flag change together. Swapped data read with the flag must give the
        // same listing as plain data read without it.
        ASSERT_TRUE(ReadBlob(read, swap ? SwapBlob(built) : blob, swap)) << swap;
        EXPECT_EQ(DumpTypeTree(read), DumpTypeTree(built)) << swap;
        EXPECT_TRUE(IsEqualTypeTree(TypeTreeCursor(&read, 0), TypeTreeCursor(&built, 0)));
    }
}

TEST(TypeTreeStoredForms, NodeBlockClaimingMoreThanTheMetadataIsRefused)
{
    TypeTree built;
    dynamic_array<uint8_t> blob = ProbeTreeBlob(built);
    // Cuts the blob at each possible length, from nothing at all up to one byte short, so the ends
    // of the counts, the nodes and the strings are all tried.
    for (size_t length = 0; length < blob.size(); ++length)
    {
        TypeTree read;
        size_t position = 0;
        EXPECT_FALSE(ReadTypeTreeBlob(read, blob.data(), length, position, false)) << length;
        // Nodes from an incomplete read must not remain: the tree has one node, however far the
        // reader got.
        EXPECT_EQ(read.GetNodeCount(), 1u);
    }
    dynamic_array<uint8_t> huge = blob;
    // With both counts at the 32-bit maximum, a size worked out in 32 bits would wrap round and
    // could seem to fit the blob.
    uint32_t counts[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
    std::memcpy(huge.data(), counts, sizeof(counts));
    TypeTree read;
    EXPECT_FALSE(ReadBlob(read, huge));
}

TEST(TypeTreeStoredForms, MalformedNodeBlocksAreRefused)
{
    TypeTree built;
    ProbeTreeBlob(built);
    // Each case damages one thing in a copy of a valid tree, so a refusal can be put down to that
    // change. The writer stores the damaged tree as it is; the check lies in the reader.
    struct Case
    {
        const char* what;
        void (*spoil)(TypeTree&);
    };
    for (const Case& c : {
             // Without the common bit the value is an offset into the tree's own buffer, and
             // 100000 lies past its end. The next case sets the bit and so tests the limit of the
             // common block.
             Case{"own name past the buffer", [](TypeTree& t) { t.GetNode(2).m_Name = 100000; }},
             Case{"common name past the block", [](TypeTree& t) { t.GetNode(2).m_Type = 2000u | TypeTreeEntry::kCommonStringBit; }},
             Case{"depth jumping two levels", [](TypeTree& t) { t.GetNode(3).m_Depth = 3; }},
             Case{"second root", [](TypeTree& t) { t.GetNode(3).m_Depth = 0; }},
             Case{"array without data", [](TypeTree& t) { t.GetNode(1).m_IsArray = 1; }},
             Case{"buffer without final NUL", [](TypeTree& t) { t.GetStringBuffer().back() = 'x'; }},
         })
    {
        TypeTree spoiled = built;
        c.spoil(spoiled);
        dynamic_array<uint8_t> blob;
        WriteTypeTreeBlob(spoiled, blob);
        TypeTree read;
        EXPECT_FALSE(ReadBlob(read, blob)) << c.what;
    }
}

TEST(TypeTreeStoredForms, NodeByNodeFormsByFileVersion)
{
    // Root with one child; version 3 stores byte size, is-array, version, child count.
    ByteBuilder v3;
    Node(v3, "Thing", "Base", {-1, 0, 2, 1});
    Node(v3, "SInt32", "m_Value", {4, 0, 1, 0});
    TypeTree tree3;
    size_t position = 0;
    ASSERT_TRUE(ReadTypeTreeNodeByNode(tree3, v3.Bytes().data(), v3.Bytes().size(), position, 3, false));
    EXPECT_EQ(position, v3.Bytes().size());
    ASSERT_EQ(tree3.GetNodeCount(), 2u);
    EXPECT_EQ(tree3.GetNode(0).m_Version, 2);
    // This version stores neither an index nor flags, so they read as -1 and 0.
    EXPECT_EQ(tree3.GetNode(1).m_Index, -1);
    EXPECT_EQ(tree3.GetNode(1).m_MetaFlag, 0u);
    // The stored name "SInt32" becomes "int" on reading, so that the old spelling matches the one
    // the builder uses.
    EXPECT_STREQ(tree3.GetTypeText(1), "int");

    // Version 2 has one skipped value after the byte size; version 9 stores them all, big-endian here.
    for (int version : {2, 9})
    {
        // After the byte size the order is index, is-array, version, flags and child count. In
        // version 2 the 555 stands before the index; were it not skipped, the later values would
        // shift by one and the index would read 555.
        ByteBuilder b(true);
        std::vector<int32_t> root = version == 2 ? std::vector<int32_t>{-1, 555, 0, 0, 1, 0x8000, 1}
                                                 : std::vector<int32_t>{-1, 0, 0, 1, 0x8000, 1};
        std::vector<int32_t> child = version == 2 ? std::vector<int32_t>{4, 555, 1, 0, 1, 0x4000, 0}
                                                  : std::vector<int32_t>{4, 1, 0, 1, 0x4000, 0};
        Node(b, "Thing", "Base", root);
        Node(b, "UInt32", "m_Mask", child);
        TypeTree tree;
        position = 0;
        ASSERT_TRUE(ReadTypeTreeNodeByNode(tree, b.Bytes().data(), b.Bytes().size(), position, version, true)) << version;
        EXPECT_EQ(tree.GetNode(0).m_MetaFlag, 0x8000u) << version;
        EXPECT_EQ(tree.GetNode(1).m_Index, 1) << version;
        EXPECT_EQ(tree.GetNode(1).m_MetaFlag, 0x4000u) << version;
        EXPECT_STREQ(tree.GetTypeText(1), "unsigned int") << version;
        // The form holds no depth. It follows from the child counts: the root announces one child,
        // so the next node is at depth 1.
        EXPECT_EQ(tree.GetNode(1).m_Depth, 1) << version;
    }
}

TEST(TypeTreeStoredForms, NodeByNodeLimitsAndTruncation)
{
    ConsoleCapture capture;
    ByteBuilder tooMany;
    // The last number is the child count. It is refused for its size, as the console message below
    // shows, not just because the children are absent.
    Node(tooMany, "Thing", "Base", {-1, 0, 0, 1, 0, 5001});
    // Fifty levels, each the only child of the one above.
    ByteBuilder tooDeep;
    // Writes nodes at depths 0 to 50, each announcing one more child.
    for (int level = 0; level <= 50; ++level)
        Node(tooDeep, "Thing", "x", {-1, 0, 0, 1, 0, 1});
    for (const ByteBuilder* b : {&tooMany, &tooDeep})
    {
        TypeTree tree;
        size_t position = 0;
        EXPECT_FALSE(ReadTypeTreeNodeByNode(tree, b->Bytes().data(), b->Bytes().size(), position, 9, false));
        EXPECT_EQ(tree.GetNodeCount(), 1u);
    }
    // One message for each of the two refused trees. The texts are taken before the truncated
    // reads below, so nothing those print could change the count.
    std::vector<std::string> texts = capture.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_NE(texts[0].find("Fatal error while reading file. Header is invalid!"), std::string::npos);

    ByteBuilder valid;
    Node(valid, "Thing", "Base", {-1, 0, 0, 1, 0, 1});
    Node(valid, "int", "m_Value", {4, 1, 0, 1, 0, 0});
    // Tries each length short of the full two nodes, including cuts inside a name and inside a
    // number.
    for (size_t length = 0; length < valid.Bytes().size(); ++length)
    {
        TypeTree tree;
        size_t position = 0;
        EXPECT_FALSE(ReadTypeTreeNodeByNode(tree, valid.Bytes().data(), length, position, 9, false)) << length;
    }
}
