/*
 * Replays a recorded block of commands with fresh shader values, which are resolved kind by kind
 * and written over the old ones at each patch's offset. Call always resolves them on the calling
 * thread. While the client is serializing, the values follow the list pointer in the stream and
 * ReadPatchValues copies them into the commands; otherwise Call copies them itself and has the
 * worker object run the list at once. Both ends derive sizes and order from the patch lists, so
 * these must not change while a recorded play is still unread.
 */
#include "Runtime/GfxDevice/threaded/ThreadedDisplayList.h"

#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/BuiltinShaderState.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Properties/ShaderPropertySheet.h"

namespace
{
constexpr uint32_t kBuiltinNameBits = 0xC0000000u;

bool IsBuiltinName(int32_t name)
{
    // The value -1 has both top bits set as well, so without the first test a patch with no name
    // would pass for a built-in one.
    return name != -1 && (uint32_t(name) & kBuiltinNameBits) != 0;
}

uint32_t BuiltinIndex(int32_t name)
{
    // Clearing the two top bits leaves the table index: 0x40000005 gives 5.
    return uint32_t(name) & ~kBuiltinNameBits;
}

int RangeOfKind(int kind)
{
    switch (kind)
    {
        case kPatchScalars: return ShaderPropertySheet::kRangeFloat;
        case kPatchVectors: return ShaderPropertySheet::kRangeVector;
        default: return ShaderPropertySheet::kRangeMatrix;
    }
}

// Copies `count` values from the sheet entry of a float, vector or matrix patch, and fills what
// the entry does not hold with `fill`.
void ResolveSheetValues(const DisplayListPatch& patch, int kind, const ShaderPropertySheet* sheet, uint8_t* out,
                        const void* fill)
{
    const uint32_t valueBytes = kDisplayListPatchValueBytes[kind];
    uint32_t copied = 0;
    if (sheet != nullptr)
    {
        const int range = RangeOfKind(kind);
        // A sheet position counts from the start of its kind's range, so it is made absolute here;
        // a negative one means a search by name. If the index falls outside the range, nothing is
        // copied and every value comes from the fill.
        const int32_t index = patch.sheetPosition >= 0 ? sheet->GetRangeBegin(range) + patch.sheetPosition
                                                       : sheet->FindPropertyInRange(patch.nameId, range);
        if (index >= 0 && index < sheet->GetRangeEnd(range))
        {
            const uint32_t descriptor = sheet->GetDescriptorAt(index);
            // An array size of 0 still stands for one value. When the entry holds 2 values and the
            // patch wants 4, two are copied and the loop below fills the other two.
            const uint32_t held = uint32_t(std::max(ShaderPropertySheet::ArraySizeOf(descriptor), 1));
            copied = std::min<uint32_t>(held, patch.valueCount);
            std::memcpy(out, sheet->GetValueData() + ShaderPropertySheet::OffsetOf(descriptor), copied * valueBytes);
        }
    }
    for (uint32_t i = copied; i < patch.valueCount; ++i)
        std::memcpy(out + i * valueBytes, fill, valueBytes);
}

void ResolveBuiltinValues(const DisplayListPatch& patch, int kind, const BuiltinShaderState& builtins, uint8_t* out)
{
    const uint32_t index = BuiltinIndex(patch.nameId);
    const uint32_t valueBytes = kDisplayListPatchValueBytes[kind];
    std::memset(out, 0, size_t(patch.valueCount) * valueBytes);
    switch (kind)
    {
        case kPatchScalars:
            // Only the first value has a built-in source; the rest stay zero rather than stale.
            if (index < kBuiltinVectorCount)
                std::memcpy(out, &builtins.vectors[index].x, sizeof(float));
            break;
        case kPatchVectors:
            // A run that passes the end of the table stops there, and the remaining vectors keep
            // the zeros written above.
            for (uint32_t i = 0; i < patch.valueCount && index + i < kBuiltinVectorCount; ++i)
                std::memcpy(out + i * valueBytes, &builtins.vectors[index + i], valueBytes);
            break;
        case kPatchMatrices:
            for (uint32_t i = 0; i < patch.valueCount; ++i)
            {
                // Matrices past the end of the table become identity, unlike scalars and vectors,
                // which stay zero.
                const Matrix4x4f value = index + i < kBuiltinMatrixCount ? builtins.matrices[index + i] : Matrix4x4f::Identity();
                std::memcpy(out + i * valueBytes, &value, valueBytes);
            }
            break;
        default: break;
    }
}
}

ThreadedDisplayList::ThreadedDisplayList(const uint8_t* commands, uint32_t size)
{
    // Plays write their patch values into this copy, never into the caller's buffer.
    m_Commands.assign(commands, commands + size);
}

