#pragma once
#include <cstdint>

#include "Runtime/Kinemo/ControllerConstant.h"

// The consistency check of a stored controller constant: every index the evaluation, the memory
// creation and the workspace sizing follow stays inside the array it indexes, and every record
// they reach exists. A constant that fails is never used.
namespace kinemo
{
// Null when the state machine is consistent for a controller of clipCount clips and the given
// parameters; otherwise what is wrong with it.
const char* FindStateMachineConstantFault(const StateMachineConstant& stateMachine, uint32_t clipCount);
// The same for the whole constant: layers, state machines, parameters and default values.
const char* FindControllerConstantFault(const ControllerConstant& constant, uint32_t clipCount);
inline bool IsControllerConstantConsistent(const ControllerConstant& constant, uint32_t clipCount)
{
    return FindControllerConstantFault(constant, clipCount) == nullptr;
}
}
