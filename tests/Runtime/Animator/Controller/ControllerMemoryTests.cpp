/*
 * Checks the records an animator needs to run a controller: its memory, workspace and input, each
 * made from the controller constant by a create function and returned through the matching destroy
 * function with the same allocator. The tests cover starting values, sizing, empty input and
 * allocations that fail. Controllers come from the shared layout description or from a generator
 * that sets the number of tree nodes per state. The last test builds a constant by hand, block by
 * block, and checks that destroying it frees the whole of it.
 */
#include <string>

#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "Runtime/Kinemo/ControllerMemory.h"
#include "Runtime/Kinemo/KinemoTestSupport.h"

using namespace kinemo;
using controllertest::ControllerTest;

namespace
{
// A controller of one layer whose state machine has states with blend trees of the given node
// counts (childless nodes), its default state and motion set count as given.
std::string TreeSizedControllerFields(std::initializer_list<int> nodeCounts, int defaultState, int motionSets)
{
    // With node counts {1, 7, 4} and two motion sets this gives three states with one tree each,
    // and each state gets the index array [0, 0], so both motion sets play the same tree.
    std::string states;
    for (int nodes : nodeCounts)
    {
        std::string nodeArray;
        // 4294967295 is the no-clip value. The controller has no clip list, so a real clip index
        // here would be refused when it is loaded.
        for (int n = 0; n < nodes; ++n)
            nodeArray += std::string(n == 0 ? "" : ", ") + R"({"data": {"m_ClipID": 4294967295}})";
        std::string indices;
        // There has to be one entry per motion set, because a state with fewer is refused.
        for (int k = 0; k < motionSets; ++k)
            indices += std::string(k == 0 ? "" : ", ") + "0";
        states += std::string(states.empty() ? "" : ", ") + R"({"data": {"m_BlendTreeConstantIndexArray": [)" + indices +
                  R"(], "m_BlendTreeConstantArray": [{"data": {"m_NodeArray": [)" + nodeArray + "]}}]}}";
    }
    // The trigger has index 1 and not 0 because it shares the bool array with the bool parameter
    // before it, hence two bool defaults for two parameters of different type. The float counts in
    // its own array and starts again at 0.
    return std::string(R"({"m_Name": "Sized", "m_Controller": {
        "m_LayerArray": [{"data": {"m_StateMachineIndex": 0, "m_DefaultWeight": 0.75}}],
        "m_StateMachineArray": [{"data": {"m_StateConstantArray": [)") + states + R"(], "m_DefaultState": )" +
           std::to_string(defaultState) + R"(, "m_MotionSetCount": )" + std::to_string(motionSets) + R"(}}],
        "m_Values": {"data": {"m_ValueArray": [{"m_ID": "#On", "m_Type": 4, "m_Index": 0}, {"m_ID": "#Go", "m_Type": 9, "m_Index": 1},
                                                {"m_ID": "#Speed", "m_Type": 1, "m_Index": 0}]}},
        "m_DefaultValues": {"data": {"m_BoolValues": [false, true], "m_FloatValues": [2.5]}}}})";
}

TEST_F(ControllerTest, MemoryStartsFromTheConstant)
{
    AnimatorController& controller = LoadController(controllertest::LayoutControllerFields());
    kinemotest::RecordingAllocator allocator;
    ControllerMemory* created = CreateControllerMemory(*controller.GetControllerConstant(true), allocator);
    ASSERT_NE(created, nullptr);
    const ControllerMemory& m = *created;
    EXPECT_EQ(m.m_StateMachineCount, 2u);
    ASSERT_EQ(m.m_LayerCount, 3u);
    // The weights are the default weights of the layers, in layer order.
    EXPECT_EQ(m.m_LayerWeights[0], 1.0f);
    EXPECT_EQ(m.m_LayerWeights[1], 0.5f);
    EXPECT_EQ(m.m_LayerWeights[2], 0.25f);
    EXPECT_EQ(m.m_FirstEval, 0u);
    EXPECT_FALSE(m.m_InPlayback);
    // The parameters start at the controller's defaults.
    EXPECT_EQ(m.m_Values->m_BoolValues[0], 1);
    EXPECT_EQ(m.m_Values->m_BoolValues[1], 0);
    EXPECT_EQ(m.m_Values->m_IntValues[0], 2);
    EXPECT_EQ(m.m_Values->m_FloatValues[0], 0.5f);
    const StateMachineMemory& base = *m.m_StateMachineMemory[0];
    // Both values are held as double so that integers, flags and floats fit one table; the small
    // numbers used here convert exactly. The signed indices that expect -1 are compared as -1,
    // where an unsigned field would turn up as 4294967295.
    struct Expected
    {
        const char* field;
        double actual, expected;
    } const rows[] = {
        {"m_MotionSetCount", double(base.m_MotionSetCount), 2},
        {"auto weight 0", base.m_MotionSetAutoWeightArray[0], 0},
        {"auto weight 1", base.m_MotionSetAutoWeightArray[1], 0},
        {"m_CurrentStateIndex", double(base.m_CurrentStateIndex), 0},
        {"m_NextStateIndex", double(base.m_NextStateIndex), 0},
        {"m_ExitStateIndex", double(base.m_ExitStateIndex), 0},
        {"m_TransitionIndex", double(base.m_TransitionIndex), -1},
        {"m_TransitionSourceStateIndex", double(base.m_TransitionSourceStateIndex), -1},
        {"m_TransitionType", double(base.m_TransitionType), 1},
        {"m_CurrentStateSpeedModifier", base.m_CurrentStateSpeedModifier, 0},
        {"m_TransitionDuration", base.m_TransitionDuration, 0},
        {"m_InTransition", double(base.m_InTransition), 0},
        {"m_ActiveGotoState", double(base.m_ActiveGotoState), 0},
        {"m_ResetPlayableGraph", double(base.m_ResetPlayableGraph), 0},
    };
    for (const Expected& row : rows)
        EXPECT_EQ(row.actual, row.expected) << row.field;
    DestroyControllerMemory(created, allocator);
}

TEST_F(ControllerTest, StateMachineMemoryStartsInTheDefaultState)
{
    // The default is the last of three states, not the first, so an index that was merely zeroed
    // would not pass.
    AnimatorController& controller = LoadController(TreeSizedControllerFields({1, 1, 1}, 2, 1));
    kinemotest::RecordingAllocator allocator;
    StateMachineMemory* created = CreateStateMachineMemory(*controller.GetControllerConstant(true)->m_StateMachineArray[0], allocator);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->m_CurrentStateIndex, 2u);
    EXPECT_EQ(created->m_TransitionIndex, -1);
    EXPECT_EQ(created->m_NextStateSpeedModifier, 0.0f);
    DestroyStateMachineMemory(created, allocator);
    // Destroying null is allowed and does nothing. The test with failing allocations depends on
    // this, since it hands the result of a create straight to the destroy function.
    DestroyStateMachineMemory(nullptr, allocator);
}

