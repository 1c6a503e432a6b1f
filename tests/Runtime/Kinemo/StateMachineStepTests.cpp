// The per-frame step on a small real graph: a motion-set mixer over three state mixers of clip
// playables (never evaluated), stepping Idle -> Run (exit time) -> Jump (trigger).
#include <gtest/gtest.h>

#include "Runtime/Animator/Director/AnimationPosePlayable.h"
#include "Runtime/Animator/Director/DirectorManager.h"
#include "Runtime/Animator/Director/Playable.h"
#include "Runtime/Animator/StateMachine/StateClipPlayable.h"
#include "Runtime/Animator/StateMachine/StateMachineEvaluate.h"
#include "Runtime/Kinemo/StateMachineTransitions.h"
#include "Runtime/Animator/StateMachine/StateUpdate.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "ControllerRecordBuilders.h"
#include "KinemoTestSupport.h"

using namespace kinemo;
using namespace kinemotest;
using kinemo::memory::ChainedAllocator;

namespace
{
// Drives StateMachineEvaluate one frame at a time over hand-built records and checks what it
// leaves in the memory, the output and the playable graph. SetUp builds the constants, then the
// run-time records, then the graph, and puts their addresses into one StateMachineInput; Step
// makes the call and clears the flags meant for a single frame. The steps of a test share this
// state, so an expectation depends on the steps before it, and several tests write the memory
// directly to begin in the middle of a run. StateUpdateLength does without the fixture and
// evaluates blend trees with no graph at all.
constexpr uint32_t kSpeed = 31;
constexpr uint32_t kJump = 32;
constexpr uint32_t kIdle = 41;
constexpr uint32_t kRun = 42;
constexpr uint32_t kJumpState = 43;
// Larger than the three leaves of Run's tree, so that a state has spare inputs to check. It is
// also the index of the pass-through, which is connected right after the clips.
constexpr int32_t kClipInputs = 5;

// Implements the clip interface by plain storage, so the clip and the fields written during a step
// can be read back without evaluating an animation.
class StepClipPlayable final : public Playable, public IStateClipPlayable
{
public:
    StepClipPlayable() : Playable(0u) {}
    const ClipMuscleConstant* GetStateClip() const override { return clip; }
    void SetStateClip(const ClipMuscleConstant* newClip) override { clip = newClip; }
    StateClipFields& GetStateFields() override { return fields; }

