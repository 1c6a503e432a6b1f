/*
 * Checks how a controller and its value array are laid out in storage and that they survive being
 * written and read. A controller described in JSON is written as native bytes, read back,
 * re-encoded as big-endian and read once more, and ExpectLayoutController compares each result
 * with the same expected contents. Smaller tests pin the byte layout of a value array, the stored
 * name of one field, string lookup by hash, and what a controller without a constant turns into
 * when it is stored.
 */
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "Runtime/Kinemo/ControllerConstant.h"
#include "Runtime/Core/Hash/NameHash.h"
#include "Runtime/Serialize/Blob/BlobWriteTransfer.h"
#include "Runtime/Serialize/Blob/ChainedAllocator.h"
#include "TestSupport/ObjectStreams.h"

using namespace kinemo;
using controllertest::ControllerTest;

namespace
{
// What the described layout controller holds, record by record.
void ExpectLayoutController(const AnimatorController& controller)
{
    // An ASSERT that fails in here leaves only this helper, and the calling test goes on, so a
    // caller that uses the constant afterwards has to check it for null itself.
    const ControllerConstant* constant = controller.GetControllerConstant(true);
    ASSERT_NE(constant, nullptr);
    ASSERT_EQ(constant->m_LayerCount, 3u);
    const LayerConstant& additive = *constant->m_LayerArray[1];
    EXPECT_EQ(additive.m_LayerBlendingMode, kLayerBlendingAdditive);
    EXPECT_FALSE(additive.m_IKPass);
    ASSERT_EQ(additive.m_SkeletonMask->m_Count, 2u);
    EXPECT_EQ(additive.m_SkeletonMask->m_Data[1].m_PathHash, NameHash("Hips/Spine"));
    EXPECT_EQ(constant->m_LayerArray[0]->m_BodyMask.word1, 7u);
    // A layer without mask entries still has a mask record, with count 0, and the pointer can be
    // followed without a null check.
    EXPECT_EQ(constant->m_LayerArray[0]->m_SkeletonMask->m_Count, 0u);
    EXPECT_EQ(constant->m_LayerArray[2]->m_StateMachineMotionSetIndex, 1u);
    EXPECT_TRUE(constant->m_LayerArray[2]->m_SyncedLayerAffectsTiming);

    ASSERT_EQ(constant->m_StateMachineCount, 2u);
    const StateMachineConstant& base = *constant->m_StateMachineArray[0];
    ASSERT_EQ(base.m_StateCount, 3u);
    EXPECT_EQ(base.m_MotionSetCount, 2u);
    const StateConstant& idle = *base.m_StateConstantArray[0];
    EXPECT_EQ(idle.m_NameID, NameHash("Idle"));
    // Neighbouring flags with different values show up a reader that swaps them or loses its place
    // between them.
    EXPECT_TRUE(idle.m_Loop);
    EXPECT_FALSE(idle.m_IKOnFeet);
    const TransitionConstant& toRun = *idle.m_TransitionConstantArray[0];
    EXPECT_EQ(toRun.m_DestinationState, 1u);
    EXPECT_FLOAT_EQ(toRun.m_ExitTime, 0.75f);
    EXPECT_EQ(toRun.m_ConditionConstantArray[0]->m_ConditionMode, uint32_t(kConditionGreater));
    const StateConstant& run = *base.m_StateConstantArray[1];
    EXPECT_EQ(run.m_TransitionConstantArray[0]->m_InterruptionSource, kInterruptionSourceThenDestination);
    // The second motion set has no tree for this state, which is stored as -1 and not by a shorter
    // index array.
    EXPECT_EQ(run.m_BlendTreeConstantIndexArray[1], -1);
    EXPECT_FLOAT_EQ(run.m_Speed, -0.5f);
    const BlendTreeNodeConstant& runRoot = *run.m_BlendTreeConstantArray[0]->m_NodeArray[0];
    // The enum value is cast because the field is a plain uint32_t, which keeps the comparison
    // between unsigned numbers.
    EXPECT_EQ(runRoot.m_BlendType, uint32_t(kBlendTreeSimpleDirectional2D));
    EXPECT_EQ(runRoot.m_Blend2dData->m_ChildPositionArray[1].x, 1.0f);
    const BlendTreeNodeConstant& idleLeaf = *idle.m_BlendTreeConstantArray[0]->m_NodeArray[2];
    EXPECT_EQ(idleLeaf.m_ClipID, 1u);
    EXPECT_TRUE(idleLeaf.m_Mirror);
    // Every read node has all three data records; the unused ones are empty.
    EXPECT_EQ(idleLeaf.m_Blend2dData->m_ChildPositionCount, 0u);
    EXPECT_EQ(idleLeaf.m_BlendDirectData->m_ChildBlendEventIDCount, 0u);
    const BlendTreeNodeConstant& direct = *base.m_StateConstantArray[2]->m_BlendTreeConstantArray[0]->m_NodeArray[0];
    EXPECT_TRUE(direct.m_BlendDirectData->m_NormalizedBlendValues);
    ASSERT_EQ(base.m_AnyStateTransitionCount, 1u);
    EXPECT_EQ(base.m_AnyStateTransitionConstantArray[0]->m_ConditionCount, 2u);
    EXPECT_TRUE(base.m_AnyStateTransitionConstantArray[0]->m_CanTransitionToSelf);
    ASSERT_EQ(base.m_SelectorStateCount, 2u);
    EXPECT_TRUE(base.m_SelectorStateConstantArray[0]->m_IsEntry);
    // Selector destinations share one number range: 2 is the last of the three ordinary states,
    // while numbers from kSelectorStateBase on count through the selector states, so the base
    // itself names the first of them.
    EXPECT_EQ(base.m_SelectorStateConstantArray[0]->m_TransitionConstantArray[1]->m_Destination, 2u);
    EXPECT_EQ(base.m_SelectorStateConstantArray[1]->m_TransitionConstantArray[0]->m_Destination, kSelectorStateBase);

    ASSERT_EQ(constant->m_Values->m_Count, 4u);
    EXPECT_EQ(constant->m_DefaultValues->m_BoolCount, 2u);
    EXPECT_EQ(constant->m_DefaultValues->m_BoolValues[0], 1);
    EXPECT_EQ(constant->m_DefaultValues->m_IntValues[0], 2);
    EXPECT_EQ(controller.GetStringFromHash(NameHash("Run")), "Run");
    EXPECT_FALSE(controller.GetMultiThreadedStateMachine());
    const auto& ranges = controller.GetStateMachineBehaviourVectorDescription().m_StateMachineBehaviourRanges;
    ASSERT_EQ(ranges.size(), 1u);
    // The behaviour ranges are key and value pairs: the key carries the state ID and the value the
    // number of behaviours that belong to it.
    EXPECT_EQ(ranges[0].first.m_StateID, 5u);
    EXPECT_EQ(ranges[0].second.m_Count, 2u);
}

TEST_F(ControllerTest, JsonControllerRoundTripsInBothByteOrders)
{
    AnimatorController& described = LoadController(controllertest::LayoutControllerFields());
    ExpectLayoutController(described);
    EXPECT_EQ(controllertest::Logged().size(), 0u);

    // The tree describes the layout of the native bytes. Re-encoding needs it below to know the
    // width of each field whose bytes are to be swapped.
    const TypeTree tree = objectstreams::BuildTree(described);
    const dynamic_array<uint8_t> native = objectstreams::WriteNative(described);
    AnimatorController& fromNative = MakeController();
    ASSERT_TRUE(objectstreams::ReadWith<StreamReadTransfer>(fromNative, native.data(), native.size()));
    ExpectLayoutController(fromNative);
    // The builder stored the blob's exact size: the block a reader reserves holds it to the byte.
    ASSERT_NE(fromNative.GetControllerConstant(false), nullptr);
    EXPECT_EQ(fromNative.GetControllerSize(), MeasureBlob(*fromNative.GetControllerConstant(false)));
    // A stored size that was too small would make the reader reserve a second block, and one that
    // was too large would differ from the measured size, so the three checks together allow only
    // the exact number.
    EXPECT_EQ(fromNative.GetAllocator().GetBlockCount(), 1u);
    EXPECT_EQ(fromNative.GetAllocator().GetTailCapacity(), fromNative.GetControllerSize());
    const std::vector<uint8_t> big = objectstreams::ReencodeBigEndian(tree, native.data(), native.size());
    AnimatorController& fromSwapped = MakeController();
    ASSERT_TRUE(objectstreams::ReadWith<SwappedStreamReadTransfer>(fromSwapped, big.data(), big.size()));
    ExpectLayoutController(fromSwapped);
    // Both write back the very bytes they were read from.
    const dynamic_array<uint8_t> again = objectstreams::WriteNative(fromSwapped);
    // The sizes are compared first, so memcmp runs only when both buffers have the length it is
    // given.
    EXPECT_TRUE(again.size() == native.size() && std::memcmp(again.data(), native.data(), native.size()) == 0);
}

TEST_F(ControllerTest, DuplicateNameHashKeepsTheFirstStringAndAnAbsentOneIsEmpty)
{
    AnimatorController& controller = LoadController(controllertest::LayoutControllerFields());
    EXPECT_EQ(controller.GetStringFromHash(NameHash("Idle")), "Idle");
    EXPECT_EQ(controller.GetStringFromHash(12345), "");
}

TEST_F(ControllerTest, ValueArrayStreamsBoolsPaddedThenIntsAndWidensPositions)
{
    memory::ChainedAllocator arena;
    ValueArray values;
    // By offset: 0 holds the bool count 3, 4 to 6 the bools, 7 a pad byte that brings the next
    // count to a multiple of four, 8 the int count 1 and 12 the int 7. The zero at 16 is the count
    // of an empty array. Offset 20 holds the position count 1, followed by the floats 1, 2 and 3
    // (0, 0, 128, 63 is 1.0f in little-endian order), and 36 and 40 are the counts of two more
    // empty arrays.
    ASSERT_TRUE(objectstreams::ReadRecord<StreamReadTransfer>(values, {3, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0,
                                                                      1, 0, 0, 0, 0, 0, 128, 63, 0, 0, 0, 64, 0, 0, 64, 64, 0, 0, 0, 0, 0, 0, 0, 0},
                                                              &arena));
    ASSERT_EQ(values.m_BoolCount, 3u);
    EXPECT_EQ(values.m_BoolValues[2], 1);
    ASSERT_EQ(values.m_IntCount, 1u);
    EXPECT_EQ(values.m_IntValues[0], 7);
    ASSERT_EQ(values.m_PositionCount, 1u);
    EXPECT_EQ(values.m_PositionValues[0], math::float3(1, 2, 3));
    // The stream has no value for the fourth float, so the reader must set it to 0 while it widens
    // 12 stored bytes to 16 in memory. The array also has to start on a 16-byte boundary.
    EXPECT_EQ(values.m_PositionValues[0].pad, 0.0f);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(values.m_PositionValues.Get()) % 16, 0u);
    // Written back: count 3, three bytes and one pad byte, count 1 and the int; a float3 in 12 bytes.
    const std::vector<uint8_t> written = objectstreams::WriteRecord(values, &arena);
    const std::vector<uint8_t> head(written.begin(), written.begin() + 16);
    EXPECT_EQ(head, (std::vector<uint8_t>{3, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 7, 0, 0, 0}));
    // The same 44 bytes as were read. Writing the position with its pad would make it 48.
    EXPECT_EQ(written.size(), 44u);
}

