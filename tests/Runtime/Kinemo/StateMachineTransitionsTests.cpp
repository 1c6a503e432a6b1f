// When transitions fire: exit times across loops, conditions by mode and parameter type, triggers,
// interruption positions and destinations resolved through selectors.
#include <gtest/gtest.h>

#include "Runtime/Kinemo/StateMachineTransitions.h"
#include "ControllerRecordBuilders.h"
#include "KinemoTestSupport.h"

using namespace kinemo;
using namespace kinemotest;
using kinemo::memory::ChainedAllocator;

namespace
{
// Checks the transition rules one call at a time, from single conditions and exit times up to
// whole transition lists and selector chains, without a playable graph. MachineRun owns the
// parameters and run-time records; a test fills in its constants, calls Start, and then passes
// Context or the records to the function under test. Results are read from the shared memory, the
// goto request, the trigger marks and the sender's message list, so the order of calls within a
// test matters.
constexpr uint32_t kTriggerA = 21;
constexpr uint32_t kTriggerB = 22;
constexpr uint32_t kFlag = 23;
constexpr uint32_t kCount = 24;
constexpr uint32_t kAmount = 25;

// A state machine's run-time records over its parameters, as the controller playable sets them up.
struct MachineRun
{
    // Declared first because the constructor builds the parameters in it. Tests also build their
    // states and transitions here, so these live as long as the run.
    ChainedAllocator arena;
    RecordingAllocator allocator;
    ParameterTable parameters;
    std::vector<uint8_t> triggerResets;
    StateMachineConstant* constant = nullptr;
    StateMachineMemory* memory = nullptr;
    StateMachineOutput* output = nullptr;
    StateMachineWorkspace* workspace = nullptr;
    GotoStateRequest request;
    // Points at other members once Start has run, so a MachineRun must not be copied or moved
    // after that.
    StateMachineInput input;

    explicit MachineRun(const std::vector<Parameter>& values) { parameters = MakeParameters(arena, values); }
    // Must come before Context, which reads the memory. The parameters are already there from the
    // constructor, so the trigger marks can be sized before their address goes to the workspace.
    void Start(StateMachineConstant* machine)
    {
        constant = machine;
        memory = CreateStateMachineMemory(*machine, allocator);
        output = CreateStateMachineOutput(allocator);
        workspace = CreateStateMachineWorkspace(*machine, 4, allocator);
        triggerResets.assign(parameters.values->m_BoolCount, 0);
        workspace->m_ParameterConstant = parameters.constant;
        workspace->m_TriggerResets = triggerResets.data();
        input.values = parameters.values;
        input.gotoRequest = &request;
        // Not zero, so that the selector test can tell that the layer is really passed on to the
        // sender.
        input.layerIndex = 2;
    }
    // A test that only evaluates conditions does not call Start, and the three pointers are then
    // still null here.
    ~MachineRun()
    {
        DestroyStateMachineWorkspace(workspace, allocator);
        DestroyStateMachineOutput(output, allocator);
        DestroyStateMachineMemory(memory, allocator);
    }
    // Takes m_InTransition as it is at the moment of the call, so a context should be made anew
    // for each evaluation.
    TransitionListContext Context() { return {constant, &input, output, memory, workspace, memory->m_InTransition}; }
    // Needs the arena and the parameters only, so it works without Start.
    bool Condition(uint32_t mode, uint32_t parameter, float threshold = 0.0f)
    {
        return EvaluateCondition(*MakeCondition(arena, mode, parameter, threshold), parameters.constant, *parameters.values);
    }
};
}