    // Null until a state's clips are connected and null again after its cleanup, which is how the
    // tests see that a state was cleared.
    const ClipMuscleConstant* clip = nullptr;
    StateClipFields fields;
};

// Idle (one 1 s clip) -> Run (1D over Speed: clips of 1, 2 and 3 s) at exit time 0.75 over 0.25;
// Run -> Jump on the trigger, interruptible from the source then the destination, ordered.
class StateMachineStep : public ::testing::Test
{
protected:
    // The order matters: the trees and transitions go into the states, the memory and workspace
    // are created from the finished constant, and the input takes addresses of members that must
    // stay where they are until TearDown.
    void SetUp() override
    {
        DirectorManager::Create();
        for (size_t k = 0; k < clipStore.size(); ++k)
        {
            // Gives lengths of 1, 1, 2 and 3 s. Clip 0 serves Idle and Jump and needs a length
            // above zero; for Run, clip k lasts k seconds.
            clipStore[k].m_StopTime = float(k == 0 ? 1 : k);
            // The pointers stay valid because clipStore has its final size from construction and
            // is not resized.
            clips.push_back(&clipStore[k]);
        }
        // The trigger is the only bool, so its index is 0 both in m_BoolValues and in
        // triggerResets. Speed 0.5 lies halfway between the first two thresholds of Run's tree.
        parameters = MakeParameters(arena, {{kSpeed, kinemo::kFloatValueType, 0.5f}, {kJump, kSecondBoolValueType, 0}});
        TransitionSpec toRun;
        // Destinations are positions in the state list given to MakeStateMachine below, not state
        // IDs.
        toRun.destination = 1;
        toRun.hasExitTime = true;
        toRun.exitTime = 0.75f;
        toRun.duration = 0.25f;
        TransitionSpec toJump;
        toJump.destination = 2;
        toJump.conditions = {MakeCondition(arena, kConditionIf, kJump)};
        toJump.interruptionSource = kInterruptionSourceThenDestination;
        BlendTreeConstant* idleTree = MakeTree(arena, {MakeLeaf(arena, 0)});
        // Node 0 is the root, {1, 2, 3} are its children's positions in this same list and {0, 1,
        // 2} their thresholds. At Speed 0.5 clips 1 and 2 get half the weight each, so Run lasts
        // 0.5 * 1 + 0.5 * 2 = 1.5 s.
        BlendTreeConstant* runTree = MakeTree(arena, {Make1dNode(arena, kSpeed, {1, 2, 3}, {0, 1, 2}), MakeLeaf(arena, 1),
                                                      MakeLeaf(arena, 2), MakeLeaf(arena, 3)});
        BlendTreeConstant* jumpTree = MakeTree(arena, {MakeLeaf(arena, 0)});
        constant = MakeStateMachine(arena, {MakeState(arena, kIdle, {MakeTransition(arena, toRun)}, {idleTree}),
                                            MakeState(arena, kRun, {MakeTransition(arena, toJump)}, {runTree}),
                                            MakeState(arena, kJumpState, {}, {jumpTree})});
        for (uint32_t s = 0; s < 3; ++s)
            constant->m_StateConstantArray[s]->m_Loop = true;
        memory = CreateStateMachineMemory(*constant, allocator);
        output = CreateStateMachineOutput(allocator);
        workspace = CreateStateMachineWorkspace(*constant, 8, allocator);
        // One byte for each bool parameter. It must have its full size before data() is taken for
        // the workspace, since a later resize could move it.
        triggerResets.assign(parameters.values->m_BoolCount, 0);
        workspace->m_ParameterConstant = parameters.constant;
        workspace->m_TriggerResets = triggerResets.data();
        BuildGraph();
        // The addresses of this single mixer and of motionSetWeight stand in for arrays with one
        // entry per motion set.
        output->motionSetMixers = &mixer;
        // An eighth of a second is exact in binary, so six steps over a 1 s clip add up to exactly
        // 0.75 and the exit time is reached on frame 6 without rounding.
        input.deltaTime = 0.125f;
        input.clips = clips;
        input.values = parameters.values;
        input.motionSetWeights = &motionSetWeight;
        input.gotoRequest = &request;
        input.behaviourSender = &sender;
    }
    // The mixer is destroyed through the manager, so the manager has to go last. The three records
    // return to the allocator that created them.
    void TearDown() override
    {
        DirectorManager::Get().DestroyPlayable(mixer);
        DestroyStateMachineWorkspace(workspace, allocator);
        DestroyStateMachineOutput(output, allocator);
        DestroyStateMachineMemory(memory, allocator);
        DirectorManager::Destroy();
    }
    // Builds the mixer with the states at inputs 0 to 2 in state order. While no transition has
    // run, input 0 plays the current state and input 1 the next one.
    void BuildGraph()
    {
        mixer = QUORL_NEW(Playable, kMemDirector, 0u);
        for (int32_t slot = 0; slot < 3; ++slot)
        {
            Playable* state = QUORL_NEW(Playable, kMemDirector, 0u);
            for (int32_t k = 0; k < kClipInputs; ++k)
            {
                StepClipPlayable* clip = QUORL_NEW(StepClipPlayable, kMemDirector);
                statesClips[slot].push_back(clip);
                Playable::Connect(clip, state, 0, -1);
            }
            Playable::Connect(QUORL_NEW(Playable, kMemDirector, 0u), state, 0, -1); // pass-through
            // A new graph weighs nothing until the step does.
            for (int32_t k = 0; k <= kClipInputs; ++k)
                Playable::SetInputWeight(state, k, 0.0f);
            statePlayables[slot] = state;
            Playable::Connect(state, mixer, 0, -1);
        }
    }
    // Clears firstEvaluation and the reset flag after the call, so that the next step counts as an
    // ordinary frame. Parameter values and trigger marks are left alone, so a trigger set by a
    // test stays set for its later steps.
    void Step()
    {
        StateMachineEvaluate(*constant, input, *output, *memory, *workspace);
        input.firstEvaluation = 0;
        memory->m_ResetPlayableGraph = false;
    }
    std::pair<float, float> MixerWeights() const { return {Playable::GetInputWeight(mixer, 0), Playable::GetInputWeight(mixer, 1)}; }
    // The index counts bool parameters only; it is not a parameter ID such as kJump.
    void SetBool(uint32_t index, bool value) { parameters.values->m_BoolValues[index] = value ? 1 : 0; }