TEST_F(ControllerTest, LayerBlendingModeIsStoredUnderItsCastName)
{
    AnimatorController& controller = MakeController();
    const TypeTree tree = objectstreams::BuildTree(controller);
    // The cast is part of the field name in stored data, so a tidier name would be a different
    // field to the reader. The search gives a node index, and an index below the node count means
    // the field was found.
    EXPECT_LT(FindStoredField(tree, "(int&)m_LayerBlendingMode"), tree.GetNodeCount());
    EXPECT_EQ(tree.GetNode(0).m_Version, AnimatorController::kVersion);
    EXPECT_EQ(tree.GetNode(FindStoredField(tree, "m_MultiThreadedStateMachine")).m_MetaFlag & 1, 1);
}

TEST_F(ControllerTest, ControllerWithoutBlobReadsBackAnEmptyConstant)
{
    AnimatorController& empty = MakeController();
    // Before anything is loaded the constant is null. Storing does not keep that state: what is
    // read back is a constant with zero counts, whose two value records exist and are empty, so
    // null and empty are different after a round trip.
    EXPECT_EQ(empty.GetControllerConstant(true), nullptr);
    const dynamic_array<uint8_t> bytes = objectstreams::WriteNative(empty);
    AnimatorController& read = MakeController();
    ASSERT_TRUE(objectstreams::ReadWith<StreamReadTransfer>(read, bytes.data(), bytes.size()));
    const ControllerConstant* constant = read.GetControllerConstant(true);
    ASSERT_NE(constant, nullptr);
    EXPECT_EQ(constant->m_LayerCount, 0u);
    EXPECT_EQ(constant->m_StateMachineCount, 0u);
    ASSERT_FALSE(constant->m_Values.IsNull());
    EXPECT_EQ(constant->m_Values->m_Count, 0u);
    ASSERT_FALSE(constant->m_DefaultValues.IsNull());
    EXPECT_EQ(constant->m_DefaultValues->m_FloatCount, 0u);
}
}
