#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GfxBuffer;
class VertexDeclaration;

// A caller's hold on one chunk of per-frame geometry. BeginChunk fills the pointers; the id and
// frame tie it to the chunk record of one frame (a negative frame: not bound to a frame).
struct DynamicVBOChunkHandle
{
    void* vertexData = nullptr;
    uint16_t* indexData = nullptr;
    int32_t id = -1;
    int32_t frame = -1;
};

// Where a chunk lives inside the device buffers it was written into.
struct DynamicVBOChunk
{
    bool indexed = false;
    uint32_t stride = 0;
    uint32_t vertexCount = 0;
    uint32_t indexCount = 0;
    int32_t primitive = -1;
    GfxBuffer* vertexBuffer = nullptr;
    GfxBuffer* indexBuffer = nullptr;
    uint32_t vertexByteOffset = 0;
    uint32_t indexByteOffset = 0;
};

// A part of a chunk to draw: byte offsets are relative to the chunk.
struct ChunkDrawRange
{
    uint32_t stride = 0;
    uint32_t firstVertexByte = 0;
    uint32_t vertexCount = 0;
    uint32_t firstIndexByte = 0;
    uint32_t indexCount = 0;
};

// Geometry rebuilt every frame (immediate mode, dynamic batches, GUI textures, particles) is
// written into shared device buffers in chunks: BeginChunk hands out mapped space, EndChunk
// commits what was written, DrawChunk draws it (whole or in ranges) any number of times within
// the frame. Chunks live for one frame; the buffers are reused frame after frame. Each device
// owns one, created on first use.
class DynamicVBO
{
public:
    DynamicVBO();
    DynamicVBO(const DynamicVBO&) = delete;
    DynamicVBO& operator=(const DynamicVBO&) = delete;
    virtual ~DynamicVBO() = default;

    // Space for the chunk; false (null pointers, an empty chunk) when none could be had. Quads
    // on a device that cannot draw them collect their indices in scratch memory until EndChunk.
    virtual bool BeginChunk(uint32_t stride, uint32_t vertexCount, uint32_t indexCount, GfxPrimitiveType primitive,
                            DynamicVBOChunkHandle& handle);
    // Commits the counts written, never more than BeginChunk was given.
    virtual void EndChunk(DynamicVBOChunkHandle& handle, uint32_t vertexCount, uint32_t indexCount);
    // Draws the chunk (null ranges: all of it) for a pass reading the requested channels; channels
    // the chunk lacks come from the device's default streams, as the declaration numbers them.
    virtual void DrawChunk(const DynamicVBOChunkHandle& handle, uint32_t requestedChannels, uint32_t chunkChannels,
                           VertexDeclaration* declaration, const ChunkDrawRange* ranges, uint32_t rangeCount);
    // The per-frame step with the number of the frame that ended.
    virtual void NewFrame(uint16_t endedFrame);
    virtual DynamicVBOChunk* GetChunk(const DynamicVBOChunkHandle& handle, bool create);

    // Called once per frame by the player loop: invalidates every frame-bound handle and returns
    // the number of the frame that ends, for GfxDevice::NextFrameDynamicVBO.
    static uint32_t AdvanceFrame();
    DynamicVBOChunkHandle NewChunkHandle();
    // Whether a handle still names a chunk of the current frame.
    bool IsHandleValid(const DynamicVBOChunkHandle& handle) const;

protected:
    virtual void* AllocateVertexSpace(uint32_t bytes, const DynamicVBOChunkHandle& handle) = 0;
    virtual void* AllocateIndexSpace(uint32_t bytes, const DynamicVBOChunkHandle& handle) = 0;
    // Ranges carry byte offsets relative to the chunk in baseVertex (indexed) or firstVertex.
    virtual void DrawChunkRanges(const DynamicVBOChunkHandle& handle, uint32_t requestedChannels, uint32_t chunkChannels,
                                 VertexDeclaration* declaration, DrawBuffersRange* ranges, uint32_t rangeCount,
                                 uint32_t stride) = 0;
    virtual void CommitChunk(const DynamicVBOChunkHandle& handle, uint32_t vertexCount, uint32_t indexCount) = 0;

private:
    // Writes the triangle pairs of the chunk's quads into index space; the triangle index count.
    uint32_t WriteQuadTriangles(DynamicVBOChunk& chunk, const DynamicVBOChunkHandle& handle, uint32_t quadIndexCount);

    dynamic_array<uint16_t> m_QuadScratchIndices = dynamic_array<uint16_t>(kMemTempAlloc);
    bool m_LastBeginSucceeded = false;
    bool m_CreatedOffMainThread;
};
