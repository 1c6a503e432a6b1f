/*
 * Passes chunks of dynamic geometry to the real device's VBO, directly or through the command
 * stream. While the client is serializing, BeginChunk lends out staging memory, EndChunk records
 * its contents and DrawChunk records draws; the two replay methods read those records back in the
 * same layout and make the real calls. Stride, primitive and released counts pass from one call to
 * the next in members, so the order is begin, end, draw, with one chunk staged at a time.
 */
#include "Runtime/GfxDevice/threaded/ThreadedDynamicVBO.h"

#include <cstring>

#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/threaded/ThreadedRecords.h"

DynamicVBO& ThreadedDynamicVBO::RealVBO() const
{
    return m_Client.GetRealDevice().GetDynamicVBO();
}

bool ThreadedDynamicVBO::BeginChunk(uint32_t stride, uint32_t vertexCount, uint32_t indexCount,
                                    GfxPrimitiveType primitive, DynamicVBOChunkHandle& handle)
{
    if (!m_Client.IsSerializing())
        return RealVBO().BeginChunk(stride, vertexCount, indexCount, primitive, handle);
    m_Stride = stride;
    m_Primitive = primitive;
    // Lets EndChunk tell a chunk that never wanted indices from an indexed one that ended up with
    // none.
    m_IndicesRequested = indexCount != 0;
    handle = NewChunkHandle();
    bool succeeded = true;
    if (vertexCount != 0)
    {
        // The staging memory starts uninitialized, so the caller must write every vertex it later
        // releases.
        m_VertexStaging.resize_uninitialized(size_t(stride) * vertexCount);
        handle.vertexData = m_VertexStaging.data();
        succeeded = handle.vertexData != nullptr;
    }
    if (indexCount != 0)
    {
        m_IndexStaging.resize_uninitialized(indexCount);
        handle.indexData = m_IndexStaging.data();
        succeeded = succeeded && handle.indexData != nullptr;
    }
    return succeeded;
}

void ThreadedDynamicVBO::EndChunk(DynamicVBOChunkHandle& handle, uint32_t vertexCount, uint32_t indexCount)
{
    if (!m_Client.IsSerializing())
    {
        RealVBO().EndChunk(handle, vertexCount, indexCount);
        return;
    }
    // Never more than the staging holds.
    vertexCount = std::min<uint32_t>(vertexCount, m_Stride != 0 ? uint32_t(m_VertexStaging.size() / m_Stride) : 0);
    indexCount = std::min<uint32_t>(indexCount, uint32_t(m_IndexStaging.size()));
    // Kept for DrawChunk, which has no other vertex count to go by when it is called without
    // ranges.
    m_ReleasedVertexCount = vertexCount;
    m_ReleasedIndexCount = indexCount;
    // A chunk without vertices, or an indexed one released without indices, is not recorded.
    // Asking for 6 indices and releasing 4 vertices with 0 indices therefore sends nothing, and
    // the zeroed vertex count below makes a draw without ranges return early.
    if (vertexCount != 0 && (indexCount != 0 || !m_IndicesRequested))
    {
        DynamicVBOChunkHandle recorded = handle;
        // These pointers lead into staging memory that is freed at the end of this method; the
        // replay gets its own from the real VBO.
        recorded.vertexData = nullptr;
        recorded.indexData = nullptr;
        m_Client.Record(kGfxCmd_DynamicVBOChunkEnd, ChunkEndRecord { m_Stride, vertexCount, indexCount, m_Primitive, recorded });
        GfxCommandWriter& writer = m_Client.GetWriter();
        // Vertices go first and indices second, and indices only when there are some, exactly as
        // ReplayChunkEnd reads them.
        writer.WriteStreamed(m_VertexStaging.data(), vertexCount * m_Stride);
        if (indexCount != 0)
            writer.WriteStreamed(m_IndexStaging.data(), indexCount * sizeof(uint16_t));
        writer.Publish();
    }
    else
        m_ReleasedVertexCount = 0;
    // From here on the data pointers in the caller's handle are dangling and must not be written
    // through.
    m_VertexStaging.clear_dealloc();
    m_IndexStaging.clear_dealloc();
}

void ThreadedDynamicVBO::DrawChunk(const DynamicVBOChunkHandle& handle, uint32_t requestedChannels,
                                   uint32_t chunkChannels, VertexDeclaration* declaration, const ChunkDrawRange* ranges,
                                   uint32_t rangeCount)
{
    if (!m_Client.IsSerializing())
    {
        // The declaration is resolved here only on the direct path; a recorded draw carries it
        // unresolved, and ReplayChunkDraw resolves it against the real device.
        RealVBO().DrawChunk(handle, requestedChannels, chunkChannels,
                            ResolveVertexDeclaration(declaration, m_Client.GetRealDevice()), ranges, rangeCount);
        return;
    }
    m_Client.BeforeDrawCall();
    const bool hasRanges = ranges != nullptr && rangeCount > 0;
    const uint32_t vertexCount = hasRanges ? ranges[0].vertexCount : m_ReleasedVertexCount;
    if (vertexCount == 0)
        return;
    DynamicVBOChunkHandle recorded = handle;
    recorded.vertexData = nullptr;
    recorded.indexData = nullptr;
    // A count of 0 tells the replay that no range data follows, and it then passes null ranges on.
    const uint32_t count = hasRanges ? rangeCount : 0;
    m_Client.Record(kGfxCmd_DynamicVBOChunkDraw,
                    ChunkDrawRecord { recorded, declaration, requestedChannels, chunkChannels, count });
    m_Client.GetWriter().WriteBytes(ranges, count * sizeof(ChunkDrawRange));
    m_Client.GetWriter().Publish();
}

void ThreadedDynamicVBO::ReplayChunkEnd(GfxDevice& real, GfxCommandReader& reader)
{
    // A mutable copy, because BeginChunk fills in the handle's data pointers, which were recorded
    // as null.
    ChunkEndRecord item = reader.Read<ChunkEndRecord>();
    DynamicVBO& vbo = real.GetDynamicVBO();
    // A lost device drops the data, but it is still consumed so the next record reads right.
    const bool usable = real.IsValidState() &&
                        vbo.BeginChunk(item.stride, item.vertexCount, item.indexCount, item.primitive, item.handle);
    reader.ReadStreamed(usable ? item.handle.vertexData : nullptr, item.vertexCount * item.stride);
    if (item.indexCount != 0)
        reader.ReadStreamed(usable ? item.handle.indexData : nullptr, item.indexCount * sizeof(uint16_t));
    // EndChunk is called only for a chunk that the real VBO actually began.
    if (usable)
        vbo.EndChunk(item.handle, item.vertexCount, item.indexCount);
}

void ThreadedDynamicVBO::ReplayChunkDraw(GfxDevice& real, GfxCommandReader& reader)
{
    const ChunkDrawRecord item = reader.Read<ChunkDrawRecord>();
    // The ranges are taken from the reader before the device state is checked, so a skipped draw
    // still leaves the reader at the next record.
    const ChunkDrawRange* ranges =
        static_cast<const ChunkDrawRange*>(item.rangeCount != 0 ? reader.ReadItem(item.rangeCount * sizeof(ChunkDrawRange))
                                                                : nullptr);
    if (!real.IsValidState())
        return;
    real.GetDynamicVBO().DrawChunk(item.handle, item.requestedChannels, item.chunkChannels,
                                   ResolveVertexDeclaration(item.declaration, real), ranges, item.rangeCount);
}