uint32_t ThreadedDisplayList::GetPatchBytes(int kind) const
{
    uint32_t values = 0;
    // A texture or buffer patch counts as one value whatever its valueCount. Vector patches of 1,
    // 1 and 4 values make 6 values, or 96 bytes.
    for (const DisplayListPatch& patch : patches[kind])
        values += kind == kPatchTextures || kind == kPatchBuffers ? 1u : patch.valueCount;
    return values * kDisplayListPatchValueBytes[kind];
}

void ThreadedDisplayList::ResolvePatches(int kind, const ShaderPropertySheet* sheet, const BuiltinShaderState& builtins,
                                         dynamic_array<uint8_t>& out) const
{
    out.resize_initialized(GetPatchBytes(kind), 0);
    uint8_t* cursor = out.data();
    // Fallbacks for values the sheet lacks: identity for matrices, zero bytes for scalars and
    // vectors. ResolveSheetValues reads one value's worth of bytes from whichever it is given.
    const Matrix4x4f identity = Matrix4x4f::Identity();
    const uint8_t zeros[64] = {};
    for (const DisplayListPatch& patch : patches[kind])
    {
        const uint32_t count = kind == kPatchTextures || kind == kPatchBuffers ? 1u : patch.valueCount;
        // Textures and buffers have no source the list can read again: they stay zero.
        if (kind == kPatchTextures || kind == kPatchBuffers)
        {
        }
        else if (IsBuiltinName(patch.nameId))
            ResolveBuiltinValues(patch, kind, builtins, cursor);
        else
            ResolveSheetValues(patch, kind, sheet, cursor, kind == kPatchMatrices ? static_cast<const void*>(&identity) : zeros);
        // The cursor moves on even when a patch resolved nothing, so that the values of later
        // patches stay at the offsets the copying loops expect.
        cursor += count * kDisplayListPatchValueBytes[kind];
    }
}

// Goes through the kinds in the order Call writes them and takes GetPatchBytes bytes for each, the
// size ResolvePatches gave the block. A different order or size would put values into the wrong
// patches and leave the reader at the wrong place for the next record.
void ThreadedDisplayList::ReadPatchValues(GfxCommandReader& reader)
{
    for (int kind = 0; kind < kPatchListCount; ++kind)
    {
        const uint32_t bytes = GetPatchBytes(kind);
        if (bytes == 0)
            continue;
        const uint8_t* values = static_cast<const uint8_t*>(reader.ReadBlock(bytes));
        for (const DisplayListPatch& patch : patches[kind])
        {
            const uint32_t size =
                (kind == kPatchTextures || kind == kPatchBuffers ? 1u : patch.valueCount) * kDisplayListPatchValueBytes[kind];
            // The offset counts bytes from the start of the commands, and the whole value run must
            // lie inside them.
            std::memcpy(m_Commands.data() + patch.dataOffset, values, size);
            values += size;
        }
    }
}

void ThreadedDisplayList::Call(GfxDeviceClient& client, const ShaderPropertySheet* sheet)
{
    dynamic_array<uint8_t> values(kMemTempAlloc);
    if (client.IsSerializing())
    {
        // The record carries a bare pointer, so a reference is taken before the play enters the
        // stream, and Call does not give it back.
        Retain();
        client.Record(kGfxCmd_PlayDisplayList, this);
        client.ForgetSentDrawInputs();
        for (int kind = 0; kind < kPatchListCount; ++kind)
        {
            // The sheet and the built-in state are read now, while recording, so the reading side
            // needs neither. The commands themselves are left untouched on this path, because an
            // earlier play of the same list may still be waiting in the stream.
            ResolvePatches(kind, sheet, client.GetBuiltinState(), values);
            client.GetWriter().WriteBlock(values.data(), uint32_t(values.size()));
        }
    }
    else
    {
        // With nothing queued in between, the values go straight into the commands; all kinds must
        // be in place before CallDisplayList runs them.
        for (int kind = 0; kind < kPatchListCount; ++kind)
        {
            ResolvePatches(kind, sheet, client.GetBuiltinState(), values);
            const uint8_t* cursor = values.data();
            for (const DisplayListPatch& patch : patches[kind])
            {
                const uint32_t size = (kind == kPatchTextures || kind == kPatchBuffers ? 1u : patch.valueCount) *
                                      kDisplayListPatchValueBytes[kind];
                std::memcpy(m_Commands.data() + patch.dataOffset, cursor, size);
                cursor += size;
            }
        }
        client.GetWorker().CallDisplayList(this);
    }
    // Done on both paths, after the play: the client is told the state the list leaves behind.
    // Stage flags are passed on only if the list sets shaders, the stencil bits every time.
    if (setsShaders)
        client.SetShaderStageFlags(stageFlags);
    client.SetStencilRefBits(stencilRefBits);
}
