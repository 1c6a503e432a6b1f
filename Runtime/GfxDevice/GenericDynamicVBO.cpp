/*
 * Places chunks in device buffers that this object owns and reuses from frame to frame. Vertices
 * and indices each have a list of buffers with a current index, a write offset and at most one
 * mapped buffer. AllocateSpace picks and maps a place, CommitChunk stores that place in the chunk
 * record and unmaps, and DrawChunkRanges later turns the stored byte offsets into vertex numbers.
 * In ring mode several chunks share a buffer; in the other modes each allocation moves to the next
 * buffer.
 */
#include "Runtime/GfxDevice/GenericDynamicVBO.h"

#include <algorithm>
#include <bit>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MeshBuffers.h"

namespace
{
constexpr size_t kInitialChunkRecords = 64;
constexpr size_t kInitialBuffers = 8;

// Rounds up, so 10 / 4 gives 3; a divisor of 0 gives 0 instead of trapping.
uint32_t CeilDivide(uint32_t value, uint32_t divisor)
{
    return divisor == 0 ? 0 : (value + divisor - 1) / divisor;
}
}

GenericDynamicVBO::GenericDynamicVBO(GfxDevice& device, int32_t mode, uint32_t minimumVertexBufferSize,
                                     uint32_t minimumIndexBufferSize)
    : m_Device(device), m_Mode(mode)
{
    m_Vertex.minimumSize = minimumVertexBufferSize;
    m_Index.minimumSize = minimumIndexBufferSize;
    m_Vertex.buffers.reserve(kInitialBuffers);
    m_Index.buffers.reserve(kInitialBuffers);
    for (dynamic_array<DynamicVBOChunk>& table : m_FrameChunks)
        table.reserve(kInitialChunkRecords);
    m_UnboundChunks.reserve(kInitialChunkRecords);
}

GenericDynamicVBO::~GenericDynamicVBO()
{
    // The device has to outlive this object, as it deletes the buffers.
    for (BufferList* side : { &m_Vertex, &m_Index })
        for (GfxBuffer* buffer : side->buffers)
            m_Device.DeleteBuffer(buffer);
}

DynamicVBOChunk* GenericDynamicVBO::GetChunk(const DynamicVBOChunkHandle& handle, bool create)
{
    if (handle.id < 0)
        return nullptr;
    // Frame-bound records sit in two tables chosen by the parity of the frame, unbound ones in a
    // third.
    dynamic_array<DynamicVBOChunk>& table = handle.frame < 0 ? m_UnboundChunks : m_FrameChunks[handle.frame & 1];
    const size_t id = size_t(handle.id);
    if (create && table.size() <= id)
        table.resize_initialized(id + 1, DynamicVBOChunk());
    return id < table.size() ? &table[id] : nullptr;
}

void GenericDynamicVBO::NewFrame(uint16_t endedFrame)
{
    DynamicVBO::NewFrame(endedFrame);
    // When frame 5 ends, table 1 is emptied, while frame 6 records into table 0.
    m_FrameChunks[endedFrame & 1].clear();
    m_UnboundChunks.clear();
    for (BufferList* side : { &m_Vertex, &m_Index })
    {
        // One buffer per chunk: the first chunk of every frame takes the first buffer again.
        if (side->current >= 0)
            side->current = m_Mode == kBufferRing ? 0 : -1;
        side->offset = 0;
    }
}

void* GenericDynamicVBO::AllocateVertexSpace(uint32_t bytes, const DynamicVBOChunkHandle& handle)
{
    return AllocateSpace(m_Vertex, false, bytes, handle);
}

void* GenericDynamicVBO::AllocateIndexSpace(uint32_t bytes, const DynamicVBOChunkHandle& handle)
{
    return AllocateSpace(m_Index, true, bytes, handle);
}