TEST_F(ControllerTest, EmptyControllerMemoryHasNullArraysAndValues)
{
    AnimatorController& controller = LoadController(R"({"m_Name": "Empty"})");
    kinemotest::RecordingAllocator allocator;
    ControllerMemory* created = CreateControllerMemory(*controller.GetControllerConstant(true), allocator);
    ASSERT_NE(created, nullptr);
    // With no layers and no state machines the arrays are null instead of blocks of length zero,
    // so code must go by the counts before it follows these pointers. The parameter values exist
    // as a record even when there are none.
    EXPECT_TRUE(created->m_StateMachineMemory.IsNull());
    EXPECT_TRUE(created->m_LayerWeights.IsNull());
    EXPECT_FALSE(created->m_Values.IsNull());
    DestroyControllerMemory(created, allocator);
}

TEST_F(ControllerTest, NoMotionSetsGiveNoAutoWeights)
{
    // A default-constructed constant has no states either, so the create function must cope
    // without a default state to look at.
    StateMachineConstant constant;
    kinemotest::RecordingAllocator allocator;
    StateMachineMemory* created = CreateStateMachineMemory(constant, allocator);
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->m_MotionSetAutoWeightArray.IsNull());
    DestroyStateMachineMemory(created, allocator);
}

TEST_F(ControllerTest, WorkspaceIsSizedByTheLargestBlendTree)
{
    AnimatorController& controller = LoadController(TreeSizedControllerFields({1, 7, 4}, 0, 2));
    const ControllerConstant& constant = *controller.GetControllerConstant(true);
    kinemotest::RecordingAllocator allocator;
    ControllerWorkspace* workspace = CreateControllerWorkspace(constant, allocator);
    ASSERT_NE(workspace, nullptr);
    ASSERT_EQ(workspace->m_StateMachineCount, 1u);
    const StateMachineWorkspace& machine = *workspace->m_StateMachineWorkspaces[0];
    // The capacity is the maximum over the states' trees, 7 out of 1, 7 and 4, and not their sum
    // of 12. It counts nodes, which is enough for the leaves, as a tree cannot have more leaves
    // than nodes.
    EXPECT_EQ(machine.m_LeafCapacity, 7u);
    ASSERT_EQ(machine.m_MotionSets->m_Count, 2u);
    for (uint32_t k = 0; k < 2; ++k)
    {
        // Both motion sets get the full capacity, each with a memory and an output of its own.
        EXPECT_EQ(machine.m_MotionSets->m_Memories[k]->m_NodeCapacity, 7u);
        EXPECT_EQ(machine.m_MotionSets->m_Outputs[k]->m_LeafCapacity, 7u);
    }
    const StateMachineOutput& output = *workspace->m_StateMachineOutputs[0];
    EXPECT_EQ(output.ikOnFeet, 0u);
    EXPECT_EQ(output.sourceMessages, 128);
    EXPECT_EQ(output.destinationMessages, 128);
    // Two boolean parameters (a bool and a trigger) get one byte each; motion set weights zeroed.
    ASSERT_NE(workspace->m_BooleanParameterBytes, nullptr);
    EXPECT_EQ(workspace->m_MotionSetWeights[1], 0.0f);
    DestroyControllerWorkspace(workspace, allocator);
}