    // Holds the constants, which are not released one by one. The run-time records come from the
    // allocator below and are destroyed explicitly.
    ChainedAllocator arena;
    RecordingAllocator allocator;
    std::vector<ClipMuscleConstant> clipStore = std::vector<ClipMuscleConstant>(4);
    std::vector<const ClipMuscleConstant*> clips;
    ParameterTable parameters;
    std::vector<uint8_t> triggerResets;
    StateMachineConstant* constant = nullptr;
    StateMachineMemory* memory = nullptr;
    StateMachineOutput* output = nullptr;
    StateMachineWorkspace* workspace = nullptr;
    Playable* mixer = nullptr;
    Playable* statePlayables[3] = {};
    std::vector<StepClipPlayable*> statesClips[3];
    float motionSetWeight = 1.0f;
    GotoStateRequest request;
    RecordingSender sender;
    StateMachineInput input;
};
}

// Frames 1 to 5 play Idle, frame 6 starts the transition, frame 7 is halfway, frame 8 completes it
// and frame 9 cleans the graph up.
TEST_F(StateMachineStep, ExitTimeTransitionBlendsOverItsDurationAndCleansUpAfter)
{
    input.firstEvaluation = 1;
    Step();
    EXPECT_EQ(statesClips[0][0]->clip, clips[0]) << "the current state's clips are connected on the first step";
    EXPECT_EQ(output->sourceMessages, 25) << "enter on the first evaluation";
    EXPECT_FLOAT_EQ(memory->m_CurrentStatePreviousTime, 0.125f);
    EXPECT_FLOAT_EQ(memory->m_CurrentStateDuration, 1.0f);
    EXPECT_FLOAT_EQ(statesClips[0][0]->fields.time, 0.125f);
    EXPECT_FLOAT_EQ(Playable::GetInputWeight(statePlayables[0], kClipInputs), 0.0f) << "a weighted clip closes the pass-through";
    // The normalized time goes through 0.25, 0.375, 0.5 and 0.625, all short of the exit time.
    for (int frame = 2; frame <= 5; ++frame)
    {
        Step();
        EXPECT_FALSE(memory->m_InTransition) << "frame " << frame;
        EXPECT_EQ(output->sourceMessages, 28);
    }
    Step(); // reaches 0.75
    ASSERT_TRUE(memory->m_InTransition);
    EXPECT_EQ(output->destinationMessages, 25);
    EXPECT_EQ(memory->m_NextStateIndex, 1u);
    // The frame that starts the transition has no overshoot, so the source keeps its full weight
    // although Run's clips are already connected.
    EXPECT_EQ(MixerWeights(), std::make_pair(1.0f, 0.0f));
    EXPECT_EQ(statesClips[1][0]->clip, clips[1]);
    EXPECT_EQ(statesClips[1][2]->clip, clips[3]);
    EXPECT_EQ(statesClips[1][3]->clip, nullptr) << "inputs past the tree's leaves hold no clip";
    EXPECT_FLOAT_EQ(Playable::GetInputWeight(statePlayables[1], 0), 0.5f);
    EXPECT_FLOAT_EQ(Playable::GetInputWeight(statePlayables[1], 1), 0.5f);
    EXPECT_EQ(statesClips[1][0]->fields.messages, 25);
    EXPECT_FLOAT_EQ(memory->m_NextStateDuration, 1.5f) << "half of 1 s and half of 2 s";

    // One step covers 0.125 of the 0.25 duration, which gives the even blend; the next one covers
    // the rest.
    Step();
    EXPECT_EQ(MixerWeights(), std::make_pair(0.5f, 0.5f));
    Step();
    EXPECT_FALSE(memory->m_InTransition);
    EXPECT_EQ(output->sourceMessages, 26);
    EXPECT_EQ(statesClips[0][0]->fields.messages, 26) << "the state left hears its exit";
    EXPECT_EQ(memory->m_CurrentStateIndex, 1u);
    EXPECT_EQ(memory->m_ExitStateIndex, 0u);
    EXPECT_TRUE(memory->m_CleanAfterTransition);

    // Cleanup comes one step after completion. Until then Run still plays from input 1, so code
    // that reads the mixer's inputs must not take input 0 for the current state while
    // m_CleanAfterTransition is set.
    Step();
    EXPECT_FALSE(memory->m_CleanAfterTransition);
    EXPECT_EQ(mixer->GetInput(0), statePlayables[1]) << "Run moves to input 0";
    EXPECT_EQ(mixer->GetInput(1), statePlayables[0]);
    EXPECT_EQ(statesClips[0][0]->clip, nullptr) << "Idle's clips are cleared";
    EXPECT_FLOAT_EQ(Playable::GetInputWeight(statePlayables[0], 0), 0.0f);
    EXPECT_EQ(MixerWeights(), std::make_pair(1.0f, 0.0f));
}

