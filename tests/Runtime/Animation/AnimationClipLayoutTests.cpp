/*
 * Checks how a clip's stored layout is read, written and converted from older data. Most tests
 * describe a clip as JSON text, which becomes bytes plus a type tree, and read it with the checked
 * reader, which follows that tree. Older data is imitated by changing the tree alone, either its
 * root version or a field name, while the bytes stay as they were. The stream readers get only
 * bytes, so they serve to compare the current layout in both byte orders.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "Runtime/Core/Hash/NameHash.h"
#include "Runtime/Serialize/Blob/BlobWriteTransfer.h"
#include "TestSupport/ObjectStreams.h"
#include "TestSupport/StoredObjects.h"

namespace
{
using animtest::AnimationTest;

// Compares a clip with the values set by FullClipFields, touching each kind of curve, the muscle
// clip, the bindings and the events. The ASSERT lines guard the indexing or dereferencing after
// them, but they end only this function: the calling test goes on with its next reader.
void ExpectFullClip(AnimationClip& clip)
{
    EXPECT_STREQ(clip.GetName(), "Wave");
    EXPECT_EQ(clip.GetSampleRate(), 30.0f);
    EXPECT_EQ(clip.GetWrapMode(), 2);
    ASSERT_EQ(clip.GetRotationCurves().size(), 1u);
    EXPECT_EQ(clip.GetRotationCurves()[0].path, "Arm");
    ASSERT_EQ(clip.GetRotationCurves()[0].curve.GetKeyCount(), 2);
    EXPECT_EQ(clip.GetRotationCurves()[0].curve.GetKey(1).inSlope.w, -0.5f);
    EXPECT_EQ(clip.GetEulerCurves()[0].curve.GetKey(0).value.z, 30.0f);
    EXPECT_EQ(clip.GetPositionCurves()[0].curve.GetKey(1).value.y, 5.0f);
    EXPECT_EQ(clip.GetScaleCurves()[0].path, "Arm");
    EXPECT_EQ(clip.GetFloatCurves()[0].attribute, "Spine Front-Back");
    EXPECT_EQ(clip.GetFloatCurves()[0].curve.GetKey(0).outSlope, 2.0f);
    EXPECT_EQ(clip.GetPPtrCurves()[0].classID, 212);
    EXPECT_EQ(clip.GetBounds().m_Extent.x, 2.0f);
    const kinemo::ClipMuscleConstant* muscle = clip.GetMuscleClip();
    ASSERT_NE(muscle, nullptr);
    EXPECT_EQ(muscle->m_StopTime, 2.0f);
    EXPECT_TRUE(muscle->m_LoopTime);
    ASSERT_EQ(muscle->m_Clip->m_DenseClip.m_SampleArraySize, 6u);
    EXPECT_EQ(muscle->m_Clip->m_DenseClip.m_SampleArray[5], 5.0f);
    EXPECT_EQ(muscle->m_Clip->m_ConstantClip.data[0], 7.5f);
    EXPECT_EQ(muscle->m_Clip->m_Binding->m_ValueArray[0].m_TypeID, 22u);
    EXPECT_EQ(muscle->m_ValueArrayDelta[0].m_Stop, 1.0f);
    // The builder stored the blob's exact size in place of the described 8192: the block it
    // reserves holds the whole blob and no more.
    EXPECT_EQ(clip.GetMuscleClipSize(), MeasureBlob(*clip.GetMuscleClipRecord()));
    EXPECT_EQ(clip.GetAllocator().GetBlockCount(), 1u);
    EXPECT_EQ(clip.GetAllocator().GetTailCapacity(), clip.GetMuscleClipSize());
    ASSERT_EQ(clip.GetGenericBindings().size(), 1u);
    EXPECT_EQ(clip.GetGenericBindings()[0].attribute, 42u);
    ASSERT_EQ(clip.GetEvents().size(), 2u);
    EXPECT_EQ(clip.GetEvents()[0].data, "left");
    EXPECT_EQ(clip.GetEvents()[1].functionName, "Land");
}

// Sends one described clip through four reads: checked and stream in native order, then swapped
// stream and checked in big-endian order. Each read fills a fresh clip, so no value can be left
// over from the one before.
TEST_F(AnimationTest, DescribedClipRoundTripsInBothByteOrders)
{
    const StoredObject stored = DescribeStored("AnimationClip", animtest::FullClipFields());
    AnimationClip& checked = MakeClip();
    ASSERT_TRUE(ReadStored(checked, stored));
    ExpectFullClip(checked);
    const dynamic_array<uint8_t> written = objectstreams::WriteNative(checked);
    // Equal bytes, not just equal fields, show that writing keeps the order, padding and sizes of
    // the described data.
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), stored.bytes);

    AnimationClip& native = MakeClip();
    ASSERT_TRUE(objectstreams::ReadWith<StreamReadTransfer>(native, stored.bytes.data(), stored.bytes.size()));
    ExpectFullClip(native);

    // Swapping needs the tree, because the bytes alone do not tell how wide each value is.
    const std::vector<uint8_t> big = objectstreams::ReencodeBigEndian(stored.tree, stored.bytes.data(), stored.bytes.size());
    AnimationClip& swapped = MakeClip();
    ASSERT_TRUE(objectstreams::ReadWith<SwappedStreamReadTransfer>(swapped, big.data(), big.size()));
    ExpectFullClip(swapped);
    AnimationClip& checkedBig = MakeClip();
    ASSERT_TRUE(objectstreams::ReadChecked(checkedBig, stored.tree, big.data(), big.size(), true));
    ExpectFullClip(checkedBig);
    // Writing the swapped clip natively must give the first bytes again, so nothing of the
    // big-endian source may remain in the clip.
    const dynamic_array<uint8_t> rewritten = objectstreams::WriteNative(swapped);
    EXPECT_EQ(std::vector<uint8_t>(rewritten.begin(), rewritten.end()), stored.bytes);
}

TEST_F(AnimationTest, TreeDescribesTheStoredFieldsInOrder)
{
    AnimationClip& clip = MakeClip();
    const TypeTree tree = objectstreams::BuildTree(clip);
    EXPECT_EQ(tree.GetNode(0).m_Version, AnimationClip::kVersion);
    const char* order[] = {"m_Name", "m_Legacy", "m_Compressed", "m_UseHighQualityCurve", "m_RotationCurves",
                           "m_CompressedRotationCurves", "m_EulerCurves", "m_PositionCurves", "m_ScaleCurves", "m_FloatCurves",
                           "m_PPtrCurves", "m_SampleRate", "m_WrapMode", "m_Bounds", "m_MuscleClipSize", "m_MuscleClip",
                           "m_ClipBindingConstant", "m_Events"};
    // Node 0 is the root, so starting here also demands that the first field comes after it.
    size_t previous = 0;
    for (const char* name : order)
    {
        const size_t index = FindStoredField(tree, name);
        // A missing name must stop the test here, since the index would otherwise be used as the
        // next lower bound.
        ASSERT_LT(index, tree.GetNodeCount()) << name;
        EXPECT_GT(index, previous) << name;
        previous = index;
    }
    // Only this one bit is checked; the node's other flag bits may have any value.
    EXPECT_EQ(tree.GetNode(FindStoredField(tree, "m_Compressed")).m_MetaFlag & 16u, 16u);
    EXPECT_STREQ(tree.GetTypeText(FindStoredField(tree, "m_Clip")), "OffsetPtr");
    EXPECT_STREQ(tree.GetTypeText(FindStoredField(tree, "m_IndexArray")), "staticvector");
    EXPECT_STREQ(tree.GetTypeText(FindStoredField(tree, "m_DeltaPose")), "HumanPose");
    EXPECT_EQ(tree.GetNode(FindStoredField(tree, "m_DeltaPose")).m_ByteSize, -1);
}

// Writing changes the clip itself: one with no muscle clip record gets a default one, which then
// stays in the clip. The written bytes are dropped because only that side effect is checked.
TEST_F(AnimationTest, ClipWrittenWithoutMuscleClipGetsTheDefaultOne)
{
    AnimationClip& clip = MakeClip();
    ASSERT_EQ(clip.GetMuscleClipRecord(), nullptr);
    objectstreams::WriteNative(clip);
    const kinemo::ClipMuscleConstant* muscle = clip.GetMuscleClipRecord();
    ASSERT_NE(muscle, nullptr);
    EXPECT_EQ(muscle->m_IndexArray[154], -1);
    EXPECT_EQ(muscle->m_StopTime, 1.0f);
    EXPECT_TRUE(muscle->m_KeepOriginalPositionY);
    // Size 0: present, but not used at run time.
    EXPECT_EQ(clip.GetMuscleClip(), nullptr);
}

TEST_F(AnimationTest, OlderVersionsRenameRootMotionOnlyWithoutHumanCurves)
{
    // The first two curves differ only in class, 95 against 4, and the placeholder takes the third
    // curve, which decides whether the clip has a human curve.
    const char* fields = R"({"m_FloatCurves": [
        {"attribute": "MotionQ.w", "classID": 95}, {"attribute": "MotionQ.w", "classID": 4}, %s]})";
    struct Case
    {
        int16_t version;
        bool humanCurve;
        // Version 4 without a human curve is the one case that renames. A human curve such as
        // "Left Arm Down-Up" blocks it, and from version 5 on the name stays even without one.
        const char* expected;
    } cases[] = {{4, false, "RootQ.w"}, {4, true, "MotionQ.w"}, {5, false, "MotionQ.w"}, {6, false, "MotionQ.w"}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.version);
        char text[512];
        std::snprintf(text, sizeof(text), fields,
                      test.humanCurve ? R"({"attribute": "Left Arm Down-Up", "classID": 95})" : R"({"attribute": "m_Alpha", "classID": 95})");
        StoredObject stored = DescribeStored("AnimationClip", text);
        // The bytes remain in the current layout; only the version the reader sees is older.
        stored.tree.GetNode(0).m_Version = test.version;
        AnimationClip& clip = MakeClip();
        ASSERT_TRUE(ReadStored(clip, stored));
        EXPECT_EQ(clip.GetFloatCurves()[0].attribute, test.expected);
        // The curve of class 4 keeps its name in each case, even where the first one is renamed.
        EXPECT_EQ(clip.GetFloatCurves()[1].attribute, "MotionQ.w");
    }
}

TEST_F(AnimationTest, VersionFiveTakesTheLegacyFlagFromTheAnimationType)
{
    struct Case
    {
        int16_t version;
        const char* storedType; // null: no m_AnimationType in the data
        // m_Legacy is stored as false in each case, so true can come only from the conversion. For
        // version 5, type 1 and a missing type both give a legacy clip and type 2 does not;
        // version 6 ignores the type.
        bool legacy;
    } cases[] = {{5, "1", true}, {5, nullptr, true}, {5, "2", false}, {6, "1", false}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.version << " " << (test.storedType ? test.storedType : "absent"));
        // The stored int is placed in m_WrapMode's slot and renamed.
        const std::string fields = std::string(R"({"m_Legacy": false, "m_WrapMode": )") + (test.storedType ? test.storedType : "0") + "}";
        StoredObject stored = DescribeStored("AnimationClip", fields);
        stored.tree.GetNode(0).m_Version = test.version;
        // Without the rename the tree has no m_AnimationType, which is how the null case is made.
        if (test.storedType != nullptr)
            RenameStoredField(stored.tree, "m_WrapMode", "m_AnimationType");
        AnimationClip& clip = MakeClip();
        ASSERT_TRUE(ReadStored(clip, stored));
        EXPECT_EQ(clip.IsLegacy(), test.legacy);
    }
}

// Describes a clip with eight value bindings and one stored generic binding, so a test can tell
// which of the two the reader used. IDs go by index: 0 to 2 get 1000 for the position parts, 3 to
// 6 get 2000 for the quaternion parts, and 7 gets 3000.
const char* BindingValuesClip()
{
    // The text is static because the caller gets a bare pointer into it, which must outlive this
    // call.
    static const std::string text = [] {
        std::string values;
        const char* kinds[] = {"PositionX", "PositionY", "PositionZ", "QuaternionX", "QuaternionY", "QuaternionZ", "QuaternionW", "Other"};
        for (int i = 0; i < 8; ++i)
            values += std::string(i ? "," : "") + R"({"m_ID": )" + std::to_string(i < 3 ? 1000 : i < 7 ? 2000 : 3000) + R"(, "m_TypeID": )" +
                      std::to_string(kinemo::NameHash(kinds[i])) + "}";
        return R"({"m_MuscleClip": {"m_Clip": {"data": {"m_Binding": {"data": {"m_ValueArray": [)" + values +
               R"(]}}}}}, "m_ClipBindingConstant": {"genericBindings": [{"path": 5, "attribute": 6, "classID": 137}]}})";
    }();
    return text.c_str();
}

TEST_F(AnimationTest, BindingsFromValueBindingsOnlyWithoutStoredBindings)
{
    StoredObject stored = DescribeStored("AnimationClip", BindingValuesClip());
    AnimationClip& withBindings = MakeClip();
    ASSERT_TRUE(ReadStored(withBindings, stored));
    ASSERT_EQ(withBindings.GetGenericBindings().size(), 1u);
    // Class 137 is the stored binding's, so the eight values were not converted while stored
    // bindings existed.
    EXPECT_EQ(withBindings.GetGenericBindings()[0].classID, 137);

    // Under a name the reader does not look for, the stored bindings count as absent and the
    // values must be converted.
    RenameStoredField(stored.tree, "m_ClipBindingConstant", "m_FormerBindings");
    AnimationClip& derived = MakeClip();
    ASSERT_TRUE(ReadStored(derived, stored));
    const dynamic_array<GenericBinding>& bindings = derived.GetGenericBindings();
    // Eight values become three bindings: the three position parts join into one with attribute 1,
    // the four quaternion parts into one with attribute 2, and the last stands alone.
    ASSERT_EQ(bindings.size(), 3u);
    EXPECT_EQ(bindings[0].path, 1000u);
    EXPECT_EQ(bindings[0].attribute, 1u);
    EXPECT_EQ(bindings[0].classID, 4);
    EXPECT_EQ(bindings[1].path, 2000u);
    EXPECT_EQ(bindings[1].attribute, 2u);
    // A value of another kind has its ID placed in the attribute instead of the path: 3000 with
    // path 0 and class 95.
    EXPECT_EQ(bindings[2].path, 0u);
    EXPECT_EQ(bindings[2].attribute, 3000u);
    EXPECT_EQ(bindings[2].classID, 95);

    // The stream readers never convert.
    AnimationClip& streamed = MakeClip();
    const StoredObject current = DescribeStored("AnimationClip", BindingValuesClip());
    ASSERT_TRUE(objectstreams::ReadWith<StreamReadTransfer>(streamed, current.bytes.data(), current.bytes.size()));
    EXPECT_EQ(streamed.GetGenericBindings().size(), 1u);
}

// The renamed tree imitates data stored under the former name. The flag is stored as true so that
// a field which was not found would show as a wrong value.
TEST_F(AnimationTest, FormerFieldNamesAreFound)
{
    StoredObject stored = DescribeStored("AnimationClip", R"({"m_Compressed": true})");
    RenameStoredField(stored.tree, "m_Compressed", "m_UseCompression");
    AnimationClip& clip = MakeClip();
    ASSERT_TRUE(ReadStored(clip, stored));
    EXPECT_TRUE(clip.IsCompressed());
}
}
