#pragma once
#include <cstdint>

#include "Runtime/Kinemo/ControllerConstant.h"
#include "Runtime/Kinemo/StateMachineInput.h"
#include "Runtime/Kinemo/StateMachineRecords.h"

class Playable;

// The playable graph of a layer: per motion set a mixer whose input 0 plays the current state,
// input 1 the next state during a transition and input 2 an interrupted transition's source. A
// state playable is a mixer of clip playables, one per blend tree leaf, then one pass-through input.
// These operations advance a state's time, weigh its clips and rewire the slots.
namespace kinemo
{
// Slot selectors: the mixer input of a slot is selector ^ 1.
enum StateSlot : int32_t
{
    kNextStateSlot = 0,
    kCurrentStateSlot = 1,
};

// The number of motion set mixers the output holds (0 before the controller playable sets them).
uint32_t MixerCount(const StateMachineOutput& output, const StateMachineMemory& memory);
// The state playable in a slot of a motion set's mixer, or null.
Playable* SlotStatePlayable(const StateMachineOutput& output, uint32_t motionSet, int32_t slot);

// Weighs the slot's clips from the state's blend trees; returns the state's length in seconds.
float EvaluateStateBlendTrees(const StateConstant& state, StateMachineOutput& output, MotionSetWorkspaces& workspaces,
                              const ValueArrayConstant* parameters, const StateMachineInput& input, int32_t slot);
// Advances the slot's time and hands the clip playables their timing; message is the slot's
// message field of the output.
void UpdateState(const ValueArrayConstant* parameters, const StateConstant& state, const StateMachineInput& input,
                 StateMachineMemory& memory, int32_t& message, StateMachineOutput& output, MotionSetWorkspaces& workspaces,
                 int32_t slot, bool dynamicStart);
void SendStateMessages(int32_t message, const StateMachineMemory& memory, StateMachineOutput& output, int32_t slot);
// Puts the clips of the slot's state into its clip playables (leaf k in clip input k).
void ConnectStateClips(const StateMachineConstant& constant, const StateMachineInput& input, StateMachineOutput& output,
                       const StateMachineMemory& memory, int32_t slot);
void CleanAfterTransition(StateMachineOutput& output, StateMachineMemory& memory);
uint32_t CountWeightedInputs(const StateMachineOutput& output, const StateMachineMemory& memory, uint32_t motionSet, int32_t slot);
}
