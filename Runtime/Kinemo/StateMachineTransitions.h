#pragma once
#include <cstdint>

#include "Runtime/Kinemo/ControllerConstant.h"
#include "Runtime/Kinemo/StateMachineInput.h"
#include "Runtime/Kinemo/StateMachineRecords.h"

// When a transition of a state machine fires: exit times, parameter conditions, trigger use and
// the resolution of destinations through sub-state-machine entry and exit selectors.
namespace kinemo
{
constexpr uint32_t kNoDestination = 0xFFFFFFFF;

// Which transitions a step looks at.
enum TransitionListKind : int32_t
{
    kAnyStateTransitions = 0,
    kCurrentStateTransitions = 1,
    kNextStateTransitions = 2,
};

// Where the source of the running transition stands (InterruptionPosition).
enum TransitionSourceKind : int32_t
{
    kSourceNone = 0,
    kSourceCurrentState = 1,
    kSourceOtherState = 2,
};

struct TransitionTiming
{
    const ValueArray* values = nullptr;
    float currentTime = 0.0f;
    float previousTime = 0.0f;
};

struct TransitionResult
{
    bool passed = false;
    float overshoot = 0.0f;
};

// What a transition list is evaluated against.
struct TransitionListContext
{
    const StateMachineConstant* constant = nullptr;
    const StateMachineInput* input = nullptr;
    StateMachineOutput* output = nullptr;
    StateMachineMemory* memory = nullptr;
    StateMachineWorkspace* workspace = nullptr;
    bool inTransition = false;
};

// The first state whose full path, path or name ID equals id (checked in that order per state); -1.
int32_t FindStateIndex(const StateMachineConstant& constant, uint32_t id);
// The transition in progress, or null.
const TransitionConstant* CurrentTransition(const StateMachineConstant& constant, const StateMachineMemory& memory);
// The pass (1 or 2) in which the running transition's own list is looked at; 0 without a source,
// -1 for a source kind the interruption source does not look at.
int32_t InterruptionPosition(int32_t interruptionSource, int32_t sourceKind);
uint32_t TransitionListCount(int32_t listKind, const StateMachineConstant& constant, const StateMachineMemory& memory);
// Marks for reset every trigger that an "if" condition tests.
void ConsumeTriggers(const OffsetPtr<ConditionConstant>* conditions, uint32_t count, const ValueArrayConstant* parameters,
                     StateMachineWorkspace& workspace);
bool EvaluateCondition(const ConditionConstant& condition, const ValueArrayConstant* parameters, const ValueArray& values);
void EvaluateTransition(const TransitionConstant& transition, const ValueArrayConstant* parameters, const TransitionTiming& timing,
                        TransitionResult& result);
bool AllConditionsPass(const SelectorTransitionConstant& transition, const ValueArrayConstant* parameters, const ValueArray& values);
// The state a destination leads to through selectors; 0 when it leads nowhere, when selectors
// lead to each other without end, or when the behaviour sender stops the step.
uint32_t ResolveDestination(const StateMachineConstant& constant, uint32_t destination, const StateMachineInput& input,
                            StateMachineMemory& memory, StateMachineWorkspace& workspace);
// Fires the first transition of the list that passes; 1 when one fired.
int32_t EvaluateTransitionList(const OffsetPtr<TransitionConstant>* list, uint32_t count, const TransitionTiming& timing,
                               TransitionResult& result, const TransitionListContext& context, int32_t sourceStateIndex);
// The transitions of a list kind for the memory's current and next states; null for none.
const OffsetPtr<TransitionConstant>* TransitionList(int32_t listKind, const StateMachineConstant& constant,
                                                     const StateMachineMemory& memory);
}
