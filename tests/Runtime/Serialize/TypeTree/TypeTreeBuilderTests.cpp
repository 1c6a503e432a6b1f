/*
 * Builds type trees from probe objects and from short field lists, then checks the nodes, their
 * interned names, tree comparison and cursor walks. BuildTypeTree describes a whole object;
 * BuildRoot opens a root by hand, lets a lambda transfer fields into the builder and closes the
 * root, so those fields sit at depth 1. A tree is a flat list in pre-order: node 0 is the root,
 * and a node's descendants follow it directly with greater depths. The literal node numbers in the
 * expectations rest on that order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Runtime/Core/Strings/CommonTypeStrings.h"
#include "Runtime/Serialize/Fixtures/TransferProbes.h"
#include "Runtime/Serialize/TypeTree/TypeTreeBuilder.h"
#include "Runtime/Serialize/TypeTree/TypeTreeComparison.h"
#include "Runtime/Serialize/TypeTree/TypeTreeDump.h"
#include "Runtime/Serialize/TypeTree/TypeTreePathLookup.h"

using namespace probes;

namespace
{
// Set in m_Type or m_Name when the rest of the value is an offset into CommonTypeStrings; when
// clear, the offset is into the tree's own string buffer.
constexpr uint32_t kCommon = TypeTreeEntry::kCommonStringBit;

// A file that cannot be opened yields an empty string, so a missing fixture shows up as a failed
// comparison and not as a read error.
std::string ReadFixture(const char* name)
{
    std::ifstream file(std::string(QUORL_TEST_SOURCE_DIR) + "/tests/Runtime/Serialize/Fixtures/" + name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

struct ExpectedNode
{
    int depth;
    const char* type;
    const char* name;
    int32_t byteSize;
    uint32_t metaFlags;
};

// Checks a run of consecutive nodes starting at first. The m_Index values must rise by one from
// that of the first node, so a gap in the numbering fails too. Nodes after the run are not looked
// at.
void ExpectNodes(const TypeTree& tree, size_t first, std::initializer_list<ExpectedNode> nodes)
{
    size_t index = first;
    for (const ExpectedNode& expected : nodes)
    {
        const TypeTreeEntry& node = tree.GetNode(index);
        EXPECT_EQ(node.m_Depth, expected.depth) << index;
        EXPECT_STREQ(tree.GetTypeText(index), expected.type) << index;
        EXPECT_STREQ(tree.GetNameText(index), expected.name) << index;
        EXPECT_EQ(node.m_ByteSize, expected.byteSize) << index;
        EXPECT_EQ(node.m_MetaFlag, expected.metaFlags) << index;
        EXPECT_EQ(node.m_Index, tree.GetNode(first).m_Index + static_cast<int32_t>(index - first)) << index;
        ++index;
    }
}

// A tree rooted at "Base" of the given type, filled by the fields the function transfers.
template<class Fields>
void BuildRoot(TypeTree& tree, const char* type, Fields fields, TransferOptions options = kTransferNoOptions)
{
    // The root has no member address, hence the null pointer. EndField must come after the fields,
    // since it closes the node they are nested in.
    TypeTreeBuilder builder(tree, options);
    builder.BeginField("Base", type, nullptr, kNoTransferFlags);
    fields(builder);
    builder.EndField();
}
}

TEST(TypeTreeBuilder, DescribesEveryFieldKindAsTheGoldenListing)
{
    FieldKindsProbe probe(kMemBaseObject);
    TypeTree tree;
    BuildTypeTree(probe, tree, kTransferNoOptions);
    EXPECT_EQ(DumpTypeTree(tree).view(), ReadFixture("FieldKindsProbeTypeTree.txt"));
}

TEST(TypeTreeBuilder, ReproducesTheWorkedExamples)
{
    AssetInfo mainAsset;
    EngineString bundleName;
    TypeTree tree;
    BuildRoot(tree, "AssetBundle", [&](TypeTreeBuilder& builder) {
        builder.Transfer(mainAsset, "m_MainAsset");
        builder.Transfer(bundleName, "m_AssetBundleName");
    });
    // Sizes add up from the leaves: the reference is 4 + 8 = 12, and AssetInfo is 4 + 4 + 12 = 20.
    // The string and its Array have no fixed width and carry -1. Node 0 is the root, so the list
    // starts at node 1.
    ExpectNodes(tree, 1, {{1, "AssetInfo", "m_MainAsset", 20, 0},
                          {2, "int", "preloadIndex", 4, 0},
                          {2, "int", "preloadSize", 4, 0},
                          {2, "PPtr<Object>", "asset", 12, 0},
                          {3, "int", "m_FileID", 4, 1},
                          {3, "SInt64", "m_PathID", 8, 1},
                          {1, "string", "m_AssetBundleName", -1, 0x8000},
                          {2, "Array", "Array", -1, 0x4001},
                          {3, "int", "size", 4, 1},
                          {3, "char", "data", 1, 1}});
    // Counting from the root, node 8 is the string's Array node, the one directly above size and
    // data.
    EXPECT_EQ(tree.GetNode(8).m_IsArray, 1);
}

TEST(TypeTreeBuilder, AnObjectWithoutFieldsIsItsRootAlone)
{
    Object object(kMemBaseObject);
    TypeTree tree;
    BuildTypeTree(object, tree, kTransferNoOptions);
    ASSERT_EQ(tree.GetNodeCount(), 1u);
    EXPECT_STREQ(tree.GetNameText(0), "Base");
    EXPECT_STREQ(tree.GetTypeText(0), "Object");
    EXPECT_EQ(tree.GetNode(0).m_Index, 0);
}

TEST(TypeTreeBuilder, InternsCommonNamesByOffsetAndOwnNamesOnce)
{
    int32_t data = 0, compatibility = 0, again = 0;
    TypeTree tree;
    // The root's type and the name "data" are expected in the common block.
    // "m_RuntimeCompatibility" is expected in the tree's own buffer, where its first use lands at
    // offset 0 and the second use finds it again.
    BuildRoot(tree, "", [&](TypeTreeBuilder& builder) {
        builder.Transfer(data, "data");
        builder.Transfer(compatibility, "m_RuntimeCompatibility");
        builder.Transfer(again, "m_RuntimeCompatibility");
    });
    EXPECT_EQ(tree.GetNode(0).m_Type, 1042u | kCommon); // the empty name
    EXPECT_EQ(tree.GetNode(1).m_Name, 106u | kCommon);
    EXPECT_EQ(tree.GetNode(1).m_Type, 222u | kCommon);
    EXPECT_EQ(tree.GetNode(2).m_Name, 0u);
    EXPECT_EQ(tree.GetNode(3).m_Name, 0u);
    // 22 characters and the NUL make 23 bytes: one copy, although two fields carry the name.
    EXPECT_EQ(tree.GetStringBuffer().size(), sizeof("m_RuntimeCompatibility"));
    // Pins the end of the common block's layout: 1015 plus 26 characters and a NUL gives 1042, the
    // offset expected for the root's type above.
    EXPECT_STREQ(CommonTypeStrings + 1015, "m_ScriptingClassIdentifier");
}

TEST(TypeTreeBuilder, AlignMarksOnlyAClosedField)
{
    AssetInfo info;
    TypeTree tree;
    BuildRoot(tree, "", [&](TypeTreeBuilder& builder) {
        builder.BeginField("m_Struct", "Struct", nullptr, kNoTransferFlags);
        builder.Align(); // no child yet: nothing
        // The field comes after Align(), so a mark held back for the next child would show up as a
        // changed flag on the struct or its size.
        builder.Transfer(info, "m_Info");
        builder.EndField();
    });
    EXPECT_EQ(tree.GetNode(1).m_MetaFlag, 0u);
    EXPECT_EQ(tree.GetNode(1).m_ByteSize, 20); // only scalars and references: the sum of their widths
}

TEST(TypeTreeBuilder, MarkedFieldsGoUnnumberedWhenAsked)
{
    int32_t hidden = 0, shown = 0;
    TypeTree tree;
    BuildRoot(tree, "", [&](TypeTreeBuilder& builder) {
        // The field flag works together with the tree option passed at the end of BuildRoot. The
        // hidden field gets -1 and uses up no number, so m_Shown is 1 and not 2.
        builder.Transfer(hidden, "m_Hidden", kTransferNoIndexInTree);
        builder.Transfer(shown, "m_Shown");
    }, kTransferSkipIndexOfMarkedFields);
    EXPECT_EQ(tree.GetNode(1).m_Index, -1);
    EXPECT_EQ(tree.GetNode(2).m_Index, 1);
}

TEST(TypeTreeBuilder, RecordsMemberOffsetsFoundByPath)
{
    FieldKindsProbe probe(kMemBaseObject);
    TypeTree tree;
    BuildTypeTree(probe, tree, kTransferNoOptions);
    // Offsets count from the start of the whole probe. For a nested member such as
    // m_StreamData.size that includes the offset of m_StreamData itself.
    auto offsetOf = [&](const void* member) {
        return static_cast<int32_t>(static_cast<const char*>(member) - reinterpret_cast<const char*>(&probe));
    };
    TypeTreeCursor root(&tree, 0);
    TypeTreeCursor size = FindTypeTreeNodeByPath(root, "m_StreamData.size");
    // The cursor has to be valid before GetIndex() is used, hence the assertion that stops the
    // test.
    ASSERT_TRUE(size);
    EXPECT_EQ(tree.GetByteOffset(size.GetIndex()), offsetOf(&probe.m_StreamData.size));
    EXPECT_EQ(tree.GetByteOffset(FindTypeTreeNodeByPath(root, "m_Count").GetIndex()), offsetOf(&probe.m_Count));
    // Elements are described from a temporary: no offset.
    EXPECT_EQ(tree.GetByteOffset(FindTypeTreeNodeByPath(root, "m_Weights.Array.data").GetIndex()), -1);
    EXPECT_FALSE(FindTypeTreeNodeByPath(root, "m_StreamData.missing"));
    // A path step must match a complete name: "m_Stream" is only the beginning of "m_StreamData"
    // and finds nothing.
    EXPECT_FALSE(FindTypeTreeNodeByPath(root, "m_Stream"));
}

TEST(TypeTreeComparison, ComparesLayoutNotNumbering)
{
    FieldKindsProbe probe(kMemBaseObject);
    TypeTree a, b;
    BuildTypeTree(probe, a, kTransferNoOptions);
    BuildTypeTree(probe, b, kTransferNoOptions);
    EXPECT_TRUE(IsEqualTypeTree(TypeTreeCursor(&a, 0), TypeTreeCursor(&b, 0)));

    // The index and the extra flag bit 0x10000 are left out of the comparison, so two trees that
    // differ only there still count as equal.
    b.GetNode(3).m_Index = 77;
    b.GetNode(3).m_MetaFlag |= 0x10000;
    EXPECT_TRUE(IsEqualTypeTree(TypeTreeCursor(&a, 0), TypeTreeCursor(&b, 0)));

    // Each change goes into a freshly built tree, so one difference at a time has to be enough.
    // The unary plus turns the lambdas into plain function pointers, giving the list one element
    // type. The XOR flips the align flag whichever way node 3 has it.
    for (auto change : {+[](TypeTreeEntry& node) { node.m_Version = 5; },
                        +[](TypeTreeEntry& node) { node.m_ByteSize = 3; },
                        +[](TypeTreeEntry& node) { node.m_MetaFlag ^= kTransferAlignAfter; }})
    {
        TypeTree changed;
        BuildTypeTree(probe, changed, kTransferNoOptions);
        change(changed.GetNode(3));
        EXPECT_FALSE(IsEqualTypeTree(TypeTreeCursor(&a, 0), TypeTreeCursor(&changed, 0)));
    }

    TypeTree shorter;
    BuildTypeTree(probe, shorter, kTransferNoOptions);
    // All remaining nodes still match, so only the missing last one can tell the trees apart.
    shorter.GetNodes().pop_back();
    EXPECT_FALSE(IsEqualTypeTree(TypeTreeCursor(&a, 0), TypeTreeCursor(&shorter, 0)));
    // Subtrees compare on their own: m_Name and m_Tag are both strings.
    TypeTreeCursor name = FindTypeTreeNodeByPath(TypeTreeCursor(&a, 0), "m_Name");
    TypeTreeCursor tag = FindTypeTreeNodeByPath(TypeTreeCursor(&a, 0), "m_Tag");
    EXPECT_FALSE(IsEqualTypeTree(name, tag)); // names differ
    // Starting one level lower leaves the differing field names out, and the two Array subtrees
    // are alike.
    EXPECT_TRUE(IsEqualTypeTree(name.FirstChild(), tag.FirstChild()));
}

TEST(TypeTreeCursor, FollowsPreOrderAndDepth)
{
    FieldKindsProbe probe(kMemBaseObject);
    TypeTree tree;
    BuildTypeTree(probe, tree, kTransferNoOptions);
    TypeTreeCursor root(&tree, 0);
    EXPECT_STREQ(root.FirstChild().GetName(), "m_Enabled");
    // The last child is the last node at depth 1, not the last node of the list, which may lie
    // deeper.
    EXPECT_STREQ(root.LastChild().GetName(), "m_Blob");
    EXPECT_FALSE(root.Parent());
    EXPECT_FALSE(root.NextSibling());

    TypeTreeCursor name = FindTypeTreeNodeByPath(root, "m_Name");
    EXPECT_STREQ(name.NextSibling().GetName(), "m_Tag"); // past the string's own nodes
    TypeTreeCursor characters = FindTypeTreeNodeByPath(name, "Array.data");
    // Two steps up from data pass the Array node and reach the string field. Cursors compare equal
    // when they stand on the same node of the same tree.
    EXPECT_EQ(characters.Parent().Parent(), name);
    EXPECT_FALSE(characters.FirstChild());
    EXPECT_FALSE(characters.NextSibling()); // the next node is shallower
}
