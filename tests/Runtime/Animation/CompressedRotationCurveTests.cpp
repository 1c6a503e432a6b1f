/*
 * Checks the packed form of rotation curves, first on single curves and then on whole clips. The
 * curve tests compress keys, compare bit sizes or raw bytes, and decompress to see what precision
 * is left. The clip tests write an AnimationClip and read it back, checking when the packed curves
 * replace the plain ones and what is logged for odd input. Decoded values are often close to the
 * input but not equal to it, so the expected numbers follow from the bit widths.
 */
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "Runtime/Meshes/CompressedAnimationCurve.h"
#include "TestSupport/ObjectStreams.h"
#include "TestSupport/StoredObjects.h"

namespace
{
using animtest::AnimationTest;

// Gives all keys the same value and zero slopes, so a test that cares about slopes sets them
// afterwards.
AnimationCurveQuat RotationKeys(std::initializer_list<float> times, Quaternionf value = Quaternionf(0, 0, 0, 1))
{
    AnimationCurveQuat curve;
    for (float time : times)
        curve.GetKeys().push_back(KeyframeTpl<Quaternionf>(time, value, Quaternionf(0, 0, 0, 0), Quaternionf(0, 0, 0, 0)));
    return curve;
}

// Copies the bytes into a standard vector so that they can be compared with a literal list.
std::vector<uint8_t> DataOf(const PackedBitVector& vector)
{
    return std::vector<uint8_t>(vector.GetData().begin(), vector.GetData().end());
}

TEST(CompressedRotationCurve, KeyTimesAreHundredthsAsDifferences)
{
    CompressedAnimationCurve compressed;
    compressed.CompressQuaternionCurve(RotationKeys({0.0f, 0.5f, 1.25f}), "Arm");
    EXPECT_EQ(compressed.m_Times.GetNumItems(), 3u);
    // The times become 0, 50 and 125 hundredths, stored as the differences 0, 50 and 75. The
    // largest, 75, needs 7 bits.
    EXPECT_EQ(compressed.m_Times.GetBitSize(), 7);
    // Items are packed from the lowest bit up: 50 << 7 is 0x1900 and 75 << 14 is 0x12c000,
    // together 0x12d900, stored low byte first.
    EXPECT_EQ(DataOf(compressed.m_Times), (std::vector<uint8_t>{0x00, 0xd9, 0x12}));
    AnimationCurveQuat back;
    EngineString path;
    compressed.DecompressQuaternionCurve(back, path);
    ASSERT_EQ(back.GetKeyCount(), 3);
    EXPECT_FLOAT_EQ(back.GetKey(2).time, 1.25f);
    EXPECT_EQ(path, "Arm");
}

TEST(CompressedRotationCurve, QuaternionsTakeThirtyTwoBits)
{
    CompressedAnimationCurve positive;
    positive.CompressQuaternionCurve(RotationKeys({0.0f}, Quaternionf(0, 0, 0, 1)), "");
    // The low 3 bits are 011: index 3 for the component left out (w), with the sign bit above it
    // clear. Then come x in 9 bits as 255, and y and z in 10 bits each as 511, which makes 32.
    EXPECT_EQ(DataOf(positive.m_Values), (std::vector<uint8_t>{0xfb, 0xf7, 0xdf, 0x7f}));
    AnimationCurveQuat back;
    EngineString path;
    positive.DecompressQuaternionCurve(back, path);
    const Quaternionf q = back.GetKey(0).value;
    // Zero lies between two steps and can't be stored exactly: 255 of 511 decodes to 2 * 255 / 511
    // - 1 = -1/511, and 511 of 1023 to -1/1023.
    EXPECT_FLOAT_EQ(q.x, -1.0f / 511.0f);
    EXPECT_FLOAT_EQ(q.y, -1.0f / 1023.0f);
    // w is not stored. It is rebuilt from the unit length, so it also takes up the rounding of the
    // other three.
    EXPECT_FLOAT_EQ(q.w, std::sqrt(1.0f - q.x * q.x - q.y * q.y - q.z * q.z));

    CompressedAnimationCurve negative;
    negative.CompressQuaternionCurve(RotationKeys({0.0f}, Quaternionf(0, 0, 0, -1)), "");
    // Index 3 plus the sign bit, 3 + 4 = 7. Without that bit the square root would always give a
    // positive w.
    EXPECT_EQ(negative.m_Values.GetData()[0] & 7, 7);
    negative.DecompressQuaternionCurve(back, path);
    EXPECT_LT(back.GetKey(0).value.w, 0.0f);
}

TEST(CompressedRotationCurve, NonUnitValuesDecodeWithoutNaN)
{
    CompressedAnimationCurve compressed;
    // The squares of x, y and z add up to 2.43, so 1 - 2.43 is negative and its root would be NaN.
    // The decoder has to yield 0 for w instead.
    compressed.CompressQuaternionCurve(RotationKeys({0.0f}, Quaternionf(0.9f, 0.9f, 0.9f, 0.95f)), "");
    AnimationCurveQuat back;
    EngineString path;
    compressed.DecompressQuaternionCurve(back, path);
    EXPECT_EQ(back.GetKey(0).value.w, 0.0f);
}

TEST(CompressedRotationCurve, SlopesStoreOutSlopesOnlyWhenTheyDiffer)
{
    AnimationCurveQuat curve = RotationKeys({0.0f, 1.0f});
    curve.GetKeys()[0].inSlope = curve.GetKeys()[0].outSlope = Quaternionf(0.5f, 0, 0, 0);
    CompressedAnimationCurve same;
    same.CompressQuaternionCurve(curve, "");
    // Two keys of four components give 8 values when in and out slopes agree.
    EXPECT_EQ(same.m_Slopes.GetNumItems(), 8u);
    EXPECT_EQ(same.m_Slopes.GetBitSize(), 6);

    // One differing component in one key is enough to store the out slopes of both keys, which
    // doubles the count to 16.
    curve.GetKeys()[1].outSlope.z = -0.25f;
    CompressedAnimationCurve differ;
    differ.CompressQuaternionCurve(curve, "");
    EXPECT_EQ(differ.m_Slopes.GetNumItems(), 16u);
    AnimationCurveQuat back;
    EngineString path;
    differ.DecompressQuaternionCurve(back, path);
    // The slopes span -0.25 to 0.5 in 63 steps. The lowest value is step 0, and zero is step 21
    // (21 / 63 * 0.75 - 0.25 = 0), so both come back exactly.
    EXPECT_FLOAT_EQ(back.GetKey(1).outSlope.z, -0.25f);
    EXPECT_FLOAT_EQ(back.GetKey(1).inSlope.z, 0.0f);

    CompressedAnimationCurve flat;
    flat.CompressQuaternionCurve(RotationKeys({0.0f, 1.0f}), "");
    // When all slopes are equal the range is zero, so the start value says everything and no bits
    // are stored.
    EXPECT_EQ(flat.m_Slopes.GetBitSize(), 0);
    EXPECT_TRUE(flat.m_Slopes.GetData().empty());
}

TEST(CompressedRotationCurve, EmptyCurveKeepsAnUnnarrowedRange)
{
    AnimationCurveQuat empty;
    empty.SetPreInfinity(0);
    CompressedAnimationCurve compressed;
    compressed.CompressQuaternionCurve(empty, "Root");
    EXPECT_EQ(compressed.m_Times.GetNumItems(), 0u);
    EXPECT_EQ(compressed.m_Times.GetBitSize(), 0);
    EXPECT_EQ(compressed.m_Slopes.GetBitSize(), 6);
    // With no values to narrow them, the minimum stays at plus infinity and the maximum at minus
    // infinity, so their difference is minus infinity. That is not a zero range, which is why the
    // bit size stays 6 here, unlike for flat slopes.
    EXPECT_EQ(compressed.m_Slopes.GetStart(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(compressed.m_Slopes.GetRange(), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(compressed.HasConsistentCounts());
    AnimationCurveQuat back;
    EngineString path;
    compressed.DecompressQuaternionCurve(back, path);
    EXPECT_EQ(back.GetKeyCount(), 0);
    EXPECT_EQ(back.GetPreInfinity(), 0);
    EXPECT_EQ(path, "Root");
}

TEST_F(AnimationTest, CompressedClipStoresNoPlainRotationCurves)
{
    AnimationClip& clip = MakeClip();
    clip.SetName("Turn");
    clip.SetCompressed(true);
    clip.GetRotationCurves().resize_initialized(2, QuaternionCurve());
    clip.GetRotationCurves()[0].curve = RotationKeys({-0.5f, 0.0f, 1.0f});
    clip.GetRotationCurves()[0].path = "Arm";
    // This curve starts below zero too, yet building the tree and writing the bytes log one
    // message between them.
    clip.GetRotationCurves()[1].curve = RotationKeys({-0.25f});
    const TypeTree tree = objectstreams::BuildTree(clip);
    const dynamic_array<uint8_t> bytes = objectstreams::WriteNative(clip);
    EXPECT_EQ(animtest::CountLoggedContaining("Animation Clip Turn contains negative time keys"), 1);

    AnimationClip& read = MakeClip();
    ASSERT_TRUE(objectstreams::ReadChecked(read, tree, bytes.data(), bytes.size()));
    ASSERT_EQ(read.GetRotationCurves().size(), 2u);
    const AnimationCurveQuat& shifted = read.GetRotationCurves()[0].curve;
    ASSERT_EQ(shifted.GetKeyCount(), 3);
    // The whole curve moves by its most negative time, 0.5, so the spacing of the keys is kept:
    // -0.5, 0 and 1 become 0, 0.5 and 1.5.
    EXPECT_FLOAT_EQ(shifted.GetKey(0).time, 0.0f);
    EXPECT_FLOAT_EQ(shifted.GetKey(1).time, 0.5f);
    EXPECT_FLOAT_EQ(shifted.GetKey(2).time, 1.5f);
    EXPECT_EQ(read.GetRotationCurves()[0].path, "Arm");
    // In memory the clip keeps its curves uncompressed.
    EXPECT_FLOAT_EQ(clip.GetRotationCurves()[0].curve.GetKey(0).time, -0.5f);
    // After the name ("Turn": 8 bytes) and the three flags with their padding, the plain rotation
    // curves are stored empty and the two compressed ones follow.
    uint32_t counts[2];
    // Offset 12 is 8 bytes of name, 3 flags and 1 byte of padding.
    std::memcpy(counts, bytes.data() + 12, sizeof(counts));
    EXPECT_EQ(counts[0], 0u);
    EXPECT_EQ(counts[1], 2u);
    AnimationClip& streamed = MakeClip();
    // This read gets no type tree, so it depends on the field order and sizes alone.
    ASSERT_TRUE(objectstreams::ReadWith<StreamReadTransfer>(streamed, bytes.data(), bytes.size()));
    EXPECT_EQ(streamed.GetRotationCurves().size(), 2u);
}

TEST_F(AnimationTest, OptionLeavesCompressedCurvesOut)
{
    AnimationClip& clip = MakeClip();
    clip.GetRotationCurves().resize_initialized(1, QuaternionCurve());
    clip.GetRotationCurves()[0].curve = RotationKeys({0.0f, 1.0f});
    const TransferOptions omit = AnimationClip::kTransferOmitCompressedCurves;
    for (bool compressed : {false, true})
    {
        SCOPED_TRACE(compressed);
        clip.SetCompressed(compressed);
        const TypeTree tree = objectstreams::BuildTree(clip, omit);
        // A search that finds nothing returns an index outside the tree, so the comparison tells
        // whether the field exists.
        EXPECT_EQ(FindStoredField(tree, "m_CompressedRotationCurves") < tree.GetNodeCount(), !compressed);
        const dynamic_array<uint8_t> bytes = objectstreams::WriteNative(clip, omit);
        AnimationClip& read = MakeClip();
        // The reader needs the same option as the writer, or it would expect a field that the
        // bytes don't hold.
        ASSERT_TRUE(objectstreams::ReadWith<StreamReadTransfer>(read, bytes.data(), bytes.size(), omit));
        // A compressed clip stores its plain curves empty, so leaving out the packed ones as well
        // loses the rotation curves altogether.
        EXPECT_EQ(read.GetRotationCurves().size(), compressed ? 0u : 1u);
        EXPECT_EQ(read.GetSampleRate(), 60.0f);
    }
}

TEST_F(AnimationTest, DisagreeingCompressedCountsWarnOncePerClip)
{
    AnimationClip& clip = MakeClip();
    clip.SetName("Broken");
    clip.SetCompressed(true);
    // The two curves announce 2 and 1 key times but give no values or slopes, so the counts
    // disagree in both.
    const StoredObject stored = DescribeStored("AnimationClip", R"({"m_Name": "Broken", "m_Compressed": true,
        "m_CompressedRotationCurves": [{"m_Times": {"m_NumItems": 2, "m_Data": [0, 0], "m_BitSize": 4}},
                                       {"m_Times": {"m_NumItems": 1, "m_Data": [0], "m_BitSize": 4}}]})");
    ASSERT_TRUE(ReadStored(clip, stored));
    ASSERT_EQ(clip.GetRotationCurves().size(), 2u);
    // The key count follows the times, and a key without a stored value gets an all-zero
    // quaternion.
    ASSERT_EQ(clip.GetRotationCurves()[0].curve.GetKeyCount(), 2);
    EXPECT_EQ(clip.GetRotationCurves()[0].curve.GetKey(1).value, Quaternionf(0, 0, 0, 0));
    EXPECT_EQ(animtest::CountLoggedContaining("AnimationClip 'Broken' has compressed rotation curves"), 1);
}
}