TEST_F(StateMachineStep, TriggerFiresOnceAndIsMarkedForReset)
{
    // Starts directly in Run, whose only way out is the trigger. The first step shows that nothing
    // fires or gets marked while the trigger is off.
    memory->m_CurrentStateIndex = 1;
    Step();
    EXPECT_FALSE(memory->m_InTransition);
    EXPECT_EQ(triggerResets[0], 0);
    SetBool(0, true);
    Step();
    EXPECT_EQ(triggerResets[0], 1);
    // A duration of 0 completes the transition in the frame it fires.
    EXPECT_FALSE(memory->m_InTransition);
    EXPECT_EQ(memory->m_CurrentStateIndex, 2u);
    EXPECT_EQ(memory->m_ExitStateIndex, 1u);
    // Both messages come out of the same step, as the transition starts and ends within it.
    EXPECT_EQ(output->destinationMessages, 25);
    EXPECT_EQ(output->sourceMessages, 26);
    EXPECT_TRUE(memory->m_CleanAfterTransition);
}

TEST_F(StateMachineStep, OrderedInterruptionLetsOnlyEarlierSourceTransitionsIn)
{
    // Run -> Jump is running (index 0 of Run's list, source then destination, ordered): no
    // transition of Run's list comes before it and Jump's list is empty, so the trigger cannot
    // interrupt it.
    memory->m_CurrentStateIndex = 1;
    // These fields describe a transition already under way, as an earlier step would have left
    // them. The index and source state say which transition of which list is running, and the
    // ordered check compares against them.
    memory->m_InTransition = true;
    memory->m_NextStateIndex = 2;
    memory->m_TransitionIndex = 0;
    memory->m_TransitionSourceStateIndex = 1;
    // Long enough that a step of 0.125 cannot complete the transition and hide the result of the
    // interruption check.
    memory->m_TransitionDuration = 10.0f;
    memory->m_NextStateDuration = 1.0f;
    SetBool(0, true);
    Step();
    EXPECT_FALSE(output->interrupted);
    EXPECT_EQ(triggerResets[0], 0);
    EXPECT_EQ(memory->m_TransitionIndex, 0);

    // The trigger is still set from before, so this flag is the only thing that changes between
    // the two steps.
    constant->m_StateConstantArray[1]->m_TransitionConstantArray[0]->m_OrderedInterruption = false;
    Step();
    EXPECT_TRUE(output->interrupted) << "unordered, the same transition interrupts itself";
    EXPECT_TRUE(memory->m_InInterruptedTransition);
    EXPECT_EQ(mixer->GetInput(2), statePlayables[0]) << "the interrupted source is kept in slot 2";
}

