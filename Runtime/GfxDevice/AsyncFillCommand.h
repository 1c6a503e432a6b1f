#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Jobs/JobTypes.h"
#include "Runtime/GfxDevice/DynamicVBO.h"

class GfxBuffer;
class VersionedIdPool;

// Only the low 24 bits of a command id index the fill table; the rest is a version.
constexpr uint32_t kAsyncFillSlotMask = 0xFFFFFF;

// The one pool every caller takes command ids from: ids of different callers never share a slot.
VersionedIdPool& GetAsyncFillCommandIds();

// What a fill job reads: where to write and how much (bytes for buffer commands, vertex and index
// counts for dynamic ones). A null pointer means nothing may be written on that side.
struct AsyncFillOutput
{
    void* vertexData = nullptr;
    void* indexData = nullptr;
    uint32_t vertexSize = 0;
    uint32_t indexSize = 0;
};

// One asynchronous fill: skinning or particle work that writes straight into mapped GPU memory.
// Buffer commands name the buffers and byte ranges to write; dynamic commands share one
// DynamicVBO chunk and give their vertex stride and counts.
struct AsyncFillCommand
{
    uint32_t id = 0;
    AsyncFillOutput* output = nullptr;
    JobSetHandle dependency;
    GfxBuffer* vertexBuffer = nullptr;
    uint32_t vertexOffset = 0;
    uint32_t vertexSize = 0;
    GfxBuffer* indexBuffer = nullptr;
    uint32_t indexOffset = 0;
    uint32_t indexSize = 0;
    uint32_t vertexStride = 0;
    uint32_t vertexCount = 0;
    uint32_t indexCount = 0;
};

// The state of one command id between its execute and its wait.
struct AsyncFillSlot
{
    GfxBuffer* vertexBuffer = nullptr;
    GfxBuffer* indexBuffer = nullptr;
    uint32_t vertexBytes = 0;
    uint32_t indexBytes = 0;
    JobSetHandle fence;
    uint32_t dynamicVertexCount = 0;
    uint32_t dynamicIndexCount = 0;
};

// The device's fill commands by slot, and the DynamicVBO chunk the last dynamic command filled.
struct AsyncFillTable
{
    dynamic_array<AsyncFillSlot> slots { kMemGfxDevice };
    DynamicVBOChunkHandle currentChunk;

    // The command's slot, growing the table to reach it.
    AsyncFillSlot& SlotFor(uint32_t commandId)
    {
        const uint32_t index = commandId & kAsyncFillSlotMask;
        if (index >= slots.size())
            slots.resize_initialized(index + 1, AsyncFillSlot {});
        return slots[index];
    }
};
