#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "MuscleClipFixture.h"
#include "Runtime/Kinemo/ClipMuscleConstant.h"
#include "Runtime/Serialize/Blob/ChainedAllocator.h"
#include "TestSupport/ObjectStreams.h"

using namespace kinemo;

namespace
{
void ExpectDistinctFixture(const ClipMuscleConstant& clip)
{
    EXPECT_EQ(clip.m_DeltaPose.m_RootX.t, math::float3(1, 2, 3));
    EXPECT_EQ(clip.m_DeltaPose.m_LookAtWeight, math::float4(0.5f, 0.5f, 0.5f, 0.5f));
    for (int g = 0; g < 4; ++g)
    {
        EXPECT_FLOAT_EQ(clip.m_DeltaPose.m_GoalArray[g].m_WeightT, float(g + 1) / 10.0f);
        EXPECT_FLOAT_EQ(clip.m_DeltaPose.m_GoalArray[g].m_HintWeightT, 0.75f);
    }
    EXPECT_EQ(clip.m_DeltaPose.m_LeftHandPose.m_GrabX.t, math::float3(100, 101, 102));
    EXPECT_FLOAT_EQ(clip.m_DeltaPose.m_LeftHandPose.m_DoFArray[19], 100.19f);
    EXPECT_FLOAT_EQ(clip.m_DeltaPose.m_RightHandPose.m_Grab, 200.8f);
    EXPECT_FLOAT_EQ(clip.m_DeltaPose.m_DoFArray[51], 51.0f / 52.0f);
    EXPECT_EQ(clip.m_DeltaPose.m_TDoFArray[6], math::float3(18, 19, 20));
    EXPECT_EQ(clip.m_RightFootStartX.s, math::float3(2, 2, 2));
    EXPECT_EQ(clip.m_AverageSpeed, math::float3(1.5f, 1.5f, 1.5f));

    ASSERT_FALSE(clip.m_Clip.IsNull());
    const Clip& curves = *clip.m_Clip;
    ASSERT_EQ(curves.m_StreamedClip.dataSize, 2u);
    EXPECT_EQ(curves.m_StreamedClip.data[1], 0x55667788u);
    EXPECT_EQ(curves.m_StreamedClip.curveCount, 3u);
    ASSERT_EQ(curves.m_DenseClip.m_SampleArraySize, 4u);
    EXPECT_EQ(curves.m_DenseClip.m_SampleArray[3], 4.0f);
    EXPECT_EQ(curves.m_DenseClip.m_BeginTime, 0.25f);
    ASSERT_EQ(curves.m_ConstantClip.dataSize, 1u);
    EXPECT_EQ(curves.m_ConstantClip.data[0], 9.5f);
    ASSERT_EQ(curves.m_Binding->m_Count, 2u);
    EXPECT_EQ(curves.m_Binding->m_ValueArray[1].m_TypeID, 0x5678u);
    EXPECT_EQ(curves.GetCurveCount(), 3u + 2u + 1u);

    EXPECT_EQ(clip.m_StartTime, 0.5f);
    EXPECT_EQ(clip.m_StopTime, 1.0f);
    EXPECT_EQ(clip.m_AverageAngularSpeed, 0.125f);
    EXPECT_EQ(clip.m_IndexArray[153], 153);
    EXPECT_EQ(clip.m_IndexArray[154], -1);
    ASSERT_EQ(clip.m_ValueArrayDeltaCount, 1u);
    EXPECT_EQ(clip.m_ValueArrayDelta[0].m_Stop, 2.0f);
    ASSERT_EQ(clip.m_ValueArrayReferencePoseCount, 2u);
    EXPECT_EQ(clip.m_ValueArrayReferencePose[1], 0.75f);
    EXPECT_TRUE(clip.m_LoopTime);
    EXPECT_TRUE(clip.m_KeepOriginalPositionY);
    EXPECT_TRUE(clip.m_HeightFromFeet);
    EXPECT_FALSE(clip.m_Mirror);
}

TEST(MuscleClipLayout, HandAssembledFixtureReadsInBothByteOrders)
{
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian ? "swapped" : "native");
        muscleclipfixture::Options options;
        options.bigEndian = bigEndian;
        const std::vector<uint8_t> bytes = muscleclipfixture::ClipMuscleConstant(options).Bytes();
        memory::ChainedAllocator arena;
        ClipMuscleConstant clip;
        const bool read = bigEndian ? objectstreams::ReadRecord<SwappedStreamReadTransfer>(clip, bytes, &arena)
                                    : objectstreams::ReadRecord<StreamReadTransfer>(clip, bytes, &arena);
        ASSERT_TRUE(read);
        ExpectDistinctFixture(clip);