TEST_F(StateMachineStep, AnInterruptionAsksThePoseItMovesIntoTheCurrentSlotToCaptureTheLastPose)
{
    // The controller's graph keeps a pose playable in slot 2; the interruption puts it where the
    // current state plays, and it must hold the pose the layer had reached, not an empty one.
    Playable::Disconnect(mixer, 2);
    // Disconnected from the mixer first, so that no input refers to a destroyed playable. Slot 2
    // is then free for the pose, which is connected there by number.
    DirectorManager::Get().DestroyPlayable(statePlayables[2]);
    auto* pose = QUORL_NEW(AnimationPosePlayable, kMemDirector);
    Playable::Connect(pose, mixer, 0, 2);
    constant->m_StateConstantArray[1]->m_TransitionConstantArray[0]->m_OrderedInterruption = false;
    memory->m_CurrentStateIndex = 1;
    memory->m_InTransition = true;
    memory->m_NextStateIndex = 2;
    memory->m_TransitionIndex = 0;
    memory->m_TransitionSourceStateIndex = 1;
    memory->m_TransitionDuration = 10.0f;
    memory->m_NextStateDuration = 1.0f;
    SetBool(0, true);
    Step();
    ASSERT_TRUE(output->interrupted);
    // The other half of the exchange seen in the previous test: what was in slot 0 goes to slot 2,
    // and what was in slot 2 comes to slot 0.
    EXPECT_EQ(mixer->GetInput(0), pose);
    EXPECT_TRUE(pose->IsCaptureRequested());
}

TEST_F(StateMachineStep, ZeroSpeedNeverAdvancesAndANullSenderFiresNothing)
{
    input.speed = 0.0f;
    for (int frame = 0; frame < 10; ++frame)
        Step();
    EXPECT_FLOAT_EQ(memory->m_CurrentStatePreviousTime, 0.0f);
    // A speed of zero makes the 1 s clip last forever, so the duration is infinite and progress
    // stays at 0.
    EXPECT_TRUE(std::isinf(memory->m_CurrentStateDuration));
    EXPECT_FALSE(memory->m_InTransition);

    input.speed = 1.0f;
    input.behaviourSender = nullptr;
    for (int frame = 0; frame < 10; ++frame)
        Step();
    // Ten steps of 0.125 give 1.25: time still advances without a sender, is not wrapped at the
    // end of a loop, and has passed the 0.75 exit time.
    EXPECT_FLOAT_EQ(memory->m_CurrentStatePreviousTime, 1.25f);
    EXPECT_FALSE(memory->m_InTransition) << "without a sender the step ends before the transitions";
}

TEST_F(StateMachineStep, GotoStartsADynamicTransitionAndAnInvalidSenderStopsTheStep)
{
    Step();
    // The request names the state by ID and the step turns it into index 2. Idle has no transition
    // to Jump, so only the request can lead there.
    request.stateID = kJumpState;
    request.transitionDuration = 0.5f;
    // The request takes effect through this flag; filling in its fields is not enough.
    memory->m_ActiveGotoState = true;
    Step();
    EXPECT_TRUE(memory->m_InTransition);
    EXPECT_TRUE(memory->m_InDynamicTransition);
    EXPECT_EQ(memory->m_NextStateIndex, 2u);
    EXPECT_EQ(output->destinationMessages, 25);

    // Puts the machine back into Run with no transition running, so that the trigger's condition
    // holds when the sender turns invalid.
    memory->m_CurrentStateIndex = 1;
    memory->m_InTransition = memory->m_InDynamicTransition = false;
    SetBool(0, true);
    sender.valid = false;
    Step();
    EXPECT_FALSE(memory->m_InTransition) << "an invalid sender stops the step before the transitions";
}