TEST_F(ControllerTest, InputStartsAtUnitSpeedWithOneRequestPerLayer)
{
    AnimatorController& controller = LoadController(controllertest::LayoutControllerFields());
    kinemotest::RecordingAllocator allocator;
    ControllerInput* input = CreateControllerInput(*controller.GetControllerConstant(true), allocator);
    ASSERT_NE(input, nullptr);
    // The speed must be set on purpose: zeroed memory would give 0 here, while the requests below
    // do start at 0.
    EXPECT_EQ(input->m_Speed, 1.0f);
    ASSERT_NE(input->m_LayerRequests, nullptr);
    // Index 2 belongs to the last of the three layers, so reading it relies on one request per
    // layer.
    EXPECT_EQ(input->m_LayerRequests[2].stateID, 0u);
    DestroyControllerInput(input, allocator);
}

// Every allocation failing in turn: each create gives null or a whole record, and nothing leaks
// (the recording allocator checks that every block came back).
TEST_F(ControllerTest, CreatesUndoThemselvesWhenMemoryRunsOut)
{
    // The controller is loaded outside the loop, so its own allocations do not count against the
    // budget.
    AnimatorController& controller = LoadController(TreeSizedControllerFields({3, 5}, 1, 2));
    const ControllerConstant& constant = *controller.GetControllerConstant(true);
    // Budget 0 fails the very first allocation, and each round gets one step further before the
    // failure. The bound has to stay above what the creates need in total, or failures in their
    // last allocations go untried.
    for (size_t budget = 0; budget < 80; ++budget)
    {
        // A fresh allocator in each round keeps the budget and the check for returned blocks
        // separate from the round before.
        kinemotest::RecordingAllocator allocator(budget);
        DestroyControllerMemory(CreateControllerMemory(constant, allocator), allocator);
        DestroyControllerWorkspace(CreateControllerWorkspace(constant, allocator), allocator);
        DestroyControllerInput(CreateControllerInput(constant, allocator), allocator);
    }
}
}

namespace
{
// Makes an array of one link that points to the given record. The array is a block of its own, so
// whoever frees the record has to free the links as well.
template<class T>
OffsetPtr<T>* AllocateLinks(kinemotest::RecordingAllocator& allocator, T* first)
{
    auto* links = static_cast<OffsetPtr<T>*>(allocator.Allocate(sizeof(OffsetPtr<T>), alignof(OffsetPtr<T>)));
    // Allocate gives raw storage, so the pointer must be constructed in place before Set can be
    // called on it.
    new (links) OffsetPtr<T>();
    links->Set(first);
    return links;
}

// A constant built at run time with a freeing allocator: every record and array on its own.
TEST_F(ControllerTest, SingleStateConstantIsFreedWhole)
{
    kinemotest::RecordingAllocator allocator;
    auto* node = allocator.Construct<BlendTreeNodeConstant>();
    node->m_ClipID = 0;
    auto* tree = allocator.Construct<BlendTreeConstant>();
    // The counts are set by hand next to the arrays because the pointers carry no length; a count
    // left at 0 would hide the array's contents from the code that destroys it.
    tree->m_NodeCount = 1;
    tree->m_NodeArray.Set(AllocateLinks(allocator, node));
    auto* state = allocator.Construct<StateConstant>();
    state->m_BlendTreeCount = 1;
    state->m_BlendTreeConstantArray.Set(AllocateLinks(allocator, tree));
    state->m_BlendTreeConstantIndexCount = 1;
    state->m_BlendTreeConstantIndexArray.Set(static_cast<int32_t*>(allocator.Allocate(sizeof(int32_t), alignof(int32_t))));
    state->m_BlendTreeConstantIndexArray[0] = 0;
    auto* stateMachine = allocator.Construct<StateMachineConstant>();
    stateMachine->m_StateCount = 1;
    stateMachine->m_StateConstantArray.Set(AllocateLinks(allocator, state));
    stateMachine->m_MotionSetCount = 1;
    auto* constant = allocator.Construct<ControllerConstant>();
    constant->m_LayerCount = 1;
    constant->m_LayerArray.Set(AllocateLinks(allocator, allocator.Construct<LayerConstant>()));
    constant->m_StateMachineCount = 1;
    constant->m_StateMachineArray.Set(AllocateLinks(allocator, stateMachine));
    constant->m_Values.Set(CreateValueArrayConstant(kinemo::kFloatValueType, 1, allocator));
    // The default values are sized from the parameter list, so m_Values has to be set first.
    constant->m_DefaultValues.Set(CreateValueArray(*constant->m_Values, allocator));
    // Twelve blocks are made by hand above (six records, five link arrays and the index array),
    // and the two value records come on top. The check shows that the allocator did count them, so
    // that the 0 at the end means they were freed.
    EXPECT_GT(allocator.GetLiveCount(), 10u);
    DestroySingleStateControllerConstant(constant, allocator);
    DestroySingleStateControllerConstant(nullptr, allocator);
    EXPECT_EQ(allocator.GetLiveCount(), 0u);
}
}
