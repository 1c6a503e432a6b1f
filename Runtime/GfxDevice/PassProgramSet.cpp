/*
 * Packs the parameter values of a pass's stages one after another into a shared buffer and records
 * where each stage's block begins. The first loop appends and notes offsets; the second turns them
 * into pointers once the buffer has stopped growing.
 */
#include "Runtime/GfxDevice/PassProgramSet.h"

#include "Runtime/GfxDevice/GpuProgramParameters.h"

void PackGpuProgramParameters(dynamic_array<uint8_t>& buffer, PackedPassPrograms& packed, const PassProgramSet& stages,
                              const ShaderPropertySheet* materialSheet, const ShaderPropertySheet* globalSheet,
                              const BuiltinShaderState& builtins)
{
    static const GpuProgramParameterLayout s_EmptyLayout;
    size_t starts[kPassProgramSlotCount] = {};
    for (int slot = 0; slot < kPassProgramSlotCount; ++slot)
    {
        // Cleared before the stage is read, so stages must not refer to the packed record itself.
        packed.programs[slot] = nullptr;
        packed.parameters[slot] = nullptr;
        packed.values[slot] = nullptr;
        const GpuProgramParameters* parameters = stages.parameters[slot];
        if (parameters == nullptr)
            continue;
        // If the buffer already holds 64 bytes and slot 1 appends 32, slot 1 starts at 64 and slot
        // 2 at 96.
        starts[slot] = buffer.size();
        const GpuProgramParameterLayout* layout = parameters->GetLayout();
        (layout != nullptr ? *layout : s_EmptyLayout).PackValues(materialSheet, globalSheet, builtins, buffer, 0, nullptr,
                                                                  nullptr);
        // This may be null although parameters exist; their values are still appended, but the
        // value pointer stays null.
        packed.programs[slot] = stages.programs[slot];
        packed.parameters[slot] = parameters;
    }
    // Only now: appending may have moved the buffer.
    for (int slot = 0; slot < kPassProgramSlotCount; ++slot)
        if (packed.programs[slot] != nullptr)
            packed.values[slot] = buffer.data() + starts[slot];
}