TEST(StateMachineTransitions, ExitTimesPassOnceEachLoopOrOnceBeyondOne)
{
    struct Case
    {
        // Listed as previous then current, the reverse of the order in which the evaluation below
        // takes them.
        float exitTime, previous, current;
        bool passes;
        float overshoot;
    };
    // Below 1 an exit time comes round in every loop: from 1.7 to 1.8 it passes 1.75 with an
    // overshoot of 0.05, while from 1.8 to 2.7 it falls short of 2.75. Above 1 it is a single
    // point: 2.5 passes between 2.4 and 2.6 but not a loop later, nor at its fraction 0.5. Landing
    // exactly on the exit time counts as passing.
    const Case cases[] = {
        {0.75f, 0.5f, 0.7f, false, 0},
        {0.75f, 0.7f, 0.75f, true, 0},
        {0.75f, 0.7f, 1.8f, true, 1.05f}, // crosses a whole number: fires in the first loop
        {0.75f, 1.7f, 1.8f, true, 0.05f},
        {0.75f, 1.8f, 2.7f, false, 0},
        {0.75f, 2.5f, 2.875f, true, 0.125f},
        {2.5f, 2.4f, 2.6f, true, 0.1f},
        {2.5f, 3.4f, 3.6f, false, 0},
        {2.5f, 0.4f, 0.6f, false, 0},
    };
    ChainedAllocator arena;
    for (const Case& c : cases)
    {
        TransitionSpec spec;
        spec.hasExitTime = true;
        spec.exitTime = c.exitTime;
        const TransitionConstant* transition = MakeTransition(arena, spec);
        TransitionResult result;
        // The parameter tables can be null because these transitions have no conditions to look
        // up.
        EvaluateTransition(*transition, nullptr, {nullptr, c.current, c.previous}, result);
        EXPECT_EQ(result.passed, c.passes) << c.exitTime << " from " << c.previous << " to " << c.current;
        EXPECT_NEAR(result.overshoot, c.overshoot, 1e-5f) << c.exitTime << " from " << c.previous << " to " << c.current;
    }
    TransitionResult never;
    EvaluateTransition(*MakeTransition(arena, {}), nullptr, {nullptr, 5.0f, 0.0f}, never);
    EXPECT_FALSE(never.passed) << "no conditions and no exit time never fires";
}

