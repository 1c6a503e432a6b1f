/*
 * Decides which transition of a state machine fires in a step and writes the outcome into the
 * machine's memory. EvaluateTransitionList walks a list in order and tests each entry with
 * EvaluateTransition, exit time first and conditions second. The first entry that passes and is
 * not a barred self-transition has its triggers marked and its destination resolved through
 * selectors; memory, goto request and output messages are then filled. The index and source state
 * stored there let CurrentTransition find the same transition again. TransitionList and
 * TransitionListCount choose a list from the state indices in that same memory, so their answers
 * change once a transition has been written.
 */
#include "Runtime/Kinemo/StateMachineTransitions.h"

#include <cmath>

#include "Runtime/Kinemo/ControllerParameters.h"

namespace kinemo
{
namespace
{
bool ConditionsPass(const OffsetPtr<ConditionConstant>* conditions, uint32_t count, const ValueArrayConstant* parameters,
                    const ValueArray& values)
{
    // Stops at the first condition that fails. An empty list passes, so the callers decide what
    // having no conditions means.
    for (uint32_t k = 0; k < count; ++k)
        if (!EvaluateCondition(*conditions[k], parameters, values))
            return false;
    return true;
}

// Whether an exit time e, as a share of one loop, lies in (p, c] in the loop of p or of c.
bool PassesLoopedExitTime(float e, float p, float c, float& overshoot)
{
    // With p = 2.8 and c = 3.1, ip is 2 and ic is 3. For e = 0.9 the first test reads 0.8 < 0.9 <=
    // 1.1 and the overshoot is 0.2. For e = 0.05 it fails, and the second reads -0.2 < 0.05 <= 0.1
    // with an overshoot of 0.05.
    const float ip = std::trunc(p);
    const float ic = std::trunc(c);
    // Open at p and closed at c, so an exit time met exactly at the end of one step is not met
    // again by the next step, which starts there.
    if (p - ip < e && e <= c - ip)
    {
        overshoot = c - ip - e;
        return true;
    }
    // Needed only when the step crossed into another loop; with ip equal to ic it would repeat the
    // test above.
    if (ip != ic && p - ic < e && e <= c - ic)
    {
        overshoot = c - ic - e;
        return true;
    }
    return false;
}
}

int32_t FindStateIndex(const StateMachineConstant& constant, uint32_t id)
{
    // The lowest index wins: an earlier state that matches by name alone is chosen over a later
    // one whose full path matches.
    for (uint32_t s = 0; s < constant.m_StateCount; ++s)
    {
        const StateConstant* state = StateAt(constant, s);
        if (state != nullptr && (state->m_FullPathID == id || state->m_PathID == id || state->m_NameID == id))
            return int32_t(s);
    }
    return -1;
}

const OffsetPtr<TransitionConstant>* TransitionList(int32_t listKind, const StateMachineConstant& constant,
                                                     const StateMachineMemory& memory)
{
    if (listKind == kAnyStateTransitions)
        return constant.m_AnyStateTransitionConstantArray.IsNull() ? nullptr : constant.m_AnyStateTransitionConstantArray.Get();
    // Any kind other than the any-state and current-state ones reads the next state's list.
    const StateConstant* state = StateAt(constant, listKind == kCurrentStateTransitions ? memory.m_CurrentStateIndex : memory.m_NextStateIndex);
    if (state == nullptr || state->m_TransitionConstantArray.IsNull())
        return nullptr;
    return state->m_TransitionConstantArray.Get();
}

uint32_t TransitionListCount(int32_t listKind, const StateMachineConstant& constant, const StateMachineMemory& memory)
{
    // A non-null list proves that StateAt finds the state, which the dereference in the last
    // return relies on.
    if (TransitionList(listKind, constant, memory) == nullptr)
        return 0;
    if (listKind == kAnyStateTransitions)
        return constant.m_AnyStateTransitionCount;
    return StateAt(constant, listKind == kCurrentStateTransitions ? memory.m_CurrentStateIndex : memory.m_NextStateIndex)->m_TransitionCount;
}

const TransitionConstant* CurrentTransition(const StateMachineConstant& constant, const StateMachineMemory& memory)
{
    // A negative index means that no transition is running. The test must precede the cast, which
    // would turn -1 into 4294967295.
    if (memory.m_TransitionIndex < 0)
        return nullptr;
    const uint32_t index = uint32_t(memory.m_TransitionIndex);
    // A negative source state means the index counts in the any-state list; otherwise it counts in
    // the source state's own list. An index that does not fit the constant gives null.
    if (memory.m_TransitionSourceStateIndex < 0)
    {
        if (index >= constant.m_AnyStateTransitionCount || constant.m_AnyStateTransitionConstantArray.IsNull())
            return nullptr;
        return constant.m_AnyStateTransitionConstantArray[index].Get();
    }
    const StateConstant* source = StateAt(constant, uint32_t(memory.m_TransitionSourceStateIndex));
    if (source == nullptr || index >= source->m_TransitionCount || source->m_TransitionConstantArray.IsNull())
        return nullptr;
    return source->m_TransitionConstantArray[index].Get();
}

int32_t InterruptionPosition(int32_t interruptionSource, int32_t sourceKind)
{
    // Tested before the interruption source, so a missing source gives 0 even for a setting that
    // looks at no list.
    if (sourceKind == kSourceNone)
        return 0;
    // For kInterruptionDestinationThenSource, kSourceOtherState gives 1 and kSourceCurrentState
    // gives 2. For kInterruptionDestination alone, kSourceCurrentState gives -1.
    switch (interruptionSource)
    {
    case kInterruptionSource:
        return sourceKind == kSourceCurrentState ? 1 : -1;
    case kInterruptionDestination:
        return sourceKind == kSourceOtherState ? 1 : -1;
    case kInterruptionSourceThenDestination:
        return sourceKind == kSourceCurrentState ? 1 : 2;
    case kInterruptionDestinationThenSource:
        return sourceKind == kSourceOtherState ? 1 : 2;
    default:
        return -1;
    }
}

// Only records the use. The value itself is not changed here, so conditions tested later against
// the same values still see the trigger set.
void ConsumeTriggers(const OffsetPtr<ConditionConstant>* conditions, uint32_t count, const ValueArrayConstant* parameters,
                     StateMachineWorkspace& workspace)
{
    if (workspace.m_TriggerResets == nullptr)
        return;
    for (uint32_t k = 0; k < count; ++k)
    {
        if (conditions[k]->m_ConditionMode != kConditionIf)
            continue;
        const ValueConstant* parameter = FindParameter(parameters, conditions[k]->m_EventID);
        // Flags are indexed like the bool values, so the array must have room for the m_Index of
        // every such parameter. Plain bools are never marked.
        if (parameter != nullptr && parameter->m_Type == kSecondBoolValueType)
            workspace.m_TriggerResets[parameter->m_Index] = 1;
    }
}

bool EvaluateCondition(const ConditionConstant& condition, const ValueArrayConstant* parameters, const ValueArray& values)
{
    // An unknown parameter fails the condition in every mode, the negated ones included.
    const ValueConstant* parameter = FindParameter(parameters, condition.m_EventID);
    if (parameter == nullptr)
        return false;
    const uint32_t type = parameter->m_Type;
    const uint32_t index = parameter->m_Index;
    // An index outside its group leaves all three flags false, which keeps the reads below in
    // bounds and makes every mode fail.
    const bool isBool = (type == kBoolValueType || type == kSecondBoolValueType) && index < values.m_BoolCount;
    const bool isInt = type == kIntValueType && index < values.m_IntCount;
    const bool isFloat = type == kFloatValueType && index < values.m_FloatCount;
    // Ints are compared as floats, which represent every int exactly up to a magnitude of 2^24.
    const float number = isInt ? float(values.m_IntValues[index]) : isFloat ? values.m_FloatValues[index] : 0.0f;
    switch (condition.m_ConditionMode)
    {
    case kConditionIf:
        return isBool && values.m_BoolValues[index] != 0;
    case kConditionIfNot:
        return isBool && values.m_BoolValues[index] == 0;
    case kConditionGreater:
        return (isInt || isFloat) && number > condition.m_EventThreshold;
    case kConditionLess:
        return (isInt || isFloat) && number < condition.m_EventThreshold;
    // Equality modes accept ints only; a float parameter fails both of them whatever its value.
    case kConditionEquals:
        return isInt && number == condition.m_EventThreshold;
    case kConditionNotEqual:
        return isInt && number != condition.m_EventThreshold;
    default:
        return false;
    }
}

void EvaluateTransition(const TransitionConstant& transition, const ValueArrayConstant* parameters, const TransitionTiming& timing,
                        TransitionResult& result)
{
    // Without an exit time a transition needs at least one condition, so one that has neither
    // never passes. The overshoot is cleared because one result is reused for the whole list.
    result.passed = transition.m_ConditionCount != 0;
    result.overshoot = 0.0f;
    if (transition.m_HasExitTime)
    {
        const float e = transition.m_ExitTime;
        const float c = timing.currentTime;
        const float p = timing.previousTime;
        // An exit time above 1 is compared with the unreduced times, so it belongs to one loop
        // only: e = 2.5 passes for p = 2.4 and c = 2.6 with an overshoot of 0.1, but not around
        // 3.5. Smaller ones can pass again in later loops.
        if (e > 1.0f)
        {
            result.passed = p < e && e <= c;
            if (result.passed)
                result.overshoot = c - e;
        }
        else
            result.passed = PassesLoopedExitTime(e, p, c, result.overshoot);
    }
    // Conditions can only withdraw a pass, never grant one the exit time refused. Null values fail
    // a transition that has conditions but not one that has an exit time alone.
    if (result.passed && transition.m_ConditionCount != 0)
        result.passed = timing.values != nullptr &&
                        ConditionsPass(transition.m_ConditionConstantArray.Get(), transition.m_ConditionCount, parameters, *timing.values);
}

bool AllConditionsPass(const SelectorTransitionConstant& transition, const ValueArrayConstant* parameters, const ValueArray& values)
{
    // Unlike in EvaluateTransition, having no conditions is a pass, so an unconditional selector
    // transition acts as a default and hides those listed after it.
    return transition.m_ConditionCount == 0 ||
           ConditionsPass(transition.m_ConditionConstantArray.Get(), transition.m_ConditionCount, parameters, values);
}

uint32_t ResolveDestination(const StateMachineConstant& constant, uint32_t destination, const StateMachineInput& input,
                            StateMachineMemory& memory, StateMachineWorkspace& workspace)
{
    const ValueArrayConstant* parameters = workspace.m_ParameterConstant;
    // Selectors that lead to each other would loop for ever: a path through more selectors than
    // there are leads nowhere.
    for (uint32_t steps = 0; steps <= constant.m_SelectorStateCount; ++steps)
    {
        // With 2 selectors the loop runs at most 3 times: two rounds can each go through a
        // selector and the third returns the state they lead to.
        if (EvaluationAborted(input) || destination == kNoDestination)
            return 0;
        if (destination < kSelectorStateBase)
            return destination;
        const uint32_t k = destination - kSelectorStateBase;
        if (k >= constant.m_SelectorStateCount || constant.m_SelectorStateConstantArray.IsNull())
            return 0;
        const SelectorStateConstant& selector = *constant.m_SelectorStateConstantArray[k];
        // Flags add up along the path, so the caller must set the base type before calling.
        memory.m_TransitionType |= selector.m_IsEntry ? kTransitionPassedEntry : kTransitionPassedExit;
        if (input.behaviourSender != nullptr && input.behaviourSender->HasBehaviours())
        {
            // Sent before the selector's own transitions are tested. The sender may stop the step,
            // hence the second check.
            input.behaviourSender->SendStateMachineMessage(selector.m_IsEntry ? kMessageStateMachineEnter : kMessageStateMachineExit,
                                                           selector.m_FullPathID, input.layerIndex);
            if (EvaluationAborted(input))
                return 0;
        }
        const SelectorTransitionConstant* taken = nullptr;
        // The first passing transition wins. With null values none is taken, not even one without
        // conditions.
        for (uint32_t t = 0; t < selector.m_TransitionCount && taken == nullptr; ++t)
        {
            const SelectorTransitionConstant& candidate = *selector.m_TransitionConstantArray[t];
            if (input.values != nullptr && AllConditionsPass(candidate, parameters, *input.values))
                taken = &candidate;
        }
        if (taken == nullptr)
            return 0;
        // These marks stay even if a later selector on the path leads nowhere.
        ConsumeTriggers(taken->m_ConditionConstantArray.Get(), taken->m_ConditionCount, parameters, workspace);
        destination = taken->m_Destination;
    }
    return 0;
}

int32_t EvaluateTransitionList(const OffsetPtr<TransitionConstant>* list, uint32_t count, const TransitionTiming& timing,
                               TransitionResult& result, const TransitionListContext& context, int32_t sourceStateIndex)
{
    StateMachineMemory& memory = *context.memory;
    const ValueArrayConstant* parameters = context.workspace->m_ParameterConstant;
    for (uint32_t i = 0; i < count; ++i)
    {
        const TransitionConstant& transition = *list[i];
        EvaluateTransition(transition, parameters, timing, result);
        if (!result.passed)
            continue;
        // Compares the destination as written, before selectors are resolved, and only outside a
        // running transition. The pass is withdrawn so that the caller does not take a skipped
        // entry for a fired one.
        if (!transition.m_CanTransitionToSelf && !context.inTransition && transition.m_DestinationState == memory.m_CurrentStateIndex)
        {
            result.passed = false;
            continue;
        }
        ConsumeTriggers(transition.m_ConditionConstantArray.Get(), transition.m_ConditionCount, parameters, *context.workspace);
        memory.m_InTransition = true;
        // Must come before ResolveDestination, which adds entry and exit flags to this value;
        // assigning it afterwards would erase them.
        memory.m_TransitionType = kTransitionOrdinary;
        memory.m_NextStateIndex = ResolveDestination(*context.constant, transition.m_DestinationState, *context.input, memory,
                                                     *context.workspace);
        // A stopped step returns 0 with the trigger marks, m_InTransition, the type and the next
        // state already written, while the fields below keep their former values.
        if (EvaluationAborted(*context.input))
            return 0;
        memory.m_TransitionIndex = int32_t(i);
        memory.m_TransitionSourceStateIndex = sourceStateIndex;
        memory.m_TransitionDuration = transition.m_TransitionDuration;
        memory.m_TransitionOffset = transition.m_TransitionOffset;
        memory.m_TransitionTime = 0.0f;
        // The start is the exit time itself, not the later time the step reached: an exit time of
        // 0.9 seen at 0.95 stores 0.9.
        memory.m_TransitionStartTime = transition.m_HasExitTime ? transition.m_ExitTime : timing.currentTime;
        memory.m_ActiveGotoState = true;
        memory.m_FixedTransition = transition.m_HasFixedDuration;
        if (GotoStateRequest* request = context.input->gotoRequest)
        {
            request->stateID = 0;
            request->normalizedTime = memory.m_TransitionOffset;
            // Turns a share of a loop into time: 0.05 of a state lasting 2 gives 0.1. An infinite
            // duration would yield infinity, or NaN for an overshoot of 0.
            request->timeOvershoot = std::isinf(memory.m_CurrentStateDuration) ? 0.0f : result.overshoot * memory.m_CurrentStateDuration;
        }
        context.output->destinationMessages = kMessageStateEnter | kMessageStateMove | kMessageStateIK;
        return 1;
    }
    return 0;
}
}