TEST(StateUpdateLength, MotionSetsLayerTheirDurations)
{
    ChainedAllocator arena;
    RecordingAllocator allocator;
    std::vector<ClipMuscleConstant> store(2);
    store[0].m_StopTime = 2.0f;
    store[1].m_StopTime = 4.0f;
    std::vector<const ClipMuscleConstant*> clipList = {&store[0], &store[1]};
    StateConstant* state = MakeState(arena, 1, {}, {MakeTree(arena, {MakeLeaf(arena, 0)}), MakeTree(arena, {MakeLeaf(arena, 1)})});
    // The last argument asks for two motion sets, matching the two trees of the state.
    StateMachineConstant* machine = MakeStateMachine(arena, {state}, {}, {}, 0, 2);
    StateMachineWorkspace* workspace = CreateStateMachineWorkspace(*machine, 2, allocator);
    StateMachineOutput* output = CreateStateMachineOutput(allocator);
    const ParameterTable parameters = MakeParameters(arena, {});
    const float weights[] = {1.0f, 0.5f};
    StateMachineInput input;
    input.clips = clipList;
    input.values = parameters.values;
    input.motionSetWeights = weights;
    // The second set is blended over the first by its weight: 2 + (4 - 2) * 0.5 = 3 s. A
    // normalized average would give 4 / 1.5, about 2.67 s.
    EXPECT_FLOAT_EQ(EvaluateStateBlendTrees(*state, *output, *workspace->m_MotionSets, parameters.constant, input, kCurrentStateSlot), 3.0f);
    DestroyStateMachineOutput(output, allocator);
    DestroyStateMachineWorkspace(workspace, allocator);
}

TEST_F(StateMachineStep, NegativeSpeedAdvancesAndKeepsItsSignOnlyForTheClips)
{
    constant->m_StateConstantArray[0]->m_Speed = -1.0f;
    Step();
    // Progress uses the size of the speed, so exit times are still reached when a state plays
    // backwards; the sign reaches the clips through their fields.
    EXPECT_FLOAT_EQ(memory->m_CurrentStatePreviousTime, 0.125f);
    EXPECT_FLOAT_EQ(statesClips[0][0]->fields.stateSpeed, -1.0f);
    EXPECT_FLOAT_EQ(statesClips[0][0]->fields.speed, -1.0f);
}

TEST_F(StateMachineStep, AStateWithoutTreeLeavesThePassThroughOnUnlessItWritesDefaults)
{
    StateConstant& idle = *constant->m_StateConstantArray[0];
    // An index of -1 means that the state has no tree for motion set 0.
    idle.m_BlendTreeConstantIndexArray[0] = -1;
    idle.m_WriteDefaultValues = false;
    Step();
    EXPECT_FLOAT_EQ(Playable::GetInputWeight(statePlayables[0], kClipInputs), 1.0f);
    EXPECT_FLOAT_EQ(memory->m_MotionSetAutoWeightArray[0], 1.0f);
    // The flag is read again on the next step, which takes the weight back from the pass-through.
    idle.m_WriteDefaultValues = true;
    Step();
    EXPECT_FLOAT_EQ(Playable::GetInputWeight(statePlayables[0], kClipInputs), 0.0f);
    EXPECT_FLOAT_EQ(memory->m_MotionSetAutoWeightArray[0], 0.0f) << "nothing weighted in the current slot";
}
