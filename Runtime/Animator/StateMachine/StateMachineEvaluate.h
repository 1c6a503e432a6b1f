#pragma once

#include "Runtime/Kinemo/ControllerConstant.h"
#include "Runtime/Kinemo/StateMachineInput.h"
#include "Runtime/Kinemo/StateMachineRecords.h"

// One frame of one layer's state machine: advance the current (and next) state, fire what may
// fire, move the transition on and weigh the slots of the motion set mixers.
namespace kinemo
{
// The workspace's parameter constant and trigger flags must be set; the output's mixers are the
// controller playable's. Without a behaviour sender only the states advance (no transition fires).
void StateMachineEvaluate(const StateMachineConstant& constant, const StateMachineInput& input, StateMachineOutput& output,
                          StateMachineMemory& memory, StateMachineWorkspace& workspace);
}
