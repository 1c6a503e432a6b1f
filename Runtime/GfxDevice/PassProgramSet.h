#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"

class GpuProgram;
class GpuProgramParameters;
class ShaderPropertySheet;
struct BuiltinShaderState;

// The stage slots of a pass: 0 unused, 1 vertex, 2 fragment, 3 geometry, 4 hull, 5 domain.
constexpr int kPassProgramSlotCount = 6;

// What pass application hands the device for one draw: per stage slot the chosen variant's
// program and parameters. A stage without a variant has null parameters; a variant may lack a
// program on the device of renderer kind 4.
struct PassProgramSet
{
    GpuProgram* programs[kPassProgramSlotCount] = {};
    const GpuProgramParameters* parameters[kPassProgramSlotCount] = {};
};

// The same with a pointer to each program's packed parameter values (null for stages without a
// program).
struct PackedPassPrograms : PassProgramSet
{
    const uint8_t* values[kPassProgramSlotCount] = {};
};

// Appends the current values of every stage's parameters to the buffer (the material sheet
// first, then the global sheet, built-in names from the device's state) and fills the packed
// record. The value pointers point into the buffer, so they are valid until it changes again.
void PackGpuProgramParameters(dynamic_array<uint8_t>& buffer, PackedPassPrograms& packed, const PassProgramSet& stages,
                              const ShaderPropertySheet* materialSheet, const ShaderPropertySheet* globalSheet,
                              const BuiltinShaderState& builtins);
