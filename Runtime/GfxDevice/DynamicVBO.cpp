/*
 * Implements the device-independent half of per-frame geometry: chunk handles, size checks, quad
 * conversion and the building of draw ranges. A chunk goes through BeginChunk, EndChunk and then
 * DrawChunk, while the derived class supplies memory, chunk records and the draw itself through
 * virtual calls. Handles carry the frame number, so AdvanceFrame makes older ones invalid. The
 * success flag and the quad scratch indices exist once per object, so a chunk has to be ended
 * before the next one begins.
 */
#include "Runtime/GfxDevice/DynamicVBO.h"

#include <algorithm>
#include <atomic>
#include <climits>

#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"

namespace
{
// Shared by every DynamicVBO: the frame number and the ids of the current frame's chunks, which
// may be begun from several threads at once.
uint32_t s_FrameNumber = 0;
std::atomic<int32_t> s_FrameChunkCounter { 0 };
// Ids of DynamicVBOs created off the main thread, whose handles are not bound to a frame.
int32_t s_UnboundChunkCounter = 0;

constexpr int32_t kUnboundFrame = INT32_MIN;
constexpr uint32_t kStackVBODrawRanges = 62;

// Masking the sign bit keeps a frame tag from going negative, since a negative frame marks an
// unbound handle.
int32_t CurrentFrameTag()
{
    return int32_t(s_FrameNumber & 0x7FFFFFFFu);
}

bool NeedsQuadConversion(int32_t primitive)
{
    return primitive == kPrimitiveQuads && !GetDeviceCapabilities().hasNativeQuads;
}
}

DynamicVBO::DynamicVBO() : m_CreatedOffMainThread(!CurrentThread::IsMainThread()) {}

// Ids restart at 0 for each frame, which keeps tables indexed by id small. The post-increment
// returns the number of the frame that ends, not the new one.
uint32_t DynamicVBO::AdvanceFrame()
{
    s_FrameChunkCounter.store(0);
    return s_FrameNumber++;
}

DynamicVBOChunkHandle DynamicVBO::NewChunkHandle()
{
    DynamicVBOChunkHandle handle;
    if (m_CreatedOffMainThread)
    {
        handle.id = s_UnboundChunkCounter++;
        handle.frame = kUnboundFrame;
    }
    else
    {
        handle.id = s_FrameChunkCounter.fetch_add(1);
        handle.frame = CurrentFrameTag();
    }
    return handle;
}

bool DynamicVBO::IsHandleValid(const DynamicVBOChunkHandle& handle) const
{
    if (handle.id == -1)
        return false;
    // Handles without a frame cannot be recognised as stale here; only frame-bound ones are
    // compared with the current tag.
    return m_CreatedOffMainThread || handle.frame < 0 || handle.frame == CurrentFrameTag();
}

// This base version keeps no records, and without one EndChunk and DrawChunk do nothing.
DynamicVBOChunk* DynamicVBO::GetChunk(const DynamicVBOChunkHandle&, bool)
{
    return nullptr;
}

void DynamicVBO::NewFrame(uint16_t)
{
    s_UnboundChunkCounter = 0;
}

bool DynamicVBO::BeginChunk(uint32_t stride, uint32_t vertexCount, uint32_t indexCount, GfxPrimitiveType primitive,
                            DynamicVBOChunkHandle& handle)
{
    // A handle that is still valid keeps its id, so beginning with it again overwrites the same
    // record.
    if (!IsHandleValid(handle))
        handle = NewChunkHandle();
    // The record is written before any space is requested because an allocator may need its stride
    // for alignment.
    if (DynamicVBOChunk* chunk = GetChunk(handle, true))
        *chunk = DynamicVBOChunk { indexCount > 0, stride, vertexCount, indexCount, primitive };
    handle.vertexData = nullptr;
    handle.indexData = nullptr;
    // The products are taken in 64 bits so that they cannot wrap: 64 bytes x 100,000,000 vertices
    // is 6,400,000,000, which the UINT32_MAX test rejects.
    const uint64_t vertexBytes = uint64_t(stride) * vertexCount;
    const uint64_t indexBytes = 2 * uint64_t(indexCount);
    bool succeeded = vertexBytes <= UINT32_MAX && indexBytes <= UINT32_MAX;
    const bool collectQuads = NeedsQuadConversion(primitive);
    if (succeeded && collectQuads)
    {
        // The caller writes quad indices here instead of into device memory; index space is
        // requested in EndChunk, once the number of quads is known.
        m_QuadScratchIndices.resize_uninitialized(indexCount);
        handle.indexData = indexCount > 0 ? m_QuadScratchIndices.data() : nullptr;
    }
    if (succeeded && vertexBytes > 0)
    {
        handle.vertexData = AllocateVertexSpace(uint32_t(vertexBytes), handle);
        succeeded = handle.vertexData != nullptr;
    }
    if (succeeded && !collectQuads && indexBytes > 0)
    {
        handle.indexData = static_cast<uint16_t*>(AllocateIndexSpace(uint32_t(indexBytes), handle));
        succeeded = handle.indexData != nullptr;
    }
    if (!succeeded)
    {
        // Vertex space may already be mapped when the index request fails; committing zero counts
        // lets the derived class release it.
        CommitChunk(handle, 0, 0);
        handle.vertexData = nullptr;
        handle.indexData = nullptr;
    }
    m_LastBeginSucceeded = succeeded;
    return succeeded;
}

