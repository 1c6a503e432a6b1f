/*
 * Reads records stored in former layouts into the current types and checks what the conversion
 * makes of them. The structs here repeat an old layout under the current type name; a type tree is
 * built from them, EncodeOld turns JSON into bytes for that tree, and ReadRecordChecked reads
 * those bytes into the current record with the tree as guide. One further test renames a field in
 * the tree of a whole controller instead.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "ControllerTestSupport.h"
#include "Runtime/Kinemo/ControllerConstant.h"
#include "Runtime/Serialize/Blob/ChainedAllocator.h"
#include "Runtime/Serialize/TypeTree/TypeTreeCursor.h"
#include "TestSupport/ObjectStreams.h"
#include "Tools/DataBuilder/StoredValueCodec.h"

using namespace kinemo;
using controllertest::ControllerTest;

namespace
{
// A state as data before version 3 stored it: per motion set a leaf info instead of the blend tree
// index array.
struct StateConstantVersion2
{
    uint32_t transitionCount = 0;
    OffsetPtr<OffsetPtr<TransitionConstant>> transitions;
    uint32_t treeCount = 0;
    OffsetPtr<OffsetPtr<BlendTreeConstant>> trees;
    uint32_t leafInfoCount = 0;
    OffsetPtr<LeafInfoConstant> leafInfos;
    float cycleOffset = 0.0f;
    // Goes into the type tree through SetVersion, so a test that wants another version has to set
    // it before it builds the tree.
    int16_t version = 2;

    static const char* GetTypeString() { return "StateConstant"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.SetVersion(version);
        TransferBlobArray(transfer, transitionCount, transitions, "m_TransitionConstantArray");
        TransferBlobArray(transfer, treeCount, trees, "m_BlendTreeConstantArray");
        TransferBlobArray(transfer, leafInfoCount, leafInfos, "m_LeafInfoArray");
        transfer.Transfer(cycleOffset, "m_CycleOffset");
    }
};

// A node as version 1 stored it: the thresholds on the node, no data records.
struct BlendTreeNodeVersion1
{
    uint32_t childCount = 0;
    OffsetPtr<uint32_t> children;
    uint32_t thresholdCount = 0;
    OffsetPtr<float> thresholds;
    uint32_t clipID = 0;

    static const char* GetTypeString() { return "BlendTreeNodeConstant"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        // The version is fixed here, as this layout stands for version 1 alone.
        transfer.SetVersion(1);
        TransferBlobArray(transfer, childCount, children, "m_ChildIndices");
        TransferBlobArray(transfer, thresholdCount, thresholds, "m_ChildThresholdArray");
        transfer.Transfer(clipID, "m_ClipID");
    }
};

// The stored bytes of a record of the old layout described in JSON.
std::vector<uint8_t> EncodeOld(const TypeTree& tree, const std::string& json)
{
    // The document's allocator also serves the zero value and the merge, so all the JSON values
    // live as long as the document does.
    rapidjson::Document document;
    document.Parse(controllertest::WithNameHashes(json).c_str());
    EXPECT_FALSE(document.HasParseError());
    // Fields the description leaves out are zero.
    rapidjson::Value value;
    // A complete zero record is made first and the description is laid over it, because encoding
    // walks the whole tree and needs a value for its fields. The checks are EXPECT rather than
    // ASSERT, since ASSERT cannot be used in a function that returns a value.
    StoredValueCodec::MakeZero(TypeTreeCursor(&tree, 0), value, document.GetAllocator());
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(StoredValueCodec::Merge(TypeTreeCursor(&tree, 0), value, document, document.GetAllocator(), error)) << error;
    EXPECT_TRUE(StoredValueCodec::Encode(TypeTreeCursor(&tree, 0), value, false, bytes, error)) << error;
    return bytes;
}

const char* const kThreeLeafTree = R"({"data": {"m_NodeArray": [
    {"data": {"m_BlendType": 0, "m_ChildIndices": [1, 2, 3], "m_ClipID": 4294967295}},
    {"data": {"m_ClipID": 70}}, {"data": {"m_ClipID": 71}}, {"data": {"m_ClipID": 99}}]}})";

TEST_F(ControllerTest, StateVersionOneReadsWithoutItsCycleOffset)
{
    for (int16_t version : {1, 2})
    {
        // Both versions store the field with 0.25 here, so the 0 expected for version 1 shows that
        // the reader goes by the version number and not by whether the field is present.
        StateConstantVersion2 old;
        old.version = version;
        const TypeTree tree = objectstreams::BuildRecordTree(old);
        const std::vector<uint8_t> bytes = EncodeOld(tree, R"({"m_TransitionConstantArray": [], "m_BlendTreeConstantArray": [],
                                                                   "m_LeafInfoArray": [], "m_CycleOffset": 0.25})");
        memory::ChainedAllocator arena;
        StateConstant state;
        ASSERT_TRUE(objectstreams::ReadRecordChecked(state, tree, bytes, &arena));
        EXPECT_FLOAT_EQ(state.m_CycleOffset, version == 1 ? 0.0f : 0.25f) << version;
    }
}

TEST_F(ControllerTest, StateVersionTwoLeafInfosRenumberClipsAndIndexTheTrees)
{
    StateConstantVersion2 old;
    const TypeTree tree = objectstreams::BuildRecordTree(old);
    // Motion set 0 has a tree, motion set 1 (old data: one tree per motion set) has none.
    const std::vector<uint8_t> bytes = EncodeOld(tree, std::string(R"({"m_TransitionConstantArray": [], "m_BlendTreeConstantArray": [)") +
                                                               kThreeLeafTree + R"(],
        "m_LeafInfoArray": [{"m_IDArray": [70, 71], "m_IndexOffset": 3}, {"m_IDArray": [], "m_IndexOffset": 9}], "m_CycleOffset": 0})");
    memory::ChainedAllocator arena;
    StateConstant state;
    ASSERT_TRUE(objectstreams::ReadRecordChecked(state, tree, bytes, &arena));
    const BlendTreeConstant& blendTree = *state.m_BlendTreeConstantArray[0];
    // A clip ID found in the leaf info's ID array becomes the index offset plus its position
    // there: 70 is at position 0 and gives 3 + 0 = 3, 71 is at position 1 and gives 3 + 1 = 4. 99
    // is not listed and stays as it was, and so does the root's no-clip value, which must not be
    // taken for an ID.
    EXPECT_EQ(blendTree.m_NodeArray[1]->m_ClipID, 3u);
    EXPECT_EQ(blendTree.m_NodeArray[2]->m_ClipID, 4u);
    EXPECT_EQ(blendTree.m_NodeArray[3]->m_ClipID, 99u);
    EXPECT_EQ(blendTree.m_NodeArray[0]->m_ClipID, kNoClip);
    // The index array has storage: one entry per leaf info, naming the tree when it exists.
    ASSERT_EQ(state.m_BlendTreeConstantIndexCount, 2u);
    ASSERT_FALSE(state.m_BlendTreeConstantIndexArray.IsNull());
    EXPECT_EQ(state.m_BlendTreeConstantIndexArray[0], 0);
    EXPECT_EQ(state.m_BlendTreeConstantIndexArray[1], -1);
    // The lookup goes through the index array, so motion set 1 with its -1 gives null instead of a
    // tree.
    EXPECT_EQ(StateBlendTree(state, 0), &blendTree);
    EXPECT_EQ(StateBlendTree(state, 1), nullptr);
}

TEST_F(ControllerTest, NodeVersionOneThresholdsLandInTheOneDimensionalData)
{
    BlendTreeNodeVersion1 old;
    const TypeTree tree = objectstreams::BuildRecordTree(old);
    const std::vector<uint8_t> bytes = EncodeOld(tree, R"({"m_ChildIndices": [1, 2], "m_ChildThresholdArray": [-1, 0.5], "m_ClipID": 4294967295})");
    memory::ChainedAllocator arena;
    BlendTreeNodeConstant node;
    ASSERT_TRUE(objectstreams::ReadRecordChecked(node, tree, bytes, &arena));
    ASSERT_FALSE(node.m_Blend1dData.IsNull());
    ASSERT_EQ(node.m_Blend1dData->m_ChildThresholdCount, 2u);
    EXPECT_EQ(node.m_Blend1dData->m_ChildThresholdArray[0], -1.0f);
    EXPECT_EQ(node.m_Blend1dData->m_ChildThresholdArray[1], 0.5f);
    // The old node had no such records, yet they must exist after the read, so code that follows
    // these pointers needs no special case for converted nodes.
    EXPECT_FALSE(node.m_Blend2dData.IsNull());
    EXPECT_FALSE(node.m_BlendDirectData.IsNull());
    EXPECT_EQ(node.m_ChildCount, 2u);
}

TEST_F(ControllerTest, FormerLayerNamesReadAsTheCurrentOnes)
{
    StoredObject stored = DescribeStored("AnimatorController", controllertest::WithNameHashes(controllertest::LayoutControllerFields()));
    // Only the name in the tree changes and the stored bytes stay the same, so the three layers
    // can be found only if the reader accepts the former name.
    RenameStoredField(stored.tree, "m_LayerArray", "m_HumanLayerArray");
    AnimatorController& controller = MakeController();
    ASSERT_TRUE(ReadStored(controller, stored));
    ASSERT_NE(controller.GetControllerConstant(true), nullptr);
    EXPECT_EQ(controller.GetControllerConstant(true)->m_LayerCount, 3u);
}
}
