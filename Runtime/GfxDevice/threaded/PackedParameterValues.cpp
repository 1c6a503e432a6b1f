/*
 * Measures a packed stream by walking it in storage order: global values, constant buffers,
 * textures, buffers and a closing word. Element sizes come from the layout and counts from the
 * stream, so both must belong to the same program.
 */
#include "Runtime/GfxDevice/threaded/PackedParameterValues.h"

#include <cstring>

#include "Runtime/GfxDevice/GpuProgramParameters.h"

namespace
{
uint32_t ReadWord(const uint8_t* values, uint32_t position)
{
    uint32_t word;
    std::memcpy(&word, values + position, sizeof(word));
    return word;
}

// Past one group's {header, elements} entries and its end word.
uint32_t SkipGroup(const ProgramValueGroup& group, const uint8_t* values, uint32_t position)
{
    // The low half of a header picks the entry and the high half counts its elements: 0x00030002
    // skips 4 bytes plus three elements of entry 2.
    for (uint32_t header = ReadWord(values, position); header != kPackedGroupEnd; header = ReadWord(values, position))
    {
        const uint32_t entry = header & 0xFFFFu;
        const uint32_t count = header >> 16;
        position += 4 + count * PackedElementBytes(group.values[entry]);
    }
    return position + 4;
}
}

uint32_t PackedParameterValuesSize(const GpuProgramParameters* parameters, const uint8_t* values)
{
    static const GpuProgramParameterLayout s_EmptyLayout;
    const GpuProgramParameterLayout* layout = parameters != nullptr ? parameters->GetLayout() : nullptr;
    if (layout == nullptr)
        layout = &s_EmptyLayout;
    uint32_t position = SkipGroup(layout->globals, values, 0);
    // A buffer packed elsewhere takes up a single word here instead of a whole group.
    for (const ProgramConstantBuffer& buffer : layout->constantBuffers)
        position = buffer.packedElsewhere ? position + 4 : SkipGroup(buffer.members, values, position);
    // Textures are counted by the stream itself, not by the layout: a count of 2 skips 4 + 24
    // bytes.
    const uint32_t textureCount = ReadWord(values, position);
    position += 4 + textureCount * 12;
    position += uint32_t(layout->buffers.size()) * 8;
    return position + 4;
}
