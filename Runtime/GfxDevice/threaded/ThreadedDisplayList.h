#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Threads/ThreadSharedObject.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"

class GfxCommandReader;
class GfxDeviceClient;
class ShaderPropertySheet;
struct BuiltinShaderState;

// A place in a recorded list where a shader value was written that must be read again at each
// play: from the property sheet of the play (by position, or by name when the position is -1) or
// from the built-in state (names with bit 30 or 31 set).
struct DisplayListPatch
{
    int32_t sheetPosition = -1;
    int32_t nameId = -1;
    uint64_t dataOffset = 0;
    uint16_t valueCount = 1;
    int16_t textureUnit = 0;
    int16_t samplerUnit = 0;
};

// Bytes of one value of each patch kind (ProgramPatchList order).
constexpr uint32_t kDisplayListPatchValueBytes[kPatchListCount] = { 4, 16, 64, 12, 4 };

// Device commands recorded once through the device client and played any number of times, each
// time with the values of its patches read again.
class ThreadedDisplayList : public ThreadSharedObject
{
public:
    ThreadedDisplayList(const uint8_t* commands, uint32_t size);

    // Plays the list through the client: recorded for the worker while the worker owns the device,
    // else executed at once on the calling thread.
    void Call(GfxDeviceClient& client, const ShaderPropertySheet* sheet);

    // Worker side of a recorded play: copies the patch values that follow the list pointer into
    // the list's commands.
    void ReadPatchValues(GfxCommandReader& reader);
    // The patch values of one kind for a play, in patch order.
    void ResolvePatches(int kind, const ShaderPropertySheet* sheet, const BuiltinShaderState& builtins,
                        dynamic_array<uint8_t>& out) const;
    uint32_t GetPatchBytes(int kind) const;

    uint8_t* GetCommandData() { return m_Commands.data(); }
    uint32_t GetCommandSize() const { return uint32_t(m_Commands.size()); }

    std::vector<DisplayListPatch> patches[kPatchListCount];
    bool setsShaders = false;
    bool stageFlags[kShaderStageCount] = {};
    int32_t stencilRefBits = 0;

private:
    dynamic_array<uint8_t> m_Commands = dynamic_array<uint8_t>(kMemDynamicArray);
};