void* GenericDynamicVBO::AllocateSpace(BufferList& side, bool indices, uint32_t bytes, const DynamicVBOChunkHandle& handle)
{
    DynamicVBOChunk* chunk = GetChunk(handle, false);
    if (chunk == nullptr)
        return nullptr;
    // A current index of -1 means no buffer has been taken yet, so ring mode also steps to the
    // first one here.
    if (m_Mode != kBufferRing || side.current < 0)
    {
        ++side.current;
        side.offset = 0;
    }
    else
    {
        const uint32_t alignment = indices ? 2 : chunk->stride;
        // Vertex offsets are rounded up to a multiple of the stride so that they divide into whole
        // vertices when drawn: offset 100 with stride 32 becomes 128.
        if (alignment != 0)
            side.offset = CeilDivide(side.offset, alignment) * alignment;
        // A chunk that would end exactly at the buffer's end also moves on to the next buffer.
        if (uint64_t(side.offset) + bytes >= side.buffers[side.current]->GetBufferSize())
        {
            ++side.current;
            side.offset = 0;
        }
    }
    if (size_t(side.current) >= side.buffers.size())
    {
        GfxBuffer* created = indices ? m_Device.CreateIndexBuffer() : m_Device.CreateVertexBuffer();
        if (created == nullptr)
        {
            // Steps back so that the index stays within the list and a later request tries this
            // slot again.
            --side.current;
            return nullptr;
        }
        side.buffers.push_back(created);
    }
    GfxBuffer* buffer = side.buffers[side.current];
    const uint32_t required = std::max(bytes, side.minimumSize);
    const uint32_t size = buffer->GetBufferSize();
    uint32_t newSize = 0;
    // These two modes resize to exactly the required size, larger or smaller; otherwise a buffer
    // only grows, to a power of two, so 5000 bytes become 8192.
    if (m_Mode == kBufferPerChunk || m_Mode == kBufferPerChunkAlternate)
        newSize = size != required ? required : 0;
    else if (size < required)
        newSize = std::bit_ceil(required);
    if (newSize != 0)
        m_Device.UpdateBuffer(buffer, m_Mode, m_Mode, newSize, nullptr, 0);
    // The size is read again because the update may not have provided the storage.
    if (buffer->GetBufferSize() < required)
        return nullptr;
    (indices ? chunk->indexBuffer : chunk->vertexBuffer) = buffer;
    void* mapping = m_Device.BeginBufferWrite(buffer, side.offset, bytes);
    // Remembered so that Unmap ends only a write that really began.
    side.mapped = mapping != nullptr ? buffer : nullptr;
    return mapping;
}

void GenericDynamicVBO::Unmap(BufferList& side, uint32_t bytesWritten)
{
    if (side.mapped != nullptr)
        m_Device.EndBufferWrite(side.mapped, bytesWritten);
    side.mapped = nullptr;
}

void GenericDynamicVBO::CommitChunk(const DynamicVBOChunkHandle& handle, uint32_t vertexCount, uint32_t indexCount)
{
    DynamicVBOChunk* chunk = GetChunk(handle, false);
    const uint32_t vertexBytes = chunk != nullptr ? chunk->stride * vertexCount : 0;
    const uint32_t indexBytes = 2 * indexCount;
    if (chunk != nullptr)
    {
        // Stored before the offsets advance, since they still point at the start of this chunk.
        chunk->vertexByteOffset = m_Vertex.offset;
        chunk->indexByteOffset = m_Index.offset;
    }
    // Moves past the bytes actually written, not those requested, so the unused tail goes to the
    // next chunk in a ring. Zero counts after a failed begin move nothing.
    m_Vertex.offset += vertexBytes;
    m_Index.offset += indexBytes;
    Unmap(m_Vertex, vertexBytes);
    Unmap(m_Index, indexBytes);
}

void GenericDynamicVBO::DrawChunkRanges(const DynamicVBOChunkHandle& handle, uint32_t requestedChannels,
                                        uint32_t chunkChannels, VertexDeclaration* declaration, DrawBuffersRange* ranges,
                                        uint32_t rangeCount, uint32_t stride)
{
    const DynamicVBOChunk* chunk = GetChunk(handle, false);
    if (chunk == nullptr)
        return;
    MeshBuffers buffers;
    buffers.AppendStream(chunk->vertexBuffer, stride);
    uint32_t declaredVertexCount = 0;
    for (uint32_t i = 0; i < rangeCount; ++i)
    {
        DrawBuffersRange& range = ranges[i];
        if (chunk->indexed)
        {
            range.indexByteOffset += chunk->indexByteOffset;
            // The stream is bound from the start of the buffer, so the chunk's own offset is
            // included: 128 + 64 bytes at stride 32 is vertex 6.
            range.baseVertex = CeilDivide(chunk->vertexByteOffset + range.baseVertex, stride);
        }
        else
            range.firstVertex = CeilDivide(chunk->vertexByteOffset + range.firstVertex, stride);
        // DrawChunk fills only one of baseVertex and firstVertex, so the sum is the end of the
        // range; the largest end tells the default streams how many vertices to cover.
        declaredVertexCount = std::max(declaredVertexCount, range.baseVertex + range.firstVertex + range.vertexCount);
    }
    AddDefaultVertexStreams(m_Device, buffers, declaredVertexCount, requestedChannels, chunkChannels);
    m_Device.DrawBuffers(chunk->indexed ? chunk->indexBuffer : nullptr, buffers.streams, int32_t(buffers.streamCount), ranges,
                         int32_t(rangeCount), declaration, requestedChannels);
}