void DynamicVBO::EndChunk(DynamicVBOChunkHandle& handle, uint32_t vertexCount, uint32_t indexCount)
{
    DynamicVBOChunk* chunk = GetChunk(handle, false);
    if (chunk == nullptr || !m_LastBeginSucceeded)
        return;
    // Counts above those begun would unmap more than was mapped and read past the scratch indices.
    vertexCount = std::min(vertexCount, chunk->vertexCount);
    indexCount = std::min(indexCount, chunk->indexCount);
    chunk->vertexCount = vertexCount;
    chunk->indexCount = indexCount;
    if (NeedsQuadConversion(chunk->primitive))
    {
        // Must run before indexed is set to true below, because that flag tells whether the
        // corners come from the scratch indices or from consecutive vertices.
        indexCount = WriteQuadTriangles(*chunk, handle, chunk->indexed ? indexCount : vertexCount);
        chunk->primitive = kPrimitiveTriangles;
        chunk->indexed = true;
        chunk->indexCount = indexCount;
        m_QuadScratchIndices.clear_dealloc();
    }
    CommitChunk(handle, vertexCount, indexCount);
}

uint32_t DynamicVBO::WriteQuadTriangles(DynamicVBOChunk& chunk, const DynamicVBOChunkHandle& handle, uint32_t quadIndexCount)
{
    // An incomplete quad is dropped: 10 indices give 2 quads and the last 2 are ignored.
    const uint32_t quads = quadIndexCount / 4;
    if (quads == 0)
        return 0;
    // Each quad takes 6 indices of 2 bytes, hence 12 bytes. If no space is had, the count of 0
    // makes DrawChunk skip the chunk.
    uint16_t* out = static_cast<uint16_t*>(AllocateIndexSpace(quads * 12, handle));
    if (out == nullptr)
        return 0;
    const bool fromScratch = chunk.indexed;
    for (uint32_t q = 0; q < quads; ++q)
    {
        uint16_t corner[4];
        for (uint32_t k = 0; k < 4; ++k)
            corner[k] = fromScratch ? m_QuadScratchIndices[4 * q + k] : uint16_t(4 * q + k);
        // Both triangles share the diagonal from corner 0 to corner 2: the unindexed quad 4, 5, 6,
        // 7 becomes 4, 5, 6 and 4, 6, 7.
        const uint16_t triangles[6] = { corner[0], corner[1], corner[2], corner[0], corner[2], corner[3] };
        std::copy(triangles, triangles + 6, out + 6 * q);
    }
    return quads * 6;
}

void DynamicVBO::DrawChunk(const DynamicVBOChunkHandle& handle, uint32_t requestedChannels, uint32_t chunkChannels,
                           VertexDeclaration* declaration, const ChunkDrawRange* ranges, uint32_t rangeCount)
{
    const DynamicVBOChunk* chunk = IsHandleValid(handle) ? GetChunk(handle, false) : nullptr;
    if (chunk == nullptr || chunk->vertexCount == 0 || (chunk->indexed && chunk->indexCount == 0))
        return;
    const ChunkDrawRange whole { chunk->stride, 0, chunk->vertexCount, 0, chunk->indexCount };
    if (ranges == nullptr)
    {
        ranges = &whole;
        rangeCount = 1;
    }
    if (rangeCount == 0)
        return;
    DrawBuffersRange onStack[kStackVBODrawRanges];
    dynamic_array<DrawBuffersRange> inTempMemory(kMemTempAlloc);
    DrawBuffersRange* drawRanges = onStack;
    // Up to 62 ranges fit on the stack; more go to temporary memory, which must live until
    // DrawChunkRanges returns.
    if (rangeCount > kStackVBODrawRanges)
    {
        inTempMemory.resize_uninitialized(rangeCount);
        drawRanges = inTempMemory.data();
    }
    for (uint32_t i = 0; i < rangeCount; ++i)
    {
        DrawBuffersRange& out = drawRanges[i];
        // Clearing first leaves the unused one of baseVertex and firstVertex at its default; the
        // other holds a byte offset until DrawChunkRanges converts it.
        out = DrawBuffersRange();
        out.topology = GfxPrimitiveType(chunk->primitive);
        out.indexByteOffset = ranges[i].firstIndexByte;
        out.indexCount = ranges[i].indexCount;
        (chunk->indexed ? out.baseVertex : out.firstVertex) = ranges[i].firstVertexByte;
        out.vertexCount = ranges[i].vertexCount;
        out.instanceCount = 1;
    }
    // The first range's stride serves for all of them, so ranges of one call must share it.
    DrawChunkRanges(handle, requestedChannels, chunkChannels, declaration, drawRanges, rangeCount, ranges[0].stride);
}
