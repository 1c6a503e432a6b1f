/*
 * Steps one layer by a frame in a fixed order: clear messages, tidy the mixers after a finished
 * transition, advance the current state, start a goto or fire a transition, then advance the next
 * state and blend. What lasts between steps is kept in StateMachineMemory, while each mixer holds
 * the playables: input 0 the current state, input 1 the next, input 2 a spare for interruptions. A
 * finished transition moves the indices and times in memory at once, but the mixer inputs follow
 * only at the start of the next step.
 */
#include "Runtime/Animator/StateMachine/StateMachineEvaluate.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Animator/Director/AnimationPosePlayable.h"
#include "Runtime/Animator/Director/Playable.h"
#include "Runtime/Kinemo/StateMachineTransitions.h"
#include "Runtime/Animator/StateMachine/StateUpdate.h"

namespace kinemo
{
namespace
{
constexpr int32_t kEnterMessages = kMessageStateEnter | kMessageStateMove | kMessageStateIK;
constexpr int32_t kExitMessages = kMessageStateExit | kMessageStateMove | kMessageStateIK;

// Input 2 keeps its weight, and a motion set without a mixer is skipped.
void SetMixerWeights(StateMachineOutput& output, uint32_t motionSet, float current, float next)
{
    if (Playable* mixer = output.motionSetMixers[motionSet])
    {
        Playable::SetInputWeight(mixer, 0, current);
        Playable::SetInputWeight(mixer, 1, next);
    }
}

// The running transition's interruption source fixes how many lists a step looks at and which.
int32_t PassCount(const TransitionConstant* running)
{
    if (running == nullptr)
        return 2;
    // Pass 0 is the any-state list, so sources 1 and 2 add one state list and 3 and 4 add two.
    // Source 0 allows no interruption, and neither does a value outside the table.
    static constexpr int32_t kPasses[] = {0, 2, 2, 3, 3};
    const int32_t source = running->m_InterruptionSource;
    return source >= 0 && source <= 4 ? kPasses[source] : 0;
}

// The order of the passes is the order of priority, because FireTransitions stops at the first
// list that fires.
int32_t ListOfPass(int32_t pass, const TransitionConstant* running)
{
    if (pass == 0)
        return kAnyStateTransitions;
    if (running == nullptr)
        return kCurrentStateTransitions;
    switch (running->m_InterruptionSource)
    {
    case kInterruptionSource:
        return kCurrentStateTransitions;
    case kInterruptionDestination:
        return kNextStateTransitions;
    case kInterruptionSourceThenDestination:
        return pass == 1 ? kCurrentStateTransitions : kNextStateTransitions;
    // The remaining source takes the two state lists the other way round: next state on pass 1,
    // current state on pass 2.
    default:
        return pass == 1 ? kNextStateTransitions : kCurrentStateTransitions;
    }
}

// Swaps each mixer's current state with the interrupted source kept in slot 2. The pose that then
// plays as the current state captures the layer's last pose, so the new transition starts from
// where the interrupted one had got to rather than from an empty pose.
void KeepInterruptedSource(StateMachineOutput& output, StateMachineMemory& memory)
{
    for (uint32_t i = 0; i < MixerCount(output, memory); ++i)
    {
        Playable* mixer = output.motionSetMixers[i];
        if (mixer == nullptr || mixer->GetInputCount() < 3)
            continue;
        Playable* current = mixer->GetInput(0);
        Playable* kept = mixer->GetInput(2);
        // Both inputs are emptied before either is filled, so neither playable sits on two inputs
        // at once.
        Playable::Disconnect(mixer, 0);
        Playable::Disconnect(mixer, 2);
        Playable::Connect(kept, mixer, 0, 0);
        Playable::Connect(current, mixer, 0, 2);
        if (auto* pose = dynamic_cast<AnimationPosePlayable*>(kept))
            pose->RequestCapture();
    }
}

// Turns a request for a state into a dynamic transition, which has no entry in a transition list,
// hence the indices of -1. A stateID of 0 is not a goto; UpdateState handles that case. An unknown
// state leaves m_ActiveGotoState set, so the request is looked up again on the next step.
void StartGoto(const StateMachineConstant& constant, const StateMachineInput& input, StateMachineOutput& output,
               StateMachineMemory& memory, bool& gotoFired, bool& interrupted)
{
    GotoStateRequest* request = input.gotoRequest;
    if (!memory.m_ActiveGotoState || request == nullptr || request->stateID == 0)
        return;
    const int32_t index = FindStateIndex(constant, request->stateID);
    if (index < 0)
        return;
    // Read before m_InTransition is overwritten. A goto may interrupt any running transition, a
    // dynamic one included.
    interrupted = memory.m_InTransition;
    memory.m_ActiveGotoState = false;
    memory.m_InTransition = memory.m_InDynamicTransition = true;
    memory.m_NextStateIndex = uint32_t(index);
    memory.m_TransitionIndex = memory.m_TransitionSourceStateIndex = -1;
    memory.m_TransitionDuration = request->transitionDuration;
    memory.m_TransitionOffset = request->normalizedTime;
    memory.m_TransitionStartTime = memory.m_CurrentStatePreviousTime;
    memory.m_TransitionTime = request->transitionTime;
    memory.m_FixedTransition = request->fixedDuration;
    memory.m_NextStatePreviousTime = request->normalizedTime + request->transitionTime;
    output.destinationMessages = kEnterMessages;
    gotoFired = true;
}

// Looks at the transition lists the running transition (if any) allows; true when one fired.
// Leaves aborted set when the behaviour sender stopped the step.
bool FireTransitions(const StateMachineConstant& constant, const StateMachineInput& input, StateMachineOutput& output,
                     StateMachineMemory& memory, StateMachineWorkspace& workspace, float previousCurrentTime,
                     TransitionResult& result, bool& aborted)
{
    const TransitionConstant* running = CurrentTransition(constant, memory);
    const int32_t passes = PassCount(running);
    const int32_t kind = memory.m_TransitionSourceStateIndex < 0 ? kSourceNone
                         : uint32_t(memory.m_TransitionSourceStateIndex) == memory.m_CurrentStateIndex ? kSourceCurrentState
                                                                                                        : kSourceOtherState;
    const int32_t position = running == nullptr ? 0 : InterruptionPosition(running->m_InterruptionSource, kind);
    const bool wasInTransition = memory.m_InTransition;
    const float advance = input.deltaTime * input.speed;
    bool fired = false;
    for (int32_t pass = 0; pass < passes && !fired && !memory.m_InDynamicTransition; ++pass)
    {
        const int32_t list = ListOfPass(pass, running);
        uint32_t count = TransitionListCount(list, constant, memory);
        // With ordered interruption, a pass before the running transition's own sees its whole
        // list and a later one sees nothing. On the same pass only the entries ahead count: with
        // the running transition at index 2, entries 0 and 1. The max keeps an index of -1 from
        // becoming a huge unsigned count.
        if (running != nullptr && running->m_OrderedInterruption && wasInTransition)
        {
            // Only transitions placed before the running one may interrupt it.
            if (position < pass)
                count = 0;
            else if (position == pass && kind != kSourceOtherState)
                count = std::min(count, uint32_t(std::max(memory.m_TransitionIndex, 0)));
        }
        TransitionTiming timing{input.values, memory.m_CurrentStatePreviousTime, previousCurrentTime};
        int32_t source = list == kCurrentStateTransitions ? int32_t(memory.m_CurrentStateIndex) : -1;
        if (list == kNextStateTransitions)
        {
            // The next state has not been advanced in this step yet, so its earlier time is worked
            // back from its duration: at time 0.5, with a duration of 2 s and an advance of 0.1 s,
            // it is 0.45. The test for 0 avoids a division by zero.
            timing.currentTime = memory.m_NextStatePreviousTime;
            const float duration = memory.m_NextStateDuration;
            timing.previousTime = duration == 0.0f ? timing.currentTime : timing.currentTime - advance / duration;
            source = int32_t(memory.m_NextStateIndex);
        }
        const TransitionListContext context{&constant, &input, &output, &memory, &workspace, memory.m_InTransition};
        fired = EvaluateTransitionList(TransitionList(list, constant, memory), count, timing, result, context, source) == 1;
        // Checked before fired is used, so a stopped step reports no transition even if the list
        // fired one.
        if (EvaluationAborted(input))
        {
            aborted = true;
            return false;
        }
    }
    return fired;
}

// Moves the running transition on and weighs the mixers' current and next slots.
void AdvanceTransition(const StateMachineConstant& constant, const StateMachineInput& input, StateMachineOutput& output,
                       StateMachineMemory& memory, StateMachineWorkspace& workspace, bool fired, float overshoot)
{
    // The clips must be in place before UpdateState, which reads their lengths to set the clip
    // times.
    if (fired || memory.m_ResetPlayableGraph)
        ConnectStateClips(constant, input, output, memory, kNextStateSlot);
    const TransitionConstant* running = CurrentTransition(constant, memory);
    const bool fixed = memory.m_FixedTransition || (running != nullptr && running->m_HasFixedDuration);
    const float currentDuration = memory.m_CurrentStateDuration;
    float step = 0.0f;
    // On the step it fires, a transition moves by its overshoot alone. Later steps count seconds
    // when fixed, otherwise fractions of the current state: 0.1 s of a 2 s state is 0.05, or 0.2
    // of a transition with duration 0.25; when fixed, the same 0.1 s is 0.4 of it.
    if (!fired)
        step = input.deltaTime * input.speed / (fixed ? 1.0f : (currentDuration == 0.0f ? 1.0f : currentDuration));
    // The overshoot is a fraction of the current state, so a fixed transition turns it into
    // seconds; an infinite duration is left out, as it would put infinity or NaN into the time. A
    // transition duration of 0 adds a whole 1, so a transition that began at 0 ends in this same
    // step.
    const float scale = fixed && !std::isinf(currentDuration) ? currentDuration : 1.0f;
    memory.m_TransitionTime += memory.m_TransitionDuration == 0.0f ? 1.0f : (step + overshoot * scale) / memory.m_TransitionDuration;

    const StateConstant& next = *StateAt(constant, memory.m_NextStateIndex);
    UpdateState(workspace.m_ParameterConstant, next, input, memory, output.destinationMessages, output, *workspace.m_MotionSets,
                kNextStateSlot, memory.m_InDynamicTransition && fired);
    output.ikOnFeet |= next.m_IKOnFeet ? 1 : 0;
    // Sent after UpdateState, because the weights it sets decide which clips get the message.
    if (fired)
        SendStateMessages(kEnterMessages, memory, output, kNextStateSlot);

    // When only one side has weighted inputs, the mixer plays it in full and the fade moves to the
    // motion set's own weight: at w = 0.25 that is 0.25 for a next state alone and 0.75 for a
    // current state alone. With both sides weighted the mixer blends them, and the motion set
    // keeps the 1 it got in StateMachineEvaluate.
    const float w = std::clamp(memory.m_TransitionTime, 0.0f, 1.0f);
    float* autoWeights = memory.m_MotionSetAutoWeightArray.Get();
    for (uint32_t i = 0; i < MixerCount(output, memory); ++i)
    {
        const bool currentHasClips = CountWeightedInputs(output, memory, i, kCurrentStateSlot) != 0;
        const bool nextHasClips = CountWeightedInputs(output, memory, i, kNextStateSlot) != 0;
        if (!currentHasClips && nextHasClips)
        {
            autoWeights[i] = w;
            SetMixerWeights(output, i, 0.0f, 1.0f);
        }
        else if (currentHasClips && !nextHasClips)
        {
            autoWeights[i] = 1.0f - w;
            SetMixerWeights(output, i, 1.0f, 0.0f);
        }
        else
            SetMixerWeights(output, i, 1.0f - w, w);
    }
}

// The exit state is saved and the exit messages are sent first, while the current slot still means
// the state being left. m_InInterruptedTransition stays as it is, because CleanAfterTransition
// reads it on the next step to choose how to reorder the inputs.
void CompleteTransition(StateMachineOutput& output, StateMachineMemory& memory)
{
    memory.m_ExitStateIndex = memory.m_CurrentStateIndex;
    memory.m_ExitStateDuration = memory.m_CurrentStateDuration;
    output.sourceMessages = kExitMessages;
    SendStateMessages(kExitMessages, memory, output, kCurrentStateSlot);
    memory.m_InTransition = false;
    memory.m_TransitionTime = 0.0f;
    memory.m_TransitionIndex = memory.m_TransitionSourceStateIndex = -1;
    memory.m_TransitionOffset = 0.0f;
    memory.m_InDynamicTransition = false;
    memory.m_CurrentStateIndex = memory.m_NextStateIndex;
    memory.m_CurrentStatePreviousTime = memory.m_NextStatePreviousTime;
    memory.m_CurrentStateDuration = memory.m_NextStateDuration;
    memory.m_CurrentStateSpeedModifier = memory.m_NextStateSpeedModifier;
    memory.m_CleanAfterTransition = true;
}
}

void StateMachineEvaluate(const StateMachineConstant& constant, const StateMachineInput& input, StateMachineOutput& output,
                          StateMachineMemory& memory, StateMachineWorkspace& workspace)
{
    bool interrupted = false;
    float* autoWeights = memory.m_MotionSetAutoWeightArray.Get();
    if (constant.m_StateCount == 0)
    {
        std::fill(autoWeights, autoWeights + (autoWeights == nullptr ? 0 : memory.m_MotionSetCount), 0.0f);
        return;
    }
    output.sourceMessages = output.destinationMessages = kMessageNone;
    // Clears what the last step sent, so that UpdateState can give weighted clips this step's
    // message.
    SendStateMessages(kMessageNone, memory, output, kCurrentStateSlot);
    SendStateMessages(kMessageNone, memory, output, kNextStateSlot);

    // Must come before the slots are used: until then input 0 still holds the state that was left.
    if (memory.m_CleanAfterTransition)
        CleanAfterTransition(output, memory);
    if (CountWeightedInputs(output, memory, 0, kCurrentStateSlot) == 0 || memory.m_ResetPlayableGraph)
        ConnectStateClips(constant, input, output, memory, kCurrentStateSlot);
    for (uint32_t i = 0; i < MixerCount(output, memory); ++i)
        SetMixerWeights(output, i, 1.0f, 0.0f);

    // Kept before UpdateState overwrites it, since the transition tests need both the old time and
    // the new one.
    const float previousCurrentTime = memory.m_CurrentStatePreviousTime;
    // In an interrupted transition input 0 plays a captured pose, so the current state is not
    // advanced.
    if (!memory.m_InInterruptedTransition)
        UpdateState(workspace.m_ParameterConstant, *StateAt(constant, memory.m_CurrentStateIndex), input, memory, output.sourceMessages,
                    output, *workspace.m_MotionSets, kCurrentStateSlot, false);
    for (uint32_t i = 0; i < MixerCount(output, memory); ++i)
        autoWeights[i] = CountWeightedInputs(output, memory, i, kCurrentStateSlot) != 0 ? 1.0f : 0.0f;

    bool gotoFired = false;
    StartGoto(constant, input, output, memory, gotoFired, interrupted);
    if (input.behaviourSender == nullptr)
        return;

    TransitionResult result;
    bool fired = false;
    // The transition lists cannot interrupt a dynamic transition; only another goto can.
    if (!memory.m_InDynamicTransition && !gotoFired)
    {
        const bool wasInTransition = memory.m_InTransition;
        bool aborted = false;
        fired = FireTransitions(constant, input, output, memory, workspace, previousCurrentTime, result, aborted);
        if (aborted)
            return;
        interrupted = fired && wasInTransition;
    }
    if (interrupted)
    {
        // Swapped once only: on a second interruption the pose is already on input 0, and another
        // swap would bring the first source state back.
        if (!memory.m_InInterruptedTransition)
        {
            KeepInterruptedSource(output, memory);
            memory.m_InInterruptedTransition = true;
        }
        output.interrupted = true;
    }
    if (!memory.m_InTransition)
        return;
    AdvanceTransition(constant, input, output, memory, workspace, fired || gotoFired, result.overshoot);
    if (memory.m_TransitionTime >= 1.0f)
        CompleteTransition(output, memory);
}
}