        // Written back, the same bytes in the machine's order.
        if (!bigEndian)
        {
            EXPECT_EQ(objectstreams::WriteRecord(clip, &arena), bytes);
        }
    }
}

TEST(MuscleClipLayout, NewMuscleClipWritesTheDefaultLayout)
{
    memory::ChainedAllocator arena;
    ClipMuscleConstant clip;
    muscleclipfixture::Options options;
    options.defaults = true;
    EXPECT_EQ(objectstreams::WriteRecord(clip, &arena), muscleclipfixture::ClipMuscleConstant(options).Bytes());
}

TEST(MuscleClipLayout, FixedPartsTakeTheirStreamSizes)
{
    human::HumanPose pose;
    EXPECT_EQ(objectstreams::WriteRecord(pose, nullptr).size(), 908u);
    int32_t indices[kClipIndexArrayCount] = {};
    StaticArrayView<int32_t> indexArray(indices);
    EXPECT_EQ(objectstreams::WriteRecord(indexArray, nullptr).size(), 624u);
}

TEST(MuscleClipLayout, OverlongGoalArrayFillsFourGoalsAndSkipsTheRest)
{
    for (bool bigEndian : {false, true})
    {
        muscleclipfixture::Options options;
        options.goalCount = 6;
        options.bigEndian = bigEndian;
        memory::ChainedAllocator arena;
        ClipMuscleConstant clip;
        const std::vector<uint8_t> bytes = muscleclipfixture::ClipMuscleConstant(options).Bytes();
        ASSERT_TRUE(bigEndian ? objectstreams::ReadRecord<SwappedStreamReadTransfer>(clip, bytes, &arena)
                              : objectstreams::ReadRecord<StreamReadTransfer>(clip, bytes, &arena));
        ExpectDistinctFixture(clip);
    }
}

TEST(MuscleClipLayout, EmptyGoalArrayLeavesTheGoalsAsTheyWere)
{
    muscleclipfixture::Options options;
    options.goalCount = 0;
    memory::ChainedAllocator arena;
    ClipMuscleConstant clip;
    clip.m_DeltaPose.m_GoalArray[2].m_WeightR = 42.0f;
    ASSERT_TRUE(objectstreams::ReadRecord<StreamReadTransfer>(clip, muscleclipfixture::ClipMuscleConstant(options).Bytes(), &arena));
    EXPECT_EQ(clip.m_DeltaPose.m_GoalArray[2].m_WeightR, 42.0f);
    EXPECT_EQ(clip.m_DeltaPose.m_LeftHandPose.m_GrabX.t, math::float3(100, 101, 102));
}

TEST(MuscleClipLayout, VersionOneLoopBlendMeansLooping)
{
    memory::ChainedAllocator arena;
    ClipMuscleConstant stored;
    stored.m_LoopBlend = true;
    stored.m_LoopTime = false;
    const std::vector<uint8_t> bytes = objectstreams::WriteRecord(stored, &arena);
    for (int16_t version : {1, 2})
    {
        TypeTree tree = objectstreams::BuildRecordTree(stored);
        tree.GetNode(0).m_Version = version;
        ClipMuscleConstant read;
        ASSERT_TRUE(objectstreams::ReadRecordChecked(read, tree, bytes, &arena));
        EXPECT_TRUE(read.m_LoopBlend);
        EXPECT_EQ(read.m_LoopTime, version == 1);
    }
}

TEST(MuscleClipLayout, CheckedReaderReadsTheFixtureByName)
{
    for (bool bigEndian : {false, true})
    {
        muscleclipfixture::Options options;
        options.bigEndian = bigEndian;
        options.goalCount = 6;
        memory::ChainedAllocator arena;
        ClipMuscleConstant prototype;
        const TypeTree tree = objectstreams::BuildRecordTree(prototype);
        ClipMuscleConstant clip;
        ASSERT_TRUE(objectstreams::ReadRecordChecked(clip, tree, muscleclipfixture::ClipMuscleConstant(options).Bytes(), &arena, bigEndian));
        ExpectDistinctFixture(clip);
    }
}
}
