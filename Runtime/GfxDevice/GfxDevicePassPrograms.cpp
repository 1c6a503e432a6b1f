/*
 * Binds a pass through its lowest slot that holds a program and ignores the later slots; a pass
 * without programs binds null.
 */
#include "Runtime/GfxDevice/GfxDevice.h"

namespace
{
int FirstSlotWithProgram(const PassProgramSet& programs)
{
    for (int slot = 0; slot < kPassProgramSlotCount; ++slot)
        if (programs.programs[slot] != nullptr)
            return slot;
    return -1;
}
}

void GfxDevice::SetShaders(const PassProgramSet& programs, const ShaderPropertySheet* materialSheet)
{
    const int slot = FirstSlotWithProgram(programs);
    // Without a program the material sheet is still handed on.
    if (slot < 0)
        SetShadersMainThread(nullptr, nullptr, materialSheet);
    else
        SetShadersMainThread(programs.programs[slot], programs.parameters[slot], materialSheet);
}

void GfxDevice::SetShadersPacked(const PackedPassPrograms& programs)
{
    // The cast is unchecked, so this may be called only on a device that really is a
    // GfxThreadableDevice.
    auto& device = static_cast<GfxThreadableDevice&>(*this);
    const int slot = FirstSlotWithProgram(programs);
    if (slot < 0)
        device.SetShadersThreadable(nullptr, nullptr, nullptr);
    else
        device.SetShadersThreadable(programs.programs[slot], programs.parameters[slot], programs.values[slot]);
}