TEST(StateMachineTransitions, ConditionsByModeAndParameterType)
{
    MachineRun run({{kFlag, kinemo::kBoolValueType, 1}, {kTriggerA, kSecondBoolValueType, 0}, {kCount, kIntValueType, 3}, {kAmount, kinemo::kFloatValueType, 0.5f}});
    struct Case
    {
        uint32_t mode, parameter;
        float threshold;
        bool expected;
    };
    // Comparisons are strict, so 0.5 is not greater than 0.5. An int is compared with the
    // unrounded threshold, so 3 does not equal 3.2. A mode that does not suit the parameter's type
    // gives false whatever the values: Equals on a float, If on an int, Greater on a bool. The
    // unnamed mode 5 and the unknown parameter 999 give false as well.
    const Case cases[] = {
        {kConditionIf, kFlag, 0, true},       {kConditionIfNot, kFlag, 0, false},   {kConditionIf, kTriggerA, 0, false},
        {kConditionIfNot, kTriggerA, 0, true}, {kConditionGreater, kCount, 2.5f, true}, {kConditionLess, kCount, 2.5f, false},
        {kConditionGreater, kAmount, 0.5f, false}, {kConditionLess, kAmount, 0.6f, true}, {kConditionEquals, kCount, 3.0f, true},
        {kConditionEquals, kCount, 3.2f, false}, {kConditionNotEqual, kCount, 3.2f, true}, {kConditionEquals, kAmount, 0.5f, false},
        {kConditionIf, kCount, 0, false},      {kConditionGreater, kFlag, -1, false}, {5, kCount, 0, false},
        {kConditionIf, 999, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run.Condition(c.mode, c.parameter, c.threshold), c.expected) << "mode " << c.mode << " on " << c.parameter;
}

TEST(StateMachineTransitions, OnlyTheFiringTransitionConsumesItsTriggers)
{
    MachineRun run({{kTriggerA, kSecondBoolValueType, 1}, {kTriggerB, kSecondBoolValueType, 1}, {kFlag, kinemo::kBoolValueType, 0}});
    ChainedAllocator& a = run.arena;
    TransitionSpec blockedSpec;
    blockedSpec.destination = 1;
    // The first condition holds and the second does not, so trigger A is looked at but must stay
    // unconsumed.
    blockedSpec.conditions = {MakeCondition(a, kConditionIf, kTriggerA), MakeCondition(a, kConditionIf, kFlag)};
    TransitionSpec firingSpec;
    firingSpec.destination = 1;
    firingSpec.conditions = {MakeCondition(a, kConditionIf, kTriggerB)};
    firingSpec.duration = 0.25f;
    firingSpec.offset = 0.1f;
    TransitionConstant* blocked = MakeTransition(a, blockedSpec);
    TransitionConstant* firing = MakeTransition(a, firingSpec);
    run.Start(MakeStateMachine(a, {MakeState(a, 1, {blocked, firing}), MakeState(a, 2, {})}));
    // No state has been evaluated here, so the duration is filled in by hand.
    run.memory->m_CurrentStateDuration = 2.0f;
    TransitionResult result;
    // The 1 says that a transition started, not which one; the position is in m_TransitionIndex.
    // The self-transition test below gets the same 1 from position 0.
    EXPECT_EQ(EvaluateTransitionList(TransitionList(kCurrentStateTransitions, *run.constant, *run.memory), 2,
                                     {run.parameters.values, 0.5f, 0.4f}, result, run.Context(), 0),
              1);
    // The marks follow the order of the bool parameters: trigger A, trigger B, flag.
    EXPECT_EQ(run.triggerResets, (std::vector<uint8_t>{0, 1, 0}));
    EXPECT_TRUE(run.memory->m_InTransition);
    EXPECT_EQ(run.memory->m_NextStateIndex, 1u);
    EXPECT_EQ(run.memory->m_TransitionIndex, 1);
    EXPECT_EQ(run.memory->m_TransitionSourceStateIndex, 0);
    EXPECT_FLOAT_EQ(run.memory->m_TransitionDuration, 0.25f);
    EXPECT_FLOAT_EQ(run.memory->m_TransitionStartTime, 0.5f);
    // The transition's offset reaches the next state through the goto request. Its stateID is 0,
    // so it carries a start time without naming a state.
    EXPECT_TRUE(run.memory->m_ActiveGotoState);
    EXPECT_EQ(run.request.stateID, 0u);
    EXPECT_FLOAT_EQ(run.request.normalizedTime, 0.1f);
    EXPECT_EQ(run.output->destinationMessages, 25);
}

TEST(StateMachineTransitions, ATransitionBackToItsOwnStateNeedsPermission)
{
    MachineRun run({{kFlag, kinemo::kBoolValueType, 1}});
    ChainedAllocator& a = run.arena;
    TransitionSpec selfSpec;
    // No destination is set, which leaves the transition pointing at state 0, the only state there
    // is.
    selfSpec.conditions = {MakeCondition(a, kConditionIf, kFlag)};
    TransitionConstant* toSelf = MakeTransition(a, selfSpec);
    run.Start(MakeStateMachine(a, {MakeState(a, 1, {toSelf})}));
    TransitionResult result;
    EXPECT_EQ(EvaluateTransitionList(TransitionList(kCurrentStateTransitions, *run.constant, *run.memory), 1,
                                     {run.parameters.values, 0.5f, 0.4f}, result, run.Context(), 0),
              0);
    // The condition held in the first call too, so this flag alone makes the difference.
    toSelf->m_CanTransitionToSelf = true;
    EXPECT_EQ(EvaluateTransitionList(TransitionList(kCurrentStateTransitions, *run.constant, *run.memory), 1,
                                     {run.parameters.values, 0.5f, 0.4f}, result, run.Context(), 0),
              1);
}

TEST(StateMachineTransitions, InterruptionPositionsAndStateLookup)
{
    // Rows are interruption sources and columns are kinds of list. Kind 0 is at position 0 in
    // every row, and -1 means that the list has no place. Rows 3 and 4 hold the same lists with
    // the last two swapped: {0, 1, 2} against {0, 2, 1}.
    const int32_t expected[5][3] = {{0, -1, -1}, {0, 1, -1}, {0, -1, 1}, {0, 1, 2}, {0, 2, 1}};
    for (int32_t source = 0; source < 5; ++source)
        for (int32_t kind = 0; kind < 3; ++kind)
            EXPECT_EQ(InterruptionPosition(source, kind), expected[source][kind]) << source << ", " << kind;
    EXPECT_EQ(InterruptionPosition(9, 1), -1);

    ChainedAllocator a;
    // State 5 also answers to 1005 and 2005, so the third state's ID collides with it on purpose.
    // The search goes state by state, and the first one with any matching ID wins.
    StateMachineConstant* machine = MakeStateMachine(a, {MakeState(a, 5, {}), MakeState(a, 6, {}), MakeState(a, 1005, {})});
    EXPECT_EQ(FindStateIndex(*machine, 6), 1);
    EXPECT_EQ(FindStateIndex(*machine, 2005), 0);
    EXPECT_EQ(FindStateIndex(*machine, 1005), 0) << "path ID of state 0 before the name of state 2";
    EXPECT_EQ(FindStateIndex(*machine, 77), -1);
}

TEST(StateMachineTransitions, SelectorsResolveOrFallBackToTheFirstState)
{
    MachineRun run({{kFlag, kinemo::kBoolValueType, 1}, {kTriggerA, kSecondBoolValueType, 1}});
    ChainedAllocator& a = run.arena;
    RecordingSender sender;
    // 0: entry, picks state 2 on the trigger; 1: exit, always to the entry; 2: fails; 3 and 4 lead to each other.
    std::vector<SelectorStateConstant*> selectors = {
        MakeSelector(a, true, 500, {{2, {MakeCondition(a, kConditionIfNot, kFlag)}}, {2, {MakeCondition(a, kConditionIf, kTriggerA)}}}),
        MakeSelector(a, false, 501, {{kSelectorStateBase + 0, {}}}),
        MakeSelector(a, true, 502, {{1, {MakeCondition(a, kConditionIfNot, kFlag)}}}),
        MakeSelector(a, true, 503, {{kSelectorStateBase + 4, {}}}),
        MakeSelector(a, true, 504, {{kSelectorStateBase + 3, {}}}),
    };
    run.Start(MakeStateMachine(a, {MakeState(a, 1, {}), MakeState(a, 2, {}), MakeState(a, 3, {})}, {}, selectors));
    run.input.behaviourSender = &sender;

    // The exit selector leads to the entry, whose first transition fails because the flag is set;
    // the second one takes the trigger and gives state 2.
    EXPECT_EQ(ResolveDestination(*run.constant, kSelectorStateBase + 1, run.input, *run.memory, *run.workspace), 2u);
    EXPECT_EQ(run.memory->m_TransitionType, uint32_t(kTransitionOrdinary | kTransitionPassedEntry | kTransitionPassedExit));
    // Stops the test here if the count is wrong, as the lines below index into the list.
    ASSERT_EQ(sender.messages.size(), 2u);
    EXPECT_EQ(sender.messages[0].message, kMessageStateMachineExit);
    EXPECT_EQ(sender.messages[0].fullPathID, 501u);
    EXPECT_EQ(sender.messages[1].message, kMessageStateMachineEnter);
    EXPECT_EQ(sender.messages[1].layer, 2);
    EXPECT_EQ(run.triggerResets[1], 1) << "the selector's trigger is used up";

    EXPECT_EQ(ResolveDestination(*run.constant, kSelectorStateBase + 2, run.input, *run.memory, *run.workspace), 0u) << "no way out";
    // Selectors 3 and 4 have no conditions and would lead to each other forever, so the resolution
    // has to end by itself.
    EXPECT_EQ(ResolveDestination(*run.constant, kSelectorStateBase + 3, run.input, *run.memory, *run.workspace), 0u) << "a cycle";
    EXPECT_EQ(ResolveDestination(*run.constant, kSelectorStateBase + 9, run.input, *run.memory, *run.workspace), 0u) << "no such selector";
    EXPECT_EQ(ResolveDestination(*run.constant, kNoDestination, run.input, *run.memory, *run.workspace), 0u);
    EXPECT_EQ(ResolveDestination(*run.constant, 1, run.input, *run.memory, *run.workspace), 1u);

    // A sender that turns invalid on the first message stops the resolution.
    sender.messages.clear();
    sender.invalidAfter = 1;
    // An aborted resolution also returns 0, the same as the fallback to the first state.
    // EvaluationAborted is what tells the two apart, so a caller has to ask it before using the
    // result.
    EXPECT_EQ(ResolveDestination(*run.constant, kSelectorStateBase + 1, run.input, *run.memory, *run.workspace), 0u);
    // The exit message was the last one sent; the entry after it was not announced.
    EXPECT_EQ(sender.messages.size(), 1u);
    EXPECT_TRUE(EvaluationAborted(run.input));
}
